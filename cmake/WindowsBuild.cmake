# What the Windows build takes from this Linux machine: GoogleTest built from Debian's source
# package for the target (only when the tests are built), the header-only CLI11 and
# nlohmann-json copied out of /usr/include (the folder itself holds the host's C library headers,
# which must not reach the cross compiler), and, when given, a Qt built for the target.
set(VORN_QT_WINDOWS "" CACHE PATH "A Qt built for this target (scripts/qt-windows.sh); none: no window")
# Debian has no Qt for mingw: the window is built exactly when such a Qt is given.
if(VORN_QT_WINDOWS)
  set(VORN_BUILD_APP ON CACHE BOOL "The window, against VORN_QT_WINDOWS" FORCE)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsQt.cmake)
else()
  set(VORN_BUILD_APP OFF CACHE BOOL "No Qt for mingw given (VORN_QT_WINDOWS)" FORCE)
endif()
set(VORN_BUILD_BENCH OFF CACHE BOOL "The benchmarks compare with Linux tools" FORCE)
# The programs' version resources (cli/vorn.rc.in, app/vorn-download.rc.in), compiled by windres.
enable_language(RC)

if(BUILD_TESTING)
  set(VORN_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Its own CMake files name the targets GTest::gtest and GTest::gtest_main.
  add_subdirectory(${VORN_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(folder CLI nlohmann)
  file(COPY /usr/include/${folder} DESTINATION ${host_headers})
endforeach()
add_library(vorn_host_headers INTERFACE)
target_include_directories(vorn_host_headers SYSTEM INTERFACE ${host_headers})
add_library(CLI11::CLI11 ALIAS vorn_host_headers)
add_library(nlohmann_json::nlohmann_json ALIAS vorn_host_headers)

# Install rules and the packages made from them: on Linux a Debian package (cpack -G DEB), in the
# Windows build a zip of the stripped vorn.exe (cpack -G ZIP).
set(VORN_PACKAGE_NAME vorn-download)

if(WIN32)
  # The zip holds the programs at its top, beside the licence.
  set(vorn_bin_dir .)
  set(vorn_doc_dir .)
  set(vorn_licence_name LICENSE.txt)
else()
  set(vorn_bin_dir ${CMAKE_INSTALL_BINDIR})
  # Debian's place and name for the licence of a package.
  set(vorn_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${VORN_PACKAGE_NAME})
  set(vorn_licence_name copyright)
endif()

install(TARGETS vorn RUNTIME DESTINATION ${vorn_bin_dir})
if(TARGET vorn-download)
  install(TARGETS vorn-download RUNTIME DESTINATION ${vorn_bin_dir})
endif()
if(WIN32 AND TARGET vorn-download)
  # Beside the window, what it needs to start on a machine with nothing installed (already
  # stripped, see cmake/WindowsQt.cmake), and a few words on what all that is.
  foreach(file Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll
               libwinpthread-1.dll)
    install(FILES ${VORN_QT_RUNTIME_DIR}/${file} DESTINATION .)
  endforeach()
  install(FILES ${VORN_QT_RUNTIME_DIR}/platforms/qwindows.dll DESTINATION platforms)
  install(FILES ${VORN_QT_RUNTIME_DIR}/styles/qwindowsvistastyle.dll DESTINATION styles)
  install(FILES packaging/windows/README.txt DESTINATION .)
endif()
install(FILES LICENSE DESTINATION ${vorn_doc_dir} RENAME ${vorn_licence_name})

if(NOT WIN32)
  # Debian wants the package's changelog as changelog.gz, compressed the way dh does it (-9n: no
  # name or time stamp inside, so two builds give the same bytes).
  set(changelog ${PROJECT_SOURCE_DIR}/cmake/debian/changelog)
  file(STRINGS ${changelog} newest LIMIT_COUNT 1)
  if(NOT newest MATCHES "^${VORN_PACKAGE_NAME} \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "${changelog} does not begin with version ${PROJECT_VERSION}: ${newest}")
  endif()
  set(changelog_gz ${PROJECT_BINARY_DIR}/generated/changelog.gz)
  add_custom_command(OUTPUT ${changelog_gz}
                     COMMAND gzip -9nc ${changelog} > ${changelog_gz}
                     DEPENDS ${changelog} VERBATIM)
  add_custom_target(vorn_changelog ALL DEPENDS ${changelog_gz})
  install(FILES ${changelog_gz} DESTINATION ${vorn_doc_dir})
endif()

set(CPACK_PACKAGE_NAME ${VORN_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "VORN Download Tool developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "send firmware, fonts and commands to a printer")
# Lines of at most 80 characters in the package's description, as Debian wants.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A desktop utility with which a printer operator sends firmware images,\n"
    "TrueType fonts, font code tables and short commands to a printer over USB,\n"
    "the parallel port or a serial port, with a progress bar and a byte count.\n"
    "Every failure is told to the operator.\n"
    "\n"
    "The package holds the window, vorn-download, and the headless tool vorn,\n"
    "which runs the same operations from a terminal or a script and decodes\n"
    "captured printer streams.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
else()
  set(VORN_PACKAGE_MAINTAINER "VORN Download Tool developers <developers@vorn-download.example.org>"
      CACHE STRING "The Maintainer field of the Debian package")
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VORN_PACKAGE_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The run-time libraries (Qt, fontconfig, the C++ library) as dpkg-shlibdeps finds them.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)

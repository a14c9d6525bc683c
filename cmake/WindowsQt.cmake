# The window in the Windows build, against a Qt cross-built for the target (scripts/qt-windows.sh
# makes one; VORN_QT_WINDOWS names its folder). Qt's tools (moc, rcc, uic) are the Linux host's,
# of the same version.
file(GLOB host_qt_cmake_dirs /usr/lib/*-linux-gnu/cmake/Qt6HostInfo)
if(NOT host_qt_cmake_dirs)
  message(FATAL_ERROR "The window's Windows build needs the host's Qt tools: qt6-base-dev")
endif()
list(GET host_qt_cmake_dirs 0 host_qt_info)
get_filename_component(host_qt_cmake_dir ${host_qt_info} DIRECTORY)
set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, whose tools build for the target")
set(QT_HOST_PATH_CMAKE_DIR ${host_qt_cmake_dir} CACHE PATH "The host's Qt CMake packages")
list(APPEND CMAKE_FIND_ROOT_PATH ${VORN_QT_WINDOWS})
list(APPEND CMAKE_PREFIX_PATH ${VORN_QT_WINDOWS})

# The Qt DLLs use the DLL of the C++ runtime; a program that links Qt uses the same one rather than
# a second, static copy (exceptions, allocations and streams then cross the DLL boundary safely).
# Every other program keeps it inside (-static), so that vorn.exe needs nothing beside it.
string(REPLACE "-static" "" CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS}")
add_link_options("$<$<NOT:$<BOOL:$<TARGET_PROPERTY:VORN_QT_RUNTIME>>>:-static>")

# What a Qt program needs beside it, stripped, in the layout of the zip: the Qt DLLs, the mingw
# runtime DLLs and the plugin folders. Qt finds its plugins in the program's own folder.
set(VORN_QT_RUNTIME_DIR ${CMAKE_BINARY_DIR}/qt-runtime)
set(qt_runtime_files)
foreach(module Core Gui Widgets Test)
  list(APPEND qt_runtime_files "Qt6${module}.dll|${VORN_QT_WINDOWS}/bin/Qt6${module}.dll")
endforeach()
foreach(plugin platforms/qwindows platforms/qoffscreen styles/qwindowsvistastyle)
  list(APPEND qt_runtime_files "${plugin}.dll|${VORN_QT_WINDOWS}/plugins/${plugin}.dll")
endforeach()
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND qt_runtime_files "${dll}|${found}")
endforeach()

set(qt_runtime_outputs)
foreach(entry ${qt_runtime_files})
  string(REPLACE "|" ";" entry ${entry})
  list(GET entry 0 name)
  list(GET entry 1 source)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: is ${VORN_QT_WINDOWS} a Qt for this target?")
  endif()
  set(output ${VORN_QT_RUNTIME_DIR}/${name})
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
                     COMMAND ${CMAKE_STRIP} -o ${output} ${source}
                     DEPENDS ${source} VERBATIM)
  list(APPEND qt_runtime_outputs ${output})
endforeach()
add_custom_target(vorn_qt_runtime DEPENDS ${qt_runtime_outputs})

# A Qt program: linked with the runtime of the Qt DLLs, which are linked beside it in the build
# folder so that it starts there (under Wine too, which does not pass on QT_ variables).
function(vorn_qt_program target)
  set_target_properties(${target} PROPERTIES VORN_QT_RUNTIME ON)
  add_dependencies(${target} vorn_qt_runtime)
  foreach(entry Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Test.dll libstdc++-6.dll
                libgcc_s_seh-1.dll libwinpthread-1.dll platforms styles)
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E create_symlink ${VORN_QT_RUNTIME_DIR}/${entry}
                               $<TARGET_FILE_DIR:${target}>/${entry}
                       VERBATIM)
  endforeach()
endfunction()

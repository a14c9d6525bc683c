# Each layer reaches its headers as "<folder>/<name>.h" through an include folder of its own in the
# build tree, which holds nothing but a link to the layer's source folder. A library so sees its own
# headers and those of the libraries it links, and an include of a layer above it does not build.
function(vorn_layer_headers target folder)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# Layers: each folder under src/ is one layer and one target. Its headers are included as
# "layer/file.h" through a directory that holds only a link named after the layer, and a target
# sees that directory only through what it links. A header of a layer above (a back edge) is
# therefore not found, and the build fails at the include.

# zorvel_layer_include_dir(VAR ROOT LAYER): the directory that shows ROOT/LAYER as "LAYER/".
function(zorvel_layer_include_dir var root layer)
  set(dir ${PROJECT_BINARY_DIR}/include/${root}/${layer})
  if(NOT EXISTS ${dir}/${layer})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${root}/${layer} ${dir}/${layer} SYMBOLIC)
  endif()
  set(${var} ${dir} PARENT_SCOPE)
endfunction()

# zorvel_add_layer(TARGET [OBJECT] LINKS lower-layer-targets...): the library of the folder
# this is called from, visible as "<folder>/..." to itself and to whatever links it.
function(zorvel_add_layer target)
  cmake_parse_arguments(ARG "OBJECT" "" "LINKS" ${ARGN})
  get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(ARG_OBJECT)
    add_library(${target} OBJECT)
  else()
    add_library(${target} STATIC)
  endif()
  zorvel_layer_include_dir(dir src ${layer})
  target_include_directories(${target} PUBLIC ${dir})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# Test helpers are included as "layer/helper.h" through the same kind of directory as the
# sources , so a layer's tests see only the helpers of their own and lower
# layers.
set(ZORVEL_TEST_LAYERS_core core)
set(ZORVEL_TEST_LAYERS_drawing core drawing)
set(ZORVEL_TEST_LAYERS_gui core drawing gui)
set(ZORVEL_TEST_LAYERS_sound_module core sound_module)
set(ZORVEL_TEST_LAYERS_tools core tools)
set(ZORVEL_TEST_LAYERS_bench core drawing gui)

# zorvel_test_helpers(TARGET): the helper folders a test program or benchmark of the calling
# folder's layer may include.
function(zorvel_test_helpers target)
  get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(lower ${ZORVEL_TEST_LAYERS_${layer}})
    zorvel_layer_include_dir(dir tests ${lower})
    target_include_directories(${target} PRIVATE ${dir})
  endforeach()
endfunction()


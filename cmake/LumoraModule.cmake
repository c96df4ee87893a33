# SPDX-License-Identifier: MIT
# lumora_add_module(<name> [TEST_ONLY] SOURCES ... [RESOURCES files...] [LIBRARIES targets...])
#
# TEST_ONLY: built only with the tests, never installed, and without a hack.
#
# Builds a screen saver plug-in <name>.so in lib/lumora/modules/<name>/ with its
# resource files copied to Resources/ beside it. The sources are compiled once
# into the object library lumora_<name>_objects, which tests link directly.
# Everything but the module's entry symbol stays private to the plug-in.
function(lumora_add_module name)
  cmake_parse_arguments(M "TEST_ONLY" "" "SOURCES;RESOURCES;LIBRARIES" ${ARGN})
  if(M_TEST_ONLY AND NOT LUMORA_BUILD_TESTS)
    return()
  endif()
  set(objects lumora_${name}_objects)
  add_library(${objects} OBJECT ${M_SOURCES})
  target_compile_definitions(${objects} PUBLIC LUMORA_MODULE_NAME="${name}"
    LUMORA_HOMEPAGE="${LUMORA_HOMEPAGE}" LUMORA_AQUARIUM_HOMEPAGE="${LUMORA_AQUARIUM_HOMEPAGE}")
  set_target_properties(${objects} PROPERTIES POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${objects} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${objects} PUBLIC lumora_platform saverkit OpenGL::GL OpenGL::GLU ${M_LIBRARIES})

  set(module lumora_module_${name})
  add_library(${module} MODULE)
  target_link_libraries(${module} PRIVATE ${objects})
  target_link_options(${module} PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL)
  set_target_properties(${module} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${LUMORA_MODULE_ROOT}/${name}
    INSTALL_RPATH "$ORIGIN/../..")

  set(resource_dir ${LUMORA_MODULE_ROOT}/${name}/Resources)
  set(copied)
  foreach(res IN LISTS M_RESOURCES)
    get_filename_component(res_name ${res} NAME)
    get_filename_component(res_abs ${res} ABSOLUTE)
    add_custom_command(OUTPUT ${resource_dir}/${res_name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${resource_dir}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${res_abs} ${resource_dir}/${res_name}
      DEPENDS ${res_abs} VERBATIM)
    list(APPEND copied ${resource_dir}/${res_name})
  endforeach()
  add_custom_target(lumora_${name}_resources ALL DEPENDS ${copied})
  add_dependencies(${module} lumora_${name}_resources)
  if(M_TEST_ONLY)
    set_property(GLOBAL APPEND PROPERTY LUMORA_TEST_MODULES ${name})
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY LUMORA_MODULES ${name})

  install(TARGETS ${module} LIBRARY DESTINATION ${LUMORA_INSTALL_MODULE_DIR}/${name})
  install(DIRECTORY ${resource_dir}/ DESTINATION ${LUMORA_INSTALL_RESOURCE_DIR}/${name}/Resources OPTIONAL
    COMPONENT data)
endfunction()

# lumora_add_test(<name> SOURCES ... [LIBRARIES ...])
# A GoogleTest program run by CTest headless: no X server, Mesa's software GL
# through EGL, settings in a scratch folder of the build tree.
function(lumora_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # lumora_testsupport brings main(), which prepares the environment first.
  target_link_libraries(${name} PRIVATE ${T_LIBRARIES} lumora_testsupport)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 900)
endfunction()

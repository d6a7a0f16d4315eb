# The folders a module may include from: itself and, transitively, the modules it builds on.
# A build step checks every include of the folder against them, so a folder never reaches
# up or sideways without the build saying so.
function(pentra_check_layers name deps)
  set(allowed ${name})
  foreach(dep IN LISTS deps)
    get_property(below GLOBAL PROPERTY PENTRA_LAYERS_${dep})
    list(APPEND allowed ${dep} ${below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY PENTRA_LAYERS_${name} ${allowed})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  string(REPLACE ";" "," allowed_text "${allowed}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layers.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_SOURCE_DIR} -DALLOWED=${allowed_text} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes of src/${name}")
  add_custom_target(pentra_${name}_layers DEPENDS ${stamp})
endfunction()

# One static library per subsystem folder: src/<name>/*.cpp becomes pentra_<name>.
# Each module names the modules it builds on; the include check holds the folder to them.
function(pentra_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  pentra_check_layers(${name} "${ARG_DEPS}")
  pentra_unity_alone(${sources})
  add_library(pentra_${name} STATIC ${sources})
  add_dependencies(pentra_${name} pentra_${name}_layers)
  target_include_directories(pentra_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(pentra_${name} PUBLIC PENTRA_VERSION="${PROJECT_VERSION}")
  foreach(dep IN LISTS ARG_DEPS)
    target_link_libraries(pentra_${name} PUBLIC pentra_${dep})
  endforeach()
  target_link_libraries(pentra_${name} PUBLIC ${ARG_LIBS})
endfunction()

# tests/<name>/*.cpp becomes one GoogleTest program test_<name>, each test registered with CTest.
# PG_TESTS (a GoogleTest filter) names the tests that need a PostgreSQL server: they share the
# cluster of the fixture pg_cluster (tests/support).
function(pentra_test name)
  cmake_parse_arguments(ARG "" "PG_TESTS" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  pentra_unity_alone(${sources})
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    PENTRA_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    PENTRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  if(ARG_PG_TESTS)
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 TEST_FILTER ${ARG_PG_TESTS} PROPERTIES LABELS core
      FIXTURES_REQUIRED pg_cluster ENVIRONMENT PENTRA_PG_CLUSTER=${PENTRA_PG_CLUSTER_FACTS})
    set(others -${ARG_PG_TESTS})
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${others}" PROPERTIES LABELS core)
endfunction()

# One static library per subsystem folder: src/<name>/*.cpp becomes pentra_<name>.
# Each module names the modules it builds on, so a half-finished folder never breaks
# the build of a folder that does not depend on it.
function(pentra_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    add_library(pentra_${name} INTERFACE)
    target_include_directories(pentra_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    foreach(dep IN LISTS ARG_DEPS)
      target_link_libraries(pentra_${name} INTERFACE pentra_${dep})
    endforeach()
    target_link_libraries(pentra_${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(pentra_${name} STATIC ${sources})
  target_include_directories(pentra_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(pentra_${name} PUBLIC PENTRA_VERSION="${PROJECT_VERSION}")
  foreach(dep IN LISTS ARG_DEPS)
    target_link_libraries(pentra_${name} PUBLIC pentra_${dep})
  endforeach()
  target_link_libraries(pentra_${name} PUBLIC ${ARG_LIBS})
endfunction()

# tests/<name>/*.cpp becomes one GoogleTest program test_<name>, each test registered with CTest.
function(pentra_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    PENTRA_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    PENTRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS core)
endfunction()

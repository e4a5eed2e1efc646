# orva_library(<name> [SOURCES_DIRS dir...] LIBS lib...)
# A shared library from every source file under its folder (tests/ excluded), with an export macro
# <NAME>_LIBRARY defined while it builds.
function(orva_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} SHARED ${sources})
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name} PRIVATE ${upper}_LIBRARY)
  # Includes name their library: "StreamCore/orvamedia.h", from the source root.
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  orva_precompile(${name})
  orva_unity(${name})
endfunction()

# orva_gtest(<name> [DISPLAY] [TIMEOUT s] [COST s] [SHARDS n] LIBS lib... [ENVIRONMENT var=value...])
# One GoogleTest program from every .cpp in the calling folder, registered with CTest.
# Tests run headless: offscreen by default, on the X display that xvfb-run gives with DISPLAY.
# COST: about how many seconds the program (each shard) takes; see orva_test_cost.
function(orva_gtest name)
  cmake_parse_arguments(ARG "DISPLAY;OWN_MAIN;NO_TEST" "TIMEOUT;SHARDS;COST" "LIBS;SOURCES;ENVIRONMENT" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} TestKit GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE TestKitMain)
  endif()
  orva_test_code(${name})
  orva_precompile(${name} TEST)
  orva_unity(${name})
  # NO_TEST: the caller registers the program's tests itself (several runs of one program).
  if(ARG_NO_TEST)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(ARG_DISPLAY)
    set(platform "QT_QPA_PLATFORM=xcb")
  else()
    set(platform "QT_QPA_PLATFORM=offscreen")
  endif()
  set(environment "${platform};QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu;ORVA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  list(APPEND environment ${ORVA_SANITIZER_ENVIRONMENT} ${ARG_ENVIRONMENT})
  # For a test of the caller's own that runs the program another way (a filter of its cases).
  set_property(TARGET ${name} PROPERTY ORVA_TEST_ENVIRONMENT "${environment}")
  # SHARDS n: a program whose cases wait on the clock runs as n tests side by side, each with
  # every n-th case (GoogleTest's own sharding), named <name>-1 .. <name>-n.
  if(NOT ARG_SHARDS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${environment}")
    orva_test_cost(${name} "${ARG_COST}")
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    add_test(NAME ${name}-${number} COMMAND ${name})
    set_tests_properties(${name}-${number} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    orva_test_cost(${name}-${number} "${ARG_COST}")
  endforeach()
endfunction()

# orva_test_cost(<test> <seconds>): CTest starts the tests of a parallel run in the order of
# their cost, the highest first; a clean build folder has no record of earlier runs, so the long
# ones carry about how many seconds they take. Left to the order they are declared in, one of
# them may start last and the run end waiting for it alone.
function(orva_test_cost test seconds)
  if(seconds)
    set_tests_properties(${test} PROPERTIES COST ${seconds})
  endif()
endfunction()

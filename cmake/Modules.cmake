# kiln_module(NAME DEPS ...) builds every .cpp of the calling folder into the static library NAME.
# Sources are globbed: a module is its folder, so adding a file needs no edit here.
function(wispdeck_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        set(scope PUBLIC)
    else()
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} ${scope} ${ARG_DEPS})
    if(sources)
        target_link_libraries(${name} PRIVATE wispdeck_warnings)
        target_link_libraries(${name} PUBLIC wispdeck_sanitize)
    endif()
endfunction()

# wispdeck_test(NAME DIR [TIMEOUT SECONDS] DEPS ...) makes one GoogleTest program of every .cpp under
# tests/DIR; TIMEOUT replaces the preset's limit for each of its tests.
function(wispdeck_test name dir)
    cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/LeakSuppressions.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest_main
                                          wispdeck_warnings wispdeck_sanitize)
    # The program's name as a label lets a preset run the tests of only the programs it builds.
    set(limit)
    if(ARG_TIMEOUT)
        set(limit TIMEOUT ${ARG_TIMEOUT})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "WISPDECK_SOURCE_DIR=${CMAKE_SOURCE_DIR}" LABELS ${name} ${limit})
endfunction()

# wispdeck_bench(NAME FILE DEPS ...) makes one Google Benchmark program.
function(wispdeck_bench name file)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${name} ${file})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main
                                          wispdeck_warnings wispdeck_sanitize)
endfunction()

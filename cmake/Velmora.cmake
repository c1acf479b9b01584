include(GoogleTest)

set(VYR_TEST_DATA_DIR ${PROJECT_SOURCE_DIR}/tests/data)

# vyr_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, its cases registered with CTest one by one.
function(vyr_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE VYR_TEST_DATA_DIR="${VYR_TEST_DATA_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
                   ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()

# vyr_bench(<name> SOURCES <files...> LIBS <targets...>)
function(vyr_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
    target_compile_definitions(${name} PRIVATE VYR_TEST_DATA_DIR="${VYR_TEST_DATA_DIR}")
endfunction()

# vyr_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# A libFuzzer harness, run by CTest for a bounded time on its seed corpus in
# fuzz/corpus/<name>; new inputs go to the build folder, never the repository.
# An input that runs longer than VYR_FUZZ_INPUT_SECONDS is reported as a hang.
set(VYR_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz harness runs under CTest")
set(VYR_FUZZ_INPUT_SECONDS 60 CACHE STRING "Seconds one fuzz input may run before it counts as a hang")
function(vyr_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name})
    file(MAKE_DIRECTORY ${work})
    add_test(NAME fuzz.${name}
        COMMAND ${name} -max_total_time=${VYR_FUZZ_SECONDS} -timeout=${VYR_FUZZ_INPUT_SECONDS}
                -print_final_stats=1
                ${work} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 300)
endfunction()

# vyr_layer(<target> DEPS <targets...> [EXCLUDE <files...>])
# The library of the calling folder, built from every .cpp in it but the
# excluded ones; it stays an interface library until the folder has sources.
function(vyr_layer name)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# vyr_folder_tests(<name> LIBS <targets...>)
# One test program from every *Test.cpp in the calling folder, if any.
function(vyr_folder_tests name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        vyr_test(${name} SOURCES ${sources} LIBS ${ARG_LIBS})
    endif()
endfunction()

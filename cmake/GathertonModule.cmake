# Helpers shared by every module's CMakeLists.txt.

# Warnings (and sanitizers when asked) for a target built from our own sources.
function(gatherton_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(GATHERTON_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(GATHERTON_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                                                 -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    if(GATHERTON_FUZZ)
        # Coverage for libFuzzer in all our code; only fuzz targets link its main.
        # Elsewhere the sanitizer runtime answers the coverage callbacks.
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()

# gatherton_library(NAME alias SOURCES ... DEPS ...)
# One static library per module, reachable as gatherton::<alias>. Includes are
# written from the repository root: #include "platform/core/Scene.h".
function(gatherton_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    add_library(gatherton::${name} ALIAS ${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    gatherton_target_options(${name})
    if(GATHERTON_SANITIZE)
        target_link_options(${name} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()

# gatherton_test(NAME LABEL label SOURCES ... DEPS ...)
# One GoogleTest program per module, its tests registered with ctest under LABEL.
function(gatherton_test name)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
    if(NOT GATHERTON_TESTS)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    gatherton_target_options(${name})
    gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()

# gatherton_fuzz(NAME SOURCES ... DEPS ... CORPUS dir)
# One libFuzzer target (a file defining LLVMFuzzerTestOneInput) with its seed corpus,
# a folder in the repository. Built only in a fuzzing tree (GATHERTON_FUZZ, clang, the
# sanitized tree of ./test --sanitize):
# the programs land in <build>/fuzz/, and <build>/fuzz/<name>.corpus names the corpus
# folder for scripts/fuzz.sh. The target `fuzzers` builds them all.
function(gatherton_fuzz name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
    if(NOT GATHERTON_FUZZ)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    gatherton_target_options(${name})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}.corpus "${ARG_CORPUS}\n")
    if(NOT TARGET fuzzers)
        add_custom_target(fuzzers)
    endif()
    add_dependencies(fuzzers ${name})
endfunction()

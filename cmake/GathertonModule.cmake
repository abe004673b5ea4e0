# Helpers shared by every module's CMakeLists.txt.

# Warnings (and sanitizers when asked) for a target built from our own sources.
function(gatherton_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # GCC 12's optimiser raises warnings on code that is sound: -Wrestrict on
    # std::string concatenation of a literal and a temporary (GCC bug 105329),
    # -Warray-bounds and -Wstringop-overflow/-overread inside std::string's own copies once
    # inlined into a caller (GCC bug 105651), and -Wuse-after-free on a reference
    # count's "delete this" once inlined into its caller. Later releases fixed
    # them; older ones keep them off so an optimised build stays warnings-clean
    # without hiding real findings from newer compilers.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict -Wno-use-after-free
                                                 -Wno-array-bounds -Wno-stringop-overflow
                                                 -Wno-stringop-overread)
    endif()
    # In a unity build gcc sees each source as a header of its batch, and a test
    # fixture in an anonymous namespace then looks like a type of another file's.
    if(GATHERTON_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    if(GATHERTON_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(GATHERTON_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                                                 -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# GATHERTON_DEBUG_CODE_FLAGS: compile options of the game's libraries (not of
# the test programs) in a Debug build, after those of the build type. -Og by
# default: the whole-town runs of the suite spend their time in the game's code
# and play three times as fast as at -O0, for a few per cent more compile; the
# test programs' own sources, GoogleTest's expansions above all, stay at -O0,
# where they compile fastest. The sanitized tree sets -O1 here.
set(GATHERTON_DEBUG_CODE_FLAGS "-Og" CACHE STRING
    "Compile options of the game's libraries in a Debug build")
function(gatherton_code_flags target)
    separate_arguments(flags UNIX_COMMAND "${GATHERTON_DEBUG_CODE_FLAGS}")
    foreach(flag IN LISTS flags)
        target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:${flag}>)
    endforeach()
endfunction()

# Coverage for libFuzzer (GATHERTON_FUZZ) in the libraries the fuzz targets drive
# and in the fuzz targets; only fuzz targets link its main. The test programs are
# left without: in them the sanitizer runtime answers the libraries' callbacks.
function(gatherton_fuzz_coverage target)
    if(GATHERTON_FUZZ)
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
    gatherton_code_flags(${name})
    if(GATHERTON_SANITIZE)
        target_link_options(${name} PUBLIC -fsanitize=address,undefined)
    endif()
    gatherton_fuzz_coverage(${name})
    gatherton_use_pch(${name} gatherton_pch_code ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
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
    gatherton_use_pch(${name} gatherton_pch_tests ${ARG_DEPS})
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
    gatherton_fuzz_coverage(${name})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}.corpus "${ARG_CORPUS}\n")
    if(NOT TARGET fuzzers)
        add_custom_target(fuzzers)
    endif()
    add_dependencies(fuzzers ${name})
endfunction()

# Precompiled headers (GATHERTON_PCH). The heavy library headers are parsed once
# per tree instead of once per source: one host target compiles them for our code
# and one for the test programs, and every library and test program reuses the
# host's result.
set(GATHERTON_PCH_HEADERS <algorithm> <functional> <map> <memory> <string> <string_view>
    <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# gatherton_pch_host(NAME [CODE] HEADERS ... DEPS ...): a library of no code that
# compiles HEADERS with the flags of our own targets (those DEPS bring included);
# CODE: with those of our libraries.
function(gatherton_pch_host name)
    cmake_parse_arguments(ARG "CODE" "" "HEADERS;DEPS" ${ARGN})
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/${name}.cpp CONTENT "// headers only\n")
    add_library(${name} STATIC ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    gatherton_target_options(${name})
    if(ARG_CODE)
        gatherton_fuzz_coverage(${name})
        gatherton_code_flags(${name})
    endif()
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# Reuses `host`'s precompiled headers in `target`, unless one of `deps` (a package)
# brings definitions of its own. (A target given definitions of its own later gets
# the headers as plain text from gcc, which passes over a PCH that does not fit.)
function(gatherton_use_pch target host)
    if(NOT GATHERTON_PCH OR NOT TARGET ${host})
        return()
    endif()
    foreach(dep IN LISTS ARGN)
        if(TARGET ${dep})
            get_target_property(imported ${dep} IMPORTED)
            if(imported)
                get_target_property(defs ${dep} INTERFACE_COMPILE_DEFINITIONS)
                if(defs AND NOT dep MATCHES "^(fmt::|GTest::)")
                    return()
                endif()
            endif()
        endif()
    endforeach()
    target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

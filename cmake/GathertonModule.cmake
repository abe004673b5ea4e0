# Helpers shared by every module's CMakeLists.txt.

# Warnings (and sanitizers when asked) for a target built from our own sources.
function(gatherton_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(GATHERTON_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(GATHERTON_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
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

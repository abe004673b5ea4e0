#pragma once
// Misuse by the program (not failure from outside) stops it with a message
// that names the mistake. Failures from outside are results the caller checks.

#include <cstdio>
#include <cstdlib>

#define PLATFORM_ASSERT(cond, message)                                                             \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, message);                      \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

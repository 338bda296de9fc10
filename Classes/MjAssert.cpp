/*
 * Reports a failed condition and its source position on stderr, then aborts the process without
 * returning.
 */
#include "MjAssert.h"

#include <cstdio>
#include <cstdlib>

namespace mj {
void AssertFailed(const char* condition, const char* file, int line, const char* function)
{
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d, function %s\n", condition, file, line, function);
    std::fflush(stderr);
    std::abort();
}
}

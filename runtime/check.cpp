// The report of a failed invariant (runtime/check.h): the condition, where it is written,
// and the end of the process without any shut-down, since the state it ran in is unsound.
#include "runtime/check.h"
#include <stdio.h>
#include <stdlib.h>

namespace xb {

void AssertionFailed(const char* condition, const char* file, int line) {
    fprintf(stderr, "invariant failed: %s (%s:%d)\n", condition, file, line);
    fflush(stderr);
    abort();
}

}  // namespace xb

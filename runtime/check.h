// Checked invariants. XB_ASSERT(condition) states what must hold at a point of the code; in
// trees built with XB_CHECKS (the sanitizer and fuzz trees) a condition that fails reports
// itself with its file and line on the error channel and ends the process at once, in the
// optimised tree it compiles to nothing (the condition is not evaluated).
#pragma once

namespace xb {
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);
}

#if defined(XB_CHECKS)
#define XB_ASSERT(condition) \
    ((condition) ? (void)0 : ::xb::AssertionFailed(#condition, __FILE__, __LINE__))
#else
#define XB_ASSERT(condition) ((void)0)
#endif

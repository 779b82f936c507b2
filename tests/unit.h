// Minimal checking helpers for the unit test programs: failed checks print file:line and make
// the program's exit code non-zero.
#pragma once
#include <stdio.h>
#include <string>

namespace unit {
inline int& Failures() { static int n = 0; return n; }
inline void Fail(const char* file, int line, const char* text) {
    fprintf(stderr, "%s:%d: check failed: %s\n", file, line, text);
    ++Failures();
}
template <class A, class B>
void FailEq(const char* file, int line, const char* ta, const char* tb, const A& a, const B& b) {
    fprintf(stderr, "%s:%d: check failed: %s == %s (%lld vs %lld)\n", file, line, ta, tb,
            (long long)a, (long long)b);
    ++Failures();
}
inline void CheckText(const char* file, int line, const std::string& got, const std::string& want) {
    if (got != want) {
        fprintf(stderr, "%s:%d: got [%s], want [%s]\n", file, line, got.c_str(), want.c_str());
        ++Failures();
    }
}
// Exit code of a test program.
inline int Result() {
    if (Failures()) fprintf(stderr, "%d check(s) failed\n", Failures());
    return Failures() ? 1 : 0;
}
}  // namespace unit

#define CHECK(expr) \
    do { if (!(expr)) unit::Fail(__FILE__, __LINE__, #expr); } while (0)
// Integral or pointer-free values (printed as integers on failure).
#define CHECK_EQ(a, b) \
    do { auto va_ = (a); auto vb_ = (b); \
         if (!(va_ == vb_)) unit::FailEq(__FILE__, __LINE__, #a, #b, va_, vb_); } while (0)
// Texts (std::string or anything it is made from), both printed on failure.
#define CHECK_TEXT(got, want) unit::CheckText(__FILE__, __LINE__, got, want)

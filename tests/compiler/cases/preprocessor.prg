// #include (searched beside the including file), constant and parameterised #define,
// #ifdef/#ifndef/#else/#endif, defines used inside other defines, names in any case.
#include "preprocessor.ch"
#define SQUARE(x) ((x) * (x))
#define TWICE(a, b) (a + b + a + b)

PROCEDURE Main()
   ? GREETING, Square(3 + 1), TWICE(1, 2), LIMIT
#ifdef DEBUG
   ? "debug"
#else
   ? "release"
#endif
#ifndef UNDEFINED
   ? "ndef"
#endif
#undef LIMIT
#ifdef LIMIT
   ? "still defined"
#endif
RETURN

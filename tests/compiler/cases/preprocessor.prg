// #include (searched beside the including file), constant and parameterised #define,
// #ifdef/#ifndef/#else/#endif, defines used inside other defines. Defines and their
// parameters match as written, case included: Rows() and Square() stay function calls.
#include "preprocessor.ch"
#define SQUARE(x) ((x) * (x))
#define TWICE(a, b) (a + b + a + b)
#define ROWS 25
#define TRIPLE(N) (N * 3 + n)

PROCEDURE Main()
   LOCAL n := 1000
   ? GREETING, SQUARE(3 + 1), TWICE(1, 2), LIMIT
   ? ROWS, Rows(), Square(3), TRIPLE(8)
#ifdef DEBUG
   ? "debug"
#else
   ? "release"
#endif
#ifndef UNDEFINED
   ? "ndef"
#endif
#ifdef greeting
   ? "greeting in lower case is defined"
#endif
#undef limit
#ifdef LIMIT
   ? "LIMIT stays: #undef limit names another define"
#endif
#undef LIMIT
#ifdef LIMIT
   ? "still defined"
#endif
RETURN

FUNCTION Rows()
RETURN 7

FUNCTION Square(n)
RETURN -n

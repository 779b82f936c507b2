// Definitions included by preprocessor.prg.
#define GREETING "hello"
#define BASE 40
#define LIMIT (BASE + 2)

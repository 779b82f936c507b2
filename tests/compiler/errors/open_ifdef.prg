// error: 4:1: #ifdef is not closed by #endif
#define A
PROCEDURE Main()
#ifdef A
? 1

// Benchmark: recursive fib(27) = 196418, the program of fib.xa in the dialect. Prints the
// result; the exit code is the result modulo 256 (66).
PROCEDURE Main()
   LOCAL n := Fib(27)
   ? n
   ErrorLevel(n % 256)
RETURN

FUNCTION Fib(n)
   IF n < 2
      RETURN n
   ENDIF
RETURN Fib(n - 1) + Fib(n - 2)

// Benchmark: 10 million iterations of integer arithmetic, the program of loop.xa in the
// dialect. Prints s; the exit code is s modulo 256.
PROCEDURE Main()
   LOCAL i, j, s := 0
   FOR i := 1 TO 1000
      FOR j := 1 TO 10000
         s := s + j
         IF s > 30000
            s := s - 30000
         ENDIF
      NEXT
   NEXT
   ? s
   ErrorLevel(s % 256)
RETURN

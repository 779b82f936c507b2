// Benchmark: 5 million message sends to a small class, the program of send.xa in the
// dialect. Prints the total; the exit code is the total modulo 256.
PROCEDURE Main()
   LOCAL i, j, o := Counter()
   FOR i := 1 TO 500
      FOR j := 1 TO 10000
         o:Add(j)
      NEXT
   NEXT
   ? o:Total
   ErrorLevel(o:Total % 256)
RETURN

CLASS Counter
   DATA Total INIT 0
   METHOD Add(j)
ENDCLASS

METHOD Add(j) CLASS Counter
   ::Total := ::Total + j
   IF ::Total > 30000
      ::Total -= 30000
   ENDIF
RETURN Self

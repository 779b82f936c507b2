// Benchmark: append 1,000,000 short strings to an array, then join them by concatenating
// neighbours pairwise until one string is left. Prints its length; the exit code is the
// length modulo 256.
PROCEDURE Main()
   LOCAL a := {}, i, n, h, s
   FOR i := 1 TO 1000000
      AAdd(a, "s" + LTrim(Str(Int(i % 1000))))
   NEXT
   n := Len(a)
   DO WHILE n > 1
      h := Int(n / 2)
      FOR i := 1 TO h
         a[i] := a[2 * i - 1] + a[2 * i]
      NEXT
      IF n % 2 == 1
         a[h + 1] := a[n]
         n := h + 1
      ELSE
         n := h
      ENDIF
   ENDDO
   s := a[1]
   ? Len(s)
   ErrorLevel(Len(s) % 256)
RETURN

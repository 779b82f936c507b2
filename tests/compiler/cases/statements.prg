// Control statements: IF/ELSEIF/ELSE, DO WHILE with EXIT and LOOP, FOR with and without
// STEP (also a computed negative step), DO CASE with OTHERWISE, DO ... WITH, ? and ??.
PROCEDURE Main()
   LOCAL i, n := 0, s := "", nStep := -2
   FOR i := 1 TO 5
      IF i == 2
         LOOP
      ELSEIF i == 4
         s += "four "
      ELSE
         s += Str(i, 1) + " "
      ENDIF
   NEXT
   ? s
   FOR i := 10 TO 1 STEP -3
      ?? i
   NEXT
   FOR i := 6 TO 1 STEP nStep
      ?? "", i
   NEXT
   i := 0
   DO WHILE .T.
      i++
      IF i > 100
         EXIT
      ENDIF
      IF i % 10 != 0
         LOOP
      END
      n += i
   ENDDO
   ? "sum", n, i
   FOR i := 1 TO 4
      DO CASE
      CASE i == 1
         ?? " one"
      CASE i == 2 .OR. i == 3
         ?? " two-three"
      OTHERWISE
         ?? " other"
      ENDCASE
   NEXT
   n := 5
   DO Twice WITH n
   ? "twice", n
   ? "iif", IIF(n > 5, "big", "small"), IF(n < 5, "lt", "ge")
   ?
   ?? "end"
RETURN

PROCEDURE Twice(x)
   x := x * 2
RETURN

// Benchmark: keeps a number of small values of one kind in an array, for the resident size
// they take (bench/run reads the peak of the process): "empty" arrays {}, "pair" arrays of
// two numbers, "object" instances of a class with four instance variables, "string"
// 10-character strings. Arguments: the kind and the count (0 measures the program alone).
// Prints the count and a check figure of the last value; the exit code is 0.
PROCEDURE Main(cKind, cCount)
   LOCAL n := Val(cCount), a := {}, i, check := 0
   DO CASE
   CASE cKind == "empty"
      FOR i := 1 TO n
         AAdd(a, {})
      NEXT
      IF n > 0
         check := Len(a[n])
      ENDIF
   CASE cKind == "pair"
      FOR i := 1 TO n
         AAdd(a, {i, 2 * i})
      NEXT
      IF n > 0
         check := a[n][2]
      ENDIF
   CASE cKind == "object"
      FOR i := 1 TO n
         AAdd(a, Quad():New())
      NEXT
      IF n > 0
         check := a[n]:D
      ENDIF
   CASE cKind == "string"
      FOR i := 1 TO n
         AAdd(a, Str(i, 10))
      NEXT
      IF n > 0
         check := Len(a[n])
      ENDIF
   ENDCASE
   ? Len(a), check
RETURN

CLASS Quad
   DATA A INIT 0
   DATA B INIT 0
   DATA C INIT 0
   DATA D INIT 4
   METHOD New()
ENDCLASS

METHOD New() CLASS Quad
RETURN Self

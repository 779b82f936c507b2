// BEGIN SEQUENCE: BREAK values reaching RECOVER USING, BREAK from a called function, nested
// sequences, EXIT and RETURN out of a sequence (its record is removed), and BREAK() as an
// expression.
PROCEDURE Main()
   LOCAL v, i
   BEGIN SEQUENCE
      ? "body"
      BREAK "v1"
      ? "not reached"
   RECOVER USING v
      ? "recovered", v
   END SEQUENCE
   BEGIN SEQUENCE
      BEGIN SEQUENCE
         Thrower(42)
      RECOVER USING v
         ? "inner", v
         BREAK v + 1
      END
   RECOVER USING v
      ? "outer", v
   END
   FOR i := 1 TO 3
      BEGIN SEQUENCE
         IF i == 2
            EXIT
         ENDIF
         ? "loop", i
      END SEQUENCE
   NEXT
   ? "leaver", Leaver()
   BEGIN SEQUENCE
      Break({"a", 1})
   RECOVER USING v
      ? "array", v[1], v[2]
   END
   BEGIN SEQUENCE
      ? "no break"
   END
   ErrorLevel(3)
   BREAK "out"
   ? "not reached either"
RETURN

PROCEDURE Thrower(n)
   BREAK n
RETURN

FUNCTION Leaver()
   BEGIN SEQUENCE
      RETURN "left"
   END
RETURN "not here"

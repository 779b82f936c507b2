// BEGIN SEQUENCE / BREAK / RECOVER: a value carried to RECOVER, a BREAK from a called
// function, nested sequences, a function that returned from inside its own sequence (its
// record must not catch a later BREAK; Leaver() comes from seqreturn.xa), and BREAK outside
// any sequence ending the program normally with the current ERRORLEVEL.
PROCEDURE Main()
   LOCAL x
   BEGIN SEQUENCE
      ? "body 1"
      BREAK "v1"
      ? "not reached 1"
   RECOVER USING x
      ? "recovered", x
   END SEQUENCE
   // BREAK from a called function, through an inner sequence that recovers first
   BEGIN SEQUENCE
      BEGIN SEQUENCE
         Thrower("v3")
      RECOVER USING x
         ? "inner recovered", x
      END SEQUENCE
      Thrower("v2")
   RECOVER USING x
      ? "outer recovered", x
   END SEQUENCE
   // Leaver() returns from inside its sequence; the next BREAK belongs to Main
   Leaver()
   BEGIN SEQUENCE
      BREAK "v4"
   RECOVER USING x
      ? "main recovered", x
   END SEQUENCE
   ErrorLevel(5)
   BREAK "out"
   ? "not reached 2"
RETURN

STATIC PROCEDURE Thrower(x)
   BREAK x
RETURN

EXIT PROCEDURE Bye()
   ? "exit"
RETURN

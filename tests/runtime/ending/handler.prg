// An error inside the error block: the report names the error being handled and the one
// raised in the handler, and the program ends with exit code 1.
// Argument: which error the handler makes ("operand" or "function"; an unknown message is
// tests/lang/errors/inhandler).
PROCEDURE Main(cCase)
   ? "before"
   IF cCase == "operand"
      ErrorBlock({|e| 1 + "x"})
   ELSE
      ErrorBlock({|e| NoSuchFunc(e)})
   ENDIF
   ? 1 / "y"
   ? "not reached"
RETURN

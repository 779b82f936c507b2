// A handler answer that the error cannot use (.T. for a conditional on a number, which
// allows neither retry nor substitution) is a recovery failure: reported, exit code 1.
PROCEDURE Main()
   ErrorBlock({|e| .T.})
   IF 1
   ENDIF
   ? "not reached"
RETURN

// Error words decoded into Error objects: each failing operation runs under an error block
// that answers BREAK, and the Error object that reaches RECOVER is shown.
PROCEDURE Main()
   LOCAL a, aCases, i
   aCases := {{|| 1 + "a"}, {|| .NOT. 5}, {|| IIf(1, NIL, NIL)}, {|| {1, 2}[0]}, ;
              {|| a := {1, 2}, a[5] := 1}, {|| a := {1, 2}, a[0] := 1}, {|| 1 / 0}}
   ErrorBlock({|e| Break(e)})
   FOR i := 1 TO Len(aCases)
      Try(aCases[i])
   NEXT
RETURN

// Evaluates b in a sequence and shows the Error object that reaches RECOVER.
STATIC PROCEDURE Try(b)
   LOCAL e
   BEGIN SEQUENCE
      Eval(b)
      ? "no error"
   RECOVER USING e
      Show(e)
   END SEQUENCE
RETURN

// gencode, subcode, operation, subsystem, severity, canDefault, canRetry, canSubstitute,
// number of ARGS (NIL when none), description.
STATIC PROCEDURE Show(e)
   ? e:GenCode, e:SubCode, e:Operation, e:SubSystem, e:Severity, e:CanDefault, e:CanRetry, ;
     e:CanSubstitute, IIf(ValType(e:Args) == "A", Len(e:Args), NIL), e:Description
RETURN

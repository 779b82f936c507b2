// What the handler's answer does: .F. and .T. substitute for an error that only allows
// substitution, a value substitutes, .T. retries an error that allows it (the operation
// runs again and fails again until the handler substitutes); then the messages of an
// Error object made by ERRORNEW, including the argument error of a numeric setter.
PROCEDURE Main()
   LOCAL o, aCases, i
   PUBLIC N
   N := 0
   // {handler, what runs under it}
   aCases := { ;
      {{|e| .F.}, {|| QOut("false", 1 + "a")}}, ;
      {{|e| .T.}, {|| QOut("true", 1 + "a")}}, ;
      {{|e| 7}, {|| QOut("seven", {1, 2}[0])}}, ;
      {{|e| N := N + 1, IIf(N < 3, .T., 9)}, {|| QOut("retry", {1, 2}[0], N)}}}
   FOR i := 1 TO Len(aCases)
      ErrorBlock(aCases[i][1])
      Eval(aCases[i][2])
   NEXT

   // A fresh Error object; _GENCODE replaces the description.
   o := ErrorNew()
   ? o:ClassName, o:GenCode, o:SubSystem, o:Args, o:Cargo, o:CanRetry
   o:GenCode := 5
   ? o:Description
   o:GenCode := 0
   ? o:Description
   // A character setter ignores a number; a logical setter ignores a non-logical.
   ? o:_SubSystem(5), o:SubSystem, o:_CanRetry(.T.), o:_CanRetry(1), o:CanRetry
   // Numeric setters keep the low 16 bits of the integer part.
   ? o:_SubCode(70000.9), o:SubCode
   // _SUBCODE with text: argument error ERROR/0, the substituted value answers.
   ErrorBlock({|e| QOut(e:GenCode, e:SubSystem, e:SubCode, e:Operation, e:CanSubstitute, ;
                        Len(e:Args)), 42})
   ? o:_SubCode("x"), o:_Tries(-1), o:SubCode
RETURN

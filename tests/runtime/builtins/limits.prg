// Results beyond the longest string are errors a program can handle, never the end of the
// run: REPLICATE and SPACE raise their argument errors before anything is allocated, caught
// by BEGIN SEQUENCE, reported as "UE" by TYPE() and replaced by a substituting handler's
// value. Counts just inside the limits still work.
PROCEDURE Main()
   LOCAL aCases := { ;
      {"replicate x 2200000000", {|| Replicate("x", 2200000000)}}, ;
      {"replicate ab 1500000000", {|| Replicate("ab", 1500000000)}}, ;
      {"replicate ab 2^30", {|| Replicate("ab", 2 ^ 30)}}, ;
      {"replicate x 10^100", {|| Replicate("x", 10 ^ 100)}}, ;
      {"space 3000000000", {|| Space(3000000000)}}, ;
      {"space 2^31", {|| Space(2 ^ 31)}}}
   LOCAL aText := {'Replicate("x", 2200000000)', 'Space(3000000000)', ;
                   'Replicate("ab", 1500000000)', 'Replicate("ab", 3)'}
   LOCAL i, o
   ErrorBlock({|e| Break(e)})
   FOR i := 1 TO Len(aCases)
      BEGIN SEQUENCE
         Eval(aCases[i][2])
         ? aCases[i][1], "no error"
      RECOVER USING o
         ? aCases[i][1], o:SubSystem, o:SubCode, o:GenCode, o:Operation, Len(o:Args), o:CanSubstitute
      END SEQUENCE
   NEXT
   FOR i := 1 TO Len(aText)
      ? "type", aText[i], Type(aText[i])
   NEXT
   ErrorBlock({|e| "instead"})
   ? "substituted", Replicate("x", 2200000000), Space(3000000000)
   ? "inside", Len(Replicate("ab", 50000)), Len(Space(100000)), Len(Replicate("", 2200000000))
   ? "not positive", "[" + Replicate("ab", -2200000000) + Space(-3000000000) + Space(0.9) + "]"
RETURN

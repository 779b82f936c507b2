// Blocks compiled from text outlive their text and the temporary code (they own a copy of
// their p-code, strings included), also across a collection; nested blocks and blocks that
// assign their parameters; repeated evaluation gives back every byte it takes; a QUIT from
// inside macro code ends the run cleanly (no leak report, no Error.txt).
MEMVAR nBase
PROCEDURE Main()
   LOCAL b, bAdd, bNest, i, nMem, c
   PUBLIC nBase := 100
   b := Make("{|cWho| 'hola ' + cWho + '!'}")
   bAdd := Make("{|a, b| a := a * 10, a + b + nBase}")
   bNest := Make("{|n| {|| nBase + 1}}")
   TESTGC()
   c := Replicate("z", 10)
   ? Eval(b, "mundo"), Eval(bAdd, 4, 2), Eval(Eval(bNest, 0))
   ? Eval(&("{|| 'inner ' + Eval({|s| s + '!'}, 'ok')}"))
   // the memory every evaluation takes is given back
   &("Len('warm up' + Str(1))")
   TESTGC()
   nMem := TESTMEM()
   FOR i := 1 TO 200
      &("Len('abc' + Str(" + LTrim(Str(i)) + ")) + 1")
      TYPE("1 + 'x'")
      TYPE("no compile +")
   NEXT
   TESTGC()
   ? TESTMEM() - nMem
   ErrorNew()
   &("__QUIT()")
   ? "not reached"
RETURN

STATIC FUNCTION Make(cText)
   LOCAL cCopy := cText + ""
RETURN &cCopy

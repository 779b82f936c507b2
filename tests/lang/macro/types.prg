// TYPE() over texts that do not compile, that fail while evaluated (errors suppressed: the
// program goes on) and that name what exists or not: "UE", "U" or the letter. Among them the
// mended cases: names whose inline instructions this runtime lacks compile as calls (no
// internal error 999), block parameters cut the same way in the list and in the body,
// NIL_X is a name, and the limit of 255 tokens; built-in functions that raise through their
// own frame (work areas, settings) are "UE" as quietly as the inline ones; an abbreviation given
// more arguments than the built-in takes is a call of the name as written (SELE(1, 2)).
MEMVAR nTen, oErr, aList, dDay, bBlk, NIL_X
PROCEDURE Main()
   LOCAL i, aCases, cLong := Replicate("A", 60)
   PUBLIC nTen := 10
   PRIVATE oErr := ErrorNew(), aList := {1}, dDay := Date(), bBlk := {|| 1}
   aCases := { ;
      "nTen", " nTen ", "NTEN", "oErr", "aList", "dDay", "bBlk", "undeclared", "NIL", "NIL_X", ;
      "(nTen)", "(undeclared)", "undeclared + 1", "{undeclared}[1]", "1 + 'a'", "BREAK(1)", ;
      "SUBSTR(1, 2)", "NoSuchFunc()", "SUBSTRI('abc', 2)", "PROW()", "PCOL()", "DEVPOS()", ;
      "INKE(1)", "DEVP(1)", "LEFT('a')", "SUBS('a')", "STR()", "STR(1, 2, 3, 4)", "SELE(1, 2)", ;
      "EVAL()", "IIF(.T., 1)", "IIF(.T., 1, 2, 3)", ;
      "x := 5", "(x := 5)", "oErr:Description", "(oErr:Description)", "nTen = 10", "(nTen = 10)", ;
      "a == .NOT. b", "1 + .NOT. .T.", ".NOT. nTen = 10", ".T. .AND. .NOT. .F.", ;
      "{|a, a| a}", "{|| }", "{|a|}", "{|a,| a}", "{|| 1, }", "{1, 2", "(1, 2", "()", "(,)", ;
      "1.2.3", "1.5", "'abc", "[abc", '"abc', "abc]", "++nTen", "nTen++", "nTen--", "--nTen", ;
      "", "   ", "1 2", "a b", "@nTen", "(@nTen)", "&", "&1", "IF", "if(.t., 1, 2)", ;
      "M->(1)", "FIELD->(1)", "M->nTen", "M->undeclared", "x->", "x->f(1)", "oErr:Args->x", ;
      "3->(1)", "10000->x", "nTen[1", "nTen]", "{1,2}[", ".", "nTen.", "1 $ 'a'", ;
      "EVAL({|" + cLong + "| " + cLong + " * 2}, 21)", ;
      "{|" + Left(cLong, 58) + "X, " + Left(cLong, 58) + "Y| 1}", ;
      "1" + Replicate("+1", 127), "1" + Replicate("+1", 128), ;
      "DBSELECTAREA('nosuch')", "DBSETRELATION('nosuch', {|| 1})", "DBGOTO(1)", ;
      "DBUSEAREA(.T., , 'nofile')", "ORDLISTADD('nofile')", "SET(3, 70000)", "SELECT()" }
   NIL_X := 3
   FOR i := 1 TO Len(aCases)
      ? Left(aCases[i], 30), TYPE(aCases[i])
   NEXT
   ? &("EVAL({|" + cLong + "| " + cLong + " * 2}, 21)"), &("1" + Replicate("+1", 127))
RETURN

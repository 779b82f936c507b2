// Expression text compiled at run time: each text of the table is shown with TYPE() of it
// and the value &(text) gives. Precedence and re-association, .NOT. and unary minus, the
// literals (NIL, numbers with their widths, the three string delimiters, index brackets),
// the inline functions and their abbreviations, IIF, EVAL (the value below the block kept),
// &name expansion, lists, message sends and assignments inside parentheses, M-> aliases.
// Every text the compiler takes is also compiled as source: its row of the table is the
// block {|| text }, and casetexts.awk gives the program the texts of those rows. A second
// pass over the table, from the same memory variables, evaluates the blocks and shows each
// value that differs from the one &(text) gave.
MEMVAR nTen, cName, x, oErr, NIL_X
PROCEDURE Main()
   LOCAL i, cType, v, aCases := Cases(), aTexts := CaseTexts(), aShown := {}, nSame := 0, nCompiled := 0
   PUBLIC nTen, cName
   PRIVATE oErr, NIL_X
   Start()
   FOR i := 1 TO Len(aCases)
      IF ValType(aCases[i]) == "C"
         aTexts[i] := aCases[i]
      ENDIF
      cType := TYPE(aTexts[i])
      AAdd(aShown, Show(&(aTexts[i])))
      ? Left(aTexts[i], 40), cType, aShown[i]
   NEXT
   Start()
   FOR i := 1 TO Len(aCases)
      TYPE(aTexts[i])   // its side effects, as in the first pass
      IF ValType(aCases[i]) == "C"
         v := &(aTexts[i])
      ELSE
         nCompiled++
         v := Eval(aCases[i])
         IF Show(v) == aShown[i]
            nSame++
         ELSE
            ? "compiled:", Left(aTexts[i], 40), Show(v), "&:", aShown[i]
         ENDIF
      ENDIF
   NEXT
   ? "compiled as source and through &, the same value:", LTrim(Str(nSame)), "of", LTrim(Str(nCompiled))
RETURN

// The memory variables every pass starts from.
STATIC PROCEDURE Start()
   nTen := 10
   cName := "nTen"
   oErr := ErrorNew()
   NIL_X := 3
   x := NIL
RETURN

// One case a row: a block is a text compiled as source; a string is a text only &() takes
// (a reference outside a call's arguments).
STATIC FUNCTION Cases()
RETURN { ;
   {|| 1 + 2 * 3 }, ;
   {|| (1 + 2) * 3 }, ;
   {|| 10 - 4 - 3 }, ;
   {|| 2 * 3 + 4 * 5 }, ;
   {|| 1 + 2 * 3 - 4 }, ;
   {|| 2 ^ 3 ^ 2 }, ;
   {|| 2 ** 3 ** 2 }, ;
   {|| -2 ^ 2 }, ;
   {|| - 2 * -3 }, ;
   {|| +5 }, ;
   {|| 20 / 2 / 5 }, ;
   {|| 17 % 5 * 2 }, ;
   {|| 1 < 2 .AND. 2 < 3 }, ;
   {|| .NOT. .F. .AND. .F. }, ;
   {|| .NOT. 1 = 2 }, ;
   {|| .T. .OR. .F. .AND. .F. }, ;
   {|| .F. .AND. .F. .OR. .T. }, ;
   {|| !.T. }, ;
   {|| 1 == 1 }, ;
   {|| ('abc' = 'ab') }, ;
   {|| 'abc' == 'ab' }, ;
   {|| 'b' $ 'abc' }, ;
   {|| 3 <> 4 }, ;
   {|| 3 # 3 }, ;
   {|| 3 != 4 }, ;
   {|| 1 = 1 .AND. 2 = 2 }, ;
   {|| NIL }, ;
   {|| nil }, ;
   {|| NIL_X }, ;
   {|| .t. }, ;
   {|| .Y. }, ;
   {|| .n. }, ;
   {|| "say" }, ;
   {|| [br] }, ;
   {|| '' }, ;
   {|| 1.50 }, ;
   {|| 100000 }, ;
   {|| 007 }, ;
   {|| 32767 }, ;
   {|| 40000 }, ;
   {|| {1,,3,} }, ;
   {|| {} }, ;
   {|| {,} }, ;
   {|| {{1,2},{3,4}}[2][1] }, ;
   {|| {{1,2},{3,4}}[2,2] }, ;
   {|| {'a','b'}[1 + 1] }, ;
   {|| SUBS('abcdef', 2, 3) }, ;
   {|| SUBST('abcdef', -2) }, ;
   {|| UPPE('abc') }, ;
   {|| REPL('ab', 3) }, ;
   {|| STR(3.14159, 6, 2) }, ;
   {|| LEN('abcd') }, ;
   {|| TRIM('a  ') + '|' }, ;
   {|| VAL('12.5') }, ;
   {|| CHR(65) }, ;
   {|| MAX(3, 7) }, ;
   {|| EMPT('  ') }, ;
   {|| VALTY(cName) }, ;
   {|| TYPE('nTen') }, ;
   {|| IIF(1 > 2, 'y', 'n') }, ;
   {|| if(.T., 'y', 'n') }, ;
   {|| Double(21) }, ;
   {|| EVAL({|a, b| a * b}, 6, 7) }, ;
   {|| 1 + EVAL({|| 2}) }, ;
   {|| {10, EVAL({|| 20}), 30}[1] }, ;
   {|| {|n| n + 1} }, ;
   {|| &cName + 1 }, ;
   {|| &cName. * 2 }, ;
   {|| &(cName) + 1 }, ;
   {|| '[&cName.]' }, ;
   {|| (1, 2, 3) }, ;
   {|| (x := 5) }, ;
   {|| (x += 2, x) }, ;
   {|| (x *= 2) }, ;
   {|| (x ^= 2) }, ;
   {|| (x := {1, 2}, x[2] := 9, x[2]) }, ;
   {|| (oErr:Description := 'abc') }, ;
   {|| (oErr:Description) }, ;
   {|| oErr:Description + '!' }, ;
   {|| (oErr:Description += 'd') }, ;
   {|| M->nTen }, ;
   {|| MEMVAR->nTen }, ;
   {|| M->(nTen + 1) }, ;
   "(@nTen)", ;
   {|| 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' + '!' } }

FUNCTION Double(n)
RETURN n * 2

FUNCTION Show(v)
   LOCAL c, i
   DO CASE
   CASE v == NIL
      RETURN "NIL"
   CASE ValType(v) == "N"
      RETURN "[" + Str(v) + "]"
   CASE ValType(v) == "C"
      RETURN IIF(Len(v) > 20, Left(v, 3) + "..." + LTrim(Str(Len(v))), "'" + v + "'")
   CASE ValType(v) == "L"
      RETURN IIF(v, ".T.", ".F.")
   CASE ValType(v) == "A"
      c := "{"
      FOR i := 1 TO Len(v)
         c += IIF(i > 1, ",", "") + Show(v[i])
      NEXT
      RETURN c + "}"
   ENDCASE
RETURN ValType(v)

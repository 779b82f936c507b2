// Expression text compiled at run time: each text of the table is shown with TYPE() of it
// and the value &(text) gives. Precedence and re-association, .NOT. and unary minus, the
// literals (NIL, numbers with their widths, the three string delimiters, index brackets),
// the inline functions and their abbreviations, IIF, EVAL (the value below the block kept),
// &name expansion (the texts with & are built at run time), lists, message sends and assignments inside parentheses, M-> aliases.
MEMVAR nTen, cName, x, oErr, NIL_X
PROCEDURE Main()
   LOCAL i, aCases
   PUBLIC nTen := 10, cName := "nTen"
   PRIVATE oErr := ErrorNew(), NIL_X := 3
   aCases := { ;
      "1 + 2 * 3", "(1 + 2) * 3", "10 - 4 - 3", "2 * 3 + 4 * 5", "1 + 2 * 3 - 4", ;
      "2 ^ 3 ^ 2", "2 ** 3 ** 2", "-2 ^ 2", "- 2 * -3", "+5", "20 / 2 / 5", "17 % 5 * 2", ;
      "1 < 2 .AND. 2 < 3", ".NOT. .F. .AND. .F.", ".NOT. 1 = 2", ".T. .OR. .F. .AND. .F.", ;
      ".F. .AND. .F. .OR. .T.", "!.T.", "1 == 1", "('abc' = 'ab')", "'abc' == 'ab'", ;
      "'b' $ 'abc'", "3 <> 4", "3 # 3", "3 != 4", "1 = 1 .AND. 2 = 2", ;
      "NIL", "nil", "NIL_X", ".t.", ".Y.", ".n.", '"say"', "[br]", "''", "1.50", "100000", ;
      "007", "32767", "40000", ;
      "{1,,3,}", "{}", "{,}", "{{1,2},{3,4}}[2][1]", "{{1,2},{3,4}}[2,2]", "{'a','b'}[1 + 1]", ;
      "SUBS('abcdef', 2, 3)", "SUBST('abcdef', -2)", "UPPE('abc')", "REPL('ab', 3)", ;
      "STR(3.14159, 6, 2)", "LEN('abcd')", "TRIM('a  ') + '|'", "VAL('12.5')", "CHR(65)", ;
      "MAX(3, 7)", "EMPT('  ')", "VALTY(cName)", "TYPE('nTen')", "IIF(1 > 2, 'y', 'n')", ;
      "if(.T., 'y', 'n')", "Double(21)", ;
      "EVAL({|a, b| a * b}, 6, 7)", "1 + EVAL({|| 2})", "{10, EVAL({|| 20}), 30}[1]", ;
      "{|n| n + 1}", Chr(38) + "cName + 1", Chr(38) + "cName. * 2", Chr(38) + "(cName) + 1", ;
      "'[" + Chr(38) + "cName.]'", ;
      "(1, 2, 3)", "(x := 5)", "(x += 2, x)", "(x *= 2)", "(x ^= 2)", "(x := {1, 2}, x[2] := 9, x[2])", ;
      "(oErr:Description := 'abc')", "(oErr:Description)", "oErr:Description + '!'", ;
      "(oErr:Description += 'd')", "M->nTen", "MEMVAR->nTen", "M->(nTen + 1)", "(@nTen)", ;
      "'" + Replicate("x", 300) + "' + '!'" }
   FOR i := 1 TO Len(aCases)
      ? Left(aCases[i], 40), TYPE(aCases[i]), Show(&(aCases[i]))
   NEXT
RETURN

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

// Every function that compiles to an instruction is also callable by name: &name(...) from
// compiled code, DO &name WITH, a macro call built from text, and a block compiled from text
// give what the inline call gives, raise the same error and take the error block's answer.
// Called by name, PCOUNT() counts the arguments of the function that called it.
PROCEDURE Main()
   LOCAL aRows, i, r, v, w, e, d := CToD("03/15/24"), a := {1}
   SET DATE FORMAT TO "dd/mm/yyyy"
   DbCreate("bn", {{"NAME", "C", 4, 0}})
   USE bn NEW EXCLUSIVE
   APPEND BLANK
   aRows := { ;
      {"AADD", {{}, 5}, {|x, y| AAdd(x, y)}}, ;
      {"ABS", {-3}, {|x| Abs(x)}}, {"ASC", {"A"}, {|x| Asc(x)}}, ;
      {"AT", {"c", "abc"}, {|x, y| At(x, y)}}, {"BOF", {}, {|| Bof()}}, ;
      {"CDOW", {d}, {|x| CDoW(x)}}, {"CHR", {321}, {|x| Chr(x)}}, ;
      {"CMONTH", {d}, {|x| CMonth(x)}}, {"COL", {}, {|| Col()}}, ;
      {"CTOD", {"01/02/2003"}, {|x| CToD(x)}}, {"DAY", {d}, {|x| Day(x)}}, ;
      {"DELETED", {}, {|| Deleted()}}, {"DOW", {d}, {|x| DoW(x)}}, ;
      {"DTOC", {d}, {|x| DToC(x)}}, {"DTOS", {d}, {|x| DToS(x)}}, ;
      {"EMPTY", {" "}, {|x| Empty(x)}}, {"EOF", {}, {|| Eof()}}, ;
      {"EXP", {1}, {|x| Exp(x)}}, {"FCOUNT", {}, {|| FCount()}}, ;
      {"FIELDNAME", {1}, {|x| FieldName(x)}}, {"FOUND", {}, {|| Found()}}, ;
      {"INT", {-2.7}, {|x| Int(x)}}, {"LASTREC", {}, {|| LastRec()}}, ;
      {"RECCOUNT", {}, {|| RecCount()}}, {"LEFT", {"abcdef", 2}, {|x, y| Left(x, y)}}, ;
      {"LEN", {"abcd"}, {|x| Len(x)}}, {"LOG", {10}, {|x| Log(x)}}, ;
      {"LOWER", {"AbC"}, {|x| Lower(x)}}, {"LTRIM", {"  a "}, {|x| LTrim(x)}}, ;
      {"MAX", {3, 4.5}, {|x, y| Max(x, y)}}, {"MIN", {d, d + 1}, {|x, y| Min(x, y)}}, ;
      {"MONTH", {d}, {|x| Month(x)}}, {"RECNO", {}, {|| RecNo()}}, ;
      {"REPLICATE", {"ab", 3}, {|x, y| Replicate(x, y)}}, ;
      {"ROUND", {2.345, 2}, {|x, y| Round(x, y)}}, {"ROW", {}, {|| Row()}}, ;
      {"RTRIM", {" a  "}, {|x| RTrim(x)}}, {"TRIM", {" a  "}, {|x| Trim(x)}}, ;
      {"SELECT", {}, {|| Select()}}, {"SELECT", {"BN"}, {|x| Select(x)}}, ;
      {"SETPOS", {3, 4}, {|x, y| SetPos(x, y)}}, {"SPACE", {3}, {|x| Space(x)}}, ;
      {"SQRT", {16}, {|x| Sqrt(x)}}, {"STR", {12}, {|x| Str(x)}}, ;
      {"STR", {12.5, 6}, {|x, y| Str(x, y)}}, {"STR", {12.5, 7, 2}, {|x, y, z| Str(x, y, z)}}, ;
      {"SUBSTR", {"abcdef", -2}, {|x, y| SubStr(x, y)}}, ;
      {"SUBSTR", {"abcdef", 2, 3}, {|x, y, z| SubStr(x, y, z)}}, ;
      {"TRANSFORM", {12.5, "@Z 999.99"}, {|x, y| Transform(x, y)}}, ;
      {"TYPE", {"1 + 1"}, {|x| Type(x)}}, {"TYPE", {"1 +"}, {|x| Type(x)}}, ;
      {"UPPER", {"abc"}, {|x| Upper(x)}}, {"VAL", {"1.50"}, {|x| Val(x)}}, ;
      {"VALTYPE", {d}, {|x| ValType(x)}}, ;
      {"YEAR", {d}, {|x| Year(x)}}, {"EVAL", {{|x, y| x * y}, 6, 7}, {|b, x, y| Eval(b, x, y)}} }
   FOR i := 1 TO Len(aRows)
      r := aRows[i]
      v := Inline(r[3], r[2])
      w := ByName(r[1], r[2])
      ? Left(r[1] + Space(10), 10), Shown(v), IIf(Shown(v) == Shown(w), "same", "differs: " + Shown(w))
   NEXT
   ? "macro", &("Upper('abc')"), &("Str(1.5, 5, 2)"), Eval(&("{|x| SubStr(x, 2)}"), "abc")
   r := "Len"
   ? "text block", Eval(&("{|x| " + r + "(x)}"), "abcde")
   DO &r WITH "abc"
   a := {}
   r := "AADD"
   DO &r WITH a, 9
   ? "do aadd", Len(a), a[1]
   r := "DATE"
   ? "date", &r() == Date(), ValType(&r())
   r := "TIME"
   ? "time", Len(&r()), SubStr(&r(), 3, 1)
   r := "SECONDS"
   ? "seconds", ValType(&r()), &r() >= 0
   r := "WORD"
   ? "word", ValType(&r(7)), ValType(Word(7))
   r := "PCOUNT"
   ? "pcount", Three(1, 2, 3)

   // errors: the same subsystem, subcode and operation; substitution; the BREAK answer
   ErrorBlock({|e| Break(e)})
   // (a missing argument is NIL: UPPER() by name is UPPER(NIL))
   aRows := {{"UPPER", {1}, {|x| Upper(x)}}, {"SUBSTR", {"abc", "x"}, {|x, y| SubStr(x, y)}}, ;
             {"LEN", {5}, {|x| Len(x)}}, {"YEAR", {"x"}, {|x| Year(x)}}, ;
             {"REPLICATE", {1, 2}, {|x, y| Replicate(x, y)}}, {"STR", {"x"}, {|x| Str(x)}}, ;
             {"AADD", {1, 2}, {|x, y| AAdd(x, y)}}, {"UPPER", {}, {|| Upper(NIL)}}}
   FOR i := 1 TO Len(aRows)
      r := aRows[i]
      v := Caught(r[3], r[2], .F.)
      w := Caught(r[1], r[2], .T.)
      ? Left(r[1] + Space(10), 10), w, IIf(v == w, "same", "differs: " + v)
   NEXT
   ErrorBlock({|e| "substituted"})
   r := "UPPER"
   ? "substitute", &r(1), Upper(1)
   CLOSE ALL
RETURN

// The inline call in block b, with the arguments of a.
STATIC FUNCTION Inline(b, a)
   DO CASE
   CASE Len(a) == 0
      RETURN Eval(b)
   CASE Len(a) == 1
      RETURN Eval(b, a[1])
   CASE Len(a) == 2
      RETURN Eval(b, a[1], a[2])
   ENDCASE
RETURN Eval(b, a[1], a[2], a[3])

// The error that the inline call (block f) or the call by name (name f) raises.
STATIC FUNCTION Caught(f, a, lByName)
   LOCAL e
   BEGIN SEQUENCE
      IIf(lByName, ByName(f, a), Inline(f, a))
   RECOVER USING e
      RETURN e:subsystem + Str(e:gencode, 3) + Str(e:subcode, 5) + " " + e:operation + ;
             Str(Len(e:args), 2)
   END SEQUENCE
RETURN "no error"

// The function named by c, called by name with the arguments of a.
STATIC FUNCTION ByName(c, a)
   DO CASE
   CASE Len(a) == 0
      RETURN &c()
   CASE Len(a) == 1
      RETURN &c(a[1])
   CASE Len(a) == 2
      RETURN &c(a[1], a[2])
   ENDCASE
RETURN &c(a[1], a[2], a[3])

STATIC FUNCTION Shown(v)
   LOCAL t := ValType(v)
   DO CASE
   CASE t == "C"
      RETURN t + '"' + v + '"'
   CASE t == "N"
      RETURN t + Str(v, 12, 4)
   CASE t == "D"
      RETURN t + DToS(v)
   CASE t == "L"
      RETURN t + IIf(v, "T", "F")
   CASE t == "A"
      RETURN t + Str(Len(v), 3)
   ENDCASE
RETURN t

STATIC FUNCTION Three(a, b, c)
   LOCAL f := "PCOUNT"
RETURN &f()

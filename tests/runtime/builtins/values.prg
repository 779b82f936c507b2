// Value built-ins: EMPTY and VALTYPE of every type, MAX and MIN with mixed numbers, INT,
// ABS, the domains of SQRT, LOG and EXP, AADD, the cursor, the answers of work areas
// without tables, TYPE() and the macro instructions that need no compiler. A number times
// one has no width; VAL gives a negative number the width of its text. The two cases the
// compiler cannot express (a symbol as a value, the macro text of a text without a macro)
// come from values_raw.xa.
PROCEDURE Main()
   LOCAL a := {}
   PUBLIC typx
   // {label, block giving the value shown}
   Rows({ ;
      {"empty 0", {|| Empty(0)}}, {"empty 0.0", {|| Empty(0.0)}}, {"empty 1", {|| Empty(1)}}, ;
      {"empty -0.5", {|| Empty(-0.5)}}, {"empty .T.", {|| Empty(.T.)}}, ;
      {"empty .F.", {|| Empty(.F.)}}, {'empty ""', {|| Empty("")}}, ;
      {'empty " \t"', {|| Empty(" " + Chr(9))}}, {'empty " x"', {|| Empty(" x")}}, ;
      {"empty CRLF", {|| Empty(Chr(13) + Chr(10))}}, {"empty {}", {|| Empty({})}}, ;
      {"empty {NIL}", {|| Empty({NIL})}}, {"empty NIL", {|| Empty(NIL)}}, ;
      {"empty block", {|| Empty({|| 1})}}, {"empty date 0", {|| Empty(TestDate(0))}}, ;
      {"empty date 5", {|| Empty(TestDate(5))}}, {"empty word 0", {|| Empty(Word(0))}}, ;
      {"empty word 3", {|| Empty(Word(3))}}, ;
      {"valtype 1", {|| ValType(1)}}, {"valtype 2.5", {|| ValType(2.5)}}, ;
      {'valtype "a"', {|| ValType("a")}}, {"valtype .T.", {|| ValType(.T.)}}, ;
      {"valtype NIL", {|| ValType(NIL)}}, {"valtype {}", {|| ValType({})}}, ;
      {"valtype block", {|| ValType({|| 1})}}, {"valtype date", {|| ValType(TestDate(1))}}, ;
      {"valtype word", {|| ValType(Word(3))}}, {"valtype symbol", {|| SymbolType()}}, ;
      ; // MAX and MIN: a mix answers the chosen argument itself
      {"max 1 2.5", {|| Max(1, 2.5)}}, {"max 3 2.5", {|| Max(3, 2.5)}}, ;
      {"max 2.5 3", {|| Max(2.5, 3)}}, {"min 1 2.5", {|| Min(1, 2.5)}}, ;
      {"min 3 2.5", {|| Min(3, 2.5)}}, {"max 2 7", {|| Max(2, 7)}}, {"min 2 7", {|| Min(2, 7)}}, ;
      {"max 1.5 0.25", {|| Max(1.5, 0.25)}}, {"max .T. .F.", {|| Max(.T., .F.)}}, ;
      {"min .T. .F.", {|| Min(.T., .F.)}}, ;
      {"max dates", {|| Max(TestDate(5), TestDate(7)) - TestDate(0)}}, ;
      {"min dates", {|| Min(TestDate(5), TestDate(7)) - TestDate(0)}}, ;
      ; // INT: the epsilon compensation, and magnitudes of 2^52 and more unchanged
      {"int 0.29*100", {|| Int(0.29 * 100)}}, {"int -0.29*100", {|| Int(-0.29 * 100)}}, ;
      {"int 7.9", {|| Int(7.9)}}, {"int -7.9", {|| Int(-7.9)}}, {"int -0.5", {|| Int(-0.5)}}, ;
      {"int 1e16", {|| Int(10000000000000000 * 1)}}, ;
      {"int 2^52+1", {|| Int(4503599627370497 * 1)}}, {"int 5", {|| Int(5)}}, ;
      ; // ABS: -2147483648 becomes the DOUBLE 2147483648
      {"abs -5", {|| Abs(-5)}}, {"abs -2.5", {|| Abs(Val("-2.5"))}}, ;
      {"abs min", {|| Abs(TestInt(-2147483648))}}, ;
      {"abs min - 1", {|| Abs(TestInt(-2147483648)) - 1}}, ;
      ; // SQRT, LOG and EXP (SET DECIMALS 2), in and out of their domains
      {"sqrt 16", {|| Sqrt(16)}}, {"sqrt -4", {|| Sqrt(-4)}}, {"exp 0", {|| Exp(0)}}, ;
      {"log 1", {|| Log(1)}}, {"log 0", {|| Log(0)}}, {"exp 1000", {|| Exp(1000)}}, ;
      ; // AADD answers the value and grows the array in place
      {"aadd 5", {|| AAdd(a, 5)}}, {"aadd x", {|| "[" + AAdd(a, "x") + "]"}}, ;
      {"len after aadd", {|| Len(a)}}, {"element 2", {|| "[" + a[2] + "]"}}})

   // SETPOS leaves its row as its value; ROW and COL read the cursor
   ? "setpos 3 7", SetPos(3, 7)
   ? "row col", Row(), Col()
   ? "setpos 4.9 2.1", SetPos(4.9, 2.1)
   ? "row col", Row(), Col()
   ? 'setpos "x" 1', "[" + SetPos("x", 1) + "]"
   ? "row col", Row(), Col()

   // work areas without tables; (n)->(SELECT()) selects area n for the expression and
   // restores area 0
   ? "bof eof deleted found", Bof(), Eof(), Deleted(), Found()
   ? "fcount lastrec recno", FCount(), LastRec(), RecNo()
   ? 'select() select("nope")', Select(), Select("nope"), Select(3)
   ? "fieldname 1", "[" + FieldName(1) + "]"
   ? "aliased select", (3)->(Select()), Select()
   ? "aliased 0 select", (0)->(Select())
   ? 'aliased "x" select', ("nope")->(Select())

   // TYPE of plain names; other texts do not compile
   typx := 5
   Rows({ ;
      {"type typx", {|| "[" + Type("typx") + "]"}}, {"type  TypX ", {|| "[" + Type(" TypX ") + "]"}}, ;
      {"type nil", {|| "[" + Type("nil") + "]"}}, ;
      {"type undeclared", {|| "[" + Type("NOSUCHVAR") + "]"}}, ;
      {"type 1 +", {|| "[" + Type("1 +") + "]"}}, {'type ""', {|| "[" + Type("") + "]"}}, ;
      {"type a.b", {|| "[" + Type("a.b") + "]"}}})

   // macros on plain names (the labels spell the ampersand with CHR, since a literal text
   // holding one is expanded)
   ? Chr(38) + "typx", &(" typx")
   ? Chr(38) + "nil", &("NIL")
   &("newvar") := 9
   ? Chr(38) + "newvar := 9", M->newvar
   &("QOUT")(Chr(38) + "QOUT")
   ? "macrotext", "[" + PlainMacroText() + "]"
RETURN

STATIC PROCEDURE Rows(aCases)
   LOCAL i
   FOR i := 1 TO Len(aCases)
      ? aCases[i][1], Eval(aCases[i][2])
   NEXT
RETURN

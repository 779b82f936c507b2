// Operators and comparisons: the INTEGER overflow boundaries, mixed numbers, dates, strings
// with SET EXACT off and on, NIL and arrays, and short-circuit .AND./.OR.
PROCEDURE Main()
   LOCAL a, n, f, i, aValues
   // {label, block giving the row's values}; a row's block runs before its label is shown,
   // so what it prints itself ends the previous line. TESTINT makes an INTEGER of width 0,
   // TESTDATE a date from its day number; the negations are of variables, as a negative
   // literal is a constant of its own width.
   LOCAL aRows := { ;
      {"2147483646+1", {|| {TestInt(2147483646) + 1}}}, ;
      {"2147483645+1", {|| {TestInt(2147483645) + 1}}}, ;
      {"-2147483647-1", {|| {TestInt(-2147483647) - 1}}}, ;
      {"-2147483646-1", {|| {TestInt(-2147483646) - 1}}}, ;
      {"2147483647++", {|| n := TestInt(2147483647), {++n}}}, ;
      {"7%3", {|| {7 % 3}}}, ;
      {"0^0 2^10", {|| {0 ^ 0, 2 ^ 10}}}, ;
      {"3*2.5 10/4 1+2.5", {|| {3 * 2.5, 10 / 4, 1 + 2.5}}}, ;
      {"-5 -2.5", {|| n := 5, f := 2.5, {-n, -f}}}, ;
      {"date", {|| {TestDate(100) + 30 - TestDate(100), TestDate(100) - 5 = 95, ;
                   TestDate(100) > 99, TestDate(100) + TestDate(20) == 120}}}, ;
      {"ab+cd ab  -cd", {|| {"ab" + "cd", "[" + ("ab  " - "cd") + "]"}}}, ;
      {"exact off", {|| {"abc" = "ab", "abc" == "ab", "" = "abc", "abc" = "", "ab" < "abc", ;
                        "" = ""}}}, ;
      {"collation", {|| {Chr(209) > "NZ", Chr(209) < "O", "a" > "Z", Chr(225) = "a", ;
                        Chr(225) == "a"}}}, ;
      {"exact on", {|| Set(1, .T.), {"abc" = "ab", "abc" = "", "ab" != "abc", "ab" = "ab"}}}, ;
      {"nil", {|| {NIL = 1, NIL != 1, NIL == NIL, .NOT. .T., .T. .OR. .F.}}}, ;
      {"arrays", {|| a := {}, {a == a, a == {}}}}, ;
      {"short", {|| {.F. .AND. Side(), .T. .OR. Side(), .T. .AND. Side()}}}}
   FOR i := 1 TO Len(aRows)
      aValues := Eval(aRows[i][2])
      ? aRows[i][1]
      AEachOut(aValues)
   NEXT
RETURN

// Each value after a blank, as QOUT separates its arguments.
STATIC PROCEDURE AEachOut(aValues)
   LOCAL i
   FOR i := 1 TO Len(aValues)
      ?? "", aValues[i]
   NEXT
RETURN

STATIC FUNCTION Side()
   ?? "<side>"
RETURN .T.

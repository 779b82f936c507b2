// STR with one, two and three arguments (the display width rule for numbers without a width,
// SET FIXED through the store rule), VAL of integers, decimals and blanks (type, width and
// decimals shown by the display text and by arithmetic), ROUND, and TRANSFORM of each kind.
// A number times one keeps its value and decimals but has no width; TESTINT makes an
// INTEGER without a width, TESTDATE a date from its day number.
PROCEDURE Main()
   LOCAL x, n
   // {label, block giving the text shown between brackets}
   Bracketed({ ;
      {"str1 literal", {|| Str(3.14159)}}, {"str1 int", {|| Str(5)}}, ;
      {"str1 w0", {|| Str(TestInt(5))}}, {"str1 w0 -5", {|| Str(TestInt(-5))}}, ;
      {"str1 w0 1e9", {|| Str(TestInt(TestInt(1000000000)))}}, ;
      {"str1 3.5 w0", {|| Str(3.5 * 1)}}, {"str1 -3.5 w0", {|| Str(-3.5 * 1)}}, ;
      {"str1 1e10 w0", {|| Str(10000000000 * 1)}}, ;
      {"str3 6,2", {|| Str(3.14159, 6, 2)}}, {"str3 3,2", {|| Str(3.14159, 3, 2)}}, ;
      {"str3 2,2", {|| Str(3.14159, 2, 2)}}, {"str3 5,1 of -0.5", {|| Str(-0.5, 5, 1)}}, ;
      {"str3 5,2 of 2.999", {|| Str(2.999, 5, 2)}}, {"str3 -3,-1", {|| Str(5, -3, -1)}}, ;
      {"str3 w as double", {|| Str(2.5, 4.9, 1.9)}}, ;
      {"str2 5 of 1234567", {|| Str(TestInt(TestInt(1234567)), 5)}}, {"str2 0", {|| Str(5, 0)}}, ;
      {"str2 3 of 1.5", {|| Str(1.5, 3)}}, {"str2 3 of -1.5", {|| Str(-1.5, 3)}}})

   // SET FIXED: a number stored in a variable takes the decimals setting, a literal does not
   Set(2, .T.)
   x := 3.14159
   n := 5
   ? "fixed str1 var", "[" + Str(x) + "]"
   ? "fixed str1 literal", "[" + Str(3.14159) + "]"
   ? "fixed str1 int var", "[" + Str(n) + "]"
   ? "fixed show", x, n
   Set(3, 4)
   x := 3.14159
   ? "fixed decimals 4", "[" + Str(x) + "]"
   Set(3, 2)
   Set(2, .F.)

   // {label, block giving the value shown}
   Shown({ ;
      {"val 12", {|| Val(" 12")}}, {"val 1.50", {|| Val("1.50")}}, ;
      {"val -12.50", {|| Val("-12.50")}}, {"val 7", {|| Val("7")}}, {"val -3", {|| Val("-3")}}, ;
      {"val 1.5 ab", {|| Val("1.5 ab")}}, {"val blank", {|| Val("   ")}}, ;
      {"val empty", {|| Val("")}}, {"val abc", {|| Val("abc")}}, ;
      {"val 11 digits", {|| Val("12345678901")}}, {"val 7+1", {|| Val("7") + 1}}, ;
      {"val 64", {|| Val(Replicate("1", 64)) == 0}}, ;
      {"val 63", {|| Val(Replicate("1", 63)) > 10000000000000000000000000000000000000000000000000000000000000}}, ;
      {"round 2.5", {|| Round(2.5, 0)}}, {"round -2.5", {|| Round(-2.5, 0)}}, ;
      {"round 1234,-2", {|| Round(1234, -2)}}, {"round 3.14159,2", {|| Round(3.14159, 2)}}, ;
      {"round 5,-400", {|| Round(5, -400)}}, ;
      {"round huge", {|| Round(3.14159, 400) == 3.14159}}, ;
      {"round 2.75,1.9", {|| Round(2.75, 1.9)}}})

   Bracketed({ ;
      {"tr 9,999.99", {|| Transform(1234.5, "9,999.99")}}, ;
      {"tr @E", {|| Transform(1234.5, "@E 9,999.99")}}, {"tr @(", {|| Transform(-5, "@( 999")}}, ;
      {"tr @( full", {|| Transform(-123, "@( 999")}}, {"tr @)", {|| Transform(-5, "@) 999")}}, ;
      {"tr @X", {|| Transform(-5, "@X 999")}}, {"tr @C", {|| Transform(5, "@C 999")}}, ;
      {"tr @Z", {|| Transform(0, "@Z 999")}}, {"tr *", {|| Transform(5, "***9")}}, ;
      {"tr nil", {|| Transform(12.5 * 1, NIL)}}, {"tr Y", {|| Transform(.T., "Y")}}, ;
      {"tr N", {|| Transform(.F., "y")}}, {"tr L", {|| Transform(.T., NIL)}}, ;
      {"tr @R", {|| Transform("1234", "@R 99-99")}}, {"tr no R", {|| Transform("1234", "99-99")}}, ;
      {"tr @!", {|| Transform("abc", "@!")}}, {"tr @S", {|| Transform("ab", "@S5")}}, ;
      {"tr @B", {|| Transform(5, "@B 999")}}, {"tr date", {|| Transform(TestDate(2460334), NIL)}}, ;
      {"tr date @E", {|| Transform(TestDate(2460334), "@E")}}})
   Set(2, .T.)
   ? "tr fixed", "[" + Transform(5, NIL) + "]"
   Set(2, .F.)
RETURN

STATIC PROCEDURE Bracketed(aCases)
   LOCAL i
   FOR i := 1 TO Len(aCases)
      ? aCases[i][1], "[" + Eval(aCases[i][2]) + "]"
   NEXT
RETURN

STATIC PROCEDURE Shown(aCases)
   LOCAL i
   FOR i := 1 TO Len(aCases)
      ? aCases[i][1], Eval(aCases[i][2])
   NEXT
RETURN

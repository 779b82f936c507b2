// PLUS of a date and a number is a date whichever side the date is on (a DOUBLE counts its
// whole days); the other date rules of the operators stay: a date minus a date is a count of
// days, a number minus a date is a number, a date plus a date adds the day numbers.
PROCEDURE Main()
   LOCAL d := SToD("20240124"), n := 10, x := 10.7, m := -1
   PRIVATE pd := d
   Set(4, "yyyy-mm-dd")
   Rows({ ;
      {"d + 10", {|| d + 10}}, {"10 + d", {|| 10 + d}}, {"n + d", {|| n + d}}, ;
      {"d + n", {|| d + n}}, {"10.7 + d", {|| 10.7 + d}}, {"x + d", {|| x + d}}, ;
      {"d + x", {|| d + x}}, {"-1 + d", {|| m + d}}, {"-1.9 + d", {|| -1.9 + d}}, ;
      {"type 10 + d", {|| ValType(10 + d)}}, {"10 + d == d + 10", {|| 10 + d == d + 10}}, ;
      {"&(10 + pd)", {|| &("10 + pd")}}, {"(10 + d) - d", {|| (10 + d) - d}}, ;
      {"d - 10", {|| d - 10}}, {"type 30 - d", {|| ValType(30 - d)}}, ;
      {"d + d - d", {|| d + d - d}}, {"++ on a date", {|| d++, d}}})
RETURN

// {label, block}: the block's value shown after the label.
STATIC PROCEDURE Rows(aCases)
   LOCAL i
   FOR i := 1 TO Len(aCases)
      ? aCases[i][1], Eval(aCases[i][2])
   NEXT
RETURN

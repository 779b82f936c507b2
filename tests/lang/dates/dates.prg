// Date built-ins: DTOC, DTOS, CTOD and STOD round trips and invalid dates, the date format and
// the century epoch through SET, the parts of a date with their widths, the Spanish day and
// month names, dates beyond year 9999, and the local clock. The rows run in order, so the
// SET rows change the format and epoch for the rows after them.
PROCEDURE Main()
   LOCAL d := TestDate(2460334), e := TestDate(0), far := TestDate(2147483647)
   Rows({ ;
      {"dtoc", {|| "[" + DToC(d) + "]"}}, {"dtos", {|| "[" + DToS(d) + "]"}}, ;
      {"dtoc empty", {|| "[" + DToC(e) + "]"}}, {"dtos empty", {|| "[" + DToS(e) + "]"}}, ;
      {"ctod 02/29/24", {|| "[" + DToS(CToD("02/29/24")) + "]"}}, ;
      {"ctod 02/29/23", {|| "[" + DToS(CToD("02/29/23")) + "]"}}, ;
      {"ctod 12 31 99", {|| "[" + DToS(CToD("12 31 99")) + "]"}}, ;
      {"ctod 65537/01/24", {|| "[" + DToS(CToD("65537/01/24")) + "]"}}, ;
      {"ctod 13/01/24", {|| "[" + DToS(CToD("13/01/24")) + "]"}}, ;
      {"ctod 12/31/2999", {|| "[" + DToS(CToD("12/31/2999")) + "]"}}, ;
      {"ctod 01/01/3000", {|| "[" + DToS(CToD("01/01/3000")) + "]"}}, ;
      {"set 5 1950", {|| Set(5, 1950)}}, ;
      {"epoch 1950 02/29/24", {|| "[" + DToS(CToD("02/29/24")) + "]"}}, ;
      {"epoch 1950 12/31/49", {|| "[" + DToS(CToD("12/31/49")) + "]"}}, ;
      {"epoch 1950 01/01/50", {|| "[" + DToS(CToD("01/01/50")) + "]"}}, ;
      {"set 5", {|| Set(5)}}, {NIL, {|| Set(5, 1900)}}, ;
      {"set 4 dd/mm/yyyy", {|| Set(4, "dd/mm/yyyy")}}, ;
      {"dtoc dd/mm/yyyy", {|| "[" + DToC(d) + "]"}}, ;
      {"ctod 01/02/30 no window", {|| "[" + DToS(CToD("01/02/30")) + "]"}}, ;
      {"ctod 24/01/2024", {|| "[" + DToS(CToD("24/01/2024")) + "]"}}, ;
      {"set 4 yyyy.mm.dd", {|| Set(4, "yyyy.mm.dd")}}, ;
      {"dtoc yyyy.mm.dd", {|| "[" + DToC(d) + "]"}}, ;
      {"ctod yyyy.mm.dd", {|| "[" + DToS(CToD("2024.01.24")) + "]"}}, ;
      {"set 4 empty", {|| Set(4, "")}}, {"dtoc after empty", {|| "[" + DToC(d) + "]"}}, ;
      {NIL, {|| Set(4, "mm/dd/yy")}}, ;
      {"stod", {|| "[" + DToC(SToD("20240124")) + "]"}}, ;
      {"stod blank", {|| "[" + DToS(SToD("        ")) + "]"}}, ;
      {"stod 2024 124", {|| "[" + DToS(SToD("2024 124")) + "]"}}, ;
      {"stod short", {|| "[" + DToS(SToD("2024012")) + "]"}}, ;
      {"stod number", {|| "[" + DToS(SToD(5)) + "]"}}, ;
      {"stod(dtos)", {|| SToD(DToS(d)) == d}}, ;
      {"ctod(dtoc) epoch 1900", {|| CToD(DToC(d)) == d}}, {NIL, {|| Set(5, 1950)}}, ;
      {"ctod(dtoc) epoch 1950", {|| CToD(DToC(d)) == d}}, {NIL, {|| Set(5, 1900)}}, ;
      {"ctod(dtoc) empty", {|| CToD(DToC(e)) == e}}})
   ? "day month year dow", Day(d), Month(d), Year(d), DoW(d)
   ? "parts empty", Day(e), Month(e), Year(e), DoW(e)
   ? "dow 2024-01-01", DoW(CToD("01/01/2024"))
   Rows({ ;
      {"cdow", {|| "[" + CDoW(d) + "]"}}, {"cdow sat", {|| "[" + CDoW(CToD("01/01/2000")) + "]"}}, ;
      {"cmonth", {|| "[" + CMonth(d) + "]"}}, ;
      {"cmonth sep", {|| "[" + CMonth(CToD("09/01/24")) + "]"}}, ;
      {"cdow empty", {|| "[" + CDoW(e) + "]"}}, {"cmonth empty", {|| "[" + CMonth(e) + "]"}}, ;
      {"dtoc far", {|| "[" + DToC(far) + "]"}}, {"dtos far", {|| "[" + DToS(far) + "]"}}, ;
      {"display far", {|| far}}, {"display date", {|| d}}, ;
      {"date()", {|| Year(Date()) >= 2024 .AND. Date() > CToD("01/01/24")}}, ;
      {"time()", {|| Len(Time()) == 8 .AND. SubStr(Time(), 3, 1) == ":"}}, ;
      {"seconds()", {|| Seconds() >= 0 .AND. Seconds() < 86400}}})
RETURN

// {label, block}: the block's value shown after the label, or only run when the label is NIL.
STATIC PROCEDURE Rows(aCases)
   LOCAL i
   FOR i := 1 TO Len(aCases)
      IF aCases[i][1] == NIL
         Eval(aCases[i][2])
      ELSE
         ? aCases[i][1], Eval(aCases[i][2])
      ENDIF
   NEXT
RETURN

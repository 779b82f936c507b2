// Arguments of the wrong type to the date built-ins, and a date format that is no text:
// each raises at its own line (the case named on the command line).
PROCEDURE Main(cCase)
   DO CASE
   CASE cCase == "year"
      Year(5)
   CASE cCase == "month"
      Month(5)
   CASE cCase == "day"
      Day(5)
   CASE cCase == "dow"
      DoW(5)
   CASE cCase == "cmonth"
      CMonth(5)
   CASE cCase == "cdow"
      CDoW("x")
   CASE cCase == "dtoc"
      DToC("01/01/24")
   CASE cCase == "ctod"
      CToD(TestDate(1))
   CASE cCase == "dtos"
      DToS(5)
   CASE cCase == "setformat"
      Set(4, 5)
   ENDCASE
RETURN

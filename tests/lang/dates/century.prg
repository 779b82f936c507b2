// The century switch: SET CENTURY ON widens the first YY of the date format to YYYY (in the
// letters' own case, seen through SET(4)), OFF narrows it back, each is idempotent, and
// __SETCENTURY answers the state before the change. Four-digit formats take four-digit
// years in CTOD without the epoch window. A format without a year, or one that has no room
// for two more letters, stays as it is.
PROCEDURE Main()
   LOCAL d := TestDate(2460334), i, aCase
   ? "default", __SetCentury(), Set(4), DToC(d)
   SET CENTURY ON
   ? "on", __SetCentury(), Set(4), DToC(d), DToS(CToD("02/29/2024")), DToS(CToD("01/24/24"))
   SET CENTURY ON
   ? "on again", Set(4)
   ? "answer off", __SetCentury(.F.), Set(4), DToC(d)
   ? "answer off again", __SetCentury(.F.), Set(4)
   ? "text ON", __SetCentury("on"), Set(4)
   ? "not logical", __SetCentury(1), Set(4)
   SET CENTURY OFF
   // format | switch | expected SET(4) afterwards
   aCase := {{"yy.mm.dd", .T., "yyyy.mm.dd"}, {"DD-MM-YYYY", .F., "DD-MM-YY"}, ;
             {"Yy/mm/dd", .T., "YyYy/mm/dd"}, {"YYYY/YY", .F., "YY/YY"}, ;
             {"dd/mm", .T., "dd/mm"}, {"dd mm. yy", .T., "dd mm. yy"}, ;
             {"dd.mm.yyyy", .T., "dd.mm.yyyy"}}
   FOR i := 1 TO Len(aCase)
      Set(4, aCase[i][1])
      __SetCentury(aCase[i][2])
      ? aCase[i][1], IIF(Set(4) == aCase[i][3], "ok", "got " + Set(4)), DToC(d)
   NEXT
RETURN

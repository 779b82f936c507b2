// The tries an error of a failing open counts: a handler that retries while e:TRIES is below
// 3 and then takes the default sees 1, 2 and 3, the same for a table, an order and a new
// order that cannot be made, and the operation fails (no order in use). The handler gives
// up after ten calls, so that a count that does not move ends the case, not the program.
PROCEDURE Main()
   LOCAL aCases, i
   DbCreate("rt", {{"NAME", "C", 8, 0}})
   aCases := { ;
      {"table open", {|| DbUseArea(.T., "DBFNTX", "nosuch")}}, ;
      {"order open", {|| DbUseArea(.T., "DBFNTX", "rt"), OrdListAdd("nosuch")}}, ;
      {"order create", {|| DbUseArea(.T., "DBFNTX", "rt"), ;
                           OrdCreate("nodir/rt", , "NAME", {|| FIELD->NAME})}}}
   FOR i := 1 TO Len(aCases)
      Tries(aCases[i][1], aCases[i][2])
   NEXT
RETURN

STATIC PROCEDURE Tries(cLabel, bOpen)
   LOCAL aSeen := {}, cSeen := "", cError := "", i, bOld
   bOld := ErrorBlock({|e| AAdd(aSeen, e:Tries), ;
      cError := e:SubSystem + "/" + LTrim(Str(e:GenCode)) + "/" + LTrim(Str(e:SubCode)), ;
      e:Tries < 3 .AND. Len(aSeen) < 10})
   Eval(bOpen)
   ErrorBlock(bOld)
   FOR i := 1 TO Len(aSeen)
      cSeen += " " + LTrim(Str(aSeen[i]))
   NEXT
   ? cLabel + ":", cError, "tries" + cSeen + ";", ;
     IIf(Used(), "table open, order key '" + OrdKey() + "'", "no table")
   DbCloseAll()
RETURN

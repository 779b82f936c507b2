// One side of the rebuild race (race.sh): process "append" appends a record to a shared table
// with two orders and, before the record is written back, waits while process "rebuild"
// builds both orders again (reading the record as the append left it: blank) and appends a
// record of its own. When the appender then writes its record back, each order must hold the
// record once, under its new key: the NAME order under the blank key the build already took,
// the NUM order under 77 instead of the blank record's 0. "check" reports the orders afresh.
PROCEDURE Main(cRole)
   LOCAL i
   SET EXCLUSIVE OFF
   IF cRole == "make"
      DbCreate("race", {{"NAME", "C", 6, 0}, {"NUM", "N", 4, 0}})
      DbUseArea(.T., "DBFNTX", "race", , .T.)
      FOR i := 1 TO 20
         DbAppend()
         FIELD->NAME := IIf(i % 4 == 0, "", "N" + Str(i, 2))
         FIELD->NUM := i
      NEXT
      DbCommit()
      OrdCreate("racen", , "NAME", {|| FIELD->NAME})
      OrdCreate("racek", , "NUM", {|| FIELD->NUM})
      DbCloseArea()
      RETURN
   ENDIF
   DbUseArea(.T., "DBFNTX", "race", , .T.)
   OrdListAdd("racen")
   OrdListAdd("racek")
   IF cRole == "append"
      DbAppend()
      FIELD->NUM := 77
      NtxCopy("race.dbf", "ready")
      DO WHILE !File("rebuilt")
      ENDDO
      DbCommit()
      DbUnlock()
      Report("appended", RecNo())
   ELSEIF cRole == "rebuild"
      OrdListRebuild()
      DbAppend()
      FIELD->NUM := 5
      DbCommit()
      DbUnlock()
      Report("rebuilt", 21)
   ELSE
      Report("check", 21)
   ENDIF
RETURN

// For each order: its key count, how often record nRec is in it, and its field there; then
// the seeks that find a stale or doubled entry.
STATIC PROCEDURE Report(cWhat, nRec)
   LOCAL n, nSeen, c
   ? cWhat, nRec
   FOR n := 1 TO 2
      OrdSetFocus(n)
      nSeen := 0
      c := ""
      DbGoTop()
      DO WHILE !Eof()
         IF RecNo() == nRec
            nSeen++
            c += " [" + IIf(n == 1, RTrim(FIELD->NAME), LTrim(Str(FIELD->NUM))) + "]"
         ENDIF
         DbSkip()
      ENDDO
      ?? " |", OrdKey(), OrdKeyCount(), nSeen, c
   NEXT
   ?? " | 0", DbSeek(0), "77", DbSeek(77), RecNo()
   OrdSetFocus(1)
   ?? " | last blank", DbSeek(Space(6), .F., .T.), RecNo()
RETURN

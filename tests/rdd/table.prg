// One small table through the DBF driver: DBCREATE, the phantom record of an empty table,
// appending and writing fields by position and by name, the phantom at both ends, SET
// DELETED and filters under DBGOTOP, DBSKIP and DBGOBOTTOM (also a filter that hides every
// record), and DBEVAL with its scopes.
PROCEDURE Main()
   LOCAL i
   RddRegister("DBF", 1)
   RddSetDefault("DBF")
   ? DbCreate("t1", {{"NAME", "C", 10, 0}, {"NUM", "N", 5, 0}})
   DbUseArea(.T., NIL, "t1")
   ? Alias(), Select(), Used(), FCount(), LastRec()
   Pos("empty")
   // five records: NAME "r1".."r5" by FIELDPUT, NUM 1..5 by name
   FOR i := 1 TO 5
      DbAppend()
      FieldPut(1, "r" + LTrim(Str(i)))
      FIELD->NUM := i
   NEXT
   DbGoTo(2)
   DbDelete()
   DbGoTo(4)
   DbDelete()
   ? LastRec(), Deleted(), FIELD->NAME, FieldGet(2)

   // {label, move}: each move, then the record number and the flags it leaves (a row
   // without a label only moves or prints); SET DELETED ON hides records 2 and 4, then a
   // filter NUM > 2 on top, then a filter that hides everything: the phantom from both ends
   Moves({ ;
      {"top-1", {|| DbGoTop(), DbSkip(-1)}}, ;
      {"bottom+1", {|| DbGoBottom(), DbSkip()}}, ;
      {NIL, {|| QOut(FIELD->NAME, FIELD->NUM)}}, ;
      {"back", {|| DbSkip(-1)}}, ;
      {"goto 99", {|| DbGoTo(99)}}, ;
      {NIL, {|| List("all")}}, ;
      {NIL, {|| Set(11, .T.), List("deleted on")}}, ;
      {"bottom", {|| DbGoBottom()}}, ;
      {"bottom-1", {|| DbSkip(-1)}}, ;
      {"bottom-3", {|| DbSkip(-2)}}, ;
      {NIL, {|| DbSetFilter({|| FIELD->NUM > 2}, "NUM > 2"), List(DbFilter())}}, ;
      {"filtered eof-1", {|| DbSkip(-1)}}, ;
      {"filtered top-1", {|| DbGoTop(), DbSkip(-1)}}, ;
      {"filtered bottom", {|| DbGoBottom()}}, ;
      {NIL, {|| DbSetFilter({|| .F.})}}, ;
      {"none top", {|| DbGoTop()}}, ;
      {"none top-1", {|| DbSkip(-1)}}, ;
      {"none bottom", {|| DbGoBottom()}}})
   DbClearFilter()
   Set(11, .F.)

   // DBEVAL scopes: label, for, while, next, record, rest, start record (0: none)
   EvalCases({ ;
      {"all", NIL, NIL, NIL, NIL, NIL, 0}, ;
      {"for odd", {|| FIELD->NUM % 2 == 1}, NIL, NIL, NIL, NIL, 0}, ;
      {"next 2 from 2", NIL, NIL, 2, NIL, NIL, 2}, ;
      {"record 4", NIL, NIL, NIL, 4, NIL, 0}, ;
      {"while < 4 from 2", NIL, {|| FIELD->NUM < 4}, NIL, NIL, NIL, 2}, ;
      {"rest from 4", NIL, NIL, NIL, NIL, .T., 4}, ;
      {"next 0", NIL, NIL, 0, NIL, NIL, 0}})
   Catch({|| DbEval()})
   DbCloseArea()
   ? Used(), "end"
RETURN

STATIC PROCEDURE Moves(aMoves)
   LOCAL i
   FOR i := 1 TO Len(aMoves)
      Eval(aMoves[i][2])
      IF aMoves[i][1] != NIL
         Pos(aMoves[i][1])
      ENDIF
   NEXT
RETURN

// DBEVAL({|| QQOUT(NUM)}, for, while, next, record, rest) after DBGOTO(start), printing
// the numbers it visited and the record it stopped on.
STATIC PROCEDURE EvalCases(aCases)
   LOCAL i, c
   FOR i := 1 TO Len(aCases)
      c := aCases[i]
      ? c[1]
      IF c[7] != 0
         DbGoTo(c[7])
      ENDIF
      DbEval({|| QQOut(FIELD->NUM)}, c[2], c[3], c[4], c[5], c[6])
      ?? " ->", RecNo()
   NEXT
RETURN

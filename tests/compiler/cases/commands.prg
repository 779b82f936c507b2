// Record-walking commands under each scope and condition, each checked against a DO WHILE
// loop over the same records: COUNT, SUM, AVERAGE, LOCATE/CONTINUE, REPLACE, DELETE/RECALL,
// LIST/DISPLAY, COPY TO, APPEND FROM and SORT TO; STORE, DECLARE, USE ... INDEX, INDEX ON
// ... FOR ... DESCENDING and REINDEX; and CLS, CLEAR and CONTINUE as statements, never names.
FIELD NAME, AGE, OK
PROCEDURE Main()
   LOCAL i, n, s, a, c
   DbCreate("people.dbf", {{"NAME", "C", 8, 0}, {"AGE", "N", 3, 0}, {"OK", "L", 1, 0}})
   USE people NEW EXCLUSIVE
   FOR i := 1 TO 9
      APPEND BLANK
      REPLACE NAME WITH "p" + Str(i, 1), AGE WITH (i * 37) % 50, OK WITH i % 3 != 0
   NEXT

   COUNT TO n
   Check("COUNT", n, Loop(1, 99, {|| .T.}, {|| .T.}))
   COUNT TO n FOR AGE > 20
   Check("COUNT FOR", n, Loop(1, 99, {|| .T.}, {|| AGE > 20}))
   GO 3
   COUNT TO n NEXT 4
   Check("COUNT NEXT", n, Loop(3, 4, {|| .T.}, {|| .T.}))
   Check("NEXT stops after its records", RecNo(), 7)
   GO 3
   COUNT TO n WHILE OK
   Check("COUNT WHILE", n, Loop(3, 99, {|| OK}, {|| .T.}))
   GO 4
   COUNT TO n REST FOR OK
   Check("COUNT REST FOR", n, Loop(4, 99, {|| .T.}, {|| OK}))
   COUNT TO n RECORD 5
   Check("COUNT RECORD", n, 1)
   GO 5
   COUNT TO n ALL WHILE AGE > 0
   Check("ALL WHILE starts at the top", n, Loop(1, 99, {|| AGE > 0}, {|| .T.}))

   SUM AGE, AGE * 2 TO s, a FOR OK
   Check("SUM FOR", s, LoopSum(1, 99, {|| OK}, {|| AGE}))
   Check("SUM second", a, 2 * s)
   GO 2
   AVERAGE AGE TO a NEXT 3
   Check("AVERAGE NEXT", a, LoopSum(2, 3, {|| .T.}, {|| AGE}) / 3)
   AVERAGE AGE TO a FOR AGE > 1000
   Check("AVERAGE of none", a, 0)

   LOCATE FOR !OK
   Check("LOCATE", RecNo(), 3)
   Check("LOCATE found", Found(), .T.)
   CONTINUE
   Check("CONTINUE", RecNo(), 6)
   CONTINUE
   CONTINUE
   Check("CONTINUE past the last", Found(), .F.)
   Check("at the end", Eof(), .T.)
   GO 1
   LOCATE WHILE OK FOR AGE > 40
   Check("LOCATE WHILE stops", Found(), .F.)
   Check("where WHILE turned false", RecNo(), 3)

   GO 2
   REPLACE AGE WITH AGE + 100
   Check("REPLACE current", AGE, 124)
   GO 1
   REPLACE AGE WITH AGE + 200 NEXT 1
   Check("NEXT 1 moves past the record", RecNo(), 2)
   GO 1
   Check("REPLACE NEXT 1", AGE, 237)
   REPLACE AGE WITH AGE % 100 FOR AGE >= 100
   Check("REPLACE FOR is ALL", LoopSum(1, 99, {|| .T.}, {|| AGE}), 37 + 24 + 11 + 48 + 35 + 22 + 9 + 46 + 33)

   GO 4
   DELETE
   Check("DELETE current", Loop(1, 99, {|| .T.}, {|| Deleted()}), 1)
   DELETE FOR AGE > 40
   Check("DELETE FOR", Loop(1, 99, {|| .T.}, {|| Deleted()}), Loop(1, 99, {|| .T.}, {|| AGE > 40 .OR. RecNo() == 4}))
   GO 1
   RECALL NEXT 5
   Check("RECALL NEXT", Loop(1, 5, {|| .T.}, {|| Deleted()}), 0)
   RECALL ALL
   Check("RECALL ALL", Loop(1, 99, {|| .T.}, {|| Deleted()}), 0)

   ? "LIST NAME, AGE FOR AGE > 40"
   LIST NAME, AGE FOR AGE > 40
   GO 2
   ? "DISPLAY"
   DISPLAY
   ? "DISPLAY OFF NEXT 2"
   DISPLAY NAME OFF NEXT 2

   COPY TO young FOR AGE < 30
   SORT TO byage ON AGE /D, NAME
   STORE 0 TO n, s
   USE young NEW
   Check("COPY TO FOR", LastRec(), 4)
   APPEND FROM byage FOR OK
   Check("APPEND FROM FOR", LastRec(), 10)
   USE byage NEW
   GO TOP
   Check("SORT /D first", AGE, 48)
   GO BOTTOM
   Check("SORT /D last", AGE, 9)
   Check("STORE", n + s, 0)

   SELECT people
   INDEX ON NAME TO byname FOR OK DESCENDING
   GO TOP
   Check("INDEX ON FOR DESCENDING", NAME, "p8      ")
   COUNT TO n
   Check("the order holds the FOR records", n, 6)
   GO TOP
   REPLACE OK WITH .F.
   REINDEX
   GO TOP
   Check("REINDEX", NAME, "p7      ")
   CLOSE ALL
   USE people INDEX byname NEW
   Check("USE ... INDEX", IndexOrd1(), "p7      ")

   DECLARE aTable[3]
   Check("DECLARE", Len(aTable), 3)
   CLS
   CLEAR
   CLOSE ALL
RETURN

STATIC FUNCTION IndexOrd1()
   GO TOP
RETURN NAME

// The DO WHILE loops the commands are checked against: from record nFrom, at most nMax
// records while bWhile holds, counting (or summing bValue over) those where bFor holds.
STATIC FUNCTION Loop(nFrom, nMax, bWhile, bFor)
   LOCAL n := 0
   GO nFrom
   DO WHILE !Eof() .AND. nMax > 0 .AND. Eval(bWhile)
      IF Eval(bFor)
         n++
      ENDIF
      nMax--
      SKIP
   ENDDO
RETURN n

STATIC FUNCTION LoopSum(nFrom, nMax, bFor, bValue)
   LOCAL n := 0
   GO nFrom
   DO WHILE !Eof() .AND. nMax > 0
      IF Eval(bFor)
         n += Eval(bValue)
      ENDIF
      nMax--
      SKIP
   ENDDO
RETURN n

STATIC FUNCTION Check(cWhat, xGot, xWant)
   ? cWhat, IIF(xGot == xWant, "ok", "MISMATCH: got " + Transform(xGot, "") + ", expected " + Transform(xWant, ""))
RETURN NIL

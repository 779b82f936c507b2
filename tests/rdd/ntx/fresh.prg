// One side of the fresh-mark test (fresh.sh): walks of a shared order while other processes
// change it. "make" creates the two tables and their orders; "walk" walks the order of walk.dbf
// again and again while "grow" appends records and rebuilds the order, each walk checked to be
// in key order with each record once, and the last one, begun after "grown", to have every
// record; "bound" stands on a record of bound.dbf while "change" moves the key of a record
// ahead: 110 ms later the SKIPs must walk the new order; then it reads records ahead, and a
// SEEK right after "change" wrote one of them must read the new value.
PROCEDURE Main(cRole)
   SET EXCLUSIVE OFF
   DO CASE
   CASE cRole == "make"
      Make("walk", 200, {|i| "K" + StrZero(2 * i, 4)})
      Make("bound", 20, {|i| "K" + StrZero(i, 4)})
   CASE cRole == "walk"
      Walker()
   CASE cRole == "grow"
      Grow()
   CASE cRole == "bound"
      Bound()
   CASE cRole == "change"
      Change()
   ENDCASE
RETURN

STATIC PROCEDURE Make(cName, nCount, bName)
   LOCAL i
   DbCreate(cName, {{"NAME", "C", 5, 0}, {"AMOUNT", "N", 4, 0}})
   DbUseArea(.T., "DBFNTX", cName, , .T.)
   FOR i := 1 TO nCount
      DbAppend()
      FIELD->NAME := Eval(bName, i)
      FIELD->AMOUNT := i
   NEXT
   DbCommit()
   OrdCreate(cName, , "NAME", {|| FIELD->NAME})
   DbCloseArea()
RETURN

STATIC PROCEDURE Walker()
   LOCAL lInOrder := .T., lDone, nWalks := 0, nLast
   DbUseArea(.T., "DBFNTX", "walk", , .T.)
   OrdListAdd("walk")
   DO WHILE .T.
      lDone := File("grown")
      nLast := Walk(@lInOrder)
      nWalks++
      IF nWalks == 1
         MemoWrit("ready", "")
      ENDIF
      IF lDone
         EXIT
      ENDIF
   ENDDO
   ? "walk: in key order, each record once", lInOrder, "last walk", nLast, "records", LastRec()
RETURN

STATIC FUNCTION Walk(lInOrder)
   LOCAL aSeen := Array(400), cLast := "", n := 0
   AFill(aSeen, .F.)
   DbGoTop()
   DO WHILE !Eof()
      IF FIELD->NAME < cLast .OR. aSeen[RecNo()]
         lInOrder := .F.
      ENDIF
      aSeen[RecNo()] := .T.
      cLast := FIELD->NAME
      n++
      DbSkip()
   ENDDO
RETURN n

// Appends 100 records in four rounds, the order rebuilt after each. The keys fall between the
// old ones, in descending record order, so that no SKIP of a walk steps to the next record
// among them (their reads are never served from a read-ahead of the record before).
STATIC PROCEDURE Grow()
   LOCAL i, j
   DbUseArea(.T., "DBFNTX", "walk", , .T.)
   OrdListAdd("walk")
   FOR i := 0 TO 3
      FOR j := 1 TO 25
         DbAppend()
         FIELD->NAME := "K" + StrZero(2 * (100 - 25 * i - j) + 1, 4)
         FIELD->AMOUNT := LastRec()
         DbCommit()
         DbUnlock()
      NEXT
      OrdListRebuild()
   NEXT
   ? "grow:", LastRec(), "records,", OrdKeyCount(), "keys"
RETURN

STATIC PROCEDURE Bound()
   LOCAL c := "", n
   DbUseArea(.T., "DBFNTX", "bound", , .T.)
   OrdListAdd("bound")
   DbGoTop()
   DbSkip(4)
   MemoWrit("filled1", "")
   Await("changed1")
   Pause(0.11)
   DbSkip()
   DO WHILE !Eof()
      c += " " + LTrim(Str(RecNo()))
      DbSkip()
   ENDDO
   ? "110 ms after record 10 moved to the top, the walk from record 5:" + c
   DbSeek("K0001")
   DbSkip()
   n := FIELD->AMOUNT   // the read of record 2 reads the records after it ahead
   MemoWrit("filled2", "")
   Await("changed2")
   DbSeek("K0015")
   ? "SEEK at once after record 15 changed:", RecNo(), FIELD->AMOUNT
RETURN

STATIC PROCEDURE Change()
   DbUseArea(.T., "DBFNTX", "bound", , .T.)
   OrdListAdd("bound")
   Await("filled1")
   DbGoTo(10)
   DbRLock()
   FIELD->NAME := "A"
   DbUnlock()
   MemoWrit("changed1", "")
   Await("filled2")
   DbGoTo(15)
   DbRLock()
   FIELD->AMOUNT := 99
   DbUnlock()
   MemoWrit("changed2", "")
RETURN

// Waits for the file another process leaves (at most a minute).
STATIC PROCEDURE Await(cFile)
   LOCAL nUntil := Seconds() + 60
   DO WHILE !File(cFile) .AND. Seconds() < nUntil .AND. Seconds() > nUntil - 61
   ENDDO
RETURN

STATIC PROCEDURE Pause(nSeconds)
   LOCAL nFrom := Seconds()
   DO WHILE Seconds() >= nFrom .AND. Seconds() < nFrom + nSeconds
   ENDDO
RETURN

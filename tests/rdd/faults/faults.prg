// Failing transfers in the middle of the drivers' writing operations: for each operation, the
// run is first counted, then repeated on a fresh copy of the files once per write (and once
// per read) it made, that transfer failing. Each line shows the error raised (or "none"),
// what the table holds when it is opened again ("before" or "after" the operation, or what
// else it holds), and the order's state: "ok" when a walk of it meets every record once in
// key order, or the error opening or walking it raised.
#define RECORDS 30

PROCEDURE Main()
   LOCAL aOps, i
   aOps := { ;
      {"append", {|| DbAppend(), FIELD->NAME := "K0500", FIELD->NOTES := "added", DbCommit()}}, ;
      {"memo", {|| DbGoTo(5), FIELD->NOTES := Replicate("m", 1500), DbCommit()}}, ;
      {"pack", {|| DbGoTo(3), DbDelete(), DbGoTo(17), DbDelete(), DbPackTable()}}, ;
      {"zap", {|| DbEmptyTable()}}, ;
      {"order", {|| OrdCreate("flt2", , "SubStr(NAME, 3)", {|| SubStr(FIELD->NAME, 3)})}}, ;
      {"key", {|| DbGoTo(10), FIELD->NAME := "A0000", DbGoTo(20), FIELD->NAME := "Z0000", DbCommit()}}}
   Make()
   FOR i := 1 TO Len(aOps)
      Op(aOps[i])
   NEXT
   // A pack whose new file cannot be made: the error, and the table as the deletions left it.
   FaultFolder("flt.pk$")
   Fresh()
   ? "pack with a folder in its new file's place:", Case(aOps[3], 0, 0, Table(), {})
   FaultErase("flt.pk$")
RETURN

// The table with a memo and an order on NAME, kept as the copies each case starts from.
STATIC PROCEDURE Make()
   LOCAL i
   DbCreate("flt", {{"NAME", "C", 10, 0}, {"NOTES", "M", 10, 0}})
   DbUseArea(.T., "DBFNTX", "flt", , .F.)
   FOR i := 1 TO RECORDS
      DbAppend()
      FIELD->NAME := "K" + Str(1000 + i * 7 % RECORDS, 4)
      FIELD->NOTES := "note " + Str(i, 2) + IIf(i % 3 == 0, Replicate("+", 600), "")
   NEXT
   OrdCreate("flt", , "NAME", {|| FIELD->NAME})
   DbCloseArea()
   NtxCopy("flt.dbf", "good.dbf")
   NtxCopy("flt.dbt", "good.dbt")
   NtxCopy("flt.ntx", "good.ntx")
RETURN

STATIC PROCEDURE Fresh()
   NtxCopy("good.dbf", "flt.dbf")
   NtxCopy("good.dbt", "flt.dbt")
   NtxCopy("good.ntx", "flt.ntx")
   FaultErase("flt2.ntx")
RETURN

// Counts the operation's transfers, then fails each write and each read in turn.
STATIC PROCEDURE Op(aOp)
   LOCAL cBefore, cAfter, aCount, n
   Fresh()
   cBefore := Table()
   Open()
   FaultSet(0, 0)
   Eval(aOp[2])
   DbCloseAll()
   aCount := FaultOff()
   cAfter := Table()
   ? aOp[1] + ": " + LTrim(Str(aCount[1])) + " writes, " + LTrim(Str(aCount[2])) + " reads;", ;
     "after:", Check(cBefore, cAfter, cAfter)
   FOR n := 1 TO aCount[1]
      ? "  write", Str(n, 2) + ":", Case(aOp, n, 0, cBefore, cAfter)
   NEXT
   FOR n := 1 TO aCount[2]
      ? "  read ", Str(n, 2) + ":", Case(aOp, 0, n, cBefore, cAfter)
   NEXT
RETURN

STATIC PROCEDURE Open()
   DbUseArea(.T., "DBFNTX", "flt", , .F.)
   OrdListAdd("flt")
RETURN

// One run with the nWrite-th write or the nRead-th read failing; the area is closed after
// it with the fault removed, as a program that recovers would.
STATIC FUNCTION Case(aOp, nWrite, nRead, cBefore, cAfter)
   LOCAL cResult := "none", bOld := ErrorBlock({|e| Break(e)}), oError
   Fresh()
   BEGIN SEQUENCE
      Open()
      FaultSet(nWrite, nRead)
      Eval(aOp[2])
   RECOVER USING oError
      cResult := Describe(oError)
   END SEQUENCE
   FaultOff()
   BEGIN SEQUENCE
      DbCloseAll()
   RECOVER USING oError
      cResult += " close " + Describe(oError)
   END SEQUENCE
   ErrorBlock(bOld)
RETURN Left(cResult + Space(22), 22) + Check(cBefore, cAfter, Table())

STATIC FUNCTION Describe(oError)
RETURN oError:SubSystem + "/" + LTrim(Str(oError:GenCode)) + "/" + LTrim(Str(oError:SubCode)) + ;
       IIf(Empty(oError:OsCode), "", " os " + LTrim(Str(oError:OsCode)))

// The table's state against its states before and after the operation, and the orders'.
// A state that is neither names the records of both that it lacks ("lost"), those it holds
// more than once ("twice") and those of neither ("new").
STATIC FUNCTION Check(aBefore, aAfter, aNow)
   LOCAL c, cLost := "", cTwice := "", cNew := "", i, cRecord
   IF Same(aNow, aBefore)
      c := "before"
   ELSEIF Same(aNow, aAfter)
      c := "after"
   ELSEIF ValType(aNow) == "C"
      c := aNow
   ELSE
      FOR i := 1 TO Len(aBefore)
         cRecord := aBefore[i]
         IF Find(aAfter, cRecord) > 0 .AND. Find(aNow, cRecord) == 0
            cLost += " " + cRecord
         ENDIF
      NEXT
      FOR i := 1 TO Len(aNow)
         cRecord := aNow[i]
         IF Find(aNow, cRecord, i + 1) > 0 .AND. !(cRecord $ cTwice)
            cTwice += " " + cRecord
         ELSEIF Find(aBefore, cRecord) == 0 .AND. Find(aAfter, cRecord) == 0
            cNew += " " + cRecord
         ENDIF
      NEXT
      c := "other, " + LTrim(Str(Len(aNow))) + " records" + IIf(Empty(cLost), "", ", lost" + cLost) + ;
           IIf(Empty(cTwice), "", ", twice" + cTwice) + IIf(Empty(cNew), "", ", new" + cNew)
   ENDIF
   c += ", order " + Order("flt", {|| FIELD->NAME})
   IF File("flt2.ntx")
      c += ", new order " + Order("flt2", {|| SubStr(FIELD->NAME, 3)})
   ENDIF
RETURN c

// The first element from nStart on equal to c, 0 when there is none.
STATIC FUNCTION Find(a, c, nStart)
   LOCAL i
   FOR i := IIf(nStart == NIL, 1, nStart) TO Len(a)
      IF a[i] == c
         RETURN i
      ENDIF
   NEXT
RETURN 0

STATIC FUNCTION Same(a, b)
   LOCAL i
   IF ValType(a) != "A" .OR. ValType(b) != "A" .OR. Len(a) != Len(b)
      RETURN .F.
   ENDIF
   FOR i := 1 TO Len(a)
      IF !(a[i] == b[i])
         RETURN .F.
      ENDIF
   NEXT
RETURN .T.

// The table's records, each as its deleted mark, name and memo (length and start), or the
// error reading it raised.
STATIC FUNCTION Table()
   LOCAL a := {}, bOld := ErrorBlock({|e| Break(e)}), oError
   BEGIN SEQUENCE
      DbUseArea(.T., "DBF", "flt", , .F.)
      DO WHILE !Eof()
         AAdd(a, IIf(Deleted(), "*", "") + RTrim(FIELD->NAME) + "/" + LTrim(Str(Len(FIELD->NOTES))) + ;
                 IIf(Empty(FIELD->NOTES), "", "/" + RTrim(Left(FIELD->NOTES, 7))))
         DbSkip()
      ENDDO
   RECOVER USING oError
      a := "unreadable " + Describe(oError)
   END SEQUENCE
   DbCloseAll()
   ErrorBlock(bOld)
RETURN a

// "ok" when a walk of the order meets each record once, in key order; else what it met.
STATIC FUNCTION Order(cBag, bKey)
   LOCAL c := "ok", bOld := ErrorBlock({|e| Break(e)}), oError, aSeen, cLast, n := 0
   BEGIN SEQUENCE
      DbUseArea(.T., "DBFNTX", "flt", , .F.)
      OrdListAdd(cBag)
      aSeen := Array(LastRec())
      DbGoTop()
      DO WHILE !Eof()
         IF aSeen[RecNo()] != NIL .OR. (cLast != NIL .AND. cLast > Eval(bKey))
            c := "out of key order at record " + LTrim(Str(RecNo()))
            EXIT
         ENDIF
         aSeen[RecNo()] := .T.
         cLast := Eval(bKey)
         n++
         DbSkip()
      ENDDO
      IF c == "ok" .AND. n != LastRec()
         c := LTrim(Str(n)) + " of " + LTrim(Str(LastRec())) + " records"
      ENDIF
   RECOVER USING oError
      c := Describe(oError)
   END SEQUENCE
   DbCloseAll()
   ErrorBlock(bOld)
RETURN c

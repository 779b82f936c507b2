// Benchmark: ORDKEYCOUNT, ORDKEYGOTO and ORDKEYNO on the 1,000,000-key order bench.ntx (made
// by ntxbuild.prg), each called nCalls times (argument 1, default 200) after one warming
// call: ORDKEYGOTO to pseudo-random positions, ORDKEYNO on the record each one lands on.
// Prints per function the milliseconds per call, then a checksum of the answers (count,
// and the sum of key number minus position, 0 when every answer is right). With a second
// argument the table and the order are opened shared.
PROCEDURE Main(cCalls, cShared)
   LOCAL nCalls := IIf(cCalls == NIL, 200, Val(cCalls)), n, t, x := 1, nBad := 0, aPos := {}
   DbUseArea(.F., "DBFNTX", "bench", , cShared != NIL)
   OrdListAdd("bench")
   OrdKeyCount()
   t := Seconds()
   FOR n := 1 TO nCalls
      OrdKeyCount()
   NEXT
   QOut("ordkeycount", Ms(t, nCalls))
   FOR n := 1 TO nCalls
      x := x * 16807 % 2147483647
      AAdd(aPos, x % 1000000 + 1)
   NEXT
   t := Seconds()
   FOR n := 1 TO nCalls
      OrdKeyGoto(aPos[n])
   NEXT
   QOut("ordkeygoto", Ms(t, nCalls))
   t := Seconds()
   FOR n := 1 TO nCalls
      OrdKeyGoto(aPos[n])
      nBad += OrdKeyNo() - aPos[n]
   NEXT
   QOut("ordkeygoto+ordkeyno", Ms(t, nCalls))
   QOut(OrdKeyCount(), LTrim(Str(nBad, 10)))
   DbCloseArea()
RETURN

STATIC FUNCTION Ms(t, nCalls)
RETURN Str((Seconds() - t) * 1000 / nCalls, 10, 3)

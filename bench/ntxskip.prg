// Benchmark: walks the order bench.ntx (made by ntxbuild.prg) from the top to the end with
// DBSKIP. Prints the number of records and a checksum of their order,
// c = (31 c + record) mod 1000003. bench/sqlite.c "order" scans its index the same way.
// With any argument the table and the order are opened shared.
PROCEDURE Main(cShared)
   LOCAL n := 0, c := 0
   DbUseArea(.F., "DBFNTX", "bench", , cShared != NIL)
   OrdListAdd("bench")
   DbGoTop()
   DO WHILE !Eof()
      n++
      c := Int((c * 31 + RecNo()) % 1000003)
      DbSkip()
   ENDDO
   QOut(n, c)
   DbCloseArea()
RETURN

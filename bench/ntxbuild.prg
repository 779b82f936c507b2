// Benchmark: builds the order bench.ntx over bench.dbf (made by dbfappend.xa) on a 40-byte
// expression key, unique per record:
//   UPPER(LEFT(LAST, 12) + LEFT(FIRST, 12) + LEFT(STREET, 12)) + STR(AMOUNT, 4)
// Prints the key count. bench/sqlite.c "index" creates the same index with SQLite.
PROCEDURE Main()
   DbUseArea(.F., "DBFNTX", "bench", , .F.)
   OrdCreate("bench", "bench", ;
             "UPPER(LEFT(LAST, 12) + LEFT(FIRST, 12) + LEFT(STREET, 12)) + STR(AMOUNT, 4)", ;
             {|| Upper(Left(FIELD->LAST, 12) + Left(FIELD->FIRST, 12) + Left(FIELD->STREET, 12)) + ;
                 Str(FIELD->AMOUNT, 4)})
   QOut(OrdKeyCount())
   DbCloseArea()
RETURN

// The database functions of the library module over a small table: the table and order
// queries with and without a table, the access blocks, AFIELDS and PACK/ZAP's functions.
PROCEDURE Main()
   LOCAL b, aN := Array(3), aT := Array(1), aL := Array(2), n
   MEMVAR mCount
   PUBLIC mCount := 5
   ? "no table:", IndexOrd(), OrdCount(), Header(), RecSize(), Empty(LUpdate()), AFields(aN)
   DbCreate("t.dbf", {{"NAME", "C", 10, 0}, {"AGE", "N", 3, 0}})
   USE t
   ? "empty table:", Header(), RecSize(), LUpdate() == Date(), IndexOrd(), OrdCount()
   DbAppend()
   b := FieldBlock("NAME")
   Eval(b, "Ana")
   ? "fieldblock:", Eval(b), FieldBlock(3), FieldBlock("NOSUCH") == NIL
   b := FieldWBlock("AGE", "T")
   Eval(b, 42)
   ? "fieldwblock:", Eval(b), AGE, FieldWBlock("AGE") == NIL
   SELECT 2
   ? "from area 2:", Eval(b), Select()
   SELECT 1
   n := AFields(aN, aT, aL)
   ? "afields:", n, aN[1], aN[2], aN[3], aT[1], aL[1], aL[2]
   b := MemVarBlock("mCount")
   ? "memvarblock:", Eval(b), Eval(b, 7), mCount, MemVarBlock(1) == NIL
   DbAppend()
   FIELD->NAME := "Bea"
   DbDelete()
   INDEX ON NAME TO tn
   INDEX ON AGE TO ta
   ? "orders:", IndexOrd(), OrdCount(), OrdBagName(1), OrdBagName("TA")
   __DbPack()
   ? "packed:", LastRec()
   __DbZap()
   ? "zapped:", LastRec()
   CLOSE ALL
RETURN

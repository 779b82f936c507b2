// NTX orders in one process: the bytes of a small order's header and root page, the bulk
// builder's pages at the max-keys boundary, DBSEEK exact, partial, soft and last over a
// tree of a few hundred keys built in bulk and one built by insertion, SET DELETED, the
// national collation, numeric keys, key maintenance, a page emptied and reused, and corrupt
// order files refused.
PROCEDURE Main()
   Header()
   Boundary()
   Seeks()
   Collation()
   Numbers()
   Maintenance()
   PageReuse()
   Corrupt()
RETURN

STATIC PROCEDURE Table(cName, nWidth, nCount, lShared)
   LOCAL i
   DbCreate(cName, {{"NAME", "C", nWidth, 0}, {"NUM", "N", 8, 2}})
   DbUseArea(.T., "DBFNTX", cName, , lShared == .T.)
   FOR i := 1 TO nCount
      DbAppend()
      FIELD->NAME := "K" + StrZero(i * 2, 4)
      FIELD->NUM := i
   NEXT
RETURN

STATIC FUNCTION StrZero(n, w)
RETURN Replicate("0", w - Len(LTrim(Str(n)))) + LTrim(Str(n))

STATIC FUNCTION Walk()
   LOCAL c := ""
   DbGoTop()
   DO WHILE !Eof()
      c += " " + RTrim(FIELD->NAME)
      DbSkip()
   ENDDO
RETURN c

STATIC PROCEDURE Header()
   ? "header"
   Table("small", 10, 5)
   OrdCreate("small", "names", "NAME", {|| FIELD->NAME})
   DbCloseArea()
   ? NtxU16("small.ntx", 0), NtxU16("small.ntx", 2), NtxU32("small.ntx", 4), NtxU32("small.ntx", 8)
   ? NtxU16("small.ntx", 12), NtxU16("small.ntx", 14), NtxU16("small.ntx", 16), NtxU16("small.ntx", 18), NtxU16("small.ntx", 20)
   ? NtxText("small.ntx", 22, 256), NtxU16("small.ntx", 278), NtxU16("small.ntx", 280), "[" + NtxText("small.ntx", 282, 256) + "]", NtxText("small.ntx", 538, 10)
   ? NtxPage("small.ntx", 1024), NtxSize("small.ntx")
   // the first item slot of a 50-key page starts at 2 * 50 + 4
   ? NtxU16("small.ntx", 1026), NtxU32("small.ntx", 1024 + 104 + 4), NtxText("small.ntx", 1024 + 104 + 8, 10)
RETURN

// 50 keys fill one leaf, which is the root; 51 keys make two leaves under a root whose one
// key is the full leaf's last (the last entry starts the second leaf).
STATIC PROCEDURE Boundary()
   LOCAL n, p, c, aCounts := {50, 51, 101}, k
   ? "boundary"
   FOR k := 1 TO Len(aCounts)
      n := aCounts[k]
      Table("b" + LTrim(Str(n)), 10, n)
      OrdCreate("b" + LTrim(Str(n)), , "NAME", {|| FIELD->NAME})
      DbCloseArea()
      ? n, NtxU32("b" + LTrim(Str(n)) + ".ntx", 4), NtxSize("b" + LTrim(Str(n)) + ".ntx")
      FOR p := 1024 TO NtxSize("b" + LTrim(Str(n)) + ".ntx") - 1024 STEP 1024
         ?? " |", NtxPage("b" + LTrim(Str(n)) + ".ntx", p)
      NEXT
   NEXT
RETURN

// Every odd number lies between two keys; a soft seek must land on the next even key and
// report it not found, wherever the two keys sit in the tree.
STATIC FUNCTION SoftMisses(nCount)
   LOCAL i, nBad := 0
   FOR i := 1 TO nCount * 2 + 1 STEP 2
      DbSeek("K" + StrZero(i, 4), .T.)
      IF i < nCount * 2
         IF Found() .OR. Eof() .OR. RTrim(FIELD->NAME) != "K" + StrZero(i + 1, 4)
            nBad++
         ENDIF
      ELSEIF !Eof() .OR. Found()
         nBad++
      ENDIF
      IF !DbSeek("K" + StrZero(i + 1, 4)) .AND. i < nCount * 2
         nBad++
      ENDIF
   NEXT
RETURN nBad

STATIC PROCEDURE Seeks()
   LOCAL i
   ? "seeks"
   Table("many", 10, 300)
   OrdCreate("many", , "NAME", {|| FIELD->NAME})
   ? "bulk misses", SoftMisses(300), OrdKeyCount()
   ? DbSeek("K0100"), RecNo(), DbSeek("K01"), RecNo(), DbSeek("K0101"), Eof(), RecNo()
   ? DbSeek("K9", .T.), Eof(), DbSeek("A", .T.), RecNo(), DbSeek(""), RecNo()
   // the last of equal keys
   DbGoTo(7)
   FIELD->NAME := "K0100"
   DbGoTo(9)
   FIELD->NAME := "K0100"
   ? DbSeek("K0100", .F., .F.), RecNo(), DbSeek("K0100", .F., .T.), RecNo(), DbSeek("K01", .F., .T.), RecNo()
   DbSkip()
   ? RecNo(), RTrim(FIELD->NAME), OrdKeyNo()
   DbSkip(-2)
   ? RecNo(), RTrim(FIELD->NAME)
   // deleted records under SET DELETED
   DbSeek("K0100")
   DbDelete()
   SET DELETED ON
   ? DbSeek("K0100"), RecNo(), DbSeek("K0100", .T.), RecNo()
   DbGoTo(1)
   DbDelete()
   DbGoTop()
   ? RecNo()
   SET DELETED OFF
   DbCloseArea()
   ? "root", NtxU32("many.ntx", 4)
   // the same keys inserted one by one into an empty order
   DbCreate("ins", {{"NAME", "C", 10, 0}})
   DbUseArea(.T., "DBFNTX", "ins", , .F.)
   OrdCreate("ins", , "NAME", {|| FIELD->NAME})
   FOR i := 300 TO 1 STEP -1
      DbAppend()
      FIELD->NAME := "K" + StrZero(i * 2, 4)
   NEXT
   ? "inserted misses", SoftMisses(300), OrdKeyCount()
   DbGoBottom()
   ? RTrim(FIELD->NAME), OrdKeyNo()
   OrdKeyGoto(150)
   ? RTrim(FIELD->NAME), OrdKeyNo()
   DbCloseArea()
   ? "root", NtxU32("ins.ntx", 4) > 1024
RETURN

STATIC PROCEDURE Collation()
   LOCAL i, aNames := {"NUOVO", "NU" + Chr(209) + "EZ", "NUNEZ", "JOS" + Chr(201), "NAVARRO", "OCA"}
   ? "collation"
   DbCreate("names", {{"NAME", "C", 8, 0}})
   DbUseArea(.T., "DBFNTX", "names", , .F.)
   FOR i := 1 TO Len(aNames)
      DbAppend()
      FIELD->NAME := aNames[i]
   NEXT
   OrdCreate("names", , "NAME", {|| FIELD->NAME})
   ? Walk()
   ? DbSeek("JOSE"), RTrim(FIELD->NAME), DbSeek("NU" + Chr(209)), RTrim(FIELD->NAME), DbSeek("NUO"), RTrim(FIELD->NAME)
   ? DbSeek("NUP", .T.), RTrim(FIELD->NAME)
   OrdCondSet(, , , , , , , , , , .T.)
   OrdCreate("namesd", , "NAME", {|| FIELD->NAME})
   ? Walk()
   ? DbSeek("NUN"), RTrim(FIELD->NAME), DbSeek("NUP", .T.), RTrim(FIELD->NAME), Found()
   DbCloseArea()
RETURN

STATIC PROCEDURE Numbers()
   LOCAL i, c := "", aNums := {-10, 3.25, -2, 0, 100, -2.5, -0.5, 2, 0}
   ? "numbers"
   DbCreate("nums", {{"NUM", "N", 8, 2}})
   DbUseArea(.T., "DBFNTX", "nums", , .F.)
   // record 9 keeps a blank field: it reads as 0
   FOR i := 1 TO Len(aNums)
      DbAppend()
      IF i != 9
         FIELD->NUM := aNums[i]
      ENDIF
   NEXT
   OrdCreate("nums", , "NUM", {|| FIELD->NUM})
   DbGoTop()
   DO WHILE !Eof()
      c += " " + LTrim(Str(FIELD->NUM))
      DbSkip()
   ENDDO
   ? c
   ? DbSeek(-2.5), RecNo(), DbSeek(-1, .T.), FIELD->NUM, DbSeek(2), RecNo()
   DbGoTo(1)
   FIELD->NUM := 50
   DbGoTop()
   ? FIELD->NUM, OrdKeyNo()
   DbCloseArea()
RETURN

STATIC PROCEDURE Maintenance()
   ? "maintenance"
   Table("keep", 10, 5)
   OrdCreate("keep", , "NAME", {|| FIELD->NAME})
   DbGoTo(2)
   FIELD->NAME := "A"
   DbAppend()
   FIELD->NAME := "K0005"
   DbAppend()
   FIELD->NAME := "Z"
   DbGoTo(5)
   DbDelete()
   ? Walk()
   ? DbSeek("A"), RecNo(), DbSeek("K0004"), DbSeek("K0005"), RecNo(), OrdKeyCount()
   DbCloseArea()
   DbUseArea(.T., "DBFNTX", "keep", , .F.)
   OrdListAdd("keep")
   ? Walk(), OrdKey(), OrdBagOf() == Upper(OrdBagOf()), OrdNameOf(1)
   DbCloseArea()
RETURN

// 51 keys: the second leaf holds one key. Moving that key before the others empties the leaf,
// which goes to the free list; the next split takes it again and the file does not grow.
// Shared, so that every change is in the file at once.
STATIC PROCEDURE PageReuse()
   LOCAL i
   ? "reuse"
   Table("reuse", 10, 51, .T.)
   OrdCreate("reuse", , "NAME", {|| FIELD->NAME})
   DbGoTo(51)
   DbRLock()
   FIELD->NAME := "A"
   DbCommit()
   ? NtxU32("reuse.ntx", 8), NtxPage("reuse.ntx", 3072), NtxSize("reuse.ntx")
   FOR i := 1 TO 3
      DbAppend()
      FIELD->NAME := "B" + Str(i, 1)
   NEXT
   DbCommit()
   ? NtxU32("reuse.ntx", 8), NtxPage("reuse.ntx", 2048), NtxSize("reuse.ntx")
   ? OrdKeyCount(), Walk() == " A B1 B2 B3" + Substr(Walk(), 12)
   DbGoTop()
   ? RTrim(FIELD->NAME), OrdKeyNo()
   DbGoBottom()
   ? RTrim(FIELD->NAME), OrdKeyNo()
   DbCloseArea()
RETURN

// Each corruption of a copy of small.ntx is refused at open with 32/1012.
STATIC PROCEDURE Corrupt()
   LOCAL a, aCases := { ;
      {0, I2Bin(0), "flags"}, {14, I2Bin(0), "key length 0"}, {14, I2Bin(300), "key length 300"}, ;
      {12, I2Bin(20), "item size"}, {18, I2Bin(60), "max keys"}, {4, L2Bin(1000), "root offset"}, ;
      {4, L2Bin(8192), "root beyond the file"}, {8, L2Bin(1024 + 5), "free offset"}, ;
      {1024, I2Bin(51), "key count"}, {1026, I2Bin(1020), "item offset"}, ;
      {8, L2Bin(2048), "free beyond the file"}}, i
   ? "corrupt"
   DbUseArea(.T., "DBFNTX", "small", , .F.)
   FOR i := 1 TO Len(aCases)
      a := aCases[i]
      NtxCopy("small.ntx", "bad.ntx")
      NtxPoke("bad.ntx", a[1], a[2])
      ? a[3] + ":"
      Catch({|| OrdListAdd("bad")})
      ?? " open", OrdCount()
      OrdListClear()
   NEXT
   DbCloseArea()
RETURN

STATIC FUNCTION OrdCount()
   LOCAL n := 0
   DO WHILE !Empty(OrdNameOf(n + 1))
      n++
   ENDDO
RETURN n

STATIC FUNCTION I2Bin(n)
RETURN Chr(n % 256) + Chr(Int(n / 256))

STATIC FUNCTION L2Bin(n)
RETURN I2Bin(n % 65536) + I2Bin(Int(n / 65536))

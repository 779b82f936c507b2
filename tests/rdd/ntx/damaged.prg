// An order damaged after it was opened: each damage of an inner leaf page, met by each
// operation that reaches that leaf, raises the corruption error (DBFNTX 32/1012 naming the
// order) that an error block can catch, moves no loop past the phantom record, and leaves
// the table holding every record written, in exclusive and shared mode. REINDEX mends it.
#define RECORDS 200

PROCEDURE Main()
   LOCAL aDamages, aOps, i, j, k, lShared, c
   Make()
   // {what, offset in the leaf, bytes}: the leaf is the root's second child; item 0 holds
   // the leaf's first key, which every operation below reaches it through.
   aDamages := { ;
      {"child back to the root", {|l, r| Item(l, 0)}, {|l, r| L2Bin(r)}}, ;
      {"child beyond the file", {|l, r| Item(l, 0)}, {|l, r| L2Bin(1024 * 400)}}, ;
      {"child off a page edge", {|l, r| Item(l, 0)}, {|l, r| L2Bin(l + 7)}}, ;
      {"key count over the maximum", {|l, r| l}, {|l, r| I2Bin(51)}}, ;
      {"item offset outside the page", {|l, r| l + 2}, {|l, r| I2Bin(1020)}}, ;
      {"two items in one slot", {|l, r| l + 4}, {|l, r| I2Bin(NtxU16("dmg.ntx", l + 2))}}}
   // {name, block run on the damaged order, for a positioning the flag that ends a loop in
   // its direction}; n is the record of the leaf's first key.
   aOps := { ;
      {"skip", {|n| Walk(1)}, {|| Eof()}}, ;
      {"skip back", {|n| Walk(-1)}, {|| Bof()}}, ;
      {"seek", {|n| DbSeek(Key(n))}, {|| Eof()}}, ;
      {"append", {|n| DbAppend(), FIELD->NAME := Key(n - 1) + "A", DbCommit()}}, ;
      {"replace", {|n| DbGoTo(n), RLock(), FIELD->NAME := "ZZ", DbCommit()}}, ;
      {"delete", {|n| DbGoTo(n), RLock(), DbDelete(), DbCommit()}}, ;
      {"close", {|n| DbGoTo(n), RLock(), FIELD->NAME := "ZZ", DbCloseArea()}}, ;
      {"keycount", {|n| OrdKeyCount()}}}
   FOR k := 1 TO 2
      lShared := k == 2
      ? IIf(lShared, "shared", "exclusive")
      FOR i := 1 TO Len(aDamages)
         ? " " + aDamages[i][1] + ":"
         FOR j := 1 TO Len(aOps)
            ?? " " + aOps[j][1], Case(aDamages[i], aOps[j], lShared)
         NEXT
      NEXT
   NEXT
   // The damaged order is rebuilt whole by REINDEX.
   Damage(aDamages[1])
   DbUseArea(.T., "DBFNTX", "dmg", , .F.)
   OrdListAdd("dmg")
   OrdListRebuild()
   c := Walk(1)
   ? "reindexed", c, OrdKeyCount(), OrdKeyCount() == LastRec()
   DbCloseArea()
RETURN

// The table of RECORDS keys in record order and its order, kept as the undamaged copies.
STATIC PROCEDURE Make()
   LOCAL i
   DbCreate("dmg", {{"NAME", "C", 10, 0}})
   DbUseArea(.T., "DBFNTX", "dmg", , .F.)
   FOR i := 1 TO RECORDS
      DbAppend()
      FIELD->NAME := Key(i)
   NEXT
   OrdCreate("dmg", , "NAME", {|| FIELD->NAME})
   DbCloseArea()
   NtxCopy("dmg.dbf", "good.dbf")
   NtxCopy("dmg.ntx", "good.ntx")
RETURN

STATIC FUNCTION Key(n)
RETURN "K" + Str(1000 + n, 4)

// The offset of item i of a page.
STATIC FUNCTION Item(nPage, i)
RETURN nPage + NtxU16("dmg.ntx", nPage + 2 + 2 * i)

STATIC FUNCTION Leaf()
   LOCAL nRoot := NtxU32("dmg.ntx", 4)
RETURN NtxU32("dmg.ntx", Item(nRoot, 1))

// Fresh copies of the table and the order, then the damage; the record of the damaged
// leaf's first key.
STATIC FUNCTION Damage(aDamage)
   LOCAL nLeaf, nRoot, nRecord
   NtxCopy("good.dbf", "dmg.dbf")
   NtxCopy("good.ntx", "dmg.ntx")
   nRoot := NtxU32("dmg.ntx", 4)
   nLeaf := Leaf()
   nRecord := NtxU32("dmg.ntx", Item(nLeaf, 0) + 4)
   NtxPoke("dmg.ntx", Eval(aDamage[2], nLeaf, nRoot), Eval(aDamage[3], nLeaf, nRoot))
RETURN nRecord

// Runs one operation on the damaged order: the error it raised; for a positioning, where the
// area was left unless on the phantom record with the flag that ends a loop in its direction;
// then what the table holds when it is opened again without the order (its record count, and
// the operation's record; * when deleted).
STATIC FUNCTION Case(aDamage, aOp, lShared)
   LOCAL nRecord := Damage(aDamage), oError, cResult := "none", cTable, bOld
   DbUseArea(.T., "DBFNTX", "dmg", , lShared)
   OrdListAdd("dmg")
   bOld := ErrorBlock({|e| Break(e)})
   BEGIN SEQUENCE
      Eval(aOp[2], nRecord)
   RECOVER USING oError
      cResult := oError:SubSystem + "/" + LTrim(Str(oError:GenCode)) + "/" + ;
                 LTrim(Str(oError:SubCode)) + IIf(SubStr(oError:FileName, Len(oError:FileName) - 6) == "DMG.NTX", "", " " + oError:FileName)
   END SEQUENCE
   ErrorBlock(bOld)
   IF Len(aOp) == 3 .AND. !(Eval(aOp[3]) .AND. RecNo() == LastRec() + 1)
      cResult += " (on record " + LTrim(Str(RecNo())) + ")"
   ENDIF
   DbCloseAll()
   DbUseArea(.T., "DBF", "dmg", , .F.)
   cTable := LTrim(Str(LastRec()))
   IF aOp[1] == "append"
      DbGoBottom()
      cTable += " " + RTrim(FIELD->NAME)
   ELSEIF aOp[1] $ "replace close delete"
      DbGoTo(nRecord)
      cTable += " " + RTrim(FIELD->NAME) + IIf(Deleted(), "*", "")
   ENDIF
   DbCloseArea()
RETURN cResult + " [" + cTable + "]"

// Skips through the whole order one way, counting the records met.
STATIC FUNCTION Walk(nStep)
   LOCAL n := 0
   IF nStep > 0
      DbGoTop()
   ELSE
      DbGoBottom()
   ENDIF
   DO WHILE !Eof() .AND. !Bof() .AND. n <= RECORDS
      n++
      DbSkip(nStep)
   ENDDO
RETURN n

STATIC FUNCTION I2Bin(n)
RETURN Chr(n % 256) + Chr(Int(n / 256))

STATIC FUNCTION L2Bin(n)
RETURN I2Bin(n % 65536) + I2Bin(Int(n / 65536))

// ORDKEYCOUNT, ORDKEYGOTO and ORDKEYNO, answered from remembered subtree counts, against a
// walk of the whole order (NTXWALK) on a tree of three levels: after the build, after keys
// inserted with page splits, after keys deleted until pages empty and are reused, in a
// descending order, and (roles "make", "watch", "change" and "rebuild", run by keycount.sh)
// in a process that holds the order open while others change keys and rebuild the order.
PROCEDURE Main(cRole)
   SET EXCLUSIVE OFF
   DO CASE
   CASE cRole == NIL
      OneProcess()
   CASE cRole == "make"
      Make()
   CASE cRole == "watch"
      Watch()
   CASE cRole == "change"
      Change()
   OTHERWISE
      Rebuild()
   ENDCASE
RETURN

STATIC FUNCTION Key(i)
RETURN "K" + Str(i, 6)

// Every 13th position and the edges: the answers that differ from the walk's, and the count.
STATIC FUNCTION Compare(cWhat)
   LOCAL nCount := OrdKeyCount(), n, nBad := 0, aWalk, nRec
   aWalk := NtxWalk(0, 0)
   IF nCount != aWalk[1]
      nBad++
   ENDIF
   FOR n := 0 TO nCount + 2
      IF n % 13 == 0 .OR. n <= 2 .OR. n >= nCount - 1 .OR. n % 50 <= 1
         OrdKeyGoto(n)
         nRec := IIf(Eof(), 0, RecNo())
         aWalk := NtxWalk(n, nRec)
         IF nRec != aWalk[2] .OR. (nRec != 0 .AND. OrdKeyNo() != aWalk[3])
            nBad++
         ENDIF
      ENDIF
   NEXT
   ? cWhat, nCount, "mismatches", nBad
RETURN nBad

STATIC PROCEDURE OneProcess()
   LOCAL i
   DbCreate("keys", {{"NAME", "C", 10, 0}})
   DbUseArea(.T., "DBFNTX", "keys", , .F.)
   FOR i := 1 TO 3000
      DbAppend()
      FIELD->NAME := Key(i * 10)
   NEXT
   OrdCreate("keys", , "NAME", {|| FIELD->NAME})
   Compare("built")
   // Keys between the existing ones, in a few runs: leaves split, and so does the root.
   FOR i := 1 TO 1500
      DbAppend()
      FIELD->NAME := Key(i * 20 + 5)
   NEXT
   Compare("inserted")
   // Keys moved to the end and removed from the middle, until pages empty.
   FOR i := 200 TO 1400
      DbGoTo(i)
      FIELD->NAME := "Z" + Str(i, 6)
   NEXT
   Compare("moved")
   FOR i := 1 TO 600
      DbAppend()
      FIELD->NAME := Key(i * 10 + 3)
   NEXT
   Compare("reused")
   // ORDKEYNO on a record that is not in the order, and past the last key.
   SET DELETED OFF
   DbGoTo(LastRec() + 1)
   ? "phantom", OrdKeyNo(), OrdKeyCount() == LastRec()
   OrdCondSet(, , , , , , , , , , .T.)
   OrdCreate("keysd", , "NAME", {|| FIELD->NAME})
   Compare("descending")
   DbCloseArea()
RETURN

// The shared table and order of the two-process roles.
STATIC PROCEDURE Make()
   LOCAL i
   DbCreate("shared", {{"NAME", "C", 10, 0}})
   DbUseArea(.T., "DBFNTX", "shared", , .T.)
   FOR i := 1 TO 2000
      DbAppend()
      FIELD->NAME := Key(i * 10)
   NEXT
   DbCommit()
   OrdCreate("shared", , "NAME", {|| FIELD->NAME})
   DbCloseArea()
RETURN

// Holds the shared order open with its counts taken; after the other process changed keys,
// and again after it rebuilt the order, the answers must be those of the new tree. The
// files "ready", "changed" and "rebuilt" mark the turns (keycount.sh).
STATIC PROCEDURE Watch()
   DbUseArea(.T., "DBFNTX", "shared", , .T.)
   OrdListAdd("shared")
   Compare("watch")
   NtxCopy("shared.dbf", "ready")
   DO WHILE !File("changed")
   ENDDO
   Compare("watch changed")
   NtxCopy("shared.dbf", "ready")
   DO WHILE !File("rebuilt")
   ENDDO
   Compare("watch rebuilt")
   DbCloseArea()
RETURN

// Appends and changes keys under record locks.
STATIC PROCEDURE Change()
   LOCAL i
   DbUseArea(.T., "DBFNTX", "shared", , .T.)
   OrdListAdd("shared")
   FOR i := 1 TO 700
      DbAppend()
      FIELD->NAME := Key(i * 20 + 5)
      DbUnlock()
   NEXT
   FOR i := 100 TO 600
      DbGoTo(i)
      DbRLock()
      FIELD->NAME := "A" + Str(i, 6)
      DbUnlock()
   NEXT
   Compare("change")
   DbCloseArea()
RETURN

// Changes keys in the table alone, then builds the order again over the open file.
STATIC PROCEDURE Rebuild()
   LOCAL i
   DbUseArea(.T., "DBFNTX", "shared", , .T.)
   FOR i := 1001 TO 1400
      DbGoTo(i)
      DbRLock()
      FIELD->NAME := "B" + Str(i, 6)
      DbUnlock()
   NEXT
   OrdCreate("shared", , "NAME", {|| FIELD->NAME})
   Compare("rebuild")
   DbCloseArea()
RETURN

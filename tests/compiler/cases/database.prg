// Database commands: USE with ALIAS/NEW/EXCLUSIVE, APPEND BLANK, REPLACE, GO, SKIP, field
// reads plain, through FIELD declarations and through aliases (alias->field, alias->(expr),
// (expr)->field), assignments to aliased fields, DELETE/RECALL/PACK, SELECT and CLOSE.
FIELD NAME, QTY
PROCEDURE Main()
   LOCAL i, cAlias := "PEOPLE"
   DbCreate("people.dbf", {{"NAME", "C", 10, 0}, {"QTY", "N", 5, 0}})
   USE people ALIAS People NEW EXCLUSIVE
   FOR i := 1 TO 3
      APPEND BLANK
      REPLACE NAME WITH "n" + Str(i, 1), QTY WITH i * 10
   NEXT
   GO TOP
   ? RecNo(), NAME, QTY, LastRec()
   SKIP
   ? RecNo(), People->NAME, People->(QTY + 1), (cAlias)->QTY
   People->QTY := 99
   SKIP -1
   ? RecNo(), Eof(), Bof()
   GO 2
   ? QTY
   GO BOTTOM
   DELETE
   ? RecNo(), Deleted()
   RECALL
   ? Deleted()
   DELETE
   PACK
   ? LastRec()
   SELECT 0
   ? Select(), Used()
   SELECT People
   ? Select(), Used(), Alias()
   CLOSE People
   ? Used()
   CLOSE ALL
RETURN

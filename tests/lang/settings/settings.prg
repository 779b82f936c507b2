// SET: defaults of the entries, then one row per change: the number, the answer and the
// value afterwards; SET 3 with a value above 65535 is refused (subcode 2020, shown by the
// handler, which leaves with BREAK: the error allows no other answer) and keeps its value.
PROCEDURE Main()
   LOCAL i, aChanges, aDefaults := {1, 3, 4, 5, 6, 8, 15, 20, 34, 40}
   ErrorBlock({|e| QOut("refused", e:SubCode, e:Operation), Break(e)})
   FOR i := 1 TO Len(aDefaults)
      ? aDefaults[i], Set(aDefaults[i])
   NEXT
   // {setting, new value}
   aChanges := {{1, "on"}, {1, "OFF"}, {1, "ONLY"}, {1, NIL}, {257, .F.}, {3, 70000}, ;
      {3, 10 ^ 300}, {3, -1}, {3, 4}, {6, "dir1 dir2"}, {6, 5}, {15, "R/B"}, ;
      {20, "PRINTER extra"}, {34, "["}, {34, "<>x"}, {40, 1}, {46, 7}}
   FOR i := 1 TO Len(aChanges)
      Change(aChanges[i][1], aChanges[i][2])
   NEXT
   ? SetColor()
RETURN

// n, SET(n, v) (or "refused"), SET(n)
STATIC PROCEDURE Change(n, v)
   LOCAL x
   BEGIN SEQUENCE
      x := Set(n, v)
   RECOVER
      x := "refused"
   END SEQUENCE
   ? n, x, Set(n)
RETURN

// A table whose order's key block fails for one value, the error raised while the table is
// closed or flushed: by CLOSE ALL, by the write-back of a movement, or by the shut-down's own
// closing when the program simply returns. A second table in another area takes three
// appended records and must keep them too.
// Arguments: "shared" or "exclusive", then "close", "move" or "end".
PROCEDURE Main(cMode, cWhere)
   LOCAL i, lShared := cMode == "shared"
   DbCreate("kt", {{"ID", "N", 5, 0}})
   DbCreate("other", {{"ID", "N", 5, 0}})
   DbUseArea(.T., , "kt", , lShared)
   FOR i := 1 TO 5
      APPEND BLANK
      REPLACE ID WITH i
   NEXT
   INDEX ON MyKey(ID) TO kkey
   DbUseArea(.T., , "other", , lShared)
   FOR i := 1 TO 3
      APPEND BLANK
      REPLACE ID WITH i * 10
   NEXT
   SELECT kt
   GO 3
   IF lShared
      RLock()
   ENDIF
   REPLACE ID WITH 77
   ? "changed"
   IF cWhere == "close"
      CLOSE ALL
   ELSEIF cWhere == "move"
      GO TOP
   ENDIF
RETURN

FUNCTION MyKey(n)
RETURN IIf(n == 77, NoSuchFunc(), Str(n, 5))

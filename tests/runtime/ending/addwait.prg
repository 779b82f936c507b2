// Appends ten records, says so, then waits in a loop until a signal ends it; the EXIT
// procedure shows that the ordinary shut-down ran. With "stuck" the EXIT procedure itself
// never ends, so only a second signal can.
// Arguments: "shared" or "exclusive", then optionally "stuck".
PROCEDURE Main(cMode, cStuck)
   LOCAL i
   PUBLIC lStuck
   lStuck := cStuck == "stuck"
   DbCreate("aw", {{"ID", "N", 5, 0}})
   DbUseArea(.T., , "aw", , cMode == "shared")
   FOR i := 1 TO 10
      APPEND BLANK
      REPLACE ID WITH i
   NEXT
   ? "appended"
   Wait(60)
   ? "not interrupted"
RETURN

EXIT PROCEDURE Bye()
   ? "exit procedure"
   IF lStuck
      Wait(60)
   ENDIF
RETURN

STATIC PROCEDURE Wait(nSeconds)
   LOCAL nEnd := Seconds() + nSeconds
   DO WHILE Seconds() < nEnd
   ENDDO
RETURN

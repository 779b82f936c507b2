// Printing to a queue of a private print scheduler (queue.sh starts it): three pages, page n
// filling slot n (a 20 mm black square n - 1 times 30 mm right of the one 10 mm from the
// paper's corner), printed without the dialog in copies of the job, to the queue named by the
// argument or the default one.
PROCEDURE Main(cArg1, cArg2)
   LOCAL n, cQueue := IIF(cArg2 != NIL, cArg2, cArg1)
   ? "printers", LEN(PRINTER:Printers), PRINTER:Default
   IF cQueue != NIL .AND. AScan(PRINTER:Printers, cQueue) > 0
      PRINTER:Active := cQueue
   ENDIF
   ? "active", PRINTER:Active
   PRINTER:Title := "Trabajo de prueba"
   PRINTER:BeginDoc()
   FOR n := 1 TO 3
      PRINTER:NewPage()
      PRINTER:Brush:Color := 0
      PRINTER:DrawBox({10 + (n - 1) * 30, 10, 30 + (n - 1) * 30, 30})
   NEXT
   PRINTER:EndDoc()
   PRINTER:ShowDialog := .F.
   PRINTER:Print()
   ? "printed", PRINTER:PageNumber, PRINTER:Active
RETURN

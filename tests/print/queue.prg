// Printing to a queue of a private print scheduler (queue.sh starts it): three pages, page n
// filling slot n (a 20 mm black square n - 1 times 30 mm right of the one 10 mm from the
// paper's corner), printed to the queue an argument names (else the default one), without
// the print dialog unless an argument is "dialog". The runner passes its source name first.
PROCEDURE Main(cArg1, cArg2, cArg3)
   LOCAL n, aArgs := {cArg1, cArg2, cArg3}
   ? "printers", LEN(PRINTER:Printers), PRINTER:Default
   AEval(aArgs, {|c| IIF(ValType(c) == "C" .AND. AScan(PRINTER:Printers, c) > 0, ;
                         PRINTER:Active := c, NIL)})
   ? "active", PRINTER:Active
   PRINTER:Title := "Trabajo de prueba"
   PRINTER:BeginDoc()
   FOR n := 1 TO 3
      PRINTER:NewPage()
      PRINTER:Brush:Color := 0
      PRINTER:DrawBox({10 + (n - 1) * 30, 10, 30 + (n - 1) * 30, 30})
   NEXT
   PRINTER:EndDoc()
   PRINTER:ShowDialog := AScan(aArgs, "dialog") > 0
   PRINTER:Print()
   ? "printed", PRINTER:PageNumber, PRINTER:Active
RETURN

// A document for the PDF tools (pdf.sh checks it): page 1 portrait with a red filled box, a blue
// box under a hollow one, text in the four alignments, a bitmap and an icon; page 2 landscape
// with a green box 10 mm from the corner and a bold text. Then the pages with no printer:
// Print shows the system's error in a box (answered from outside) and keeps the pages, which
// a later ToPDF writes.
PROCEDURE Main()
   LOCAL oBmp := TBitmap():Create(), oIcon := TIcon():Create()
   oBmp:Name := "HEAD"
   oIcon:Name := "BRENTOVAL"
   PRINTER:Title := "Prueba PDF"
   PRINTER:BeginDoc()
   PRINTER:NewPage()
   PRINTER:Font:Name := "Arial"
   PRINTER:Font:Size := 12
   PRINTER:Brush:Color := 255
   PRINTER:DrawBox({10, 10, 60, 40})
   PRINTER:Brush:Color := 0xFF0000
   PRINTER:DrawBox({80, 20, 110, 30})
   PRINTER:Brush:Style := 1
   PRINTER:DrawBox({70, 10, 120, 40})
   PRINTER:Brush:Style := 0
   PRINTER:Brush:Color := 0xFFFFFF
   PRINTER:DrawText("Izquierda", {10, 50, 200, 60}, 0)
   PRINTER:DrawText("Derecha", {10, 60, 200, 70}, 2)
   PRINTER:DrawText("Centro", {10, 70, 200, 80}, 6)
   PRINTER:DrawText("uno dos tres cuatro   ", {10, 80, 200, 90}, 0x4000)
   PRINTER:DrawText("nada", {10, 90, 200, 100}, 1)
   PRINTER:DrawBitmap(oBmp:Handle, {10, 110, 40, 0})
   PRINTER:DrawIcon(oIcon:Handle, {60, 110, 90, 140})
   PRINTER:Orientation := 1
   PRINTER:NewPage()
   PRINTER:Brush:Color := 0x00FF00
   PRINTER:DrawBox({10, 10, 30, 30})
   PRINTER:Font:Bold := .T.
   PRINTER:DrawText("Apaisada", {40, 10, 200, 20}, 0)
   PRINTER:EndDoc()
   PRINTER:Orientation := 0
   ? "printers", LEN(PRINTER:Printers)
   PRINTER:Print()
   ? "after print", PRINTER:PageNumber
   ? "pdf", PRINTER:ToPDF("doc.pdf")
RETURN

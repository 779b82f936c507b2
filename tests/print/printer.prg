// The printer object under the harness (no printer of the machine is seen): its defaults, the
// page sizes and orientations in millimetres and page units (Letter's
// 279.4 mm is 22528 units, not a hair less), the refusals while a document is
// active, drawing without a page and with bad boxes, event setters given a number, SplitText
// in a fixed-pitch face, the page count of documents, Preview and ToPDF's failures (a missing
// folder, a folder, a file this process holds open), which leave the old file as it was.
#include "fileio.ch"

PROCEDURE Main()
   LOCAL a, h, lPreview := .F.
   ErrorBlock({|e| Break(e)})
   ? "defaults", PRINTER:PageSize, PRINTER:PageWidth, PRINTER:PageHeight, PRINTER:Orientation
   ? "font", PRINTER:Font:Name, PRINTER:Font:Height, PRINTER:Font:Size, "pen", PRINTER:Pen:Width
   ? "flags", PRINTER:ShowDialog, PRINTER:Transparent, "[" + PRINTER:Title + "]", PRINTER:Handle
   ? "printers", LEN(PRINTER:Printers), "[" + PRINTER:Active + "]", "[" + PRINTER:Default + "]"
   ? "same object", TPrinter() == PRINTER
   ? "read-only", Try({|| PRINTER:Default := "x"}), Try({|| PRINTER:Printers := {}})
   ? "A4", Show(PRINTER:Millimeter2Printer({10, 10, 210, 297, 0.5}))
   PRINTER:Orientation := 1
   ? "A4 landscape", Show(PRINTER:Millimeter2Printer({297, 210})), PRINTER:PageWidth, PRINTER:PageHeight
   PRINTER:Orientation := 0
   ? "not an array", Show(PRINTER:Millimeter2Printer(5))
   PRINTER:PageSize := 1
   ? "Letter", PRINTER:PageWidth, PRINTER:PageHeight, Show(PRINTER:Millimeter2Printer({215.9, 279.4}))
   PRINTER:PageSize := 32
   PRINTER:PageSize := -1
   ? "outside the table", PRINTER:PageSize
   PRINTER:PageWidth := 0
   PRINTER:PageHeight := 5081
   ? "bad sides", PRINTER:PageSize, PRINTER:PageWidth, PRINTER:PageHeight
   PRINTER:PageWidth := 100
   PRINTER:PageHeight := 50
   ? "custom", PRINTER:PageSize, PRINTER:PageWidth, PRINTER:PageHeight, Show(PRINTER:Millimeter2Printer({100, 50}))
   PRINTER:PageSize := 4

   ? "no page", LEN(PRINTER:SplitText("uno dos", 10)), Try({|| PRINTER:DrawBox({1, 1, 5, 5})})
   PRINTER:BeginDoc()
   PRINTER:PageSize := 5
   PRINTER:PageWidth := 100
   PRINTER:Orientation := 1
   ? "while active", PRINTER:PageSize, PRINTER:PageWidth, PRINTER:Orientation
   PRINTER:Orientation := 0
   PRINTER:BeginDoc()
   PRINTER:NewPage()
   ? "page", PRINTER:PageNumber, PRINTER:Handle != 0
   ? "bad boxes", Try({|| PRINTER:DrawBox("x")}), Try({|| PRINTER:DrawBox({1, 2, 3})}), ;
     Try({|| PRINTER:DrawLine({1, "a", 3, 4})}), Try({|| PRINTER:DrawBitmap(0, {1, 1, 5, 5})}), ;
     Try({|| PRINTER:DrawIcon(0, {1, 1, 5, 5})}), Try({|| PRINTER:DrawText("x", NIL, 0)})
   PRINTER:Font:Name := "Courier New"
   PRINTER:Font:Size := 10
   // 10 points of a fixed pitch are 6 points a character: 2.1167 mm, 14 in 30 mm.
   a := PRINTER:SplitText("aaaa bbbb cccc dddd eeeeeeeeeeeeeeeeee f gg", 30)
   ? "split", LEN(a)
   AEval(a, {|c| QOut("[" + c + "]")})
   ? "split empty", LEN(PRINTER:SplitText("", 30))
   PRINTER:Font:Name := "Arial"
   PRINTER:NewPage()
   PRINTER:EndDoc()
   ? "pages", PRINTER:PageNumber
   PRINTER:BeginDoc()
   PRINTER:EndDoc()
   ? "empty document", PRINTER:PageNumber

   ? "event 5", Try({|| PRINTER:OnPreview := 5}), ValType(PRINTER:OnPreview)
   PRINTER:OnPreview := {|| lPreview := .T.}
   PRINTER:Preview()
   ? "preview", lPreview

   ? "pdf no name", PRINTER:ToPDF(""), PRINTER:ToPDF()
   MEMOWRIT("old.pdf", "old")
   ? "pdf missing folder", PRINTER:ToPDF("missing\out.pdf")
   ? "pdf onto a folder", PRINTER:ToPDF(".")
   h := FOPEN("old.pdf", FO_READWRITE)
   ? "pdf onto a held file", PRINTER:ToPDF("old.pdf"), MEMOREAD("old.pdf")
   FCLOSE(h)
   ? "pdf written", PRINTER:ToPDF("old.pdf"), LEFT(MEMOREAD("old.pdf"), 8)
   ? "leftovers", LEN(Directory("*.tmp*"))
RETURN

FUNCTION Show(a)
   LOCAL c := "{", i
   FOR i := 1 TO LEN(a)
      c += IIF(i > 1, ", ", "") + LTrim(Str(a[i]))
   NEXT
RETURN c + "}"

FUNCTION Try(b)
   LOCAL e
   BEGIN SEQUENCE
      Eval(b)
   RECOVER USING e
      RETURN e:SubSystem + "/" + LTrim(Str(e:SubCode))
   END
RETURN "ok"

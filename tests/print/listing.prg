// The listing of Test.dbf (app/testdbf.prg): 3,000 records, 30 a page under a heading, with
// "Página n de 100" at the foot, recorded and written to listing.pdf. listing.txt gets each
// line's texts joined by one blank, the text pdftotext -layout must give back. With the
// argument "cells" it also writes cells.txt (a "page" line per page, then each text with its
// box in points and its alignment, and the rule under the heading, for the Cairo program of
// the benchmark); "times" writes times.txt (recording and ToPDF in seconds, without the
// cost of writing the cells); a number as argument gives
// that many pages, the table read again from the top as often as needed. The runner passes
// its source name first, so the arguments are looked for after it too.
PROCEDURE Main(cArg1, cArg2, cArg3)
   LOCAL nPage, nRow, nY, aLine, nStart, nRecorded, nWritten, hLines, hCells := -1
   LOCAL aCols := {{15, 48}, {50, 108}, {110, 195}}, aArgs := {cArg1, cArg2, cArg3}
   LOCAL nPages := 100, cOf
   AEval(aArgs, {|c| nPages := IIF(ValType(c) == "C" .AND. Val(c) > 0, Val(c), nPages)})
   cOf := " de " + LTrim(Str(nPages))
   CreateTestDbf()
   USE Test
   hLines := FCREATE("listing.txt")
   IF AScan(aArgs, "cells") > 0
      hCells := FCREATE("cells.txt")
   ENDIF
   nStart := Seconds()
   PRINTER:BeginDoc()
   PRINTER:Font:Name := "Arial"
   PRINTER:Font:Size := 9
   FOR nPage := 1 TO nPages
      PRINTER:NewPage()
      IF hCells >= 0
         FWRITE(hCells, "page" + CHR(10))
      ENDIF
      Cell(hCells, "Listado de Test.dbf", {15, 12, 195, 18}, 0)
      FWRITE(hLines, "Listado de Test.dbf" + CHR(10))
      Cell(hCells, "Nombre", {15, 20, 48, 26}, 0)
      Cell(hCells, "Apellidos", {50, 20, 108, 26}, 0)
      Cell(hCells, "Dirección", {110, 20, 195, 26}, 0)
      FWRITE(hLines, "Nombre Apellidos Dirección" + CHR(10))
      PRINTER:DrawLine({15, 27, 195, 27})
      IF hCells >= 0
         FWRITE(hCells, "line " + Pt(15) + " " + Pt(27) + " " + Pt(195) + " " + Pt(27) + CHR(10))
      ENDIF
      FOR nRow := 1 TO 30
         nY := 30 + (nRow - 1) * 8
         aLine := {Trim(FIELD->FIRST), Trim(FIELD->LAST), Trim(FIELD->STREET)}
         AEval(aLine, {|c, i| Cell(hCells, c, {aCols[i][1], nY, aCols[i][2], nY + 6}, 0)})
         FWRITE(hLines, aLine[1] + " " + aLine[2] + " " + aLine[3] + CHR(10))
         SKIP
         IF EOF()
            GO TOP
         ENDIF
      NEXT
      Cell(hCells, "Página " + LTrim(Str(nPage)) + cOf, {120, 280, 195, 286}, 2)
      FWRITE(hLines, "Página " + LTrim(Str(nPage)) + cOf + CHR(10))
   NEXT
   PRINTER:EndDoc()
   nRecorded := Seconds() - nStart
   nStart := Seconds()
   ? "pdf", PRINTER:ToPDF("listing.pdf"), PRINTER:PageNumber
   nWritten := Seconds() - nStart
   FCLOSE(hLines)
   IF hCells >= 0
      FCLOSE(hCells)
   ENDIF
   IF AScan(aArgs, "times") > 0
      MEMOWRIT("times.txt", LTrim(Str(nRecorded, 10, 3)) + " " + LTrim(Str(nWritten, 10, 3)) + CHR(10))
   ENDIF
   CLOSE ALL
RETURN

// One text in its box (millimetres): drawn, and for the benchmark written with the box in
// points (left, top, right, bottom) and the alignment.
STATIC PROCEDURE Cell(h, cText, aBox, nAlign)
   PRINTER:DrawText(cText, aBox, nAlign)
   IF h >= 0
      FWRITE(h, "text " + Pt(aBox[1]) + " " + Pt(aBox[2]) + " " + Pt(aBox[3]) + " " + Pt(aBox[4]) + ;
         " " + LTrim(Str(nAlign)) + " " + cText + CHR(10))
   ENDIF
RETURN

STATIC FUNCTION Pt(nMm)
RETURN LTrim(Str(nMm * 72 / 25.4, 10, 3))

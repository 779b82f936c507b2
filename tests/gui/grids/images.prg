// Images in cells: a TDBGrid column answering a bitmap object draws it at the cell's top-left
// (6 pixels in), transparent over the holder's mask colour 0x8080 whatever the text colour
// OnDrawCell chose (white here); OnDrawCell gets the holder of the kind (a TBITMAP for a bitmap,
// a TICON for an icon), and the answered objects are not changed.
PROCEDURE Main()
   LOCAL f, g, oBmp, oIcon, i, cSeen := ""
   ErrorBlock({|e| QOut("error", e:SubSystem, e:SubCode, e:Operation), Break(e)})
   WriteBmp("half.bmp")
   oBmp := TBitmap():Create()
   oBmp:LoadFromFile("half.bmp")
   oIcon := TIcon():Create()
   oIcon:Name := "BRENTOVAL"
   DbCreate("pics.dbf", {{"FIRST", "C", 10, 0}})
   USE pics NEW SHARED ALIAS T
   FOR i := 1 TO 3
      DbAppend()
      FIELD->FIRST := "n" + LTrim(Str(i))
   NEXT
   DbGoTop()
   f := TForm():Create()
   f:SetBounds(100, 100, 400, 260)
   g := TDBGrid():Create(f)
   g:ShowHeader := .F.
   g:SetBounds(8, 8, 300, 200)
   g:Sizes := {60, 60, 60}
   g:Alias := "T"
   g:Fields := {oBmp, "First", oIcon}
   g:OnDrawCell := {|o, nRow, nCol, nText, nBack, oHolder| ;
                    nText := 0xFFFFFF, nBack := 0x00FF00, ;
                    cSeen += IIf(nRow == 2, LTrim(Str(nCol)) + ":" + IIf(oHolder == NIL, "NIL", oHolder:ClassName()) + " ", "")}
   f:Show()
   cSeen := ""
   g:Repaint()
   ? "holders", cSeen
   ? "cell text", "[" + ValType(g:GetData(1)) + "]"
   // row 2 starts at y 15 (no header: one pixel higher), its cell at 16, the image 6 in
   ? "mask colour shows the cell", Hex(GuiPixel(g:Handle, 6 + 2, 16 + 4))
   ? "red half", Hex(GuiPixel(g:Handle, 6 + 12, 16 + 4))
   ? "right of the image", Hex(GuiPixel(g:Handle, 6 + 30, 16 + 4))
   ? "bitmap unchanged", oBmp:Width, oBmp:Height, oBmp:MaskColor, oBmp:FileName == "half.bmp"
RETURN

// A 16 x 16 24-bit bitmap: the left half olive (0x008080, the mask colour), the right red.
PROCEDURE WriteBmp(cFile)
   LOCAL c := "", x, y, h
   FOR y := 1 TO 16
      FOR x := 1 TO 16
         c += IIf(x <= 8, Chr(0) + Chr(128) + Chr(128), Chr(0) + Chr(0) + Chr(255))
      NEXT
   NEXT
   h := "BM" + Le(54 + Len(c), 4) + Le(0, 4) + Le(54, 4) + ;
        Le(40, 4) + Le(16, 4) + Le(16, 4) + Le(1, 2) + Le(24, 2) + Le(0, 4) + Le(Len(c), 4) + ;
        Le(2835, 4) + Le(2835, 4) + Le(0, 4) + Le(0, 4)
   MemoWrit(cFile, h + c)
RETURN

FUNCTION Le(n, nBytes)
   LOCAL c := "", i
   FOR i := 1 TO nBytes
      c += Chr(n % 256)
      n := Int(n / 256)
   NEXT
RETURN c

FUNCTION Hex(n)
   LOCAL c := "", i
   FOR i := 1 TO 6
      c := SubStr("0123456789ABCDEF", n % 16 + 1, 1) + c
      n := Int(n / 16)
   NEXT
RETURN c

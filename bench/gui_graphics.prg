// Graphics objects against plain GDI (gui_graphics_c.c): 10,000 each of TFont, TBrush and
// TBitmap made with distinct attributes (font height and style, brush colour, bitmap file of
// ten sizes), their handles made, then destroyed; the GDI objects free at the end against the
// start. Run by xbrun.exe in the directory where it may write its ten bitmap files.
PROCEDURE Main()
   LOCAL i, o, t, nFree := GuiGdiFree()
   FOR i := 1 TO 10
      MakeBitmap("gui_graphics_" + LTrim(Str(i)) + ".bmp", 4 * i, 3 * i)
   NEXT
   t := Seconds()
   FOR i := 1 TO 10000
      o := TFont():Create()
      o:Height := -(6 + i % 50)
      o:Bold := i % 2 == 0
      o:Italic := i % 4 < 2
      o:Underline := i % 8 < 4
      o:Handle
      o:Destroy()
   NEXT
   ? "10,000 fonts:", Seconds() - t, "s"
   t := Seconds()
   FOR i := 1 TO 10000
      o := TBrush():Create()
      o:Color := i
      o:Handle
      o:Destroy()
   NEXT
   ? "10,000 brushes:", Seconds() - t, "s"
   t := Seconds()
   FOR i := 1 TO 10000
      o := TBitmap():Create()
      o:LoadFromFile("gui_graphics_" + LTrim(Str(i % 10 + 1)) + ".bmp")
      o:Handle
      o:Destroy()
   NEXT
   ? "10,000 bitmaps:", Seconds() - t, "s"
   ? "GDI objects left:", nFree - GuiGdiFree()
RETURN

// A 24-bit bitmap file of nWidth x nHeight pixels, every row padded to 4 bytes.
STATIC PROCEDURE MakeBitmap(cFile, nWidth, nHeight)
   LOCAL nRow := Int((nWidth * 3 + 3) / 4) * 4, nData := nRow * nHeight, h
   h := FCreate(cFile)
   FWrite(h, "BM" + L2Bin(54 + nData) + L2Bin(0) + L2Bin(54) + L2Bin(40) + L2Bin(nWidth) + ;
             L2Bin(nHeight) + I2Bin(1) + I2Bin(24) + L2Bin(0) + L2Bin(nData) + L2Bin(2835) + ;
             L2Bin(2835) + L2Bin(0) + L2Bin(0) + Replicate(Chr(200), nData))
   FClose(h)
RETURN

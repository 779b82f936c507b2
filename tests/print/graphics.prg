// The graphics objects: font defaults and one handle across letter case, the setters' errors,
// each picture kind from file and from resource (size and sampled pixels), a 16 x 16 icon
// answering Width 32, 100 x 50 stretched and centred into 60 x 60, DrawGlyph under a white
// text colour, and the GDI count after 1,000 of each object made and destroyed.
PROCEDURE Main()
   LOCAL oF1, oF2, oB, oP, oPic, i, nFree, aPts

   oF1 := TFont():Create()
   ? "font", oF1:Name, oF1:Size, oF1:Color, oF1:Bold
   oF1:Name := "Arial"
   oF2 := TFont():Create()
   oF2:Name := "ARIAL"
   ? "one handle across case", oF1:Handle == oF2:Handle
   oF2:Color := 255
   ? "colour keeps it", oF1:Handle == oF2:Handle
   oF2:Bold := .T.
   ? "bold parts", oF1:Handle != oF2:Handle
   oF2:Size := 12
   ? "size", oF2:Size, oF2:Height
   ? "read-only", Caught({|| oF1:Handle := 1 })
   ? "wrong type", Caught({|| oF1:Bold := 5 }), oF1:Bold
   ? "assign other class", Caught({|| oF1:Assign(TBrush():Create()) })
   oF1:Assign(oF2)
   ? "assigned", oF1:Name, oF1:Size, oF1:Bold, oF1:Handle == oF2:Handle
   oB := TBrush():Create()
   oP := TPen():Create()
   ? "brush", oB:Color, oB:Style, "pen", oP:Color, oP:Width, oP:Style

   oPic := TPicture():Create()
   aPts := {{10, 25}, {90, 25}}
   oPic:Bitmap:LoadFromFile("b100.bmp")
   ? "bitmap file", oPic:Bitmap:Width, oPic:Bitmap:Height, Names(PicturePixels(oPic, 100, 50, 0, .F., .F., aPts))
   oPic:JPeg:FileName := "b100.jpg"
   ? "jpeg file", oPic:JPeg:Width, oPic:JPeg:Height, oPic:Bitmap:Handle == 0, Names(PicturePixels(oPic, 100, 50, 0, .F., .F., aPts))
   oPic:Gif:LoadFromFile("b100.gif")
   ? "gif file", oPic:Gif:Width, oPic:Gif:Height, oPic:JPeg:Handle == 0, Names(PicturePixels(oPic, 100, 50, 0, .F., .F., aPts))
   oPic:Gif:Name := "X"
   ? "gif by name clears", oPic:Gif:Handle == 0, oPic:Gif:Width
   oPic:Icon:LoadFromFile("i16.ico")
   ? "icon file", oPic:Icon:Handle != 0, oPic:Icon:Width, oPic:Icon:Height, ;
     Names(PicturePixels(oPic, 40, 40, 65280, .F., .F., {{2, 2}, {12, 12}, {20, 20}}))
   oPic:Icon:Name := "BRENTOVAL"
   ? "icon resource", oPic:Icon:Name, oPic:Icon:Handle != 0
   oPic:Bitmap:Name := "HEAD"
   ? "bitmap resource", oPic:Bitmap:Name, oPic:Bitmap:Width > 0, oPic:Icon:Handle == 0
   oPic:Bitmap:Name := "NO SUCH"
   ? "missing resource", oPic:Bitmap:Handle, oPic:Bitmap:Width
   oPic:Bitmap:FileName := "missing.bmp"
   ? "missing file", oPic:Bitmap:Handle, oPic:Bitmap:FileName
   ? "sub-object destroy", oPic:Bitmap:Destroy(), oPic:Bitmap:Width

   oPic:Bitmap:LoadFromFile("b100.bmp")
   ? "stretched 60 x 60", Names(PicturePixels(oPic, 60, 60, 65280, .T., .T., ;
     {{5, 14}, {5, 15}, {5, 44}, {5, 45}, {29, 30}, {30, 30}}))
   oPic:Bitmap:MaskColor := 255
   ? "glyph, white text", Names(GlyphPixels(oPic:Bitmap, 0, 16777215, aPts))
   ? "glyph, black text", Names(GlyphPixels(oPic:Bitmap, 0, 0, aPts))
   oPic:Destroy()

   nFree := GuiGdiFree()
   FOR i := 1 TO 1000
      oF1 := TFont():Create()
      oF1:Height := -i
      oF1:Destroy()
      oB := TBrush():Create()
      oB:Color := i
      oB:Destroy()
      oP := TPen():Create()
      oP:Width := i % 7
      oP:Destroy()
      oPic := TPicture():Create()
      oPic:Bitmap:LoadFromFile("b100.bmp")
      oPic:Icon:LoadFromFile("i16.ico")
      oPic:Destroy()
   NEXT
   ? "gdi count kept", GuiGdiFree() == nFree
   ? "destroy twice", Caught({|| oP:Destroy() })
   RETURN

STATIC FUNCTION Caught(bCode)
   LOCAL oErr, bOld := ErrorBlock({|e| Break(e) }), cOut := "none"
   BEGIN SEQUENCE
      Eval(bCode)
   RECOVER USING oErr
      cOut := oErr:SubSystem + " " + LTrim(Str(oErr:GenCode)) + "/" + LTrim(Str(oErr:SubCode))
   END SEQUENCE
   ErrorBlock(bOld)
   RETURN cOut

STATIC FUNCTION Names(aColours)
   LOCAL cOut := "", i, n, r, g, b
   FOR i := 1 TO Len(aColours)
      n := aColours[i]
      r := n % 256
      g := Int(n / 256) % 256
      b := Int(n / 65536) % 256
      cOut += " " + iif(r > 200 .AND. g < 60 .AND. b < 60, "red", ;
                    iif(b > 200 .AND. r < 60 .AND. g < 60, "blue", ;
                    iif(g > 200 .AND. r < 60 .AND. b < 60, "green", ;
                    iif(r > 200 .AND. g > 200 .AND. b > 200, "white", ;
                    iif(r < 60 .AND. g < 60 .AND. b < 60, "black", "other " + LTrim(Str(n)))))))
   NEXT
   RETURN LTrim(cOut)

// Images and progress bars on a shown form: defaults; the image sized by a generated 20 x 10
// bitmap while AutoSize is on, drawn at the top left (from its first row), centred and
// stretched by sampled pixels; Monochrome as the embossed silhouette in the button shadow and
// highlight colours, at the natural size even with Stretch;
// the progress bar's range and position read back from the window, Orientation swapping the
// size and Smooth adding its style, each by a new window keeping the state.
#define PBM_GETRANGE 0x407
#define PBM_GETPOS   0x408
#define PBS_SMOOTH   1
#define PBS_VERTICAL 4
#define BLUE         0xFF0000

PROCEDURE Main()
   LOCAL f, i, p, h, n, aCases
   ErrorBlock({|e| QOut("error", e:SubCode, e:Operation), Break(e)})

   f := TForm():Create()
   f:SetBounds(40, 40, 400, 300)
   f:Brush:Color := 0x00FF00
   i := TImage():Create(f)
   p := TProgressBar():Create(f)

   ? "-- defaults"
   ? "image", i:Width, i:Height, i:AutoSize, i:Center, i:Monochrome, i:Stretch, ValType(i:Picture)
   ? "progress", p:Width, p:Height, p:Min, p:Max, p:Position, p:Orientation, p:Smooth

   ? "-- image"
   // apart from the image: at its default bounds the bar would lie over the image's top rows
   p:SetBounds(10, 100, 150, 16)
   f:Show()
   MakeBitmap("pic.bmp")
   i:SetBounds(10, 10, 60, 40)
   i:Picture:Bitmap:LoadFromFile("pic.bmp")
   ? "auto", i:Width, i:Height
   i:SetBounds(10, 10, 60, 40)
   ? "bounds kept to the picture", i:Width, i:Height
   i:AutoSize := .F.
   i:SetBounds(10, 10, 60, 40)
   ? "fixed", i:Width, i:Height
   // the corners and the middle: blue where the picture lies
   ? "top left", Px(i, 0, 0), Px(i, 19, 0), Px(i, 19, 9), Px(i, 21, 11), Px(i, 30, 20)
   i:Center := .T.
   ? "centre", Px(i, 50, 35), Px(i, 21, 16), Px(i, 38, 24), Px(i, 41, 26)
   i:Stretch := .T.
   // 20 x 10 fitted in 60 x 40: 60 x 30, centred from y = 5 to 35
   ? "stretch", Px(i, 30, 6), Px(i, 58, 33), Px(i, 58, 37)
   i:AutoSize := .T.
   ? "auto again", i:Width, i:Height
   BEGIN SEQUENCE
      i:Picture := 1
   END SEQUENCE

   ? "-- monochrome"
   MakeBlock("block.bmp")
   i:Picture:Bitmap:LoadFromFile("block.bmp")
   i:AutoSize := .F.
   i:SetBounds(10, 10, 60, 40)
   i:Stretch := .F.
   i:Center := .F.
   // each case: Monochrome, Stretch; inside the block, right of it, below it, the free
   // green, and far out where a stretched picture would lie
   aCases := {{.F., .F.}, {.T., .F.}, {.T., .T.}}
   FOR n := 1 TO Len(aCases)
      i:Monochrome := aCases[n][1]
      i:Stretch := aCases[n][2]
      ? aCases[n][1], aCases[n][2], Mono(i, 7, 3), Mono(i, 10, 4), Mono(i, 7, 6), Mono(i, 2, 2), ;
        Mono(i, 30, 20)
   NEXT

   ? "-- progress"
   p:Min := 10
   p:Max := 50
   p:Position := 30
   ? "state", p:Min, p:Max, p:Position, GuiSend(p:Handle, PBM_GETRANGE, 1, 0), ;
     GuiSend(p:Handle, PBM_GETRANGE, 0, 0), GuiSend(p:Handle, PBM_GETPOS, 0, 0)
   p:Position := 80
   ? "beyond", p:Position, GuiSend(p:Handle, PBM_GETPOS, 0, 0)
   p:Position := 30
   h := p:Handle
   p:Orientation := 1
   n := Style(p)
   ? "vertical", p:Handle != h, p:Width, p:Height, Bit(n, PBS_VERTICAL), ;
     GuiSend(p:Handle, PBM_GETPOS, 0, 0), GuiSend(p:Handle, PBM_GETRANGE, 0, 0)
   h := p:Handle
   p:Smooth := .T.
   n := Style(p)
   ? "smooth", p:Handle != h, Bit(n, PBS_SMOOTH), Bit(n, PBS_VERTICAL), ;
     GuiSend(p:Handle, PBM_GETPOS, 0, 0)
   h := p:Handle
   p:Smooth := .T.
   ? "unchanged", p:Handle == h
   f:Destroy()
   FErase("pic.bmp")
   FErase("block.bmp")
RETURN

// "B" where the image shows blue, "-" where the form's green shows through, "?" otherwise.
STATIC FUNCTION Px(o, x, y)
   LOCAL c := GuiPixel(o:Handle, x, y)
RETURN IIf(c == BLUE, "B", IIf(c == 0x00FF00, "-", "?"))

// "shadow" and "light" for the button shadow and highlight colours, then as Px.
STATIC FUNCTION Mono(o, x, y)
   LOCAL c := GuiPixel(o:Handle, x, y)
RETURN IIf(c == GuiSysColor(16), "shadow", IIf(c == GuiSysColor(20), "light", Px(o, x, y)))

// A 20 x 10 24-bit bitmap in the form's green with a blue block at x 5-9, y 2-5.
STATIC PROCEDURE MakeBlock(cFile)
   LOCAL h := FCreate(cFile), x, y, c := ""
   FOR y := 9 TO 0 STEP -1
      FOR x := 0 TO 19
         c += IIf(x >= 5 .AND. x <= 9 .AND. y >= 2 .AND. y <= 5, Chr(0xFF) + Chr(0) + Chr(0), ;
                  Chr(0) + Chr(0xFF) + Chr(0))
      NEXT
   NEXT
   FWrite(h, "BM" + L32(54 + 10 * 60) + L32(0) + L32(54) + L32(40) + L32(20) + L32(10) + ;
          Chr(1) + Chr(0) + Chr(24) + Chr(0) + L32(0) + L32(10 * 60) + L32(2835) + L32(2835) + ;
          L32(0) + L32(0) + c)
   FClose(h)
RETURN

// A 20 x 10 24-bit bitmap, all blue.
STATIC PROCEDURE MakeBitmap(cFile)
   LOCAL h := FCreate(cFile), cRow := Replicate(Chr(0xFF) + Chr(0) + Chr(0), 20), i
   FWrite(h, "BM" + L32(54 + 10 * 60) + L32(0) + L32(54) + L32(40) + L32(20) + L32(10) + ;
          Chr(1) + Chr(0) + Chr(24) + Chr(0) + L32(0) + L32(10 * 60) + L32(2835) + L32(2835) + ;
          L32(0) + L32(0))
   FOR i := 1 TO 10
      FWrite(h, cRow)
   NEXT
   FClose(h)
RETURN

STATIC FUNCTION L32(n)
RETURN Chr(n % 256) + Chr(Int(n / 256) % 256) + Chr(Int(n / 65536) % 256) + Chr(Int(n / 16777216))

STATIC FUNCTION Field(c, cName)
   LOCAL n := At(" " + cName + "=", c) + Len(cName) + 2
RETURN SubStr(c, n, At(" ", SubStr(c, n) + " ") - 1)

STATIC FUNCTION Style(o)
   LOCAL c := Upper(SubStr(Field(GuiWindows(o:Handle)[1], "style"), 3)), n := 0, i
   FOR i := 1 TO Len(c)
      n := n * 16 + At(SubStr(c, i, 1), "0123456789ABCDEF") - 1
   NEXT
RETURN n

STATIC FUNCTION Bit(n, nBit)
RETURN Int(n / nBit) % 2 == 1

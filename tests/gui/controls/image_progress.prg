// Images and progress bars on a shown form: defaults; the image sized by a generated 20 x 10
// bitmap while AutoSize is on, drawn at the top left, centred and stretched by sampled pixels;
// the progress bar's range and position read back from the window, Orientation swapping the
// size and Smooth adding its style, each by a new window keeping the state.
#define PBM_GETRANGE 0x407
#define PBM_GETPOS   0x408
#define PBS_SMOOTH   1
#define PBS_VERTICAL 4
#define BLUE         0xFF0000

PROCEDURE Main()
   LOCAL f, i, p, h, n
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
   ? "top left", Px(i, 19, 9), Px(i, 21, 11), Px(i, 30, 20)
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

   ? "-- progress"
   p:SetBounds(10, 100, 150, 16)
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
RETURN

// "B" where the image shows blue, "-" where the form's green shows through, "?" otherwise.
STATIC FUNCTION Px(o, x, y)
   LOCAL c := GuiPixel(o:Handle, x, y)
RETURN IIf(c == BLUE, "B", IIf(c == 0x00FF00, "-", "?"))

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

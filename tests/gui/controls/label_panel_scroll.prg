// Labels, panels and scroll bars on a shown form: their defaults after Create, the label sized
// by DrawTextA of its caption in its font whatever bounds are set (+5/+3 with a border, two
// lines measured without WordWrap), the owner's colour taken at Create, the panel's layout
// insets and bevel edges by sampled pixels, and the scroll bar's limits, codes and events.
#define WM_VSCROLL 0x115
#define SBM_GETPOS 0xE1
#define WS_BORDER  0x00800000
#define SBS_VERT   1

PROCEDURE Main()
   LOCAL f, l, p, k, b, v, aLog := {}, aCases, i, x, aSize, n, aHeights := {}
   ErrorBlock({|e| QOut("error", e:SubCode, e:Operation), Break(e)})

   f := TForm():Create()
   f:SetBounds(40, 40, 460, 360)
   f:Brush:Color := 0x00C0FF
   l := TLabel():Create(f)
   p := TPanel():Create(f)
   b := TScrollBar():Create(f)

   ? "-- defaults"
   ? "label", l:Alignment, l:AutoSize, l:BorderStyle, l:Transparent, l:WordWrap, l:TabStop
   ? "label colour", l:Brush:Color == 0x00C0FF
   ? "panel", p:Width, p:Height, p:Alignment, p:BevelInner, p:BevelOuter, p:Transparent
   ? "panel colour", p:Brush:Color == 0x00C0FF
   ? "bar", b:Kind, b:Min, b:Max, b:Position, b:SmallChange, b:LargeChange, b:Width, b:TabStop
   ? "bar colour", b:Brush:Color

   ? "-- label size"
   f:Show()
   // each case: caption, border style; the size follows the text whatever bounds come first
   aCases := {{"Hello, label", 0}, {"Hello, label", 1}, {"one" + Chr(13) + Chr(10) + "second line", 0}, ;
              {"tab" + Chr(9) + "stop", 1}, {"W", 0}}
   FOR i := 1 TO Len(aCases)
      x := aCases[i]
      l:BorderStyle := x[2]
      l:Caption := x[1]
      l:SetBounds(10, 20, 300, 200)
      aSize := GuiTextSize(x[1], l:Font:Name, l:Font:Height, l:Font:Bold)
      ? i, l:Left, l:Top, l:Width - aSize[1], l:Height - aSize[2], ;
        Bit(Style(l), WS_BORDER)
      AAdd(aHeights, l:Height)
   NEXT
   // the two-line caption measures both lines without WordWrap
   ? "two lines", aHeights[3] == 2 * aHeights[1], l:WordWrap
   l:BorderStyle := 0
   l:Caption := "A larger font"
   l:Font:Size := 20
   aSize := GuiTextSize(l:Caption, l:Font:Name, l:Font:Height, l:Font:Bold)
   ? "font", l:Width == aSize[1], l:Height == aSize[2]
   l:AutoSize := .F.
   l:SetBounds(10, 20, 33, 44)
   ? "fixed", l:Width, l:Height
   l:Caption := "changed"
   ? "fixed", l:Width, l:Height
   l:AutoSize := .T.
   aSize := GuiTextSize("changed", l:Font:Name, l:Font:Height, l:Font:Bold)
   ? "auto again", l:Width == aSize[1], l:Height == aSize[2]

   ? "-- panel insets"
   p:SetBounds(10, 100, 200, 80)
   k := TWinControl():Create(p)
   k:Align := 5
   // each case: BevelInner, BevelOuter; the client-aligned child's bounds
   aCases := {{2, 2}, {1, 0}, {0, 1}, {0, 2}, {0, 0}}
   FOR i := 1 TO Len(aCases)
      x := aCases[i]
      p:BevelInner := x[1]
      p:BevelOuter := x[2]
      ? x[1], x[2], Bounds(k)
   NEXT
   k:Destroy()

   ? "-- panel edges"
   p:Brush:Color := 0x00FF00
   // each case: BevelOuter; the outer corner pixels against the panel's face
   aCases := {2, 1, 0}
   FOR i := 1 TO Len(aCases)
      x := aCases[i]
      p:BevelInner := 0
      p:BevelOuter := x
      p:Repaint()
      ? x, Edge(p)
   NEXT

   ? "-- scroll bar"
   n := b:Height
   b:SetBounds(10, 200, 200, 50)
   ? "thickness", b:Width, b:Height == n
   b:OnScroll := {|o, n| AAdd(aLog, n)}
   b:LargeChange := 10
   b:Position := 91
   // each case: the position before, the code; the position after, the events, the window's
   aCases := {{91, 1}, {90, 1}, {5, 2}, {50, 2}, {50, 3}, {20, 7}, {60, 6}, {50, 0}, {50, 9}}
   FOR i := 1 TO Len(aCases)
      x := aCases[i]
      b:Position := x[1]
      aLog := {}
      GuiSend(b:Handle, WM_VSCROLL, x[2], 0)
      ? x[1], x[2], "->", b:Position, Events(aLog), GuiSend(b:Handle, SBM_GETPOS, 0, 0)
   NEXT
   aLog := {}
   b:Position := 500
   ? "position 500", b:Position, GuiSend(b:Handle, SBM_GETPOS, 0, 0), Len(aLog)
   b:Position := -4
   ? "position -4", b:Position
   b:Position := 50
   b:Min := 60
   ? "min above", b:Min, b:Position
   b:Min := 20
   ? "min below", b:Min, b:Position
   b:Min := 1
   b:LargeChange := 1000
   ? "large above", b:LargeChange, b:Position
   b:LargeChange := 0
   ? "large 0", b:LargeChange
   b:LargeChange := 10
   b:Max := 50
   ? "max", b:Max, b:Position
   b:Max := 100
   b:Position := 70
   b:Max := 40
   ? "max below position", b:Max, b:Position
   b:Max := -10
   ? "max below min", b:Max, b:Min, b:Position
   b:Max := 100
   b:Kind := 1
   v := TScrollBar():Create(f)
   v:Kind := 1
   ? "kind", b:Kind, b:Height, b:Width == v:Width, Bit(Style(b), SBS_VERT)
   b:SetBounds(10, 200, 200, 150)
   ? "vertical", b:Width == v:Width, b:Height

   ? "-- bad types"
   BEGIN SEQUENCE
      b:OnScroll := 5
   END SEQUENCE
   ? ValType(b:OnScroll)
   BEGIN SEQUENCE
      b:Max := "x"
   END SEQUENCE
   ? b:Max
   BEGIN SEQUENCE
      l:AutoSize := 1
   END SEQUENCE
   ? l:AutoSize
   f:Destroy()
RETURN

STATIC FUNCTION Bounds(o)
RETURN LTrim(Str(o:Left)) + "," + LTrim(Str(o:Top)) + " " + LTrim(Str(o:Width)) + "x" + ;
       LTrim(Str(o:Height))

STATIC FUNCTION Events(a)
   LOCAL s := "{", i
   FOR i := 1 TO Len(a)
      s += IIf(i == 1, "", ",") + LTrim(Str(a[i]))
   NEXT
RETURN s + "}"

// The value of one field of the window's line.
STATIC FUNCTION Field(h, cName)
   LOCAL c := GuiWindows(h)[1], n := At(" " + cName + "=", c) + Len(cName) + 2
RETURN SubStr(c, n, At(" ", SubStr(c, n) + " ") - 1)

// The outer corners against the face: "light/dark" for a raised edge, "dark/light" for a
// lowered one, "face" when both corners show the face colour.
STATIC FUNCTION Edge(p)
   LOCAL a := GuiPixel(p:Handle, 0, 0), z := GuiPixel(p:Handle, p:Width - 1, p:Height - 1)
   LOCAL face := GuiPixel(p:Handle, p:Width / 2, 10)
   IF a == face .AND. z == face
      RETURN "face " + IIf(face == 0x00FF00, "green", "?")
   ENDIF
RETURN IIf(Luma(a) > Luma(z), "light/dark", "dark/light")

STATIC FUNCTION Luma(n)
RETURN n % 256 + Int(n / 256) % 256 + Int(n / 65536)

// The window's style from its line, as a number.
STATIC FUNCTION Style(o)
   LOCAL c := Upper(SubStr(Field(o:Handle, "style"), 3)), n := 0, i
   FOR i := 1 TO Len(c)
      n := n * 16 + At(SubStr(c, i, 1), "0123456789ABCDEF") - 1
   NEXT
RETURN n

STATIC FUNCTION Bit(n, nBit)
RETURN Int(n / nBit) % 2 == 1

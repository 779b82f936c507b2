// Buttons, speed buttons and timers on a shown form: defaults after Create; Enter and Space
// clicking a focused button once and keeping the focus; the default-button style following the
// focus; ModalResult copied to the form on every click (0 included), a button with no form
// just clicking;
// the alignment and word-wrap styles; the speed button sized by its glyph, drawn at 2, 2 or
// 3, 3 while held with 0x008080 showing the face, grey when disabled; and the timer's ticks,
// its stop, restart and window, through a recreation of its form.
#define WM_CLOSE        0x10
#define WM_KEYDOWN      0x100
#define WM_KEYUP        0x101
#define WM_CHAR         0x102
#define WM_LBUTTONDOWN  0x201
#define WM_LBUTTONUP    0x202
#define MK_LBUTTON      1
#define VK_RETURN       13
#define VK_SPACE        32
#define BS_DEFPUSHBUTTON 1
#define BS_LEFT         0x100
#define BS_RIGHT        0x200
#define BS_MULTILINE    0x2000
#define TEAL            0x008080
#define BLUE            0xFF0000

PROCEDURE Main()
   LOCAL f, a, b, s, t, n, x, k, aHosts := {}, aCases, i, aClicks := {}, nTicks := 0, h
   ErrorBlock({|e| QOut("error", e:SubCode, e:Operation), Break(e)})

   f := TForm():Create()
   f:SetBounds(40, 40, 400, 300)
   a := TButton():Create(f)
   b := TButton():Create(f)
   s := TSpeedButton():Create(f)
   t := TTimer():Create(f)

   ? "-- defaults"
   ? "button", a:Width, a:Height, a:Alignment, a:ModalResult, a:WordWrap, a:TabStop, a:Cancel
   ? "speed", s:Width, s:Height, s:Caption == "", ValType(s:Glyph), s:Glyph:Bitmap:MaskColor == TEAL
   ? "timer", t:Interval, t:Enabled, ValType(t:OnTimer)

   ? "-- keys"
   a:SetBounds(10, 10, 90, 30)
   b:SetBounds(110, 10, 90, 30)
   a:Caption := "A"
   b:Caption := "B"
   a:OnClick := {|o| AAdd(aClicks, o:Caption)}
   b:OnClick := {|o| AAdd(aClicks, o:Caption)}
   f:Show()
   a:SetFocus()
   ? "focus", a:Focused, DefStyle(a), DefStyle(b)
   // each case: the key; the clicks it made and where the focus is after
   FOR i := 1 TO 2
      x := {VK_RETURN, VK_SPACE}[i]
      aClicks := {}
      Press(a, x)
      ? x, Len(aClicks), a:Focused, b:Focused
   NEXT
   b:SetFocus()
   ? "moved", DefStyle(a), DefStyle(b)

   ? "-- modal result"
   // each case: the button's ModalResult, the form's before the click; the form's after
   aCases := {{1, 0}, {0, 2}, {255, 0}}
   FOR i := 1 TO Len(aCases)
      b:ModalResult := aCases[i][1]
      f:ModalResult := aCases[i][2]
      Press(b, VK_SPACE)
      ? aCases[i][1], aCases[i][2], f:ModalResult
   NEXT
   f:ModalResult := 0
   // each case: the button's parent; the clicks, the form's ModalResult after: through a panel
   // the form still takes it; with no form the button just clicks
   x := TWinControl():Create()
   x:SetBounds(0, 0, 200, 100)
   k := TButton():Create()
   aCases := {{"panel", TButton():Create(TPanel():Create(f)), f}, {"none", k, k}, ;
              {"formless control", TButton():Create(x), x}}
   FOR i := 1 TO Len(aCases)
      n := aCases[i][2]
      n:Caption := aCases[i][1]
      n:ModalResult := 3
      n:OnClick := {|o| AAdd(aClicks, o:Caption)}
      AAdd(aHosts, IIf(i == 1, 0, GuiHost(aCases[i][3])))   // in a plain window of no form
      aClicks := {}
      Press(n, VK_SPACE)
      ? aCases[i][1], Len(aClicks), f:ModalResult, n:ModalResult
      f:ModalResult := 0
   NEXT
   x:Destroy()
   k:Destroy()
   AEval(aHosts, {|w| IIf(w == 0, NIL, GuiSend(w, WM_CLOSE))})

   ? "-- styles"
   // each case: Alignment, WordWrap; the style bits the window carries
   aCases := {{0, .F.}, {1, .F.}, {2, .F.}, {2, .T.}, {0, .T.}}
   FOR i := 1 TO Len(aCases)
      h := b:Handle
      b:Alignment := aCases[i][1]
      b:WordWrap := aCases[i][2]
      n := Style(b)
      ? aCases[i][1], aCases[i][2], Bit(n, BS_LEFT), Bit(n, BS_RIGHT), Bit(n, BS_MULTILINE), ;
        b:Caption
   NEXT

   ? "-- speed button"
   MakeGlyph("glyph.bmp")
   s:SetBounds(220, 10, 60, 60)
   ? "no glyph", s:Width, s:Height
   s:Glyph:Bitmap:LoadFromFile("glyph.bmp")
   ? "bitmap", s:Width, s:Height
   s:SetBounds(220, 10, 60, 60)
   ? "bounds", s:Left, s:Width, s:Height
   s:Caption := "text"
   ? "caption", "[" + s:Caption + "]"
   // released: the glyph at 2, 2; held: at 3, 3 (column 8 is the first blue one)
   ? "released", Sample(s, 10, 10), Sample(s, 18, 10), Sample(s, 4, 10)
   GuiSend(s:Handle, WM_LBUTTONDOWN, MK_LBUTTON, 5 + 5 * 65536)
   ? "held", Sample(s, 10, 10), Sample(s, 18, 10), Sample(s, 4, 10)
   GuiSend(s:Handle, WM_LBUTTONUP, 0, 5 + 5 * 65536)
   ? "released", Sample(s, 10, 10), Sample(s, 18, 10)
   s:Enabled := .F.
   ? "disabled", Sample(s, 14, 10), Grey(s, 14, 10)
   s:Enabled := .T.
   s:Glyph:Icon:Name := "BRENTOVAL"
   ? "icon", s:Width, s:Height
   s:SetBounds(220, 10, 10, 10)
   ? "icon bounds", s:Width, s:Height

   ? "-- timer"
   t:Interval := 200
   t:OnTimer := {|o| nTicks++}
   Wait(2)
   ? "ticks over 2 s", Abs(nTicks - 10) <= 1
   ? "window", Field(GuiWindows(t:Handle)[1], "class"), Field(GuiWindows(t:Handle)[1], "visible"), ;
     Field(GuiWindows(t:Handle)[1], "parent") == Field(GuiWindows(f:Handle)[1], "owner")
   t:Enabled := .F.
   nTicks := 0
   Wait(0.6)
   ? "disabled", nTicks
   t:Interval := 600
   t:Enabled := .T.
   Wait(0.4)
   t:Interval := 601
   Wait(0.4)
   ? "restarted", nTicks
   Wait(0.5)
   ? "ticked", nTicks
   h := t:Handle
   f:BorderStyle := 3
   nTicks := 0
   Wait(1.3)
   ? "recreated", t:Handle == h, nTicks >= 1
   BEGIN SEQUENCE
      t:OnTimer := "x"
   END SEQUENCE
   ? ValType(t:OnTimer)
   f:Destroy()
   FErase("glyph.bmp")
RETURN

// Key down, the character the loop would translate it to, key up, as the focused button gets
// them.
STATIC PROCEDURE Press(o, nKey)
   GuiSend(o:Handle, WM_KEYDOWN, nKey, 0)
   GuiSend(o:Handle, WM_CHAR, nKey, 0)
   GuiSend(o:Handle, WM_KEYUP, nKey, 0)
RETURN

STATIC FUNCTION DefStyle(o)
RETURN Bit(Style(o), BS_DEFPUSHBUTTON)

STATIC PROCEDURE Wait(nSeconds)
   LOCAL nEnd := Seconds() + nSeconds
   DO WHILE Seconds() < nEnd
      Application:ProcessMessages()
   ENDDO
RETURN

// A 16 x 16 24-bit bitmap: columns 0-7 the mask colour, 8-15 blue.
STATIC PROCEDURE MakeGlyph(cFile)
   LOCAL h := FCreate(cFile), cRow := "", i
   FOR i := 1 TO 16
      cRow += IIf(i <= 8, Chr(0) + Chr(0x80) + Chr(0x80), Chr(0xFF) + Chr(0) + Chr(0))
   NEXT
   FWrite(h, "BM" + L32(54 + 16 * 48) + L32(0) + L32(54) + L32(40) + L32(16) + L32(16) + ;
          Chr(1) + Chr(0) + Chr(24) + Chr(0) + L32(0) + L32(16 * 48) + L32(2835) + L32(2835) + ;
          L32(0) + L32(0))
   FOR i := 1 TO 16
      FWrite(h, cRow)
   NEXT
   FClose(h)
RETURN

STATIC FUNCTION L32(n)
RETURN Chr(n % 256) + Chr(Int(n / 256) % 256) + Chr(Int(n / 65536) % 256) + Chr(Int(n / 16777216))

// A pixel of the button: "blue", "teal" (the mask colour left visible) or "face" (anything
// the system drew).
STATIC FUNCTION Sample(o, x, y)
   LOCAL c := GuiPixel(o:Handle, x, y)
RETURN IIf(c == BLUE, "blue", IIf(c == TEAL, "teal", "face"))

STATIC FUNCTION Grey(o, x, y)
   LOCAL c := GuiPixel(o:Handle, x, y)
RETURN c % 256 == Int(c / 256) % 256 .AND. c % 256 == Int(c / 65536)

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

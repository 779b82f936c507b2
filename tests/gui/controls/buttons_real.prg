// Buttons by real keys and mouse (driven by buttons_real.sh): Enter and Space on the focused
// button click it once each and leave the focus there; the left mouse button held over the
// speed button, then Space held on it, show its glyph one pixel further in until released,
// each a single click. A timer logs the glyph's place whenever it changes. The program ends
// once the glyph is back after the fourth click, or after 40 seconds.
#define BLUE 0xFF0000

STATIC s_nClicks := 0

PROCEDURE Main()
   LOCAL f, a, s, t, nEnd, lHeld := .F., x
   ErrorBlock({|e| QOut("error", e:SubCode, e:Operation), Break(e)})
   f := TForm():Create()
   f:Caption := "ButtonsReal"
   f:SetBounds(200, 150, 360, 200)
   a := TButton():Create(f)
   a:SetBounds(20, 20, 90, 30)
   a:Caption := "A"
   a:OnClick := {|o| Clicked(o:Caption + " " + IIf(o:Focused, "focused", "not focused"))}
   s := TSpeedButton():Create(f)
   MakeGlyph("glyph.bmp")
   s:Glyph:Bitmap:LoadFromFile("glyph.bmp")
   s:SetBounds(150, 20, 0, 0)
   s:OnClick := {|| Clicked("S")}
   t := TTimer():Create(f)
   t:Interval := 100
   // released, column 8 of the glyph (its first blue one) lies at x 10; held, at x 11
   t:OnTimer := {|| x := GuiPixel(s:Handle, 10, 10) != BLUE, ;
                    IIf(x == lHeld, NIL, (lHeld := x, QOut(IIf(x, "held", "released"))))}
   f:Show()
   a:SetFocus()
   nEnd := Seconds() + 40
   DO WHILE (s_nClicks < 4 .OR. lHeld) .AND. Seconds() < nEnd
      Application:ProcessMessages()
   ENDDO
   f:Destroy()
   FErase("glyph.bmp")
RETURN

STATIC PROCEDURE Clicked(c)
   QOut("click " + c)
   s_nClicks++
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

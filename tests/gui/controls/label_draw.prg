// Labels by sampled pixels: the caption's ink left, right or centred by Alignment, and wrapped
// onto further lines only with WordWrap; the background of a Transparent label is its themed
// parent's while themes are in use, else its own brush (an opaque label always shows its
// brush); a bordered label's frame is the theme's edit frame with themes, the window frame
// colour without. The themed and the unthemed prefix each have their expected output.
#define BACK       0x00C0FF
#define RED        0x0000FF
#define COLOR_WINDOWFRAME 6

PROCEDURE Main()
   LOCAL f, l, b, i, aInk, nLine, x, aCases, r
   ErrorBlock({|e| QOut("error", e:SubCode, e:Operation), Break(e)})
   f := TForm():Create()
   f:SetBounds(40, 40, 460, 360)
   f:Brush:Color := BACK
   l := TLabel():Create(f)
   f:Show()

   ? "-- alignment"
   l:AutoSize := .F.
   l:Caption := "Hi"
   l:SetBounds(20, 20, 200, 30)
   // each case: Alignment; where the ink lies in the 200 pixels
   FOR i := 0 TO 2
      l:Alignment := i
      aInk := Ink(l)
      ? i, IIf(aInk[1] < 5, "left", IIf(aInk[2] > 194, "right", ;
               IIf(Abs(aInk[1] + aInk[2] - 199) <= 4, "centre", "?")))
   NEXT

   ? "-- word wrap"
   l:Alignment := 0
   l:Caption := "one two three four"
   l:SetBounds(20, 60, 60, 80)
   nLine := GuiTextSize("one", l:Font:Name, l:Font:Height, l:Font:Bold)[2]
   // each case: WordWrap; ink below the first line
   FOR i := 1 TO 2
      l:WordWrap := i == 2
      ? l:WordWrap, Ink(l)[4] >= nLine
   NEXT

   ? "-- transparent"
   b := TButton():Create(f)
   b:SetBounds(20, 160, 200, 60)
   l := TLabel():Create(b)
   l:AutoSize := .F.
   l:Caption := ""
   l:SetBounds(10, 10, 50, 30)
   l:Brush:Color := RED
   // each case: Transparent; a pixel of the label against the button's own and the label's brush
   FOR i := 1 TO 2
      l:Transparent := i == 1
      x := GuiPixel(l:Handle, 5, 5)
      ? l:Transparent, x == GuiPixel(b:Handle, 100, 30), x == RED
   NEXT

   ? "-- border"
   l := TLabel():Create(f)
   l:BorderStyle := 1
   l:Caption := "Border"
   l:SetBounds(240, 20, 0, 0)
   r := Numbers(Field(GuiWindows(l:Handle)[1], "rect"))
   ? "window frame colour", GuiPixel(0, r[1], r[2]) == GuiSysColor(COLOR_WINDOWFRAME), ;
     GuiPixel(0, r[1] + 5, r[2]) == GuiSysColor(COLOR_WINDOWFRAME)
   f:Destroy()
RETURN

// {leftmost, rightmost, top, bottom} of the pixels of the label that are not its background.
STATIC FUNCTION Ink(l)
   LOCAL a := {l:Width, -1, l:Height, -1}, x, y, nBack := l:Brush:Color
   FOR y := 0 TO l:Height - 1
      FOR x := 0 TO l:Width - 1
         IF GuiPixel(l:Handle, x, y) != nBack
            a[1] := Min(a[1], x)
            a[2] := Max(a[2], x)
            a[3] := Min(a[3], y)
            a[4] := Max(a[4], y)
         ENDIF
      NEXT
   NEXT
RETURN a

STATIC FUNCTION Field(c, cName)
   LOCAL n := At(" " + cName + "=", c) + Len(cName) + 2
RETURN SubStr(c, n, At(" ", SubStr(c, n) + " ") - 1)

// "l,t,r,b" as numbers.
STATIC FUNCTION Numbers(c)
   LOCAL a := {}, n
   DO WHILE (n := At(",", c)) > 0
      AAdd(a, Val(Left(c, n - 1)))
      c := SubStr(c, n + 1)
   ENDDO
   AAdd(a, Val(c))
RETURN a

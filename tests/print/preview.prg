// TPreview under xbrun.exe: the page panel and its shadows where the layout rules put them
// (computed here from the preview's and the page's sizes) for each zoom on A4 both ways and on
// index 12; the scroll bars; posted scroll messages, keys, wheel deltas of 2 and 3 notches and
// double-clicks; the events; pixels of the boxes of pages 1 and 2 at each zoom; zero pages
// showing and firing nothing; 1,000 pages recorded, previewed and written leaving the GDI count.
#define WM_KEYDOWN 0x0100
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_LBUTTONDBLCLK 0x0203
#define WM_LBUTTONUP 0x0202
#define WM_RBUTTONDBLCLK 0x0206
#define WM_RBUTTONUP 0x0205
#define WM_MOUSEWHEEL 0x020A

STATIC s_aLog := {}

PROCEDURE Main()
   LOCAL f, p, nZoom, aCases := {{4, 0}, {4, 1}, {12, 0}}, aCase, nFree, i
   f := TForm():Create()
   f:SetBounds(0, 0, 700, 600)
   f:Show()
   p := TPreview():Create(f)
   p:SetBounds(10, 10, 600, 500)
   p:OnPageChanged := {|| AAdd(s_aLog, "page " + LTrim(Str(p:Page)))}
   p:OnZoomChanged := {|| AAdd(s_aLog, "zoom " + LTrim(Str(p:Zoom)))}
   ErrorBlock({|e| Break(e)})
   ? "defaults", p:Zoom, p:Page, p:Pages, Try({|| p:Pages := 2}), Try({|| p:OnZoomChanged := 5})
   p:OnZoomChanged := {|| AAdd(s_aLog, "zoom " + LTrim(Str(p:Zoom)))}

   PRINTER:BeginDoc()
   PRINTER:EndDoc()
   PRINTER:Preview()
   ? "zero pages", p:Pages, Events(), Pixel(p, 50, 50)

   Record(2)
   PRINTER:Preview()
   ? "two pages", p:Pages, p:Page, Events()
   p:Page := 0
   p:Page := 3
   p:Page := 2
   ? "page setter", p:Page, Events()
   FOR i := 1 TO LEN(aCases)
      aCase := aCases[i]
      PRINTER:PageSize := aCase[1]
      PRINTER:Orientation := aCase[2]
      Record(2)
      FOR nZoom := 0 TO 2
         PRINTER:Preview()
         View(p, nZoom)
         ? "size", aCase[1], "orientation", aCase[2], "zoom", nZoom, Check(p, nZoom, 1, 1), ;
           Pixels(p), Events()
      NEXT
   NEXT
   PRINTER:PageSize := 4
   PRINTER:Orientation := 0
   Record(2)
   PRINTER:Preview()
   p:ViewNormal()
   Events()
   ? "bars", Show(GuiScrollBar(p:Handle, .F.)), Show(GuiScrollBar(p:Handle, .T.))
   Post(p, WM_VSCROLL, 1)
   ? "line down", Check(p, 1, 1, 21), Show(GuiScrollBar(p:Handle, .T.))
   Post(p, WM_VSCROLL, 3)
   ? "page down", Check(p, 1, 1, 308)      // 21 + 499, at most 707 + 100 - 500 + 1
   Post(p, WM_VSCROLL, 5 + 100 * 65536)
   ? "thumb", Check(p, 1, 1, 100)
   Post(p, WM_VSCROLL, 0)
   ? "line up", Check(p, 1, 1, 80)
   Post(p, WM_VSCROLL, 2)
   ? "page up", Check(p, 1, 1, 1)
   Post(p, WM_HSCROLL, 1)
   ? "line right refused", Check(p, 1, 1, 1)   // 500 - 1 < 600 - 100
   Post(p, WM_KEYDOWN, 0x28)
   ? "down key", Check(p, 1, 1, 21)
   Post(p, WM_KEYDOWN, 0x26)
   ? "up key", Check(p, 1, 1, 1)
   Post(p, WM_MOUSEWHEEL, -240 * 65536)
   ? "wheel 2 down", Check(p, 1, 1, 81)
   Post(p, WM_MOUSEWHEEL, 120 * 65536)
   ? "wheel 1 up", Check(p, 1, 1, 61)
   Post(p, WM_MOUSEWHEEL, -360 * 65536)
   ? "wheel 3 down", Check(p, 1, 1, 308)
   p:ViewFullSize()
   Post(p, WM_MOUSEWHEEL, -120 * 65536)
   ? "wheel at full size", Check(p, 0, 1, 1), Events()
   Post(p, WM_KEYDOWN, 0x22)
   Post(p, WM_KEYDOWN, 0x22)
   ? "page down key", p:Page, Events()
   Post(p, WM_KEYDOWN, 0x24)
   Post(p, WM_KEYDOWN, 0x23)
   Post(p, WM_KEYDOWN, 0x21)
   ? "home end up", p:Page, Events()
   DblClick(p, WM_LBUTTONDBLCLK, WM_LBUTTONUP)
   DblClick(p, WM_LBUTTONDBLCLK, WM_LBUTTONUP)
   DblClick(p, WM_LBUTTONDBLCLK, WM_LBUTTONUP)
   ? "double-clicks in", p:Zoom, Events()
   DblClick(p, WM_RBUTTONDBLCLK, WM_RBUTTONUP)
   ? "double-click out", p:Zoom, Events()
   p:ViewZoom()
   ? "ViewZoom", p:Zoom, Events()

   PRINTER:BeginDoc()
   PRINTER:EndDoc()
   nFree := GuiGdiFree()
   Record(1000)
   PRINTER:Preview()
   FOR i := 1 TO 1000
      p:Page := i
   NEXT
   ? "1000 pages", p:Page, PRINTER:ToPDF("many.pdf"), LEN(Events())
   PRINTER:BeginDoc()
   PRINTER:EndDoc()
   ? "gdi count kept", GuiGdiFree() - nFree
   f:Destroy()
RETURN

// n pages, each with a 40 x 40 mm box 20 mm from the corner: red on odd pages, blue on even.
STATIC PROCEDURE Record(n)
   LOCAL i
   PRINTER:BeginDoc()
   FOR i := 1 TO n
      PRINTER:NewPage()
      PRINTER:Brush:Color := IIF(i % 2 == 1, 0x0000FF, 0xFF0000)
      PRINTER:DrawBox({20, 20, 60, 60})
   NEXT
   PRINTER:Brush:Color := 0xFFFFFF
   PRINTER:EndDoc()
RETURN

STATIC PROCEDURE View(p, nZoom)
   DO CASE
   CASE nZoom == 0
      p:ViewFullSize()
   CASE nZoom == 1
      p:ViewNormal()
   OTHERWISE
      p:ViewZoom()
   ENDCASE
RETURN

STATIC PROCEDURE Post(p, nMsg, nW)
   GuiPost(p:Handle, nMsg, nW, 0)
   Application:ProcessMessages()
RETURN

STATIC PROCEDURE DblClick(p, nDown, nUp)
   LOCAL h := Panel(p)
   GuiPost(h, nDown, 0, 20 + 20 * 65536)
   GuiPost(h, nUp, 0, 20 + 20 * 65536)
   Application:ProcessMessages()
RETURN

// The printer's extent in page units for its size and orientation: A4 is 16932 x 23947,
// index 12 (431.8 x 279.4 mm) 34816 x 22528.
STATIC FUNCTION Extent()
   LOCAL a := IIF(PRINTER:PageSize == 12, {34816, 22528}, {16932, 23947})
RETURN IIF(PRINTER:Orientation == 1, {a[2], a[1]}, a)

// The layout of the panel and its shadows at scroll positions nH, nV: "ok", or what differs.
STATIC FUNCTION Check(p, nZoom, nH, nV)
   LOCAL W := p:Width, H := p:Height, aExt := Extent(), PW, PH, nPw, nPh, x0 := 0, y0 := 0, d
   LOCAL aWant, aGot, cWant, cGot
   PW := aExt[1]
   PH := aExt[2]
   IF nZoom == 0
      IF PH < PW
         nPw := W - 100
         nPh := Int(nPw * PH / PW)
         IF H < nPh + 100
            nPh := H - 100
            nPw := Int(nPh * PW / PH)
            x0 := Int((W - nPw) / 2) - 50
         ELSE
            y0 := Int((H - nPh) / 2) - 50
         ENDIF
      ELSE
         nPh := H - 100
         nPw := Int(nPh * PW / PH)
         IF W < nPw + 100
            nPw := W - 100
            nPh := Int(nPw * PH / PW)
            y0 := Int((H - nPh) / 2) - 50
         ELSE
            x0 := Int((W - nPw) / 2) - 50
         ENDIF
      ENDIF
      d := 2
   ELSE
      nPw := W - 100
      nPh := Int(nPw * PH / PW)
      d := 4
      IF nZoom == 2
         nPw := Int(nPw * IIF(PH >= PW, 1.5, 2))
         nPh := Int(nPh * IIF(PH >= PW, 1.5, 2))
         d := 6
      ENDIF
   ENDIF
   x0 := x0 - nH + 50
   y0 := y0 - nV + 50
   aWant := {Box({x0, y0, nPw, nPh}), Box({x0 + nPw, y0 + d, d, nPh}), Box({x0 + d, y0 + nPh, nPw, d})}
   aGot := Rects(p)
   cWant := aWant[1] + " " + Sorted({aWant[2], aWant[3]})
   cGot := aGot[1] + " " + Sorted({aGot[2], aGot[3]})
RETURN IIF(cWant == cGot, "ok", "want " + cWant + " got " + cGot)

// {panel, shadow, shadow} as "left,top,width,height" in the preview's client coordinates.
STATIC FUNCTION Rects(p)
   LOCAL aLines := GuiWindows(p:Handle), aOrigin, aPanel := "", aShadows := {}, c, r, i
   aOrigin := Field4(aLines[1], "client=")
   FOR i := 1 TO LEN(aLines)
      c := aLines[i]
      IF ' depth=1 ' $ c
         r := Field4(c, "rect=")
         r := Box({r[1] - aOrigin[1], r[2] - aOrigin[2], r[3] - r[1], r[4] - r[2]})
         IF 'class="TPreviewPanel"' $ c
            aPanel := r
         ELSE
            AAdd(aShadows, r)
         ENDIF
      ENDIF
   NEXT
   DO WHILE LEN(aShadows) < 2
      AAdd(aShadows, "none")
   ENDDO
RETURN {aPanel, aShadows[1], aShadows[2]}

STATIC FUNCTION Field4(cLine, cKey)
   LOCAL c := SubStr(cLine, At(cKey, cLine) + LEN(cKey)), a := {}, i
   c := Left(c, At(" ", c) - 1) + ","
   FOR i := 1 TO 4
      AAdd(a, Val(Left(c, At(",", c) - 1)))
      c := SubStr(c, At(",", c) + 1)
   NEXT
RETURN a

STATIC FUNCTION Box(a)
RETURN LTrim(Str(a[1])) + "," + LTrim(Str(a[2])) + "," + LTrim(Str(a[3])) + "," + LTrim(Str(a[4]))

STATIC FUNCTION Sorted(a)
   ASort(a)
RETURN a[1] + " " + a[2]

STATIC FUNCTION Panel(p)
   LOCAL aLines := GuiWindows(p:Handle), c, h := 0, i
   FOR i := 1 TO LEN(aLines)
      c := aLines[i]
      IF 'class="TPreviewPanel"' $ c
         h := Hex(SubStr(c, 8, 8))
      ENDIF
   NEXT
RETURN h

STATIC FUNCTION Hex(c)
   LOCAL n := 0, i
   FOR i := 1 TO LEN(c)
      n := n * 16 + At(Upper(SubStr(c, i, 1)), "0123456789ABCDEF") - 1
   NEXT
RETURN n

// The colour the panel shows at a client point.
STATIC FUNCTION Pixel(p, x, y)
RETURN GuiPixel(Panel(p), x, y)

// The colours at the middle of the box (40 mm, 40 mm) on pages 1 and 2, and 20 mm past it.
STATIC FUNCTION Pixels(p)
   LOCAL aExt := Extent(), aWant := {255, 16711680}, nPage, c := "", x, y, n, i
   LOCAL aR := GuiWindows(Panel(p)), aSize := Field4(aR[1], "rect=")
   LOCAL pw := aSize[3] - aSize[1], ph := aSize[4] - aSize[2]
   n := p:Page
   FOR nPage := 1 TO 2
      p:Page := nPage
      FOR i := 0 TO 1
         x := Int((40 + 40 * i) * 2048 / 25.4 * pw / aExt[1]) - 1
         y := Int((40 + 40 * i) * 2048 / 25.4 * ph / aExt[2]) - 1
         c += IIF(Pixel(p, x, y) == IIF(i == 0, aWant[nPage], 16777215), "", ;
                  " page " + LTrim(Str(nPage)) + " at " + LTrim(Str(x)) + "," + LTrim(Str(y)) + ;
                  ": " + LTrim(Str(Pixel(p, x, y))))
      NEXT
   NEXT
   p:Page := n
   Events()
RETURN IIF(c == "", "pixels ok", c)

// The events since the last call, as one text.
STATIC FUNCTION Events()
   LOCAL c := ""
   AEval(s_aLog, {|x| c += "[" + x + "]"})
   s_aLog := {}
RETURN c

STATIC FUNCTION Show(a)
   LOCAL c := "{", i
   FOR i := 1 TO LEN(a)
      c += IIF(i > 1, ", ", "") + LTrim(Str(a[i]))
   NEXT
RETURN c + "}"

STATIC FUNCTION Try(b)
   LOCAL e
   BEGIN SEQUENCE
      Eval(b)
   RECOVER USING e
      RETURN e:SubSystem + "/" + LTrim(Str(e:SubCode))
   END
RETURN "ok"

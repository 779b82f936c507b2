// The test-support natives on a window of this process: its listing and its child's, its
// menu bar (which only the process itself can read), a sent and a posted message, and the
// GDI count before and after ten brushes that are never deleted.
#define WM_CLOSE           16
#define WM_GETTEXTLENGTH   14

PROCEDURE Main()
   LOCAL hWnd := FixtureWindow(), aLines, i, nFree

   ? "windows"
   aLines := GuiWindows(hWnd)
   FOR i := 1 TO Len(aLines)
      ? Field(aLines[i], "depth"), Field(aLines[i], "z"), Field(aLines[i], "class"), ;
        Field(aLines[i], "text"), Field(aLines[i], "style"), Field(aLines[i], "visible"), ;
        Field(aLines[i], "parent") == Hex8(hWnd), Field(aLines[i], "hwnd") == Hex8(hWnd)
   NEXT
   ? "top rect", Field(aLines[1], "rect")
   ? "in the process list", Listed(hWnd), "no window", Len(GuiWindows(1))

   ? "menu bar"
   aLines := GuiMenus(hWnd)
   FOR i := 1 TO Len(aLines)
      ? Field(aLines[i], "depth"), Field(aLines[i], "pos"), Field(aLines[i], "id"), ;
        Field(aLines[i], "text"), Field(aLines[i], "sub") != "0x00000000", ;
        Field(aLines[i], "separator"), Field(aLines[i], "checked"), Field(aLines[i], "grayed")
   NEXT
   ? "system menu", Len(GuiMenus(hWnd, .T.)) > 0, "none", Len(GuiMenus(0))

   ? "sent", GuiSend(hWnd, WM_GETTEXTLENGTH)

   nFree := GuiGdiFree()
   FixtureBrushes(10)
   ? "gdi", nFree > 10000, nFree - GuiGdiFree()

   ? "posted", GuiPost(hWnd, WM_CLOSE), GuiPost(1, WM_CLOSE)
   FixturePump()
   ? "after close", Listed(hWnd), Len(GuiWindows(hWnd))
RETURN

// The value of "key=" in a listing line (texts here hold no blanks).
STATIC FUNCTION Field(cLine, cKey)
   LOCAL n := At(" " + cKey + "=", " " + cLine), cRest
   IF n == 0
      RETURN "?"
   ENDIF
   cRest := SubStr(cLine, n + Len(cKey) + 1)
   n := At(" ", cRest)
RETURN IIf(n == 0, cRest, Left(cRest, n - 1))

// Whether the process-wide listing holds the window.
STATIC FUNCTION Listed(hWnd)
   LOCAL aLines := GuiWindows(), i
   FOR i := 1 TO Len(aLines)
      IF Field(aLines[i], "hwnd") == Hex8(hWnd)
         RETURN .T.
      ENDIF
   NEXT
RETURN .F.

STATIC FUNCTION Hex8(n)
   LOCAL c := "", i
   FOR i := 1 TO 8
      c := SubStr("0123456789ABCDEF", n % 16 + 1, 1) + c
      n := Int(n / 16)
   NEXT
RETURN "0x" + c

// Benchmark: a TDBGrid of 400 x 150 over a table opened SHARED (argument 1: bench for the
// 1,000,000-record table of dbfappend.xa, Test for the 3,000-record sample; both have FIRST,
// LAST and STREET), with the order UPPER(LAST + FIRST) (argument 2 "order", built once beside
// the table) or in natural order ("natural", as the demo's second grid). Each action is sent
// to the grid as a message, and the paint it causes runs before it returns: page-down, the
// thumb to the middle and to the end (the bar's position set as a drag leaves it, then
// SB_THUMBTRACK), and the incremental search of a 3-letter prefix of a last name, one
// character per action (with the order). Prints the milliseconds per action over 100 or more, warm; without an
// order also the first paint (it counts the records by walking).
#define WM_KEYDOWN   0x100
#define WM_CHAR      0x102
#define WM_VSCROLL   0x115
#define SB_THUMBTRACK 5
#define VK_BACK  8
#define VK_NEXT  34
#define VK_HOME  36

PROCEDURE Main(cTable, cMode)
   LOCAL f, g, hBar, t, i, n, cPrefix, lOrder := cMode == "order", cIndex := cTable + "g"
   DbUseArea(.T., "DBFNTX", cTable, "T", .T.)
   IF lOrder
      IF !File(cIndex + ".ntx")
         OrdCreate(cIndex, "name", "UPPER(LAST + FIRST)", {|| Upper(FIELD->LAST + FIELD->FIRST)})
      ENDIF
      OrdListClear()
      OrdListAdd(cIndex)
   ENDIF
   DbGoTop()
   cPrefix := Left(Upper(T->LAST), 3)
   n := LastRec()

   f := TForm():Create()
   f:SetBounds(20, 20, 440, 200)
   g := TDBGrid():Create(f)
   g:SetBounds(8, 8, 400, 150)
   g:ScrollBars := 2
   g:Alias := "T"
   g:Fields := {"First", "Last", "Street"}
   g:Sizes := {100, 100, 130}
   g:OnSearch := {|o, cText| T->(DbSeek(Upper(cText)))}
   t := Seconds()
   f:Show()
   g:Repaint()
   Report("first paint", t, 1)
   g:SetFocus()
   hBar := VerticalBar(g)

   t := Seconds()
   FOR i := 1 TO 200
      GuiSend(g:Handle, WM_KEYDOWN, VK_NEXT, 0)
   NEXT
   Report("page-down", t, 200)

   Thumb(g, hBar, Int(n / 2), "thumb to the middle")
   Thumb(g, hBar, n, "thumb to the end")

   GuiSend(g:Handle, WM_KEYDOWN, VK_HOME, 0)
   t := Seconds()
   FOR i := 1 TO IIf(lOrder, 100, 0)
      GuiSend(g:Handle, WM_CHAR, Asc(SubStr(cPrefix, 1, 1)), 0)
      GuiSend(g:Handle, WM_CHAR, Asc(SubStr(cPrefix, 2, 1)), 0)
      GuiSend(g:Handle, WM_CHAR, Asc(SubStr(cPrefix, 3, 1)), 0)
      GuiSend(g:Handle, WM_CHAR, VK_BACK, 0)
      GuiSend(g:Handle, WM_CHAR, VK_BACK, 0)
      GuiSend(g:Handle, WM_CHAR, VK_BACK, 0)
   NEXT
   IF lOrder
      Report("search " + cPrefix + " (per key)", t, 600)
   ENDIF
   ? "records", n, "on", g:Row, Trim(T->LAST)
   f:Destroy()
RETURN

// Thumb jumps to nPos, each from the top (the way back is not counted).
PROCEDURE Thumb(g, hBar, nPos, cWhat)
   LOCAL i, t, nTotal := 0
   FOR i := 1 TO 100
      GuiSend(g:Handle, WM_KEYDOWN, VK_HOME, 0)
      GuiScrollPos(hBar, nPos)
      t := Seconds()
      GuiSend(g:Handle, WM_VSCROLL, SB_THUMBTRACK, hBar)
      nTotal += Seconds() - t
   NEXT
   ? PadR(cWhat, 24), Str(nTotal * 1000 / 100, 10, 3), "ms", "row", g:Row
RETURN

// The grid's vertical bar: its child window of class TScrollBar with SBS_VERT.
FUNCTION VerticalBar(g)
   LOCAL a := GuiWindows(g:Handle), i, c, nStyle
   FOR i := 2 TO Len(a)
      c := a[i]
      IF '"TScrollBar"' $ c
         nStyle := HexValue(SubStr(c, At("style=0x", c) + 8, 8))
         IF nStyle % 2 == 1
            RETURN HexValue(SubStr(c, At("hwnd=0x", c) + 7, 8))
         ENDIF
      ENDIF
   NEXT
RETURN 0

FUNCTION HexValue(c)
   LOCAL n := 0, i
   FOR i := 1 TO Len(c)
      n := n * 16 + At(SubStr(c, i, 1), "0123456789ABCDEF") - 1
   NEXT
RETURN n

PROCEDURE Report(cWhat, t, nActions)
   ? PadR(cWhat, 24), Str((Seconds() - t) * 1000 / nActions, 10, 3), "ms"
RETURN

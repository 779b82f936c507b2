// Moves of a TStringGrid of 100 rows beyond the keys: the vertical bar's thumb (its position set
// as a drag leaves it, then SB_THUMBTRACK) inside and outside the visible rows, its line and
// page codes; columns by Left and Right scrolling LeftCol one column at a time, the horizontal
// bar, Col set by simulated keys; OnChange once per move; a taller grid filling its new rows
// with earlier records; the search label shown with the text and hidden when the focus leaves;
// the corner panel shown only with both bars.
#define WM_KEYDOWN  0x100
#define WM_CHAR     0x102
#define WM_HSCROLL  0x114
#define WM_VSCROLL  0x115
#define SB_LINEDOWN 1
#define SB_PAGEDOWN 3
#define SB_THUMBTRACK 5
#define VK_LEFT  37
#define VK_RIGHT 39

STATIC s_nChanges := 0

PROCEDURE Main()
   LOCAL f, g, a := {}, i, b, hV, hH
   ErrorBlock({|e| QOut("error", e:SubSystem, e:SubCode, e:Operation), Break(e)})
   FOR i := 1 TO 100
      AAdd(a, {"r" + LTrim(Str(i)), "b", "c", "d", "e"})
   NEXT
   f := TForm():Create()
   f:SetBounds(100, 100, 430, 300)
   g := TStringGrid():Create(f)
   g:ShowHeader := .F.
   g:ScrollBars := 3
   g:SetBounds(8, 8, 300, 150)
   g:Sizes := {100, 100, 100, 100, 100}
   g:Items := a
   g:OnChange := {|| s_nChanges++}
   b := TButton():Create(f)
   b:SetBounds(320, 8, 80, 24)
   f:Show()
   g:SetFocus()
   hV := Bar(g, .T.)
   hH := Bar(g, .F.)
   // 150 - the horizontal bar: (150 - 17) / 16 = 8 rows
   Show(g, "start")
   Thumb(g, hV, 6, "thumb inside the rows")
   Thumb(g, hV, 50, "thumb down")
   Thumb(g, hV, 20, "thumb up")
   Thumb(g, hV, 100, "thumb to the end")
   Thumb(g, hV, 1, "thumb to the top")
   GuiSend(g:Handle, WM_VSCROLL, SB_LINEDOWN, hV)
   Show(g, "bar line down")
   GuiSend(g:Handle, WM_VSCROLL, SB_PAGEDOWN, hV)
   Show(g, "bar page down")
   ? "bar position", GuiSend(hV, 0xE1, 0, 0)   // SBM_GETPOS

   Corner(g, "both bars")
   // columns: 300 - the vertical bar leaves 283, two whole columns and a cut one
   ColKey(g, "right", VK_RIGHT)
   ColKey(g, "right", VK_RIGHT)
   ColKey(g, "right", VK_RIGHT)
   ColKey(g, "right", VK_RIGHT)
   ColKey(g, "right at the last", VK_RIGHT)
   ColKey(g, "left", VK_LEFT)
   g:Col := 1
   Cols(g, "col 1")
   GuiScrollPos(hH, 2)
   GuiSend(g:Handle, WM_HSCROLL, SB_THUMBTRACK, hH)
   Cols(g, "hbar thumb 2")
   g:RowSelect := .T.
   ColKey(g, "rowselect left", VK_LEFT)
   ColKey(g, "rowselect right", VK_RIGHT)
   g:RowSelect := .F.

   // a taller grid: the new rows show earlier records, the current one moves down
   g:Row := 60
   Show(g, "row 60")
   g:SetBounds(8, 8, 300, 214)
   Show(g, "taller")
   g:SetBounds(8, 8, 300, 100)
   Show(g, "shorter")

   // the search label: shown with the text, emptied and hidden when the focus leaves
   g:OnSearch := {|o, c| NIL}
   GuiSend(g:Handle, WM_CHAR, Asc("r"), 0)
   GuiSend(g:Handle, WM_CHAR, Asc("9"), 0)
   Labels(g, "typed r9")
   b:SetFocus()
   Labels(g, "focus left")
   ? "changes", s_nChanges
   g:ScrollBars := 2
   Corner(g, "vertical bar only")
RETURN

// The corner panel between the bars shows only while both do.
PROCEDURE Corner(g, cWhat)
   LOCAL a := GuiWindows(g:Handle), i, n := 0
   FOR i := 2 TO Len(a)
      IF '"TPanel"' $ a[i] .AND. "visible=1" $ a[i]
         n++
      ENDIF
   NEXT
   ? cWhat, "corner panels shown", n
RETURN

PROCEDURE Thumb(g, hBar, n, cWhat)
   GuiScrollPos(hBar, n)
   GuiSend(g:Handle, WM_VSCROLL, SB_THUMBTRACK, hBar)
   Show(g, cWhat)
RETURN

PROCEDURE ColKey(g, cWhat, nKey)
   GuiSend(g:Handle, WM_KEYDOWN, nKey, 0)
   Cols(g, cWhat)
RETURN

PROCEDURE Cols(g, cWhat)
   ? PadR(cWhat, 22), "Col", g:Col, "LeftCol", g:LeftCol, "changes", s_nChanges
RETURN

PROCEDURE Show(g, cWhat)
   ? PadR(cWhat, 22), "Row", g:Row, "RowPos", g:RowPos, "TopRow", g:TopRow, "at", g:GetData(1), ;
     "changes", s_nChanges
RETURN

// The grid's visible labels with their text and colour.
PROCEDURE Labels(g, cWhat)
   LOCAL a := GuiWindows(g:Handle), i, n := 0
   FOR i := 2 TO Len(a)
      IF '"TLabel"' $ a[i] .AND. "visible=1" $ a[i]
         n++
         ? cWhat, "label", SubStr(a[i], At("text=", a[i]), 9)
      ENDIF
   NEXT
   IF n == 0
      ? cWhat, "no label shows"
   ENDIF
RETURN

// The grid's vertical or horizontal bar window.
FUNCTION Bar(g, lVertical)
   LOCAL a := GuiWindows(g:Handle), i, c, nStyle
   FOR i := 2 TO Len(a)
      c := a[i]
      IF '"TScrollBar"' $ c
         nStyle := HexValue(SubStr(c, At("style=0x", c) + 8, 8))
         IF (nStyle % 2 == 1) == lVertical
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

// WM_CONTEXTMENU: the target is the control, or the child whose window wParam names; its popup
// menu is tracked at the screen point of lParam; a child without one shows none, even when the
// form (to which the default handling passes the message, naming the child) has one. A timer finds the tracked menu's window,
// notes where it is and how many items it holds (one or three), and closes it by Escape.
#define WM_CONTEXTMENU 0x7B
#define WM_KEYDOWN     0x100
#define VK_ESCAPE      27

STATIC s_cSeen := ""

PROCEDURE Main()
   LOCAL f, a, b, pa, pf, t
   ErrorBlock({|e| QOut("error", e:Description, e:Operation), Break(e)})
   f := TForm():Create()
   f:SetBounds(100, 100, 300, 240)
   a := TWinControl():Create(f)
   a:SetBounds(10, 10, 120, 80)
   b := TWinControl():Create(f)
   b:SetBounds(10, 100, 120, 80)
   pa := Menu(a, 1)
   a:PopupMenu := pa
   t := TTimer():Create(f)
   t:Interval := 50
   t:OnTimer := {|| Watch()}
   f:Show()
   Context("a's own", a, a, 300, 250)
   Context("a named by the form", f, a, 320, 260)
   Context("b without one", b, b, 300, 250)
   pf := Menu(f, 3)
   f:PopupMenu := pf
   Context("b, the form's set", b, b, 340, 270)
   Context("the form's own", f, f, 340, 270)
   f:Destroy()
RETURN

STATIC FUNCTION Menu(o, nItems)
   LOCAL m := TPopupMenu():Create(o), i
   m:BeginMenu()
   FOR i := 1 TO nItems
      m:MenuItem("Item " + LTrim(Str(i)))
   NEXT
   m:EndMenu()
RETURN m

// WM_CONTEXTMENU sent to o with the window of w in wParam and the point x, y.
STATIC PROCEDURE Context(cWhat, o, w, x, y)
   LOCAL n
   s_cSeen := "nothing shown"
   n := GuiSend(o:Handle, WM_CONTEXTMENU, w:Handle, y * 65536 + x)
   ? PadR(cWhat, 22), n, s_cSeen
RETURN

// The tracked menu's window: its corner and its size in items; then Escape closes it.
STATIC PROCEDURE Watch()
   LOCAL aLines := GuiWindows(), n, aRect
   n := AScan(aLines, {|c| 'class="#32768"' $ c .AND. "visible=1" $ c})
   IF n > 0
      aRect := &("{" + Field(aLines[n], "rect") + "}")
      s_cSeen := "at " + LTrim(Str(aRect[1])) + "," + LTrim(Str(aRect[2])) + ;
                 IIf(aRect[4] - aRect[2] < 40, " one item", " three items")
      GuiPost(Hex(SubStr(Field(aLines[n], "hwnd"), 3)), WM_KEYDOWN, VK_ESCAPE)
   ENDIF
RETURN

STATIC FUNCTION Field(cLine, cKey)
   LOCAL n := At(" " + cKey + "=", cLine) + Len(cKey) + 2
RETURN SubStr(cLine, n, At(" ", SubStr(cLine, n) + " ") - 1)

STATIC FUNCTION Hex(c)
   LOCAL n := 0, i
   FOR i := 1 TO Len(c)
      n := n * 16 + At(SubStr(c, i, 1), "0123456789ABCDEF") - 1
   NEXT
RETURN n

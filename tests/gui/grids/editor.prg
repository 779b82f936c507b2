// The in-place editor of a TStringGrid: Enter opens it over the current cell (placed inside the
// cell, its text the cell's, OnEnterEditor), Enter and Escape in it give the focus back to the
// grid after OnExitEditor; its text goes into an existing cell of the row's array only; it
// never opens with RowSelect, nor without AllowEdit.
#define WM_KEYDOWN 0x100
#define WM_CHAR    0x102
#define VK_RETURN  13
#define VK_ESCAPE  27
#define VK_RIGHT   39
#define VK_DOWN    40

PROCEDURE Main()
   LOCAL f, g, oEdit
   ErrorBlock({|e| QOut("error", e:SubSystem, e:SubCode, e:Operation), Break(e)})
   f := TForm():Create()
   f:SetBounds(100, 100, 430, 250)
   g := TStringGrid():Create(f)
   g:SetBounds(8, 26, 400, 150)
   g:Header := {"Uno", "Dos"}
   g:Sizes := {100, 100}
   g:Items := {{"a", "b"}, {"c"}, {"e", "f"}}
   g:OnEnterEditor := {|o, e| oEdit := e, QOut("  enter editor", e:ClassName(), "[" + e:Caption + "]")}
   g:OnExitEditor := {|o, e| QOut("  exit editor", "[" + e:Caption + "]")}
   f:Show()
   g:SetFocus()
   GuiSend(g:Handle, WM_KEYDOWN, VK_RETURN, 0)
   ? "without AllowEdit", ValType(oEdit)
   g:AllowEdit := .T.
   GuiSend(g:Handle, WM_KEYDOWN, VK_DOWN, 0)
   GuiSend(g:Handle, WM_KEYDOWN, VK_RETURN, 0)
   // row 2 is the second visible row: below the header (its height + 16), inside the cell
   ? "editor over row 2", oEdit:Visible, oEdit:Left, oEdit:Top - g:RowHeight - HeaderHeight(g), ;
     oEdit:Width, oEdit:Height
   GuiSend(oEdit:Handle, WM_CHAR, Asc("Z"), 0)
   GuiSend(oEdit:Handle, WM_KEYDOWN, VK_RETURN, 0)
   ? "enter in the editor", "grid focused", g:Focused, "editor shown", oEdit:Visible, ;
     "cell", g:Items[2][1], "row length", Len(g:Items[2])
   GuiSend(g:Handle, WM_KEYDOWN, VK_RIGHT, 0)
   GuiSend(g:Handle, WM_KEYDOWN, VK_RETURN, 0)
   GuiSend(oEdit:Handle, WM_CHAR, Asc("Y"), 0)
   GuiSend(oEdit:Handle, WM_KEYDOWN, VK_ESCAPE, 0)
   ? "a cell the row lacks", "grid focused", g:Focused, "row length", Len(g:Items[2]), "col", g:Col
   oEdit := NIL
   g:RowSelect := .T.
   GuiSend(g:Handle, WM_KEYDOWN, VK_RETURN, 0)
   g:ShowEditor()
   ? "with RowSelect", ValType(oEdit)
RETURN

// The height of the grid's header, from its window's rectangle.
FUNCTION HeaderHeight(g)
   LOCAL a := GuiWindows(g:Handle), i, c, r
   FOR i := 2 TO Len(a)
      c := a[i]
      IF '"THeaderControl"' $ c .AND. "visible=1" $ c
         r := SubStr(c, At(" rect=", c) + 6)
         r := Left(r, At(" ", r) - 1)
         RETURN Val(Token(r, 4)) - Val(Token(r, 2))
      ENDIF
   NEXT
RETURN 0

FUNCTION Token(c, n)
   LOCAL i
   FOR i := 2 TO n
      c := SubStr(c, At(",", c) + 1)
   NEXT
RETURN IIf("," $ c, Left(c, At(",", c) - 1), c)

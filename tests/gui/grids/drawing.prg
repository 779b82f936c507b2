// The drawing options: grid lines in GridColor under each row and at each cell's right edge,
// and none when switched off; the focus mark of FocusStyle 2 (a raised edge) around the current
// cell only while the grid has the focus; MultiLine text drawn line under line by the text
// height; WordWrap and MultiLine clearing each other.
#define WM_KEYDOWN 0x100

PROCEDURE Main()
   LOCAL f, g, b
   ErrorBlock({|e| QOut("error", e:SubSystem, e:SubCode, e:Operation), Break(e)})
   f := TForm():Create()
   f:SetBounds(100, 100, 400, 260)
   g := TStringGrid():Create(f)
   g:ShowHeader := .F.
   g:SetBounds(8, 8, 300, 200)
   g:Brush:Color := 0x808080
   g:NormalColor := 0xFFFFFF
   g:SelectedFocusColor := 0x00FF00
   g:SelectedUnfocusColor := 0x00FF00
   g:GridColor := 0x0000FF
   g:Sizes := {60, 60}
   g:Items := {{"", ""}, {"", ""}, {"a" + Chr(13) + Chr(10) + "b", ""}}
   b := TButton():Create(f)
   b:SetBounds(320, 10, 60, 24)
   f:Show()
   g:SetFocus()
   // row 1 spans y -1 ... 15: its cells fill 0 ... 14, the line under it is y 15
   ? "line under row 1", Hex(GuiPixel(g:Handle, 30, 15)), "right edge of cell 1", ;
     Hex(GuiPixel(g:Handle, 59, 20)), "inside", Hex(GuiPixel(g:Handle, 30, 20))
   g:GridHorizontal := .F.
   g:GridVertical := .F.
   ? "lines off", Hex(GuiPixel(g:Handle, 30, 15)), Hex(GuiPixel(g:Handle, 59, 20))
   g:GridHorizontal := .T.
   g:GridVertical := .T.

   // the current cell (row 1, column 1) spans x 0 ... 59, y 0 ... 14
   ? "no focus mark", Hex(GuiPixel(g:Handle, 58, 13)), Hex(GuiPixel(g:Handle, 1, 1))
   g:FocusStyle := 2
   ? "raised edge", GuiPixel(g:Handle, 58, 13) != 0x00FF00, GuiPixel(g:Handle, 1, 1) != 0x00FF00, ;
     "inside", Hex(GuiPixel(g:Handle, 30, 7))
   b:SetFocus()
   ? "unfocused: no mark", Hex(GuiPixel(g:Handle, 58, 13))

   // multi-line text: row 3 of 40 pixels, "a" on the first line, "b" on the second
   g:RowHeight := 40
   g:MultiLine := .T.
   g:Repaint()
   ? "multi-line ink", "line 1", Ink(g, 6, 81, 16, 93), "line 2", Ink(g, 6, 94, 16, 106), ;
     "below", Ink(g, 6, 107, 16, 118)
   g:WordWrap := .T.
   ? "word wrap clears multi-line", g:WordWrap, g:MultiLine
   g:MultiLine := .T.
   ? "and back", g:WordWrap, g:MultiLine
RETURN

// Whether a pixel of the rectangle is darker than the white cell.
FUNCTION Ink(g, x0, y0, x1, y1)
   LOCAL x, y
   FOR y := y0 TO y1
      FOR x := x0 TO x1
         IF GuiPixel(g:Handle, x, y) != 0xFFFFFF
            RETURN .T.
         ENDIF
      NEXT
   NEXT
RETURN .F.

FUNCTION Hex(n)
   LOCAL c := "", i
   FOR i := 1 TO 6
      c := SubStr("0123456789ABCDEF", n % 16 + 1, 1) + c
      n := Int(n / 16)
   NEXT
RETURN c

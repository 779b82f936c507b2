// TStringGrid over Items: an empty grid draws no rows and is at its end; three records in ten
// rows with End leaving the last in row 3; Row 0 taken as 1; short rows and non-string cells
// reading ""; moves by keys and clicks with the selected row and OnDrawCell's stripes sampled
// on the screen, focused and not; the wrong types of Items and Sizes refused with nothing changed.
#define WM_KEYDOWN     0x100
#define WM_LBUTTONDOWN 0x201
#define WM_LBUTTONUP   0x202
#define VK_PRIOR 33
#define VK_NEXT  34
#define VK_END   35
#define VK_HOME  36
#define VK_UP    38
#define VK_DOWN  40

PROCEDURE Main()
   LOCAL f, g, x, i, b
   ErrorBlock({|e| QOut("error", e:SubSystem, e:SubCode, e:Operation), Break(e)})
   f := TForm():Create()
   f:SetBounds(100, 100, 400, 300)
   g := TStringGrid():Create(f)
   // ten rows of 16 pixels fit, no header (it is hidden), no border
   g:ShowHeader := .F.
   g:SetBounds(10, 10, 300, 165)
   g:Sizes := {60, 80}
   g:Brush:Color := 0x808080
   g:NormalColor := 0xFFFFFF
   g:SelectedFocusColor := 0x0000FF
   g:SelectedUnfocusColor := 0xFF0000
   ? "class", g:ClassName(), "row height", g:RowHeight, "edges", g:BorderStyle, g:ScrollBars
   f:Show()
   ? "empty", g:DataEof(), g:DataRecordCount(), g:DataLast(), g:GetData(1) == ""
   g:Repaint()
   Show(g, "empty")
   ? "empty row pixel", Hex(GuiPixel(g:Handle, 50, 8))

   g:Items := {{"uno", "one"}, {"dos", 2}, {"tres"}}
   g:SetFocus()
   Show(g, "items")
   ? "cells", g:GetData(1), g:GetData(2), "[" + g:GetData(3) + "]"
   Key(g, "end", VK_END)
   ? "row 3 cells", g:GetData(1), "[" + g:GetData(2) + "]"
   Key(g, "down at the end", VK_DOWN)
   Key(g, "up", VK_UP)
   ? "short row cells", g:GetData(1), "[" + g:GetData(2) + "]", "(non-string)"
   Key(g, "home", VK_HOME)
   Key(g, "page down", VK_NEXT)
   Key(g, "page up", VK_PRIOR)
   g:Row := 0
   Show(g, "row 0")
   g:Row := 9
   Show(g, "row 9")
   ? "selected pixel (row 3)", Hex(GuiPixel(g:Handle, 50, 3 * 16 - 9)), ;
     "unselected (row 1)", Hex(GuiPixel(g:Handle, 50, 7))

   // a click on row 2 makes it current
   GuiSend(g:Handle, WM_LBUTTONDOWN, 1, 25 * 65536 + 20)
   GuiSend(g:Handle, WM_LBUTTONUP, 0, 25 * 65536 + 20)
   Show(g, "click row 2")
   // a click below the last record stays on the last one
   GuiSend(g:Handle, WM_LBUTTONDOWN, 1, 120 * 65536 + 20)
   GuiSend(g:Handle, WM_LBUTTONUP, 0, 120 * 65536 + 20)
   Show(g, "click below")

   // stripes: even ordinals green, odd ones yellow; the selected cell keeps its colour
   g:OnDrawCell := {|o, nRow, nCol, nText, nBack| Stripe(nRow, @nBack)}
   g:Row := 1
   g:Repaint()
   ? "stripes", Hex(GuiPixel(g:Handle, 50, 7)), Hex(GuiPixel(g:Handle, 50, 23)), ;
     Hex(GuiPixel(g:Handle, 50, 39)), "below the rows", Hex(GuiPixel(g:Handle, 50, 100))

   // 100 rows: paging moves the data
   x := {}
   FOR i := 1 TO 100
      AAdd(x, {"r" + LTrim(Str(i))})
   NEXT
   g:Items := x
   Show(g, "100 items")
   Key(g, "page down", VK_NEXT)
   Key(g, "page down", VK_NEXT)
   Key(g, "page down", VK_NEXT)
   Key(g, "page up", VK_PRIOR)
   Key(g, "page up", VK_PRIOR)
   Key(g, "end", VK_END)
   Key(g, "up", VK_UP)
   Key(g, "home", VK_HOME)

   // the focus elsewhere: the current row in the unfocused selection colour
   g:OnDrawCell := NIL
   g:Row := 2
   b := TButton():Create(f)
   b:SetBounds(320, 10, 60, 24)
   b:SetFocus()
   ? "unfocused selection", Hex(GuiPixel(g:Handle, 50, 23)), "focused again", ;
     (g:SetFocus(), Hex(GuiPixel(g:Handle, 50, 23)))

   // wrong types: kind 1, nothing changes
   BEGIN SEQUENCE
      g:Items := "abc"
   END
   BEGIN SEQUENCE
      g:Sizes := {10, "x"}
   END
   ? "after the refusals", g:DataRecordCount(), Len(g:Sizes)
RETURN

FUNCTION Stripe(nRow, nBack)
   nBack := IIf(nRow % 2 == 0, 0x00FF00, 0x00FFFF)
RETURN NIL

PROCEDURE Key(g, cWhat, nKey)
   GuiSend(g:Handle, WM_KEYDOWN, nKey, 0)
   Show(g, cWhat)
RETURN

PROCEDURE Show(g, cWhat)
   ? PadR(cWhat, 16), "Row", g:Row, "RowPos", g:RowPos, "TopRow", g:TopRow, "at", g:GetData(1)
RETURN

// The colour as six hexadecimal digits, blue first.
FUNCTION Hex(n)
   LOCAL c := "", i
   FOR i := 1 TO 6
      c := SubStr("0123456789ABCDEF", n % 16 + 1, 1) + c
      n := Int(n / 16)
   NEXT
RETURN c

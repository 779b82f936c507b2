// TDBGrid over a table the case makes (twelve names with accents and trailing blanks): with an
// NTX order (key numbers) and, on a second alias of the same file, without one (walking the
// table): counts, bookmarks returning to the same record, DataMoveBy clamped to the keys and
// stepping that stops at the last record, moves by keys and clicks with the record under the
// data source after each, a seek from outside followed by Refresh, the double-click on the
// clicked record, the incremental search texts, an alias not open, and the typed setters.
#define WM_KEYDOWN       0x100
#define WM_CHAR          0x102
#define WM_LBUTTONDOWN   0x201
#define WM_LBUTTONUP     0x202
#define WM_LBUTTONDBLCLK 0x203
#define VK_BACK  8
#define VK_PRIOR 33
#define VK_NEXT  34
#define VK_END   35
#define VK_HOME  36
#define VK_UP    38
#define VK_DOWN  40

PROCEDURE Main()
   LOCAL f, g, h, n, aNames, i, cLog := ""
   ErrorBlock({|e| QOut("error", e:SubSystem, e:SubCode, e:Operation), Break(e)})
   aNames := {{"José", "Pérez"}, {"Ana", "Álvarez"}, {"Luis", "Muñoz"}, {"María", "Gómez"}, ;
              {"Pedro", "Sánchez"}, {"Marta", "Ruiz"}, {"Carlos", "Díaz"}, {"Lucía", "Moreno"}, ;
              {"Miguel", "Muñiz"}, {"Elena", "Navarro"}, {"Jorge", "Ortega"}, {"Sara", "Vega"}}
   DbCreate("names.dbf", {{"FIRST", "C", 12, 0}, {"LAST", "C", 14, 0}})
   USE names NEW SHARED ALIAS Test1
   FOR i := 1 TO Len(aNames)
      DbAppend()
      FIELD->FIRST := aNames[i][1]
      FIELD->LAST := aNames[i][2]
   NEXT
   INDEX ON Upper(FIRST) TO names1
   DbGoTop()
   USE names NEW SHARED ALIAS Test2
   DbGoto(5)

   f := TForm():Create()
   f:SetBounds(100, 100, 400, 300)
   g := TDBGrid():Create(f)
   g:ShowHeader := .F.
   g:SetBounds(10, 10, 300, 100)       // six rows
   g:Sizes := {100, 100}
   g:Alias := "Test1"
   g:Fields := {"First", {|| Trim(LAST) + "!"}, TFont():Create()}
   h := TDBGrid():Create(f)
   h:ShowHeader := .F.
   h:SetBounds(10, 150, 300, 100)
   h:Sizes := {100, 100}
   h:Alias := "Test2"
   h:Fields := {"First", "Last"}
   ? "classes", g:ClassName(), h:ClassName()
   ? "cells", g:GetData(1), g:GetData(2), ValType(g:GetData(3)), "[" + g:GetData(4) + "]"

   // with an order: key numbers
   ? "ordered count", g:DataRecordCount(), "bookmark", g:GetBookmark(), Test1->FIRST
   g:SetBookmark(9)
   n := g:GetBookmark()
   ? "bookmark 9", Test1->FIRST, n, "again", g:SetBookmark(n), Test1->FIRST
   Test1->(DbGoTop())
   ? "move by 1000", g:DataMoveBy(1000), Test1->FIRST, "by -1000", g:DataMoveBy(-1000), Test1->FIRST
   ? "move by 3", g:DataMoveBy(3), Test1->FIRST, "by -5", g:DataMoveBy(-5), Test1->FIRST
   ? "move to 4", g:DataMoveTo(4), Test1->FIRST
   Test1->(DbGoTop())

   // without an order: walking, back on the record it was on
   ? "walked count", h:DataRecordCount(), "still on", Test2->(RecNo()), Test2->FIRST
   ? "bookmark", h:GetBookmark(), Test2->FIRST
   h:SetBookmark(11)
   ? "bookmark 11", Test2->(RecNo()), Test2->FIRST
   Test2->(DbGoTop())
   ? "move by 1000", h:DataMoveBy(1000), Test2->FIRST, "by -1000", h:DataMoveBy(-1000), Test2->FIRST
   ? "move to 6", h:DataMoveTo(6), Test2->FIRST
   Test2->(DbGoTop())

   f:Show()
   g:SetFocus()
   Show(g, "shown")
   Key(g, "down", VK_DOWN)
   Key(g, "down", VK_DOWN)
   Key(g, "up", VK_UP)
   Key(g, "page down", VK_NEXT)
   Key(g, "page down", VK_NEXT)
   Key(g, "page down", VK_NEXT)
   Key(g, "page down", VK_NEXT)
   Key(g, "down at the end", VK_DOWN)
   Key(g, "page up", VK_PRIOR)
   Key(g, "page up", VK_PRIOR)
   Key(g, "home", VK_HOME)
   Key(g, "end", VK_END)
   Key(g, "end again", VK_END)
   g:Repaint()
   Show(g, "repainted")
   g:Row := 3
   Show(g, "row 3")
   g:Row := 50
   Show(g, "row 50")
   Test1->(DbSeek("LUC"))
   g:Refresh()
   Show(g, "seek, refresh")
   Test1->(DbSeek("ANA"))
   g:Refresh()
   Show(g, "first, refresh")
   Test1->(DbGoBottom())
   g:Refresh()
   Show(g, "last, refresh")

   // a click on row 2, then a double-click on row 4: OnDblClick sees the clicked record
   g:OnDblClick := {|o| QOut("  double-click on", Trim(Test1->FIRST))}
   Click(g, 20, 25)
   Show(g, "click row 2")
   Click(g, 20, 57)
   GuiSend(g:Handle, WM_LBUTTONDBLCLK, 1, 57 * 65536 + 20)
   GuiSend(g:Handle, WM_LBUTTONUP, 0, 57 * 65536 + 20)
   Show(g, "double-click")

   // incremental search: m, mu, Backspace give m, mu, m; the seek then Refresh
   g:OnSearch := {|o, cText| cLog += "[" + cText + "]", Test1->(DbSeek(Upper(cText)))}
   Char(g, "m", Asc("m"))
   Char(g, "mu", Asc("u"))
   Char(g, "backspace", VK_BACK)
   ? "search texts", cLog
   Char(g, "no match", Asc("z"))

   // the second grid walks
   h:SetFocus()
   Show(h, "unordered")
   Key(h, "down", VK_DOWN)
   Key(h, "end", VK_END)
   Key(h, "page up", VK_PRIOR)
   Test2->(DbGoto(3))
   h:Refresh()
   Show(h, "goto 3, refresh")

   // an alias that is not open: no records
   h:Alias := "Nowhere"
   ? "not open", h:DataEof(), h:DataRecordCount(), h:DataMoveBy(5), h:DataMoveTo(3), ;
     "[" + h:GetData(1) + "]"
   h:Repaint()
   Show(h, "not open")

   // the typed setters
   BEGIN SEQUENCE
      g:Alias := 5
   END
   BEGIN SEQUENCE
      g:Fields := "First"
   END
   BEGIN SEQUENCE
      g:Fields := {"First", 3}
   END
   ? "kept", g:Alias, Len(g:Fields)
RETURN

PROCEDURE Click(g, x, y)
   GuiSend(g:Handle, WM_LBUTTONDOWN, 1, y * 65536 + x)
   GuiSend(g:Handle, WM_LBUTTONUP, 0, y * 65536 + x)
RETURN

PROCEDURE Key(g, cWhat, nKey)
   GuiSend(g:Handle, WM_KEYDOWN, nKey, 0)
   Show(g, cWhat)
RETURN

PROCEDURE Char(g, cWhat, nChar)
   GuiSend(g:Handle, WM_CHAR, nChar, 0)
   Show(g, cWhat)
RETURN

PROCEDURE Show(g, cWhat)
   ? PadR(cWhat, 16), "Row", g:Row, "RowPos", g:RowPos, "TopRow", g:TopRow, "on", ;
     IIf(Select(g:Alias) > 0, (g:Alias)->FIRST, "-")
RETURN

// Owner-drawn menus (Windows versions before 6): the drop-down items are MF_OWNERDRAW, the
// menu-bar entries stay plain text; WM_MENUCHAR of a drop-down runs the first enabled item with
// that accelerator (MNC_EXECUTE and its position), a disabled one is skipped, and a character of
// no item answers 0.
#define WM_MENUCHAR 0x120

PROCEDURE Main()
   LOCAL f, m, aLines, i, hDrop
   ErrorBlock({|e| QOut("error", e:SubCode, e:Description), Break(e)})
   ? "XP", Application:IsWindowsXP
   f := TForm():Create()
   f:SetBounds(100, 100, 300, 200)
   m := TMainMenu():Create(f)
   m:BeginMenu()
   m:MenuItem("&File")
   m:BeginMenu()
   m:MenuItem("&New", "", {|| QOut("new")}, .F.)
   m:MenuItem("&Open", "", {|| QOut("open")}, , .T.)
   m:Separator()
   m:MenuItem("&Notes", "", {|| QOut("notes")}, , , , , .T., , "n")
   m:EndMenu()
   m:MenuItem("&Help")
   m:EndMenu()
   f:Menu := m
   f:Show()
   aLines := GuiMenus(f:Handle)
   FOR i := 1 TO Len(aLines)
      ? " ", Field(aLines[i], "depth"), Field(aLines[i], "pos"), Field(aLines[i], "id"), ;
        Field(aLines[i], "separator"), Field(aLines[i], "checked"), Field(aLines[i], "grayed"), ;
        Field(aLines[i], "ownerdraw")
   NEXT
   hDrop := HexValue(Field(aLines[2], "menu"))
   ? "menu char n", GuiSend(f:Handle, WM_MENUCHAR, Asc("n"), hDrop)
   ? "menu char O", GuiSend(f:Handle, WM_MENUCHAR, Asc("O"), hDrop)
   ? "menu char z", GuiSend(f:Handle, WM_MENUCHAR, Asc("z"), hDrop)
   f:Close()
RETURN

STATIC FUNCTION Field(cLine, cKey)
   LOCAL n := At(" " + cKey + "=", " " + cLine), cRest
   IF n == 0
      RETURN "?"
   ENDIF
   cRest := SubStr(cLine, n + Len(cKey) + 1)
   n := At(" ", cRest)
RETURN IIf(n == 0, cRest, Left(cRest, n - 1))

STATIC FUNCTION HexValue(c)
   LOCAL n := 0, i
   FOR i := 3 TO Len(c)
      n := n * 16 + At(SubStr(c, i, 1), "0123456789ABCDEF") - 1
   NEXT
RETURN n

// Owner-drawn menus (Windows versions before 6): the drop-down items are MF_OWNERDRAW, the
// menu-bar entries stay plain text; WM_MENUCHAR of a drop-down runs the first enabled item with
// that accelerator (MNC_EXECUTE and its position), a disabled one is skipped, and a character of
// no item answers 0. Shown pop-ups: their widths differ by the measure's terms (a separator
// -19, bitmaps +7, the widest shortcut text, the widest caption), items are h + (h + 1) / 2 high
// in the menu font's height h; a bitmap is drawn with its 0x008080 columns transparent and the
// check mark only in a checked item's box.
#define WM_MENUCHAR 0x120
#define WM_KEYDOWN  0x100
#define VK_ESCAPE   27
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
#define BLUE        0xFF0000
#define TEAL        0x808000

STATIC s_oShown, s_aSeen

PROCEDURE Main()
   LOCAL f, m, aLines, i, hDrop, c, t, aCases, nBase, x, h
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

   ? "-- pop-up widths"
   c := TWinControl():Create(f)
   c:SetBounds(10, 10, 100, 30)
   t := TTimer():Create(f)
   t:Interval := 200
   t:OnTimer := {|| Look()}
   MakeBitmap("bm.bmp")
   nBase := Shown(c, {{"&Open"}})[1]
   // each case: the items ({caption, bitmap, key, checked}, {} a separator); the width against
   // the one item's above
   aCases := {{"separator", {{"&Open"}, {}}, -19}, {"bitmap", {{"&Open", "bm.bmp"}}, 7}, ;
              {"shortcut", {{"&Open", , "o"}}, GuiMenuFont("Ctrl+O")[1]}, ;
              {"wider caption", {{"&Open"}, {"&Open it all"}}, ;
               GuiMenuFont("&Open it all")[1] - GuiMenuFont("&Open")[1]}}
   FOR i := 1 TO Len(aCases)
      x := aCases[i]
      ? x[1], Shown(c, x[2])[1] - nBase == x[3]
   NEXT
   h := GuiMenuFont("&Open")[2]
   ? "item height", Shown(c, {{"&Open"}})[2] == h + Int((h + 1) / 2)

   ? "-- drawn"
   // each item: the bitmap's blue shown, its mask colour shown, a black pixel in the check box
   Shown(c, {{"&Open", "bm.bmp", , .T.}, {"&Close"}})
   FOR i := 1 TO Len(s_aSeen[3])
      ? i, s_aSeen[3][i][1], s_aSeen[3][i][2], s_aSeen[3][i][3]
   NEXT
   FErase("bm.bmp")
   f:Close()
RETURN

// Shows a popup menu of c with the items until the timer has looked at it: {its width, the
// first item's height}.
STATIC FUNCTION Shown(c, aItems)
   LOCAL p := TPopupMenu():Create(c), x, i
   p:BeginMenu()
   FOR i := 1 TO Len(aItems)
      x := aItems[i]
      IF Empty(x)
         p:Separator()
      ELSE
         ASize(x, 4)
         p:MenuItem(x[1], "", NIL, , x[4] == .T., , , !Empty(x[3]), , x[3], x[2])
      ENDIF
   NEXT
   p:EndMenu()
   s_oShown := p
   s_aSeen := NIL
   p:Popup(20, 20)
   p:Destroy()
RETURN s_aSeen

// The timer, while a pop-up is shown: its width, its first item's height and the samples of
// each item; then Escape closes it.
STATIC PROCEDURE Look()
   LOCAL a := GuiWindows(), i, hWnd, aOrigin, aItems := {}, r, n := 0
   FOR i := 1 TO Len(a)
      IF '"#32768"' $ a[i] .AND. "visible=1" $ a[i] .AND. s_aSeen == NIL
         hWnd := HexValue(Field(a[i], "hwnd"))
         aOrigin := Numbers(Field(a[i], "client"))
         DO WHILE Len(r := GuiMenuItemRect(s_oShown:Handle, n++)) == 4
            AAdd(aItems, Samples(hWnd, r[1] - aOrigin[1], r[2] - aOrigin[2]))
            IF n == 1
               s_aSeen := {aOrigin[3] - aOrigin[1], r[4] - r[2], aItems}
            ENDIF
         ENDDO
         GuiPost(hWnd, WM_KEYDOWN, VK_ESCAPE, 0)
      ENDIF
   NEXT
RETURN

// An owner-drawn item at x, y of the pop-up: with bitmaps the check box is 7 + 2 in, 2 down.
STATIC FUNCTION Samples(hWnd, x, y)
   LOCAL lTeal := .F., lBlack := .F., i, j
   FOR j := 0 TO 12
      FOR i := 0 TO 12
         lTeal := lTeal .OR. GuiPixel(hWnd, x + i, y + j) == TEAL
      NEXT
   NEXT
   FOR j := 2 TO 1 + GuiMetric(SM_CYMENUCHECK)
      FOR i := 9 TO 8 + GuiMetric(SM_CXMENUCHECK)
         lBlack := lBlack .OR. GuiPixel(hWnd, x + i, y + j) == 0
      NEXT
   NEXT
RETURN {GuiPixel(hWnd, x + 6, y + 5) == BLUE, lTeal, lBlack}

// 10 x 10, 24-bit: columns 0-2 the mask colour 0x008080, the others blue.
STATIC PROCEDURE MakeBitmap(cFile)
   LOCAL h := FCreate(cFile), cRow := "", i
   FOR i := 1 TO 10
      cRow += IIf(i <= 3, Chr(0) + Chr(0x80) + Chr(0x80), Chr(0xFF) + Chr(0) + Chr(0))
   NEXT
   cRow += Chr(0) + Chr(0)
   FWrite(h, "BM" + L32(54 + 10 * 32) + L32(0) + L32(54) + L32(40) + L32(10) + L32(10) + ;
          Chr(1) + Chr(0) + Chr(24) + Chr(0) + L32(0) + L32(10 * 32) + L32(2835) + L32(2835) + ;
          L32(0) + L32(0))
   FOR i := 1 TO 10
      FWrite(h, cRow)
   NEXT
   FClose(h)
RETURN

STATIC FUNCTION L32(n)
RETURN Chr(n % 256) + Chr(Int(n / 256) % 256) + Chr(Int(n / 65536) % 256) + Chr(Int(n / 16777216))

// "l,t,r,b" as numbers.
STATIC FUNCTION Numbers(c)
   LOCAL a := {}, n
   DO WHILE (n := At(",", c)) > 0
      AAdd(a, Val(Left(c, n - 1)))
      c := SubStr(c, n + 1)
   ENDDO
   AAdd(a, Val(c))
RETURN a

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

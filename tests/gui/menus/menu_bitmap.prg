// Menu bitmaps from version 6 on (plain text items, run in the themed prefix): a bitmap file
// given to MenuItem is loaded, its 0x008080 pixels recoloured to the menu colour, and drawn as
// the item's mark whether the item is checked or not; an item without one shows none. A timer
// samples each item of the shown pop-up, then closes it.
#define WM_KEYDOWN  0x100
#define VK_ESCAPE   27
#define BLUE        0xFF0000
#define TEAL        0x808000

STATIC s_oShown, s_aSeen

PROCEDURE Main()
   LOCAL f, c, t, p, i
   ErrorBlock({|e| QOut("error", e:SubCode, e:Description), Break(e)})
   ? "XP", Application:IsWindowsXP
   f := TForm():Create()
   f:SetBounds(100, 100, 300, 200)
   c := TWinControl():Create(f)
   c:SetBounds(10, 10, 100, 30)
   f:Show()
   t := TTimer():Create(f)
   t:Interval := 200
   t:OnTimer := {|| Look()}
   MakeBitmap("bm.bmp")
   p := TPopupMenu():Create(c)
   p:BeginMenu()
   p:MenuItem("&Open", "", NIL, , .F., , , , , , "bm.bmp")
   p:MenuItem("&Close", "", NIL, , .T., , , , , , "bm.bmp")
   p:MenuItem("&None")
   p:EndMenu()
   s_oShown := p
   p:Popup(20, 20)
   // each item: the bitmap's blue seen in it, its mask colour seen
   FOR i := 1 TO Len(s_aSeen)
      ? i, s_aSeen[i][1], s_aSeen[i][2]
   NEXT
   FErase("bm.bmp")
   f:Close()
RETURN

STATIC PROCEDURE Look()
   LOCAL a := GuiWindows(), i, hWnd, aOrigin, r, n := 0
   FOR i := 1 TO Len(a)
      IF '"#32768"' $ a[i] .AND. "visible=1" $ a[i] .AND. s_aSeen == NIL
         hWnd := HexValue(Field(a[i], "hwnd"))
         aOrigin := Numbers(Field(a[i], "client"))
         s_aSeen := {}
         DO WHILE Len(r := GuiMenuItemRect(s_oShown:Handle, n++)) == 4
            AAdd(s_aSeen, Seen(hWnd, r[1] - aOrigin[1], r[2] - aOrigin[2], r[3] - r[1], r[4] - r[2]))
         ENDDO
         GuiPost(hWnd, WM_KEYDOWN, VK_ESCAPE, 0)
      ENDIF
   NEXT
RETURN

STATIC FUNCTION Seen(hWnd, x, y, nWidth, nHeight)
   LOCAL lBlue := .F., lTeal := .F., i, j, n
   FOR j := 0 TO nHeight - 1
      FOR i := 0 TO Min(nWidth, 40) - 1
         n := GuiPixel(hWnd, x + i, y + j)
         lBlue := lBlue .OR. n == BLUE
         lTeal := lTeal .OR. n == TEAL
      NEXT
   NEXT
RETURN {lBlue, lTeal}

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

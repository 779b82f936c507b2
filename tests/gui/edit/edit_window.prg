// The entry field's window and properties: styles by Alignment and BorderStyle (the window
// made again with its text), margins and the password character in the control, the I-beam
// cursor, AutoSize by the font, values of every type in Caption and an inert one, a picture
// without a template dropping the thousands layout, a picture given to a shown empty field,
// OnKeyDown changing or swallowing typed characters and Delete, Enter and the arrows moving
// on, a click selecting all only when it brings the focus, a read-only field skipped by Tab,
// and setters given the wrong type.
#define WM_CHAR          0x102
#define WM_KEYDOWN       0x100
#define VK_TAB           9
#define VK_RETURN        13
#define VK_LEFT          0x25
#define VK_UP            0x26
#define VK_DELETE        0x2E
#define EM_GETPASSWORDCHAR 0xD2
#define EM_GETMARGINS    0xD4
#define ES_CENTER        1
#define ES_RIGHT         2
#define WS_BORDER        0x00800000
#define WS_EX_CLIENTEDGE 0x200
#define WM_SETCURSOR     0x20
#define WM_MOUSEMOVE     0x200
#define WM_LBUTTONDOWN   0x201
#define WM_LBUTTONUP     0x202
#define HTCLIENT         1
#define IDC_IBEAM        32513

PROCEDURE Main()
   LOCAL f, a, e, b, x, h, hOld, n
   SET DATE BRITISH
   SET CENTURY ON
   f := TForm():Create()
   f:SetBounds(100, 100, 320, 220)
   a := TEdit():Create(f)
   a:SetBounds(10, 10, 200, 20)
   e := TEdit():Create(f)
   e:SetBounds(10, 40, 200, 20)
   b := TEdit():Create(f)
   b:SetBounds(10, 70, 200, 20)
   ? "no window", N(e:SelStart), N(e:SelLength), e:Handle == 0
   e:LeftMargin := 3
   e:RightMargin := 9
   e:PasswordChar := "#"
   f:Show()
   ? "margins", N(Int(GUISEND(e:Handle, EM_GETMARGINS) % 65536)), N(Int(GUISEND(e:Handle, EM_GETMARGINS) / 65536))
   ? "password", N(GUISEND(e:Handle, EM_GETPASSWORDCHAR)), "[" + e:PasswordChar + "]"
   e:PasswordChar := ""
   ? "no password", N(GUISEND(e:Handle, EM_GETPASSWORDCHAR))
   ? "bordered", Styles(e)
   GUISEND(e:Handle, WM_SETCURSOR, e:Handle, HTCLIENT + WM_MOUSEMOVE * 65536)
   ? "I-beam", GUICURSOR() == IDC_IBEAM
   e:Caption := "kept"
   hOld := e:Handle
   e:Alignment := 1
   ? "right", Styles(e), e:Handle != hOld, GUITEXT(e:Handle), N(Int(GUISEND(e:Handle, EM_GETMARGINS) % 65536))
   e:Alignment := 2
   ? "centred", Styles(e)
   e:Alignment := 7
   ? "out of range", N(e:Alignment)
   e:Alignment := 0
   h := e:Height
   e:BorderStyle := 0
   ? "borderless", Styles(e), N(h - e:Height), GUITEXT(e:Handle)
   e:BorderStyle := 1
   e:AutoSize := .F.
   e:Height := 40
   ? "fixed height", N(e:Height)
   e:AutoSize := .T.
   ? "auto height again", e:Height == h
   n := e:Height
   e:Font:Size := 20
   ? "bigger font, taller", e:Height > n

   ? "values", V(e, "text"), V(e, 12), V(e, 1.5), V(e, CTOD("24/01/2024")), V(e, .T.), V(e, NIL)
   e:SetFocus()
   GUISEND(e:Handle, WM_CHAR, ASC("x"))
   ? "inert", "[" + GUITEXT(e:Handle) + "]", VALTYPE(e:Caption)

   e:Picture := "9,999.99"
   e:Caption := 1234.5
   a:SetFocus()
   ? "thousands", GUITEXT(e:Handle)
   e:Picture := "@E"
   ? "picture without template", GUITEXT(e:Handle), e:Picture
   e:Picture := 5
   ? "numeric picture ignored", e:Picture
   e:Picture := NIL
   ? "nil picture", "[" + e:Picture + "]"

   x := TEdit():Create(f)
   x:SetBounds(220, 10, 80, 20)
   x:Picture := "@!"
   Keys(x, "ab")
   ? "picture after showing", GUITEXT(x:Handle), x:Caption

   e:Caption := ""
   e:Picture := "XXXXXX"
   e:SetFocus()
   e:OnKeyDown := {|o, k| k := IIf(k == VK_DELETE, 0, ASC(Upper(CHR(k))))}
   Keys(e, "ab")
   GUISEND(e:Handle, WM_KEYDOWN, VK_LEFT)
   GUISEND(e:Handle, WM_KEYDOWN, VK_DELETE)
   ? "OnKeyDown upper, Delete swallowed", GUITEXT(e:Handle), N(e:SelStart)
   e:OnKeyDown := {|o, k| k := IIf(k == ASC("z"), 0, k)}
   Keys(e, "zy")
   GUISEND(e:Handle, WM_KEYDOWN, VK_DELETE)
   ? "z swallowed, Delete passed", GUITEXT(e:Handle), V(e, NIL, .F.)
   e:OnKeyDown := NIL
   GUISEND(e:Handle, WM_KEYDOWN, VK_RETURN)
   ? "Enter moves on", b:Focused, e:Caption
   GUISEND(b:Handle, WM_KEYDOWN, VK_UP)
   ? "Up moves back", e:Focused
   GUISEND(e:Handle, WM_KEYDOWN, VK_LEFT)
   ? "Left stays", e:Focused

   a:SetFocus()
   GUISEND(e:Handle, WM_LBUTTONDOWN, 1, 5 + 5 * 65536)
   GUISEND(e:Handle, WM_LBUTTONUP, 0, 5 + 5 * 65536)
   ? "click focuses and selects", e:Focused, N(e:SelStart), N(e:SelLength)
   GUISEND(e:Handle, WM_LBUTTONDOWN, 1, 5 + 5 * 65536)
   GUISEND(e:Handle, WM_LBUTTONUP, 0, 5 + 5 * 65536)
   ? "second click places the caret", N(e:SelLength)

   e:ReadOnly := .T.
   a:SetFocus()
   GUISEND(a:Handle, WM_KEYDOWN, VK_TAB)
   ? "Tab skips the read-only field", b:Focused, e:Focused

   ErrorBlock({|x| QOut("error", N(x:SubCode), x:Operation), Break(x)})
   BEGIN SEQUENCE
      e:AutoSize := "yes"
   END SEQUENCE
   BEGIN SEQUENCE
      e:OnChange := 5
   END SEQUENCE
   BEGIN SEQUENCE
      e:PasswordChar := 5
   END SEQUENCE
   BEGIN SEQUENCE
      e:LeftMargin := "3"
   END SEQUENCE
   ? "unchanged", e:AutoSize, VALTYPE(e:OnChange), "[" + e:PasswordChar + "]", N(e:LeftMargin)
RETURN

STATIC FUNCTION Styles(e)
   LOCAL s := GUIWINDOWS(e:Handle)[1], nStyle, nEx
   nStyle := HexOf(s, "style=")
   nEx := HexOf(s, "exstyle=")
   RETURN IIf(nEx % 1024 >= 512, "clientedge", "-") + " " + ;
          IIf(Int(nStyle / WS_BORDER) % 2 == 1, "border", "-") + " " + ;
          IIf(nStyle % 4 == ES_RIGHT, "right", IIf(nStyle % 4 == ES_CENTER, "center", "left"))

STATIC FUNCTION HexOf(s, cKey)
   LOCAL i := At(" " + cKey, s) + LEN(cKey) + 3, n := 0, c
   DO WHILE (c := Upper(SUBSTR(s, i, 1))) $ "0123456789ABCDEF" .AND. !Empty(c)
      n := n * 16 + At(c, "0123456789ABCDEF") - 1
      i++
   ENDDO
RETURN n

STATIC FUNCTION V(e, x, lSet)
   LOCAL y
   IF lSet == NIL
      e:Caption := x
   ENDIF
   y := e:Caption
   DO CASE
   CASE VALTYPE(y) == "C"
      RETURN "C[" + y + "]"
   CASE VALTYPE(y) == "N"
      RETURN "N" + LTRIM(STR(y))
   CASE VALTYPE(y) == "D"
      RETURN "D" + DTOC(y)
   CASE VALTYPE(y) == "L"
      RETURN "L" + IIf(y, "T", "F")
   ENDCASE
RETURN VALTYPE(y)

STATIC PROCEDURE Keys(e, c)
   LOCAL i
   FOR i := 1 TO LEN(c)
      GUISEND(e:Handle, WM_CHAR, ASC(SUBSTR(c, i, 1)))
   NEXT
RETURN

STATIC FUNCTION N(n)
RETURN LTRIM(STR(n))

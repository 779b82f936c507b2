// Keystrokes into entry fields by messages sent to the window (WM_CHAR, and key-downs for
// Delete and the caret keys): for each picture the text shown, the caret, the value read back
// and the change events. New field, @!, @A, a European numeric picture with its focused and
// unfocused display, a signed template, a date typed over its slashes, an impossible date
// keeping the focus, a blank date and a logical field leaving, Backspace and Delete, paste
// into a number, control characters, a read-only field refusing undo, paste, cut and clear,
// Caption set while the form shows, and a password field refusing the clipboard.
#define WM_CHAR      0x102
#define WM_KEYDOWN   0x100
#define WM_CUT       0x300
#define WM_COPY      0x301
#define WM_PASTE     0x302
#define WM_CLEAR     0x303
#define WM_UNDO      0x304
#define EM_UNDO      0xC7
#define VK_HOME      0x24
#define VK_DELETE    0x2E

STATIC s_nChanges := 0
STATIC s_cLog := ""

PROCEDURE Main()
   LOCAL f, e, o, f2, e3, h, cCarets, i
   SET DATE BRITISH
   SET CENTURY ON
   ErrorBlock({|x| QOut("error", x:Description, x:Operation), Break(x)})
   f := TForm():Create()
   f:SetBounds(100, 100, 320, 200)
   e := TEdit():Create(f)
   ? "new", N(LEN(e:Caption)), e:Caption == SPACE(64), "[" + e:Picture + "]", N(e:Width), e:AutoSize, ;
     e:AutoSelect, N(e:BorderStyle), N(e:Alignment), e:ReadOnly, e:TabStop, ;
     "[" + e:PasswordChar + "]", N(e:LeftMargin), N(e:RightMargin), N(e:SelStart), N(e:SelLength)
   h := e:Height
   e:SetBounds(10, 10, 200, 40)
   ? "auto-size keeps the height", e:Height == h
   e:BorderStyle := 0
   ? "borderless is 7 lower", N(h - e:Height)
   e:BorderStyle := 1
   o := TEdit():Create(f)
   o:SetBounds(10, 60, 200, 20)
   e:OnChange := {|x| s_nChanges++, x == e}
   f:Show()
   ? "shown", "[" + e:Caption + "]"
   e:SetFocus()
   Keys(e, REPLICATE("a", 70))
   ? "64 characters", N(LEN(GUITEXT(e:Handle))), N(e:SelStart), N(LEN(e:Caption)), N(Changes())

   Field(e, "@!", SPACE(10))
   Keys(e, "ab" + CHR(241) + "c")
   Show("@!", e)
   Field(e, "@A", SPACE(10))
   Keys(e, "a1 b.")
   Show("@A", e)

   Field(e, "@E 9,999.99", 1234.5)
   Show("@E focused", e)
   o:SetFocus()
   Show("@E unfocused", e)
   e:SetFocus()
   ? "@E refocused", "[" + GUITEXT(e:Handle) + "]", N(e:SelStart), N(e:SelLength)
   e:SelStart := 0
   Keys(e, ",")
   ? "comma moves the caret", N(e:SelStart), N(Changes())
   Keys(e, "9")
   Key(e, VK_DELETE)
   Keys(e, "7")
   Show("@E edited", e)
   o:SetFocus()
   Show("@E left", e)

   e:SetFocus()
   Field(e, "-999", 0)
   e:SelStart := 0
   e:SelLength := -1
   Keys(e, "+-5-")
   Key(e, VK_HOME)
   Keys(e, "7")
   Show("-999", e)

   Field(e, "", CTOD(""))
   Show("blank date", e)
   e:SelStart := 0
   cCarets := ""
   FOR i := 1 TO 8
      Keys(e, SUBSTR("31122024", i, 1))
      cCarets += " " + N(e:SelStart)
   NEXT
   ? "carets" + cCarets
   Show("date", e)
   e:SelStart := 3
   Keys(e, "02")
   ? "31/02 refuses", "[" + GUITEXT(e:Handle) + "]", o:SetFocus(), e:Focused, o:Focused, ;
     f:ActiveControl == e, N(e:SelStart), N(e:SelLength)
   e:SelLength := -1
   Key(e, VK_DELETE)
   ? "blank date leaves", "[" + GUITEXT(e:Handle) + "]", o:SetFocus(), o:Focused, V(e:Caption)

   e:SetFocus()
   Field(e, "", .F.)
   e:SelStart := 0
   e:SelLength := -1
   Keys(e, "t")
   Show("logical t", e)
   e:SelStart := 0
   e:SelLength := -1
   Key(e, VK_DELETE)
   Show("logical empty", e)
   o:SetFocus()
   Show("logical left", e)

   e:SetFocus()
   Field(e, "", "abcdef")
   e:SelStart := 0
   Keys(e, CHR(8))
   Show("backspace at 0", e)
   e:SelStart := 2
   e:SelLength := 2
   Keys(e, CHR(8))
   Show("backspace over 2", e)
   Field(e, "AN", "a1")
   e:SelStart := 0
   Key(e, VK_DELETE)
   e:SelStart := 1
   Key(e, VK_DELETE)
   Show("delete at A and N", e)
   Field(e, "Y", .T.)
   e:SelStart := 0
   Key(e, VK_DELETE)
   Show("delete at Y", e)

   Field(e, "9999", 12)
   e:SelStart := 0
   e:SelLength := -1
   GUICLIP("abc")
   GUISEND(e:Handle, WM_PASTE)
   Show("abc pasted", e)

   Field(e, "", "ab")
   e:SelStart := 2
   Keys(e, CHR(1) + CHR(127) + CHR(27) + CHR(13) + CHR(9))
   e:SelStart := 0
   e:SelLength := -1
   Keys(e, CHR(26))
   ? "control characters", "[" + GUITEXT(e:Handle) + "]", N(e:SelLength), N(Changes())

   GUICLIP("zz")
   GUISEND(e:Handle, WM_PASTE)
   Changes()
   e:ReadOnly := .T.
   ? "read-only", e:ReadOnly, e:Focused, o:Focused
   e:SetFocus()
   ? "takes no focus", e:Focused, o:Focused
   Keys(e, "x")
   Key(e, VK_DELETE)
   GUICLIP("pasted")
   e:SelStart := 0
   e:SelLength := -1
   AEval({WM_UNDO, EM_UNDO, WM_PASTE, WM_CUT, WM_CLEAR}, {|n| GUISEND(e:Handle, n)})
   Show("read-only", e)
   e:ReadOnly := .F.

   e:PasswordChar := "*"
   Field(e, "", "secret")
   GUICLIP("kept")
   e:SelStart := 0
   e:SelLength := -1
   GUISEND(e:Handle, WM_COPY)
   GUISEND(e:Handle, WM_CUT)
   ? "password", "[" + e:PasswordChar + "]", "[" + GUICLIP() + "]", "[" + GUITEXT(e:Handle) + "]", ;
     V(e:Caption), N(Changes())
   e:PasswordChar := ""
   ? "no password", "[" + e:PasswordChar + "]"

   f2 := TForm():Create()
   f2:SetBounds(150, 150, 200, 100)
   e3 := TEdit():Create(f2)
   e3:SetBounds(10, 10, 100, 20)
   e3:OnChange := {|| s_cLog += "change "}
   f2:OnShow := {|| e3:Caption := "in OnShow", s_cLog += "show "}
   f2:Show()
   ? "Caption in OnShow", s_cLog, V(e3:Caption)
   e3:Caption := "later"
   ? "Caption after", s_cLog, V(e3:Caption)
RETURN

// The field's picture and value, the change count started afresh.
STATIC PROCEDURE Field(e, cPicture, xValue)
   e:Picture := cPicture
   e:Caption := xValue
   Changes()
RETURN

STATIC PROCEDURE Keys(e, c)
   LOCAL i
   FOR i := 1 TO LEN(c)
      GUISEND(e:Handle, WM_CHAR, ASC(SUBSTR(c, i, 1)))
   NEXT
RETURN

STATIC PROCEDURE Key(e, nKey)
   GUISEND(e:Handle, WM_KEYDOWN, nKey)
RETURN

STATIC PROCEDURE Show(cWhat, e)
   ? cWhat, "[" + GUITEXT(e:Handle) + "]", N(e:SelStart), V(e:Caption), N(Changes())
RETURN

STATIC FUNCTION Changes()
   LOCAL n := s_nChanges
   s_nChanges := 0
RETURN n

STATIC FUNCTION N(n)
RETURN LTRIM(STR(n))

STATIC FUNCTION V(x)
   DO CASE
   CASE VALTYPE(x) == "C"
      RETURN "C[" + x + "]"
   CASE VALTYPE(x) == "N"
      RETURN "N" + LTRIM(STR(x))
   CASE VALTYPE(x) == "D"
      RETURN "D" + DTOC(x)
   CASE VALTYPE(x) == "L"
      RETURN "L" + IIf(x, "T", "F")
   ENDCASE
RETURN VALTYPE(x)

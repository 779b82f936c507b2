// TMemo: the defaults, the window's styles per property (a change recreating the window), Lines
// shown joined by CR LF and read back only when the focus leaves (a wrapped paragraph and a
// 5,000-character line whole), SetText and LoadFromFile splitting at CR LF, LF and CR, a missing
// file, OnChange, Tab swallowed, OnKeyDown on characters, ReadOnly keeping the text from the user,
// margins and selection, the wheel by 1, 3 lines and a page, and wrong types.
#define WM_CHAR        0x102
#define WM_KEYDOWN     0x100
#define WM_CUT         0x300
#define WM_PASTE       0x302
#define WM_CLEAR       0x303
#define WM_UNDO        0x304
#define WM_MOUSEWHEEL  0x20A
#define EM_GETFIRSTVISIBLELINE 0xCE
#define EM_GETMARGINS  0xD4
#define EM_SCROLL      0xB5
#define SB_LINEDOWN    1
#define SB_PAGEUP      2
#define SB_PAGEDOWN    3
#define VK_DELETE      0x2E
#define ES_RIGHT       0x2
#define ES_MULTILINE   0x4
#define ES_AUTOVSCROLL 0x40
#define WS_HSCROLL     0x100000
#define WS_VSCROLL     0x200000
#define WS_BORDER      0x800000
#define WS_EX_CLIENTEDGE 0x200
#define CRLF           Chr(13) + Chr(10)

STATIC s_nChanges := 0

PROCEDURE Main()
   LOCAL f, m, other, h, x, i, aCases, nPage, nFirst
   ErrorBlock({|e| QOut("error", e:SubCode, e:Operation), Break(e)})

   ? "-- defaults"
   f := TForm():Create()
   f:FormStyle := 3
   f:SetBounds(100, 100, 400, 300)
   m := TMemo():Create(f)
   ? m:Width, m:Height, m:BorderStyle, m:Alignment, m:ScrollBars, m:ReadOnly, m:TabStop
   ? m:LeftMargin, m:RightMargin, Len(m:Lines), m:SelStart, m:SelLength, m:Brush:Color, m:Cursor:Name == 65536 - 4
   m:Caption := "p" + CRLF + "q"
   ? "no window", Show(m:Lines), Show(m:Caption)
   m:Lines := {"r", "s"}
   ? "no window", Show(m:Lines), Show(m:Caption)
   other := TMemo():Create(f)
   other:SetBounds(200, 10, 100, 50)
   m:SetBounds(10, 10, 185, 89)
   f:Show()

   ? "-- styles"
   ? Styles(m)
   // each case: the change; the window is made again
   aCases := {{"Alignment 1", {|| m:Alignment := 1}}, {"ScrollBars 3", {|| m:ScrollBars := 3}}, ;
              {"ScrollBars 1", {|| m:ScrollBars := 1}}, {"BorderStyle 0", {|| m:BorderStyle := 0}}, ;
              {"Alignment 0", {|| m:Alignment := 0}}, {"ScrollBars 0", {|| m:ScrollBars := 0}}, ;
              {"BorderStyle 1", {|| m:BorderStyle := 1}}}
   FOR i := 1 TO Len(aCases)
      h := m:Handle
      Eval(aCases[i][2])
      ? PadR(aCases[i][1], 13), h != m:Handle, Styles(m)
   NEXT
   h := m:Handle
   m:Alignment := 0
   m:ScrollBars := 7
   ? "unchanged", h == m:Handle, m:ScrollBars

   ? "-- lines and the window"
   m:Lines := {"one", "two"}
   ? Show(m:Lines), Show(m:Caption)
   m:Lines := {}
   ? Len(m:Lines), Show(m:Caption)
   m:Caption := "a" + CRLF + "b" + Chr(10) + "c" + Chr(13) + "d"
   ? Show(m:Lines), Show(m:Caption)
   m:Lines := {"abc"}
   m:SetFocus()
   m:SelStart := 3
   Typing(m, "de")
   ? "typed", Show(m:Lines), Show(m:Caption)
   other:SetFocus()
   ? "left", Show(m:Lines)
   m:Lines := {Replicate("word ", 100), Replicate("x", 5000), "end"}
   m:SetFocus()
   other:SetFocus()
   ? "wrapped", Len(m:Lines), Len(m:Lines[1]), Len(m:Lines[2]), m:Lines[3]

   ? "-- files"
   MemoWrit("crlf.txt", "l1" + CRLF + "l2" + CRLF)
   MemoWrit("lf.txt", "l1" + Chr(10) + "" + Chr(10) + "l3")
   aCases := {"crlf.txt", "lf.txt", "missing.txt"}
   FOR i := 1 TO Len(aCases)
      m:LoadFromFile(aCases[i])
      ? PadR(aCases[i], 11), Show(m:Lines), Show(m:Caption)
   NEXT
   x := TMemo():Create(f)
   x:LoadFromFile("lf.txt")
   ? "no window", x:Handle != 0, Show(x:Lines)
   x:Destroy()

   ? "-- characters"
   m:OnChange := {|o| s_nChanges++}
   m:Lines := {"abc"}
   s_nChanges := 0
   m:SetFocus()
   m:SelStart := 3
   Typing(m, "d" + Chr(9) + "e")
   ? Show(m:Caption), s_nChanges
   m:OnKeyDown := {|o, k| k := IIf(k == Asc("a"), Asc("b"), IIf(k == Asc("q"), 0, k))}
   Typing(m, "aqc")
   ? Show(m:Caption)
   m:OnKeyDown := NIL

   ? "-- read only"
   m:ReadOnly := .T.
   Typing(m, "zz" + Chr(8))
   m:SelStart := 0
   m:SelLength := 2
   aCases := {{WM_CUT, 0}, {WM_CLEAR, 0}, {WM_PASTE, 0}, {WM_UNDO, 0}, {WM_KEYDOWN, VK_DELETE}}
   FOR i := 1 TO Len(aCases)
      GUISEND(m:Handle, aCases[i][1], aCases[i][2], 0)
   NEXT
   ? m:ReadOnly, Show(m:Caption)
   m:Lines := {"set"}
   ? Show(m:Caption)
   m:ReadOnly := .F.
   GUISEND(m:Handle, WM_CHAR, Asc("!"), 0)
   ? Show(m:Caption)

   ? "-- margins and selection"
   m:LeftMargin := 6
   m:RightMargin := 4
   x := GUISEND(m:Handle, EM_GETMARGINS, 0, 0)
   ? m:LeftMargin, m:RightMargin, Int(x % 65536), Int(x / 65536)
   m:Lines := {"hello world"}
   m:SelStart := 6
   ? m:SelStart, m:SelLength
   m:SelLength := 3
   ? m:SelStart, m:SelLength
   m:SelLength := -1
   ? m:SelStart, m:SelLength

   ? "-- wheel"
   m:Lines := Numbers(40)
   UnderPointer(f, m)
   // the system's page, measured from line 3; the first line back at 0
   GUISEND(m:Handle, EM_SCROLL, SB_LINEDOWN, 0)
   GUISEND(m:Handle, EM_SCROLL, SB_LINEDOWN, 0)
   GUISEND(m:Handle, EM_SCROLL, SB_LINEDOWN, 0)
   GUISEND(m:Handle, EM_SCROLL, SB_PAGEDOWN, 0)
   nPage := GUISEND(m:Handle, EM_GETFIRSTVISIBLELINE, 0, 0) - 3
   GUISEND(m:Handle, EM_SCROLL, SB_PAGEUP, 0)
   GUISEND(m:Handle, EM_SCROLL, SB_PAGEUP, 0)
   ? "page", nPage > 3, GUISEND(m:Handle, EM_GETFIRSTVISIBLELINE, 0, 0)
   // each case: notches (negative: towards the user, scrolling down), the first line expected
   aCases := {{-1, 1}, {-2, 4}, {1, 3}, {-4, 3 + nPage}, {4, 3}, {3, 0}}
   FOR i := 1 TO Len(aCases)
      x := aCases[i]
      GUISEND(m:Handle, WM_MOUSEWHEEL, (x[1] * 120 % 65536) * 65536, 0)
      nFirst := GUISEND(m:Handle, EM_GETFIRSTVISIBLELINE, 0, 0)
      ? x[1], nFirst == x[2], IIf(nFirst == x[2], "", nFirst)
   NEXT
   m:Enabled := .F.
   GUISEND(m:Handle, WM_MOUSEWHEEL, (-120 % 65536) * 65536, 0)
   ? "disabled", GUISEND(m:Handle, EM_GETFIRSTVISIBLELINE, 0, 0) == nFirst
   m:Enabled := .T.

   ? "-- wrong types"
   m:Lines := {"keep"}
   aCases := {{|| m:Lines := {"a", 1}}, {|| m:Lines := "a"}, {|| m:OnChange := 5}, ;
              {|| m:ReadOnly := 1}}
   FOR i := 1 TO Len(aCases)
      BEGIN SEQUENCE
         Eval(aCases[i])
      END SEQUENCE
   NEXT
   ? Show(m:Lines), Show(m:Caption), m:ReadOnly, ValType(m:OnChange)
   f:Destroy()
RETURN

// WM_CHAR per byte, as typing does.
STATIC PROCEDURE Typing(o, c)
   LOCAL i
   FOR i := 1 TO Len(c)
      GUISEND(o:Handle, WM_CHAR, Asc(SubStr(c, i, 1)), 0)
   NEXT
RETURN

// The memo's style bits that its properties set, as names.
STATIC FUNCTION Styles(o)
   LOCAL c := GUIWINDOWS(o:Handle)[1], n, x, r := ""
   n := HexValue(c, "style")
   x := HexValue(c, "exstyle")
   r += IIf(Int(n / ES_MULTILINE) % 2 == 1, "multiline ", "")
   r += IIf(Int(n / ES_AUTOVSCROLL) % 2 == 1, "autovscroll ", "")
   r += IIf(Int(n / ES_RIGHT) % 2 == 1, "right ", "")
   r += IIf(Int(n / WS_HSCROLL) % 2 == 1, "hscroll ", "")
   r += IIf(Int(n / WS_VSCROLL) % 2 == 1, "vscroll ", "")
   r += IIf(Int(n / WS_BORDER) % 2 == 1, "border ", "")
   r += IIf(Int(x / WS_EX_CLIENTEDGE) % 2 == 1, "clientedge ", "")
RETURN RTrim(r)

STATIC FUNCTION HexValue(cLine, cKey)
   LOCAL n := At(" " + cKey + "=", cLine), c, v := 0, i
   c := SubStr(cLine, n + Len(cKey) + 2)
   c := Left(c, At(" ", c + " ") - 1)
   IF Left(c, 2) == "0x"
      c := SubStr(c, 3)
   ENDIF
   FOR i := 1 TO Len(c)
      v := v * 16 + At(Upper(SubStr(c, i, 1)), "0123456789ABCDEF") - 1
   NEXT
RETURN v

STATIC FUNCTION Numbers(n)
   LOCAL a := {}, i
   FOR i := 1 TO n
      AAdd(a, LTrim(Str(i)))
   NEXT
RETURN a

// Moves the form so that the pointer rests over the control's centre: the wheel goes to the
// control under the pointer.
STATIC PROCEDURE UnderPointer(f, o)
   LOCAL p := GUICURSORPOS(), r := GUIWINDOWS(o:Handle)[1], n, a
   n := At(" rect=", r)
   a := ListOf(SubStr(r, n + 6, At(" ", SubStr(r, n + 6)) - 1))
   f:SetBounds(f:Left + p[1] - Int((a[1] + a[3]) / 2), f:Top + p[2] - Int((a[2] + a[4]) / 2), f:Width, f:Height)
RETURN

STATIC FUNCTION ListOf(c)
   LOCAL a := {}, n
   DO WHILE (n := At(",", c)) > 0
      AAdd(a, Val(Left(c, n - 1)))
      c := SubStr(c, n + 1)
   ENDDO
   AAdd(a, Val(c))
RETURN a

STATIC FUNCTION Show(x)
   LOCAL c := "", i
   IF ValType(x) == "C"
      RETURN '"' + StrTran(StrTran(x, Chr(13), "\r"), Chr(10), "\n") + '"'
   ENDIF
   FOR i := 1 TO Len(x)
      c += IIf(i > 1, ",", "") + Show(x[i])
   NEXT
RETURN "{" + c + "}"

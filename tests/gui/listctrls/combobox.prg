// TComboBox: the defaults, ItemIndex 1-based over the 0-based selection (0, 4 and -3 against
// three items, with and without a window), a shorter Items keeping the selection inside it
// without OnChange, Sorted keeping the selected string, SetText selecting by text, the styles'
// windows, the drop-down sized to its items, typing into the edit part of style 0 (the combo box
// taking the focus for it), the arrow keys of a closed drop-down list, ReadOnly, wrong types.
#define WM_CHAR          0x102
#define WM_KEYDOWN       0x100
#define WM_PASTE         0x302
#define WM_CLEAR         0x303
#define EM_GETSEL        0xB0
#define CB_GETCURSEL     0x147
#define CB_GETCOUNT      0x146
#define CB_GETITEMHEIGHT 0x154
#define VK_RETURN        0x0D
#define VK_RIGHT         0x27
#define VK_DOWN          0x28
#define CBS_SIMPLE       0x1
#define CBS_DROPDOWN     0x2
#define CBS_DROPDOWNLIST 0x3

STATIC s_cLog := ""
STATIC s_nAsked := 0

PROCEDURE Main()
   LOCAL f, c, d, other, h, x, i, aCases, e
   ErrorBlock({|e| QOut("error", e:SubCode, e:Operation), Break(e)})

   ? "-- defaults"
   f := TForm():Create()
   f:SetBounds(100, 100, 400, 300)
   c := TComboBox():Create(f)
   ? c:Width, c:Height, c:Style, c:DropDownCount, c:ItemIndex, Len(c:Items), c:Sorted, c:ReadOnly
   ? c:TabStop, c:DroppedDown, c:Brush:Color
   c:OnChange := {|o| s_cLog += "change " + LTrim(Str(o:ItemIndex)) + " "}

   ? "-- the selection without a window"
   c:Items := {"a", "b", "c"}
   ? c:ItemIndex, Events()
   // each case: the index given, then ItemIndex and the events
   aCases := {0, 4, -3, 3, 3, 1}
   FOR i := 1 TO Len(aCases)
      c:ItemIndex := aCases[i]
      ? aCases[i], c:ItemIndex, Events()
   NEXT
   c:ItemIndex := 3
   Events()
   c:Items := {"x", "y"}
   ? "shorter", c:ItemIndex, Events()
   c:Items := {}
   ? "empty", c:ItemIndex, Events()

   ? "-- with a window"
   c:Items := {"a", "b", "c"}
   c:ItemIndex := 2
   Events()
   other := TComboBox():Create(f)
   other:SetBounds(200, 10, 100, 100)
   c:SetBounds(10, 10, 145, 120)
   f:Show()
   ? c:ItemIndex, Sel(c), Show(c:Caption), GUISEND(c:Handle, CB_GETCOUNT, 0, 0)
   FOR i := 1 TO Len(aCases)
      c:ItemIndex := aCases[i]
      ? aCases[i], c:ItemIndex, Sel(c), Events()
   NEXT
   c:ItemIndex := 3
   Events()
   c:Items := {"x", "y"}
   ? "shorter", c:ItemIndex, Sel(c), Show(c:Caption), GUISEND(c:Handle, CB_GETCOUNT, 0, 0), Events()
   c:Items := {"c", "a", "b"}
   c:ItemIndex := 1
   Events()
   c:Sorted := .T.
   ? "sorted", Show(c:Items), c:ItemIndex, Sel(c), Show(c:Caption), Events()
   c:Items := {"z", "m"}
   ? "sorted items", Show(c:Items), Events()
   c:Sorted := .F.
   c:Items := {"c", "a", "b"}
   c:Caption := "b"
   ? "text b", c:ItemIndex, Sel(c), Events()
   c:Caption := "none"
   ? "text none", c:ItemIndex, Sel(c), Events()

   ? "-- styles"
   // each case: Style, the combo box style bits, whether there is an edit part
   aCases := {{0, CBS_DROPDOWN, .T.}, {1, CBS_SIMPLE, .T.}, {2, CBS_DROPDOWNLIST, .F.}}
   FOR i := 1 TO Len(aCases)
      x := aCases[i]
      h := c:Handle
      c:Style := x[1]
      ? x[1], h != c:Handle, StyleBits(c) == x[2], (EditPart(c) != 0) == x[3], Show(c:Items), c:ItemIndex
   NEXT
   c:Style := 5
   ? "5 ignored", c:Style

   ? "-- drop-down"
   // the height asked of the overridable SetBounds, in item heights past the selection field
   d := TLoggedCombo():Create(f)
   d:SetBounds(10, 200, 145, 120)
   d:Items := {"a", "b", "c"}
   d:DropDownCount := 0
   ? d:DropDownCount
   // each case: items, DropDownCount, the rows dropped
   aCases := {{3, 8, 3}, {20, 8, 8}, {20, 5, 5}, {0, 8, 1}}
   FOR i := 1 TO Len(aCases)
      x := aCases[i]
      d:Items := Numbers(x[1])
      d:DropDownCount := x[2]
      s_nAsked := 0
      d:DroppedDown := .T.
      h := (s_nAsked - GUISEND(d:Handle, CB_GETITEMHEIGHT, -1, 0)) / GUISEND(d:Handle, CB_GETITEMHEIGHT, 0, 0)
      ? x[1], x[2], d:DroppedDown, h == x[3] + 1, IIf(x[1] > 0, ListRows(d) == x[3], "")
      d:DroppedDown := .F.
   NEXT
   ? d:DroppedDown
   d:Destroy()

   ? "-- arrow keys of a closed list"
   c:Items := {"a", "b", "c"}
   c:ItemIndex := 1
   c:SetFocus()
   Events()
   GUISEND(c:Handle, WM_KEYDOWN, VK_DOWN, 0)
   ? "down", c:ItemIndex, c:Focused, Events()
   GUISEND(c:Handle, WM_KEYDOWN, VK_RIGHT, 0)
   ? "right", c:Focused, other:Focused

   ? "-- the edit part"
   c:Style := 0
   c:Items := {"abc", "def"}
   c:ItemIndex := 1
   Events()
   e := EditPart(c)
   other:SetFocus()
   c:SetFocus()
   ? "focus", c:Focused, f:ActiveControl == c, SelectedAll(e), Show(c:Caption)
   Typing(e, "xy" + Chr(13) + Chr(9) + Chr(27) + "z")
   ? "typed", Show(c:Caption), c:ItemIndex, Events()
   c:ReadOnly := .T.
   Typing(e, "q" + Chr(8))
   GUISEND(e, WM_CLEAR, 0, 0)
   GUISEND(e, WM_PASTE, 0, 0)
   ? "read only", Show(c:Caption)
   c:ReadOnly := .F.
   other:SetFocus()
   ? "left", c:Focused, other:Focused

   ? "-- wrong types"
   c:Items := {"keep"}
   aCases := {{|| c:Items := {"a", 1}}, {|| c:Items := "a"}, {|| c:OnChange := 1}, ;
              {|| c:ItemIndex := "2"}, {|| c:Sorted := 3}}
   FOR i := 1 TO Len(aCases)
      BEGIN SEQUENCE
         Eval(aCases[i])
      END SEQUENCE
   NEXT
   ? Show(c:Items), ValType(c:OnChange), c:ItemIndex, c:Sorted
   f:Destroy()
RETURN

STATIC FUNCTION Events()
   LOCAL c := "[" + RTrim(s_cLog) + "]"
   s_cLog := ""
RETURN c

// The window's selection, 0-based (-1 none).
STATIC FUNCTION Sel(c)
RETURN GUISEND(c:Handle, CB_GETCURSEL, 0, 0)

STATIC FUNCTION StyleBits(c)
RETURN HexValue(GUIWINDOWS(c:Handle)[1], "style") % 4

// The edit part's window, 0 without one.
STATIC FUNCTION EditPart(c)
   LOCAL a := GUIWINDOWS(c:Handle), i
   FOR i := 2 TO Len(a)
      IF ' class="Edit" ' $ a[i]
         RETURN HexValue(a[i], "hwnd")
      ENDIF
   NEXT
RETURN 0

STATIC FUNCTION SelectedAll(e)
   LOCAL n := GUISEND(e, EM_GETSEL, 0, 0)
RETURN n % 65536 == 0 .AND. Int(n / 65536) == Len(GUITEXT(e))

// The rows the dropped list shows: its client height in item heights.
STATIC FUNCTION ListRows(c)
RETURN Int(ListClient(c) / GUISEND(c:Handle, CB_GETITEMHEIGHT, 0, 0))

STATIC FUNCTION ListClient(c)
   LOCAL a := GUIWINDOWS(), i, r
   FOR i := 1 TO Len(a)
      IF ' class="ComboLBox" ' $ a[i] .AND. " visible=1" $ a[i]
         r := Field(a[i], "client")
         RETURN ListOf(r)[4] - ListOf(r)[2]
      ENDIF
   NEXT
RETURN -1

STATIC FUNCTION Field(cLine, cKey)
   LOCAL n := At(" " + cKey + "=", cLine), c
   IF n == 0 .AND. Left(cLine, Len(cKey) + 1) == cKey + "="
      c := SubStr(cLine, Len(cKey) + 2)
   ELSE
      c := SubStr(cLine, n + Len(cKey) + 2)
   ENDIF
RETURN Left(c, At(" ", c + " ") - 1)

STATIC FUNCTION HexValue(cLine, cKey)
   LOCAL c := Field(cLine, cKey), v := 0, i
   IF Left(c, 2) == "0x"
      c := SubStr(c, 3)
   ENDIF
   FOR i := 1 TO Len(c)
      v := v * 16 + At(Upper(SubStr(c, i, 1)), "0123456789ABCDEF") - 1
   NEXT
RETURN v

STATIC FUNCTION ListOf(c)
   LOCAL a := {}, n
   DO WHILE (n := At(",", c)) > 0
      AAdd(a, Val(Left(c, n - 1)))
      c := SubStr(c, n + 1)
   ENDDO
   AAdd(a, Val(c))
RETURN a

STATIC FUNCTION Numbers(n)
   LOCAL a := {}, i
   FOR i := 1 TO n
      AAdd(a, LTrim(Str(i)))
   NEXT
RETURN a

STATIC PROCEDURE Typing(h, c)
   LOCAL i
   FOR i := 1 TO Len(c)
      GUISEND(h, WM_CHAR, Asc(SubStr(c, i, 1)), 0)
   NEXT
RETURN

STATIC FUNCTION Show(x)
   LOCAL c := "", i
   IF ValType(x) == "C"
      RETURN '"' + x + '"'
   ENDIF
   FOR i := 1 TO Len(x)
      c += IIf(i > 1, ",", "") + Show(x[i])
   NEXT
RETURN "{" + c + "}"

// A combo box whose overridable SetBounds tells the height asked.
CLASS TLoggedCombo FROM TComboBox
   METHOD SetBounds(nLeft, nTop, nWidth, nHeight)
ENDCLASS

METHOD SetBounds(nLeft, nTop, nWidth, nHeight) CLASS TLoggedCombo
   s_nAsked := nHeight
   Super:SetBounds(nLeft, nTop, nWidth, nHeight)
RETURN NIL

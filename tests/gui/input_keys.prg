// Keys and focus on a shown form of windowed controls: Tab through the tab list with its
// wrap-around, skipping disabled and hidden controls; an OnKeyDown block that zeroes the key;
// hot keys that consume or pass the key; TabOrder and TabStop keeping the list numbered; focus
// leaving a hidden or disabled active control; Alt accelerators (the control's own, and a
// caption outside the tab list focusing the control made after it); help context and keyword,
// help passed to the form, and F1 bound as a hot key taking the help message.
#define WM_KEYDOWN 0x100
#define WM_SYSCHAR 0x106
#define WM_HELP    0x53
#define VK_TAB     9
#define VK_F1      112

STATIC s_cLog := ""

PROCEDURE Main()
   LOCAL f, l, a, b, c, d, x, aAlt, i
   ErrorBlock({|e| QOut("error", e:Description, e:Operation), Break(e)})
   f := TForm():Create()
   f:SetBounds(100, 100, 300, 240)
   l := Make(f, "l", "&Label", 10, .F.)
   a := Make(f, "a", "Alpha", 40, .T.)
   b := Make(f, "b", "Sa&ve", 70, .T.)
   c := Make(f, "c", "Save && Exit", 100, .T.)
   d := Make(f, "d", "Delta", 130, .T.)
   f:Show()
   ? "orders", a:TabOrder, b:TabOrder, c:TabOrder, d:TabOrder, l:TabOrder

   a:SetFocus()
   ? "start", s_cLog, a:Focused, b:Focused
   Key("tab from a", a, VK_TAB)
   Key("tab from d wraps", d, VK_TAB)
   c:Enabled := .F.
   d:Visible := .F.
   Key("skips disabled, hidden", b, VK_TAB)
   c:Enabled := .T.
   d:Visible := .T.

   b:OnKeyDown := {|o, n| n := 0}
   Key("key zeroed by the block", b, VK_TAB)
   b:OnKeyDown := {|o, n| n := IIf(n == VK_TAB, VK_TAB, n)}
   Key("key kept by the block", b, VK_TAB)
   b:OnKeyDown := NIL

   SetKey(VK_TAB, {|| Note("hot key"), .F.})
   Key("hot key consumes", c, VK_TAB)
   SetKey(VK_TAB, {|| Note("hot key"), .T.})
   Key("hot key passes on", c, VK_TAB)
   SetKey(VK_TAB, NIL)

   a:TabOrder := 0
   a:TabOrder := 9
   ? "ignored orders", a:TabOrder, b:TabOrder, c:TabOrder, d:TabOrder
   d:TabOrder := 1
   ? "d first", d:TabOrder, a:TabOrder, b:TabOrder, c:TabOrder
   Key("tab from c wraps to d", c, VK_TAB)
   b:TabStop := .F.
   ? "b out", d:TabOrder, a:TabOrder, b:TabOrder, c:TabOrder
   Key("tab from a skips b", a, VK_TAB)
   b:TabStop := .T.
   ? "b back last", d:TabOrder, a:TabOrder, c:TabOrder, b:TabOrder

   c:SetFocus()
   s_cLog := ""
   c:Visible := .F.
   ? PadR("hiding the active c", 26), s_cLog
   c:Visible := .T.
   d:SetFocus()
   s_cLog := ""
   d:Enabled := .F.
   ? PadR("disabling the active d", 26), s_cLog, d:Focused
   d:Enabled := .T.

   aAlt := {{"alt+v", b, Asc("v")}, {"alt+l", d, Asc("l")}, {"alt+s", a, Asc("s")}, ;
            {"alt+e", a, Asc("E")}, {"alt+a", a, Asc("a")}}
   FOR i := 1 TO Len(aAlt)
      x := aAlt[i]
      x[2]:SetFocus()
      s_cLog := ""
      GuiSend(x[2]:Handle, WM_SYSCHAR, x[3], 0)
      ? PadR(x[1], 26), s_cLog
   NEXT

   // help: context and keyword exclude each other; F1 bound as a hot key takes WM_HELP
   a:HelpContext := 12
   a:HelpKeyword := "topic"
   ? "help fields", a:HelpContext, a:HelpKeyword
   a:HelpContext := 7
   ? "help fields", a:HelpContext, "[" + a:HelpKeyword + "]"
   f:OnHelp := {|o, l| Note("form help"), l := .F.}
   s_cLog := ""
   GuiSend(a:Handle, WM_HELP, 0, 0)
   GuiSend(b:Handle, WM_HELP, 0, 0)
   ? PadR("help from a and from b", 26), s_cLog
   SetKey(VK_F1, {|| .T.})
   s_cLog := ""
   GuiSend(a:Handle, WM_HELP, 0, 0)
   ? PadR("help with F1 bound", 26), "[" + s_cLog + "]"
   SetKey(VK_F1, NIL)
   f:Destroy()
RETURN

STATIC FUNCTION Make(f, cName, cCaption, nTop, lTab)
   LOCAL o := TWinControl():Create(f)
   o:SetBounds(10, nTop, 120, 24)
   o:Caption := cCaption
   o:TabStop := lTab
   o:Cargo := cName
   o:OnEnter := {|s| Note("enter " + s:Cargo)}
   o:OnExit := {|s, n| Note("exit " + s:Cargo + ">" + IIf(n == NIL, "?", n:Cargo))}
   o:OnClick := {|s| Note("click " + s:Cargo)}
RETURN o

// The key sent to the focused control.
STATIC PROCEDURE Key(cWhat, o, nKey)
   o:SetFocus()
   s_cLog := ""
   GuiSend(o:Handle, WM_KEYDOWN, nKey, 0)
   ? PadR(cWhat, 26), s_cLog
RETURN

STATIC PROCEDURE Note(c)
   s_cLog += IIf(Empty(s_cLog), "", "; ") + c
RETURN

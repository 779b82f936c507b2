// Navigation keys by TabKeys on a shown form, each key sent to the focused control: Enter and
// the arrows move without wrap-around, an edit taking Up, Down and Enter (Left and Right stay
// in the field), a button Up and Left back, Down and Right on; a control whose navigation is off
// is skipped and keeps its own keys; Escape focuses and clicks the form's cancel button, which a
// hidden one is not. The child brushes answered to the WM_CTLCOLOR... messages.
#define WM_KEYDOWN 0x100
#define VK_RETURN  13
#define VK_ESCAPE  27
#define VK_LEFT    37
#define VK_UP      38
#define VK_RIGHT   39
#define VK_DOWN    40

STATIC s_cLog := ""

PROCEDURE Main()
   LOCAL f, e, b1, b2, b3, aCase, x, i, nBrush
   ErrorBlock({|e| QOut("error", e:Description, e:Operation), Break(e)})
   f := TForm():Create()
   f:SetBounds(100, 100, 300, 240)
   e := Make(f, TEdit(), "e", 10)
   b1 := Make(f, TButton(), "b1", 40)
   b2 := Make(f, TButton(), "b2", 70)
   b3 := Make(f, TButton(), "b3", 100)
   f:Show()

   aCase := {{"enter from the edit", e, VK_RETURN}, {"right in the edit", e, VK_RIGHT}, ;
             {"left in the edit", e, VK_LEFT}, {"up from the edit, first", e, VK_UP}, ;
             {"down from the edit", e, VK_DOWN}, ;
             {"down from b1", b1, VK_DOWN}, {"right from b1", b1, VK_RIGHT}, ;
             {"up from b2", b2, VK_UP}, {"left from b2", b2, VK_LEFT}, ;
             {"up from b1 to the edit", b1, VK_UP}, {"down from b3, last", b3, VK_DOWN}, ;
             {"escape, no cancel button", b1, VK_ESCAPE}}
   AEval(aCase, {|x| Key(x[1], x[2], x[3])})

   b2:TabKeys := .F.
   ? "b2 navigation", b2:TabKeys
   Key("down from b1 skips b2", b1, VK_DOWN)
   Key("up from b3 skips b2", b3, VK_UP)
   Key("down in b2 stays", b2, VK_DOWN)
   b2:TabKeys := .T.

   b3:Cancel := .T.
   Key("escape from the edit", e, VK_ESCAPE)
   Key("escape from b1", b1, VK_ESCAPE)
   b3:Visible := .F.
   Key("escape, cancel hidden", b1, VK_ESCAPE)
   b3:Visible := .T.

   // each WM_CTLCOLOR... of a child answers its brush; from no control, or WM_CTLCOLORDLG, not
   nBrush := b1:Brush:Handle
   aCase := {{"btn", 0x135}, {"edit", 0x133}, {"listbox", 0x134}, {"scrollbar", 0x137}, ;
             {"static", 0x138}, {"dlg", 0x136}}
   FOR i := 1 TO Len(aCase)
      x := aCase[i]
      ? PadR("ctlcolor " + x[1], 26), GuiSend(f:Handle, x[2], 0, b1:Handle) == nBrush, ;
        GuiSend(f:Handle, x[2], 0, 0) == nBrush
   NEXT
   f:Destroy()
RETURN

STATIC FUNCTION Make(f, o, cName, nTop)
   o:Create(f)
   o:SetBounds(10, nTop, 120, 24)
   o:Caption := cName
   o:Cargo := cName
   o:OnEnter := {|s| Note("enter " + s:Cargo)}
   o:OnExit := {|s, n| Note("exit " + s:Cargo + ">" + IIf(n == NIL, "?", n:Cargo))}
   o:OnClick := {|s| Note("click " + s:Cargo)}
RETURN o

// The key sent to the control after it took the focus.
STATIC PROCEDURE Key(cWhat, o, nKey)
   o:SetFocus()
   s_cLog := ""
   GuiSend(o:Handle, WM_KEYDOWN, nKey, 0)
   ? PadR(cWhat, 26), s_cLog
RETURN

STATIC PROCEDURE Note(c)
   s_cLog += IIf(Empty(s_cLog), "", "; ") + c
RETURN

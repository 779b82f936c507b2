// Windowed controls' life around events and bad input: a form recreated by a style change
// keeps its children (re-parented), caption, focus and visibility, and 100 recreations leave
// the GDI count unchanged; an OnClick that destroys
// its sender ends the click safely; a BREAK out of an OnClick lands in the RECOVER around
// ProcessMessages; bad arguments and destroyed pairs raise the GUI error of their kind.
#define WM_LBUTTONDOWN 0x201
#define WM_LBUTTONUP   0x202
#define WM_SETCURSOR   0x20
#define HTCLIENT       1

PROCEDURE Main()
   LOCAL f, a, b, h, x, aCases, i, n
   ErrorBlock({|e| Break(e)})
   f := TForm():Create()
   f:SetBounds(60, 60, 300, 200)
   f:Caption := "Recreated"
   a := TWinControl():Create(f)
   a:SetBounds(10, 10, 100, 30)
   a:Caption := "A"
   a:TabStop := .T.
   b := TWinControl():Create(f)
   b:SetBounds(10, 50, 100, 30)
   f:Show()
   a:SetFocus()

   ? "-- recreation"
   h := f:Handle
   f:BorderStyle := 1
   ? f:Handle != h, f:Handle != 0, f:Caption, f:Visible, a:Focused, a:Caption, Len(f:Controls)
   ? Parent(a) == f:Handle, Parent(b) == f:Handle, IsWin(h)
   // both styles once first, so what the system caches for their frames is made already
   f:BorderStyle := 2
   f:BorderStyle := 1
   n := GuiGdiFree()
   FOR i := 1 TO 100
      f:BorderStyle := IIf(i % 2 == 0, 1, 2)
   NEXT
   ? "100 recreations", GuiGdiFree() - n, Len(f:Controls), Parent(a) == f:Handle, a:Focused

   ? "-- an OnClick destroying its sender"
   b:OnClick := {|o| QOut("click, destroying"), o:Destroy()}
   b:OnMouseUp := {|| QOut("up")}
   h := b:Handle
   GuiSend(h, WM_LBUTTONDOWN, 1, 5 * 65536 + 5)
   GuiSend(h, WM_LBUTTONUP, 0, 5 * 65536 + 5)
   ? Len(f:Controls), IsWin(h), Code({|| b:Left})

   ? "-- a BREAK out of OnClick"
   a:OnClick := {|| Break("out of the click")}
   BEGIN SEQUENCE
      GuiPost(a:Handle, WM_LBUTTONDOWN, 1, 5 * 65536 + 5)
      GuiPost(a:Handle, WM_LBUTTONUP, 0, 5 * 65536 + 5)
      Application:ProcessMessages()
      ? "not reached"
   RECOVER USING x
      ? "recovered:", x
   END SEQUENCE
   a:OnClick := NIL

   ? "-- bad input"
   aCases := {{"popup menu not a popup", {|| a:PopupMenu := f}}, ;
              {"popup menu a number", {|| a:PopupMenu := 3}}, ;
              {"event not a block", {|| a:OnPaint := 5}}, ;
              {"left without a value", {|| a:_Left()}}, ;
              {"caption without a value", {|| a:_Caption()}}, ;
              {"cursor read-only", {|| a:_Cursor(1)}}, ;
              {"font read-only", {|| a:_Font(1)}}, ;
              {"handle read-only", {|| a:_Handle(1)}}, ;
              {"controls read-only", {|| a:_Controls({})}}, ;
              {"align not a number", {|| a:Align := "x"}}, ;
              {"tab order out of range", {|| a:TabOrder := 99}}}
   FOR i := 1 TO Len(aCases)
      ? PadR(aCases[i][1], 26), Code(aCases[i][2])
   NEXT
   ? a:PopupMenu == NIL, ValType(a:OnPaint), a:Left, a:Caption, a:Align, a:TabOrder
   // the control's own cursor destroyed by the script: the control still sets a cursor
   a:Cursor:Destroy()
   ? "cursor gone", a:Cursor == NIL, GuiSend(a:Handle, WM_SETCURSOR, a:Handle, HTCLIENT)
   f:Destroy()
   ? Code({|| a:Caption}), Code({|| a:Destroy()}), Code({|| TWinControl():Left})
RETURN

// The error's codes as gencode/subcode, or "ok".
STATIC FUNCTION Code(b)
   LOCAL e, r := "ok"
   BEGIN SEQUENCE
      Eval(b)
   RECOVER USING e
      r := IIf(ValType(e) == "O", LTrim(Str(e:GenCode)) + "/" + LTrim(Str(e:SubCode)) + " " + ;
               e:SubSystem, "break")
   END SEQUENCE
RETURN r

// The parent window in the probe's line, as a number.
STATIC FUNCTION Parent(o)
   LOCAL c := GuiWindows(o:Handle)[1], p := At(" parent=0x", c) + 10, n := 0, i
   FOR i := p TO p + 7
      n := n * 16 + At(SubStr(c, i, 1), "0123456789ABCDEF") - 1
   NEXT
RETURN n

STATIC FUNCTION IsWin(h)
RETURN Len(GuiWindows(h)) > 0

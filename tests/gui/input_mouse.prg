// Mouse messages sent to a shown form and its child: which events each sequence fires, with
// their coordinates, buttons and key states; when a click counts (inside, outside, the
// release posted at -1 after a modal form, the right button, the double-click); the mouse
// offered to the child under the point first; the move's button from its flags.
#define WM_MOUSEMOVE     0x200
#define WM_LBUTTONDOWN   0x201
#define WM_LBUTTONUP     0x202
#define WM_LBUTTONDBLCLK 0x203
#define WM_RBUTTONDOWN   0x204
#define WM_RBUTTONUP     0x205
#define WM_RBUTTONDBLCLK 0x206

STATIC s_cLog := ""

PROCEDURE Main()
   LOCAL f, c, aCases, x, m, i, j
   ErrorBlock({|e| QOut("error", e:Description, e:Operation), Break(e)})
   f := TForm():Create()
   f:SetBounds(100, 100, 300, 200)
   c := TWinControl():Create(f)
   c:SetBounds(20, 20, 100, 50)
   Watch(f, "form")
   Watch(c, "child")
   c:OnEnter := {|o| Note("enter " + Name(o))}
   f:Show()

   // sequence of {message, wParam, x, y} sent to the child (or "F": to the form)
   aCases := { ;
      {"click", {{WM_LBUTTONDOWN, 1, 10, 5}, {WM_LBUTTONUP, 0, 10, 5}}}, ;
      {"release outside", {{WM_LBUTTONDOWN, 1, 10, 5}, {WM_LBUTTONUP, 0, 150, 5}}}, ;
      {"release above", {{WM_LBUTTONDOWN, 1, 10, 5}, {WM_LBUTTONUP, 0, 10, -3}}}, ;
      {"release on the edge", {{WM_LBUTTONDOWN, 1, 0, 0}, {WM_LBUTTONUP, 0, 100, 50}}}, ;
      {"modal end release", {{WM_LBUTTONDOWN, 1, 10, 5}, {WM_LBUTTONUP, 0, -1, -1}}}, ;
      {"up without down", {{WM_LBUTTONUP, 0, 10, 5}}}, ;
      {"right click", {{WM_RBUTTONDOWN, 2, 7, 8}, {WM_RBUTTONUP, 0, 7, 8}}}, ;
      {"double click", {{WM_LBUTTONDOWN, 1, 3, 4}, {WM_LBUTTONUP, 0, 3, 4}, ;
                        {WM_LBUTTONDBLCLK, 1, 3, 4}, {WM_LBUTTONUP, 0, 3, 4}}}, ;
      {"right double click", {{WM_RBUTTONDBLCLK, 2, 3, 4}, {WM_RBUTTONUP, 0, 3, 4}}}, ;
      {"click after a double", {{WM_LBUTTONDOWN, 1, 3, 4}, {WM_LBUTTONUP, 0, 3, 4}}}, ;
      {"moves", {{WM_MOUSEMOVE, 0, 1, 2}, {WM_MOUSEMOVE, 1, 3, 4}, {WM_MOUSEMOVE, 2, 5, 6}, ;
                 {WM_MOUSEMOVE, 3, 7, 8}}}, ;
      {"form point over the child", {{"F", WM_LBUTTONDOWN, 1, 30, 25}, {WM_LBUTTONUP, 0, 10, 5}}}, ;
      {"form point beside the child", {{"F", WM_LBUTTONDOWN, 1, 200, 150}, {"F", WM_LBUTTONUP, 0, 200, 150}}}, ;
      {"form move over the child", {{"F", WM_MOUSEMOVE, 0, 21, 22}}}}
   FOR i := 1 TO Len(aCases)
      x := aCases[i]
      s_cLog := ""
      FOR j := 1 TO Len(x[2])
         m := x[2][j]
         IF ValType(m[1]) == "C"
            GuiSend(f:Handle, m[2], m[3], m[5] * 65536 + Lo16(m[4]))
         ELSE
            GuiSend(c:Handle, m[1], m[2], m[4] * 65536 + Lo16(m[3]))
         ENDIF
      NEXT
      ? PadR(x[1], 28), s_cLog
   NEXT

   // a disabled child is not offered the form's point: the form takes it
   c:Enabled := .F.
   s_cLog := ""
   GuiSend(f:Handle, WM_LBUTTONDOWN, 1, 25 * 65536 + 30)
   GuiSend(f:Handle, WM_LBUTTONUP, 0, 25 * 65536 + 30)
   ? PadR("disabled child", 28), s_cLog
   f:Destroy()
RETURN

STATIC FUNCTION Lo16(n)
RETURN IIf(n < 0, n + 65536, n)

STATIC PROCEDURE Watch(o, cName)
   o:Cargo := cName
   o:OnMouseDown := {|s, x, y, b, k| Note("down " + Name(s) + Pos(x, y) + " b" + Str(b, 1) + Keys(k))}
   o:OnMouseUp := {|s, x, y, b, k| Note("up " + Name(s) + Pos(x, y) + " b" + Str(b, 1) + Keys(k))}
   o:OnMouseMove := {|s, x, y, b| Note("move " + Name(s) + Pos(x, y) + " b" + Str(b, 1))}
   o:OnClick := {|s| Note("click " + Name(s))}
   o:OnDblClick := {|s| Note("dblclick " + Name(s))}
RETURN

STATIC FUNCTION Name(o)
RETURN o:Cargo

STATIC FUNCTION Pos(x, y)
RETURN " " + LTrim(Str(x)) + "," + LTrim(Str(y))

STATIC FUNCTION Keys(k)
RETURN IIf(ValType(k) == "A" .AND. Len(k) == 3 .AND. !k[1] .AND. !k[2] .AND. !k[3], "", " keys?")

STATIC PROCEDURE Note(c)
   s_cLog += IIf(Empty(s_cLog), "", "; ") + c
RETURN

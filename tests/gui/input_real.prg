// The mouse by real input (driven by input_real.sh): a click, a right click, a double-click,
// a press released outside the control, and the wheel turned over a control that has not the
// focus. The program ends after the wheel, or after 30 seconds.
STATIC s_lDone := .F.

PROCEDURE Main()
   LOCAL f, a, b, nEnd
   f := TForm():Create()
   f:Caption := "RealInput"
   f:SetBounds(200, 150, 320, 240)
   a := Make(f, "a", 20)
   b := Make(f, "b", 110)
   b:OnMouseWheel := {|o, n| QOut("wheel " + o:Cargo + " " + LTrim(Str(n))), s_lDone := .T.}
   f:Show()
   a:SetFocus()
   nEnd := Seconds() + 30
   DO WHILE !s_lDone .AND. Seconds() < nEnd
      Application:ProcessMessages()
   ENDDO
   f:Destroy()
RETURN

STATIC FUNCTION Make(f, cName, nTop)
   LOCAL o := TWinControl():Create(f)
   o:SetBounds(20, nTop, 200, 60)
   o:Caption := cName
   o:Cargo := cName
   o:OnMouseDown := {|s, x, y, n| QOut("down " + s:Cargo + " " + LTrim(Str(n)))}
   o:OnMouseUp := {|s, x, y, n| QOut("up " + s:Cargo + " " + LTrim(Str(n)))}
   o:OnClick := {|s| QOut("click " + s:Cargo)}
   o:OnDblClick := {|s| QOut("dblclick " + s:Cargo)}
RETURN o

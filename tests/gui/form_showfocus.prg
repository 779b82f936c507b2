// A form's children have their windows when OnShow runs: a control focused there keeps the
// focus once the form is shown and active; without one the activation focuses the first
// focusable control of the tab list.
PROCEDURE Main()
   LOCAL f, b1, b2
   f := MakeForm(@b1, @b2)
   f:OnShow := {|| QOut("in OnShow:", b2:Handle != 0, b2:SetFocus())}
   f:Show()
   Application:ProcessMessages()
   ? "focused in OnShow:", Name(f:ActiveControl, f, b1, b2), b1:Focused, b2:Focused
   f:Destroy()

   f := MakeForm(@b1, @b2)
   f:Show()
   Application:ProcessMessages()
   ? "no focus asked:", Name(f:ActiveControl, f, b1, b2), b1:Focused, b2:Focused
   f:Destroy()
RETURN

STATIC FUNCTION MakeForm(b1, b2)
   LOCAL f := TForm():Create()
   b1 := TButton():Create(f)
   b1:SetPos(10, 10)
   b2 := TButton():Create(f)
   b2:SetPos(10, 50)
RETURN f

STATIC FUNCTION Name(o, f, b1, b2)
RETURN IIf(o == f, "form", IIf(o == b1, "b1", IIf(o == b2, "b2", "?")))

// Run by app_activation.sh: the application's OnActivate and OnDeactivate, each with the
// screen's active form, while another process takes the activation and gives it back; the
// script closes the form in the end.
PROCEDURE Main()
   LOCAL f
   Application:CreateForm(TForm(), @f)
   f:Caption := "Activation"
   f:SetBounds(150, 150, 300, 200)
   Application:OnActivate := {|a| QOut("activate", ValType(a), ActiveName())}
   Application:OnDeactivate := {|a| QOut("deactivate", ValType(a), ActiveName())}
   Application:Run()
   ? "run ended"
RETURN

STATIC FUNCTION ActiveName()
RETURN IIf(Screen:ActiveForm == NIL, "none", Screen:ActiveForm:Caption)

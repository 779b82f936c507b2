// Typing into a numeric entry field (bench/run, against edit_anchor.c): a form "EditBench"
// holding a TEdit with picture 9999999.99, focused with its text selected, waits in the
// message loop while winprobe posts the characters; it ends when the form is closed.
PROCEDURE Main()
   LOCAL f, e
   Application:CreateForm(TForm(), @f)
   f:Caption := "EditBench"
   f:SetBounds(50, 50, 300, 120)
   e := TEdit():Create(f)
   e:SetBounds(10, 10, 200, 20)
   e:Picture := "9999999.99"
   e:Caption := 0
   f:Show()
   e:SetFocus()
   e:SelStart := 0
   e:SelLength := -1
   Application:Run()
RETURN

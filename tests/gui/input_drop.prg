// Files dropped on a control (WM_DROPFILES from a drop the test support makes): OnDragDrop
// gets the control, the client point and the names, a name longer than 260 characters cut to
// 260; a control without OnDragDrop answers 0 as well.
PROCEDURE Main()
   LOCAL f, a, b, cLong := Replicate("x", 300) + ".txt"
   ErrorBlock({|e| QOut("error", e:Description, e:Operation), Break(e)})
   f := TForm():Create()
   f:SetBounds(100, 100, 300, 240)
   a := TWinControl():Create(f)
   a:SetBounds(10, 10, 120, 80)
   a:Cargo := "a"
   a:OnDragDrop := {|o, x, y, aFiles| QOut("drop on", o:Cargo, x, y, Len(aFiles)), ;
                                      AEval(aFiles, {|c| QOut(" ", Len(c), Left(c, 12))})}
   b := TWinControl():Create(f)
   b:SetBounds(10, 100, 120, 80)
   f:Show()
   ? "answer", GuiDrop(a:Handle, 5, 7, {"C:\one.txt", "D:\dir with blank\two.dbf"})
   ? "answer", GuiDrop(a:Handle, 60, 40, {cLong})
   ? "no OnDragDrop, answer", GuiDrop(b:Handle, 5, 7, {"C:\one.txt"})
   f:Destroy()
RETURN

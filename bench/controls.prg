// Windowed controls against plain Win32 (controls_c.c): a form with 200 TWinControl children
// created, shown until idle and destroyed, ten times; and 100,000 WM_MOUSEMOVE posted in
// batches of 1,000 to a child, each reaching its OnMouseMove block. Run by xbrun.exe.
#define WM_MOUSEMOVE 0x200

PROCEDURE Main()
   LOCAL f, k, c, i, r, t, n := 0
   t := Seconds()
   FOR r := 1 TO 10
      f := TForm():Create()
      f:SetBounds(10, 10, 600, 400)
      FOR i := 1 TO 200
         k := TWinControl():Create(f)
         k:SetBounds((i % 20) * 28, Int(i / 20) * 36, 26, 34)
      NEXT
      f:Show()
      Application:ProcessMessages()
      f:Destroy()
   NEXT
   ? "200 children, 10 times:", Seconds() - t, "s"

   f := TForm():Create()
   f:SetBounds(10, 10, 300, 200)
   c := TWinControl():Create(f)
   c:SetBounds(10, 10, 100, 100)
   c:OnMouseMove := {|| n++}
   f:Show()
   Application:ProcessMessages()
   t := Seconds()
   FOR r := 1 TO 100
      FOR i := 1 TO 1000
         GuiPost(c:Handle, WM_MOUSEMOVE, 0, 5 * 65536 + 5)
      NEXT
      Application:ProcessMessages()
   NEXT
   ? "100,000 mouse moves:", Seconds() - t, "s, events", n
   f:Destroy()
RETURN

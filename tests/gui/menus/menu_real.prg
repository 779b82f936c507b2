// Menus by real input (driven by menu_real.sh, which checks where the drop-downs appear): Ctrl+S
// with the focus on a button runs the Save item and leaves the focus there; Alt+F opens the File
// drop-down and runs nothing; the Popup item, run by a posted command, shows the popup menu at a
// client point of the form, where Down and Enter run its first item once Popup has returned.
// The program ends after that item, or after 40 seconds.
STATIC s_lDone := .F.

PROCEDURE Main()
   LOCAL f, m, p, b, nEnd
   ErrorBlock({|e| QOut("error", e:SubCode, e:Description), Break(e)})
   f := TForm():Create()
   f:Caption := "MenuReal"
   f:SetBounds(200, 150, 360, 260)
   b := TButton():Create(f)
   b:SetBounds(20, 20, 90, 30)
   b:Caption := "Focus"
   m := TMainMenu():Create(f)
   m:BeginMenu()
   m:MenuItem("&File")
   m:BeginMenu()
   m:MenuItem("&Open", "", {|| QOut("open")}, , , , .F., .T., .F., "o")
   m:MenuItem("&Save", "", {|| QOut("save", b:Focused)}, , , , .F., .T., .F., "s")
   m:MenuItem("&Popup", "", {|| p:Popup(30, 40), QOut("popup returned")})
   m:EndMenu()
   m:MenuItem("&Help", "", {|| QOut("help")})
   m:EndMenu()
   f:Menu := m
   p := TPopupMenu():Create(b)
   p:BeginMenu()
   p:MenuItem("&First", "", {|o| QOut("first", o:ClassName), s_lDone := .T.})
   p:MenuItem("&Second", "", {|| QOut("second")})
   p:EndMenu()
   f:Show()
   b:SetFocus()
   nEnd := Seconds() + 40
   DO WHILE !s_lDone .AND. Seconds() < nEnd
      Application:ProcessMessages()
   ENDDO
   f:Destroy()
RETURN

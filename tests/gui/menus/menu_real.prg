// Menus by real input (driven by menu_real.sh, which checks where the drop-downs appear): Ctrl+S
// with the focus on a button, then on an edit holding a text, runs the Save item, leaves the
// focus there and types nothing into the edit; Alt+F opens the File
// drop-down and runs nothing; the Popup item, run by a posted command, shows the popup menu at a
// client point of the form, where Down and Enter run its first item once Popup has returned.
// The program ends after that item, or after 40 seconds.
STATIC s_lDone := .F.

PROCEDURE Main()
   LOCAL f, m, p, b, e, nEnd, nSaves := 0
   ErrorBlock({|e| QOut("error", e:SubCode, e:Description), Break(e)})
   f := TForm():Create()
   f:Caption := "MenuReal"
   f:SetBounds(200, 150, 360, 260)
   b := TButton():Create(f)
   b:SetBounds(20, 20, 90, 30)
   b:Caption := "Focus"
   e := TEdit():Create(f)
   e:SetBounds(130, 20, 120, 24)
   e:Caption := "kept"
   m := TMainMenu():Create(f)
   m:BeginMenu()
   m:MenuItem("&File")
   m:BeginMenu()
   m:MenuItem("&Open", "", {|| QOut("open")}, , , , .F., .T., .F., "o")
   m:MenuItem("&Save", "", {|| Saved(++nSaves, b, e)}, , , , .F., .T., .F., "s")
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

// The first save comes with the focus on the button, then moves it to the edit for the second.
STATIC PROCEDURE Saved(n, b, e)
   IF n == 1
      QOut("save", b:Focused)
      e:SetFocus()
   ELSE
      QOut("save", e:Focused, "[" + RTrim(e:Caption) + "]")
   ENDIF
RETURN

// The clipboard keys by real input (driven by edit_real.sh): Ctrl+C and Ctrl+X in a password
// field leave the clipboard and the text; Ctrl+C, End and Ctrl+V in a plain field copy and
// paste its text unfiltered, and the value follows. Each step ends when the script types its
// number into the marker field; the program ends after the last, or after 30 seconds.
STATIC s_nStep := 0

PROCEDURE Main()
   LOCAL f, p, t, m, nEnd
   f := TForm():Create()
   f:Caption := "EditReal"
   f:SetBounds(200, 150, 320, 200)
   p := Make(f, 10, "secret")
   p:PasswordChar := "*"
   t := Make(f, 40, "copy me")
   m := Make(f, 70, SPACE(5))
   m:TabStop := .F.
   m:OnChange := {|| s_nStep++, Step(s_nStep, p, t)}
   GUICLIP("kept")
   f:Show()
   p:SetFocus()
   nEnd := Seconds() + 30
   DO WHILE s_nStep < 2 .AND. Seconds() < nEnd
      Application:ProcessMessages()
   ENDDO
   f:Destroy()
RETURN

STATIC PROCEDURE Step(n, p, t)
   IF n == 1
      QOut("password [" + GUICLIP() + "] [" + GUITEXT(p:Handle) + "] [" + p:Caption + "]")
      t:SetFocus()
   ELSE
      QOut("plain [" + GUICLIP() + "] [" + GUITEXT(t:Handle) + "] [" + t:Caption + "]")
   ENDIF
RETURN

STATIC FUNCTION Make(f, nTop, cText)
   LOCAL o := TEdit():Create(f)
   o:SetBounds(20, nTop, 200, 20)
   o:Caption := cText
RETURN o

// MESSAGEDLG under xbrun.exe: each type and button set in both languages, read from inside the
// modal loop by a timer (caption, client size, border, the image's place, each visible
// button's caption, result, cancel mark and place) and answered there by a click, Escape or the
// close box; the geometry from the label's measured width ("W" 10 pixels, 100 "i" 200); no
// buttons; the type-4 message window that stays up and answers its form; a BREAK out of an
// event and the form destroyed by one inside the modal loop; non-string texts.
#define WM_KEYDOWN 256
#define WM_CLOSE 16
#define BM_CLICK 245
#define VK_ESCAPE 27

STATIC s_cAction, s_cSeen

PROCEDURE Main()
   LOCAL oHost, oTimer, aCases, c, i, r, o, a
   ErrorBlock({|e| Break(e)})
   // The timer's window needs a form that shows.
   oHost := TForm():Create()
   oHost:SetBounds(0, 0, 100, 100)
   oHost:Show()
   oTimer := TTimer():Create(oHost)
   oTimer:Interval := 50
   oTimer:Enabled := .F.
   oTimer:OnTimer := {|t| t:Enabled := .F., Answer()}

   // language, text, type, set, action (click n, esc, close)
   aCases := {{1, "W", 0, 2, "click 1"}, ;
              {1, "W", 0, 2, "esc"}, ;
              {1, "W", 0, 2, "close"}, ;
              {1, "W", 1, 0, "click 1"}, ;
              {1, Replicate("i", 100), 2, 1, "click 2"}, ;
              {1, "W", 3, 3, "esc"}, ;
              {1, "W", 3, 4, "click 2"}, ;
              {1, "W", 0, 5, "click 3"}, ;
              {1, "W", 5, 2, "click 1"}, ;
              {1, "W", "x", 7, "close"}, ;
              {2, "W", 0, 0, "esc"}, ;
              {2, Replicate("i", 100), 1, 3, "esc"}, ;
              {2, "W", 2, 4, "click 1"}, ;
              {2, "W", 3, 5, "click 2"}, ;
              {2, "W", 3, 1, "close"}, ;
              {2, "iiiii", 2, NIL, "close"}}
   FOR i := 1 TO Len(aCases)
      c := aCases[i]
      Application:Language := c[1]
      s_cAction := c[5]
      s_cSeen := ""
      oTimer:Enabled := .T.
      r := MessageDlg(c[2], c[3], c[4])
      ? "L" + Str(c[1], 1), Left(c[2], 5), c[3], c[4], c[5] + ":", r
      ? "  " + s_cSeen
   NEXT

   ? "-- the message window"
   Application:Language := 1
   o := MessageDlg("Espere", 4)
   ? ValType(o), o:ClassName(), o:Visible, o:BorderStyle, "[" + o:Caption + "]", Shape(o)
   a := o:Controls
   ? a[1]:ClassName(), a[1]:Visible, a[1]:Align
   o:Destroy()
   ? "-- a BREAK out of an event in the modal loop, and the form destroyed there"
   s_cAction := "break"
   oTimer:Enabled := .T.
   BEGIN SEQUENCE
      MessageDlg("W", 0, 2)
      ? "not here"
   RECOVER USING r
      ? "recovered:", r, Len(Screen:Forms), oHost:Enabled
   END
   s_cAction := "destroy"
   oTimer:Enabled := .T.
   ? MessageDlg("W", 0, 2), Len(Screen:Forms), oHost:Enabled
   ? "-- texts that are not strings"
   s_cAction := "close"
   oTimer:Enabled := .T.
   ? MessageDlg(12, 0, 2), s_cSeen
RETURN

// Inside the modal loop: what the active form shows, then the case's action.
STATIC PROCEDURE Answer()
   LOCAL f := Screen:ActiveForm, a := f:Controls, b := {}, i
   FOR i := 1 TO Len(a)
      IF a[i]:ClassName() == "TBUTTON" .AND. a[i]:Visible
         AAdd(b, a[i])
      ENDIF
   NEXT
   s_cSeen := Shape(f)
   FOR i := 1 TO Len(b)
      s_cSeen += " | " + b[i]:Caption + " " + LTrim(Str(b[i]:ModalResult)) + IIf(b[i]:Cancel, " cancel", "") + ;
                 " @" + LTrim(Str(b[i]:Left)) + "," + LTrim(Str(b[i]:Top))
   NEXT
   DO CASE
   CASE s_cAction = "click"
      GuiPost(b[Val(SubStr(s_cAction, 7))]:Handle, BM_CLICK, 0, 0)
   CASE s_cAction == "esc"
      GuiPost(f:ActiveControl:Handle, WM_KEYDOWN, VK_ESCAPE, 0)
   CASE s_cAction == "close"
      GuiPost(f:Handle, WM_CLOSE, 0, 0)
   CASE s_cAction == "destroy"
      f:Destroy()
   CASE s_cAction == "break"
      Break("out of the dialog")
   ENDCASE
RETURN

// Caption, client size, border style and the image's and label's places.
STATIC FUNCTION Shape(f)
   LOCAL a := f:Controls, i, c := '"' + f:Caption + '" ' + LTrim(Str(f:ClientWidth)) + "x" + ;
                                 LTrim(Str(f:ClientHeight)) + " border " + LTrim(Str(f:BorderStyle))
   FOR i := 1 TO Len(a)
      IF a[i]:ClassName() $ "TIMAGE TLABEL"
         c += " " + Lower(SubStr(a[i]:ClassName(), 2)) + " " + LTrim(Str(a[i]:Left)) + "," + ;
              LTrim(Str(a[i]:Top)) + " " + LTrim(Str(a[i]:Width)) + "x" + LTrim(Str(a[i]:Height))
      ENDIF
   NEXT
RETURN c

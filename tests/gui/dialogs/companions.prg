// INPUTDLG, SELECTDLG, LISTDLG and PROCESSDLG under xbrun.exe, driven from inside their loops
// by a timer running one step per tick: the forms' geometry from the prompt's measured width, the value
// coming back through the reference (typed as it went in), an empty text or no choice refused,
// the selection dialog's block on every OK (the button as sender, then the list), the lines
// up to the first non-string, the progress window kept between calls, and non-string texts.
#define WM_KEYDOWN 256
#define WM_CLOSE 16
#define BM_CLICK 245
#define VK_ESCAPE 27

STATIC s_aSteps := {}, s_oTimer

PROCEDURE Main()
   LOCAL oHost, v, r, a, f
   ErrorBlock({|e| Break(e)})
   oHost := TForm():Create()
   oHost:SetBounds(0, 0, 100, 100)
   oHost:Show()
   s_oTimer := TTimer():Create(oHost)
   s_oTimer:Interval := 50
   s_oTimer:Enabled := .F.
   s_oTimer:OnTimer := {|t| t:Enabled := .F., NextStep()}

   ? "-- INPUTDLG: a number, typed over, OK"
   v := 12.5
   Steps({{|| QOut(Shape(Dialog())), ;
             QOut(" edit", Ctl("TEDIT"):Alignment, Ctl("TEDIT"):Caption, ;
                  Ctl("TEDIT"):PasswordChar == "*")}, ;
          {|| Ctl("TEDIT"):Caption := 7, Click(1)}})
   r := InputDlg("Cantidad", "Unidades:", @v, "999", 80, NIL, NIL, NIL, "*")
   ? r, v, ValType(v)

   ? "-- INPUTDLG: three blanks refused, then Cancel leaves the value"
   v := "abc"
   Steps({{|| QOut(Shape(Dialog())), Ctl("TEDIT"):Caption := "   ", Click(1)}, ;
          {|| QOut(" still open:", Dialog():Caption, "[" + Ctl("TEDIT"):Caption + "]", ;
                   Dialog():ActiveControl:ClassName()), Click(2)}})
   r := InputDlg("Nombre", "", @v, NIL, 150, NIL, .F.)
   ? r, v

   ? "-- INPUTDLG: allowed empty, English, the close box"
   Application:Language := 2
   v := "x"
   Steps({{|| QOut(Shape(Dialog())), GuiPost(Dialog():Handle, WM_CLOSE, 0, 0)}})
   r := InputDlg(5, {}, @v, NIL, 100)
   ? r, v
   Application:Language := 1

   ? "-- SELECTDLG: no choice refused, the block on every OK, then the second item"
   v := 0
   a := {}
   Steps({{|| QOut(Shape(Dialog())), QOut(" items", Len(Ctl("TCOMBOBOX"):Items), Ctl("TCOMBOBOX"):ItemIndex), ;
             Click(1)}, ;
          {|| QOut(" still open:", Dialog():Caption, Dialog():ActiveControl:ClassName()), ;
              Ctl("TCOMBOBOX"):ItemIndex := 2, Click(1)}})
   r := SelectDlg("Color", "Elija:", @v, {"rojo", "verde", 3, "azul"}, 120, NIL, .F., NIL, ;
                  {|c, x| AAdd(a, c:ClassName() + " " + ValType(x) + " " + LTrim(Str(c:ItemIndex)))})
   ? r, v, a[1], a[2], Len(a)

   ? "-- SELECTDLG: an index beyond the items keeps the first, Cancel leaves the index"
   v := 9
   Steps({{|| QOut(Shape(Dialog())), QOut(" selected", Ctl("TCOMBOBOX"):ItemIndex), Click(2)}})
   r := SelectDlg("Color", "Un texto de aviso largo:", @v, {"rojo", "verde"})
   ? r, v
   v := 9
   Steps({{|| QOut(" selected", Ctl("TCOMBOBOX"):ItemIndex), Click(1)}})
   ? SelectDlg("Color", "", @v, {"rojo", "verde"}), v

   ? "-- LISTDLG"
   a := {"uno", "dos", 3, "cuatro"}
   Steps({{|| QOut(Shape(Dialog())), QOut(" lines", Len(Ctl("TMEMO"):Lines), Ctl("TMEMO"):Lines[2], ;
                                          Ctl("TMEMO"):ScrollBars), Escape()}})
   ? ListDlg("Lista", a, 200, 100, 0x102)
   Steps({{|| QOut(Shape(Dialog())), QOut(" lines", Len(Ctl("TMEMO"):Lines), Ctl("TMEMO"):ScrollBars), Click(1)}})
   Application:Language := 2
   ? ListDlg(NIL, "no array")
   Application:Language := 1

   ? "-- PROCESSDLG"
   ? "nothing open:", ProcessDlg(), Len(Screen:Forms)
   ProcessDlg(10, 100, "Copiando", NIL)
   f := Dialog("Procesando")
   ? Shape(f), " bar", Ctl("TPROGRESSBAR", f):Max, Ctl("TPROGRESSBAR", f):Position, f:FormStyle, f:Visible
   ProcessDlg(40, 500, "Otro texto mucho más largo")
   ? " again:", Ctl("TPROGRESSBAR", f):Max, Ctl("TPROGRESSBAR", f):Position, Ctl("TLABEL", f):Caption
   ? ProcessDlg(), "closed:", Dialog("Procesando") == NIL, Gone(f)
   v := 0
   ProcessDlg(1, 10, "Con cancelar", {|| v++})
   f := Dialog("Procesando")
   ? Shape(f)
   GuiPost(Ctl("TBUTTON", f):Handle, BM_CLICK, 0, 0)
   ProcessDlg(2)
   ? " cancel block ran", v, "times"
   ProcessDlg()
RETURN

// The steps the timer runs, one per tick, while the next dialog is up.
STATIC PROCEDURE Steps(aSteps)
   s_aSteps := aSteps
   s_oTimer:Enabled := .T.
RETURN

STATIC PROCEDURE NextStep()
   LOCAL b
   IF Len(s_aSteps) > 0
      b := s_aSteps[1]
      ADel(s_aSteps, 1)
      ASize(s_aSteps, Len(s_aSteps) - 1)
      Eval(b)
      s_oTimer:Enabled := Len(s_aSteps) > 0
   ENDIF
RETURN

// The dialog's form: the active one, or the form of the caption.
STATIC FUNCTION Dialog(cCaption)
   LOCAL a := Screen:Forms, i
   IF cCaption == NIL
      RETURN Screen:ActiveForm
   ENDIF
   FOR i := 1 TO Len(a)
      IF a[i]:Caption == cCaption
         RETURN a[i]
      ENDIF
   NEXT
RETURN NIL

// The first control of the class on the form (the active dialog by default).
STATIC FUNCTION Ctl(cClass, f)
   LOCAL a := IIf(f == NIL, Dialog(), f):Controls, i
   FOR i := 1 TO Len(a)
      IF a[i]:ClassName() == cClass
         RETURN a[i]
      ENDIF
   NEXT
RETURN NIL

// Presses the n-th button of the active dialog.
STATIC PROCEDURE Click(n)
   LOCAL a := Dialog():Controls, i, k := 0
   FOR i := 1 TO Len(a)
      IF a[i]:ClassName() == "TBUTTON" .AND. ++k == n
         GuiPost(a[i]:Handle, BM_CLICK, 0, 0)
      ENDIF
   NEXT
RETURN

STATIC PROCEDURE Escape()
   GuiPost(Dialog():ActiveControl:Handle, WM_KEYDOWN, VK_ESCAPE, 0)
RETURN

// Caption, client size, border style and every control's class, place and caption.
STATIC FUNCTION Shape(f)
   LOCAL a := f:Controls, i, c := '"' + f:Caption + '" ' + Num(f:ClientWidth) + "x" + Num(f:ClientHeight) + ;
                                 " border " + Num(f:BorderStyle)
   FOR i := 1 TO Len(a)
      c += " | " + Lower(SubStr(a[i]:ClassName(), 2)) + " " + Num(a[i]:Left) + "," + Num(a[i]:Top) + " " + ;
           Num(a[i]:Width) + "x" + Num(a[i]:Height)
      IF a[i]:ClassName() $ "TLABEL TBUTTON"
         c += ' "' + a[i]:Caption + '"' + IIf(a[i]:ClassName() == "TBUTTON", " " + Num(a[i]:ModalResult) + ;
              IIf(a[i]:Cancel, " cancel", ""), "")
      ENDIF
   NEXT
RETURN c

// Whether the object's native part was destroyed (a message then raises GUI 6021).
STATIC FUNCTION Gone(o)
   LOCAL e
   BEGIN SEQUENCE
      o:Caption
   RECOVER USING e
      RETURN e:SubCode == 6021
   END
RETURN .F.

STATIC FUNCTION Num(n)
RETURN LTrim(Str(n))

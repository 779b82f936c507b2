// The soak run of the browser's form (bench/form_run soak): the form made as the main
// procedure makes it, under xbrun.exe with the test-support natives, reporting once a minute
// the GDI objects the process can still make (GUIGDIFREE) as "gdi <minute> <count>" lines,
// while the driver script works the form from outside. Ends when the form closes.

PROCEDURE Main()
   LOCAL nStart := Seconds(), nMinute := 0, oTimer
   WITH OBJECT Application
      :Title := "Prueba"
      :Icon:Name := "BRENTOVAL"
      :Initialize()
      :CreateForm(TForm1(), @Form1)
   ENDWITH
   oTimer := TTimer():Create(Form1)
   oTimer:Interval := 1000
   oTimer:OnTimer := {|| nMinute := Report(nStart, nMinute)}
   Application:Run()
RETURN

STATIC FUNCTION Report(nStart, nMinute)
   LOCAL nNow := Int((Seconds() - nStart) / 60)
   IF nNow > nMinute
      OutStd("gdi " + LTrim(Str(nNow)) + " " + LTrim(Str(GuiGdiFree())) + Chr(10))
   ENDIF
RETURN Max(nNow, nMinute)

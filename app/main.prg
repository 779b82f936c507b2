// The main procedure of the data browser: names the application and its icon, creates the
// browser's form (TFORM1, kept in the PUBLIC FORM1 the class function declares) as the
// main form and runs the message loop until that form closes.

PROCEDURE Main()
   WITH OBJECT Application
      :Title := "Prueba"
      :Icon:Name := "BRENTOVAL"
      :Initialize()
      :CreateForm(TForm1(), @Form1)
      :Run()
   END
RETURN

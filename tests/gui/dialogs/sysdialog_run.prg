// The system dialogs (and the library's message dialog) shown, one case per run (the last command-line argument), answered from
// outside by sysdialogs.sh through winprobe: each prints what Execute answered and the
// properties it changed. Paths under the case directory print as <dir>.
#define WM_GETICON 127
#define ICON_BIG 1
PROCEDURE Main()
   LOCAL cCase := ATail(Application:CmdLine), cDir := CurDir() + "\data\", o, o2, oForm
   ErrorBlock({|e| Break(e)})
   DO CASE
   CASE cCase == "open"
      o := TOpenDialog():Create()
      o:Caption := "Abrir"
      o:Filter := {{"Texto", "*.txt"}, {"Todo", "*.*"}}
      // typed "notas" with the first filter; "resumen" with the second; cancelled
      o:FileName := cDir
      ? o:Execute(), Local(o:FileName, cDir), o:FilterIndex
      o:FileName := cDir
      ? o:Execute(), Local(o:FileName, cDir), o:FilterIndex
      o:FileName := cDir
      ? o:Execute(), Local(o:FileName, cDir), o:FilterIndex
   CASE cCase == "save"
      o := TSaveDialog():Create()
      o:Caption := "Guardar"
      o:Filter := {{"Texto", "*.txt"}}
      o:FileName := cDir + "informe"
      ? o:Execute(), Local(o:FileName, cDir), o:FilterIndex
   CASE cCase == "folder"
      o := TFolderDialog():Create()
      o:Caption := "Carpeta"
      o:Message := "Elija una carpeta"
      o:Folder := "C:\windows\"
      ? o:Execute(), o:Folder
      o:Folder := "C:\"
      ? o:Execute(), o:Folder
   CASE cCase == "color"
      o := TColorDialog():Create()
      o:Caption := "Color"
      o:Icon:Name := "BRENTOVAL"
      // red added to the custom colours, then confirmed; the second dialog shows it and is cancelled
      o:Color := 255
      ? o:Execute(), o:Color
      o2 := TColorDialog():Create()
      o2:Caption := "Color"
      o2:Color := 0x00FF00
      ? o2:Execute(), o2:Color
   CASE cCase == "font"
      o := TFontDialog():Create()
      o:Caption := "Letra"
      ? o:Font:Name, o:Execute(), o:Font:Name
      ? o:Execute(), o:Font:Name
   CASE cCase == "find"
      // A form of the program is disabled while a dialog runs.
      oForm := TForm():Create()
      oForm:Caption := "Propia"
      oForm:Show()
      o := TReplaceDialog():Create()
      o:Caption := "Buscar"
      o:Icon:Name := "BRENTOVAL"
      o2 := TFindDialog():Create()
      o:OnFind := {|d, c, lDown, lCase, lWord| QOut("find", d:ClassName(), c, lDown, lCase, lWord, ;
                                                     "second:", o2:Execute(), "big icon:", BigIcon("Buscar"), ;
                                                     "form enabled:", Enabled(oForm))}
      o:OnReplace := {|c, r, lDown, lCase, lWord, lAll| QOut("replace", c, r, lDown, lCase, lWord, lAll)}
      // find next; replace; replace all; a dialog destroyed by its own event; ended by WM_QUIT
      ? o:Execute()
      ? o:Execute()
      ? o:Execute()
      o2 := TFindDialog():Create()
      o2:Caption := "Buscar"
      o2:OnFind := {|d| d:Destroy(), QOut("destroyed in its event")}
      ? o2:Execute(), "open dialogs:", Dialogs(), Gone(o2)
      ? o:Execute(), "open dialogs:", Dialogs(), "form enabled:", Enabled(oForm)
   CASE cCase == "message"
      // The library's message dialog read and answered by the probe like a system box.
      ? MessageDlg("Seleccionado: LÓPEZ", 0, 3)
   CASE cCase == "print"
      o := TPrintDialog():Create()
      o:Caption := "Imprimir"
      o:Copies := 2
      o:FromPage := 1
      o:ToPage := 3
      ? o:Execute(), "[" + o:Name + "]", o:Copies, o:FromPage, o:ToPage, o:AllPages, o:Orientation
   CASE cCase == "printer"
      // With the scheduler's queue "first": its name at construction, the dialog confirmed as
      // it opened (pages 1 to 3, two copies: the system hands them back once, in the dialog's
      // count or the device mode's, never both).
      o := TPrintDialog():Create()
      o:Caption := "Imprimir"
      ? "[" + o:Name + "]"
      o:Copies := 2
      o:FromPage := 1
      o:ToPage := 3
      ? o:Execute(), "[" + o:Name + "]", o:Copies, o:FromPage, o:ToPage, o:AllPages, o:Orientation
   ENDCASE
RETURN

STATIC FUNCTION Local(cPath, cDir)
RETURN IIf(Left(cPath, Len(cDir)) == cDir, "<dir>" + SubStr(cPath, Len(cDir) + 1), cPath)

// Whether the process's dialog window of the caption has a big icon.
STATIC FUNCTION BigIcon(cCaption)
   LOCAL aLines := GuiWindows(), i, n, h := 0, c
   FOR i := 1 TO Len(aLines)
      IF 'class="#32770" text="' + cCaption + '"' $ aLines[i]
         c := SubStr(aLines[i], At("hwnd=0x", aLines[i]) + 7, 8)
         FOR n := 1 TO 8
            h := h * 16 + At(SubStr(c, n, 1), "0123456789ABCDEF") - 1
         NEXT
         RETURN GuiSend(h, WM_GETICON, ICON_BIG) != 0
      ENDIF
   NEXT
RETURN .F.

// The form's window as enabled (1) or disabled (0).
STATIC FUNCTION Enabled(o)
   LOCAL a := GuiWindows(o:Handle)
RETURN IIf(Len(a) == 0, "none", SubStr(a[1], At(" enabled=", a[1]) + 9, 1))

// Whether the object's native part was destroyed (a message then raises GUI 6021).
STATIC FUNCTION Gone(o)
   LOCAL e
   BEGIN SEQUENCE
      o:Caption
   RECOVER USING e
      RETURN e:SubCode == 6021
   END
RETURN .F.

// The process's dialog windows still there.
STATIC FUNCTION Dialogs()
   LOCAL n := 0
   AEval(GuiWindows(), {|c| n += IIf('class="#32770"' $ c .AND. "depth=0" $ c, 1, 0)})
RETURN n

// How BREAK, QUIT and an error leave an event block that a posted click reaches inside the
// message loop. The case is the last argument of the command line:
//   break  a BREAK from OnClick under BEGIN SEQUENCE around Application:Run() and around a
//          modal form's ShowModal(): each lands in RECOVER with its loop ended;
//   quit   QUIT from OnClick: the EXIT procedures run and the exit code is ERRORLEVEL's;
//   error  an error in OnClick under the default handler: the report and exit code 1.
#define WM_LBUTTONDOWN 0x201
#define WM_LBUTTONUP   0x202
#define WM_CLOSE       16

PROCEDURE Main()
   LOCAL cCase := ATail(Application:CmdLine), oMain, oModal, x
   DO CASE
   CASE cCase == "break"
      Application:CreateForm(TForm(), @oMain)
      oMain:Caption := "Main"
      Clicked(oMain, {|| Break("out of Run")})
      BEGIN SEQUENCE
         Application:Run()
         ? "not reached"
      RECOVER USING x
         ? "recovered:", x, oMain:Visible, Application:MainForm == oMain
      END SEQUENCE
      oModal := TForm():Create()
      oModal:Caption := "Modal"
      Clicked(oModal, {|| Break("out of ShowModal")})
      BEGIN SEQUENCE
         oModal:ShowModal()
         ? "not reached"
      RECOVER USING x
         ? "recovered:", x, oModal:Visible, oModal:ModalResult, Enabled(oMain)
      END SEQUENCE
      // the loops work again after their unwinds
      oModal:OnShow := {|f| GuiPost(f:Handle, WM_CLOSE)}
      oModal:ShowModal()
      ? "modal again", oModal:ModalResult, oModal:Visible
   CASE cCase == "quit"
      Application:CreateForm(TForm(), @oMain)
      Clicked(oMain, {|| ErrorLevel(3), __Quit(), QOut("not reached in the block")})
      Application:Run()
      ? "not reached"
   CASE cCase == "error"
      Application:CreateForm(TForm(), @oMain)
      Clicked(oMain, {|| QOut("clicked"), 1 + "a"})
      Application:Run()
      ? "not reached"
   ENDCASE
RETURN

// The form's OnClick runs b, clicked by mouse messages posted when the form shows.
STATIC PROCEDURE Clicked(oForm, b)
   oForm:OnClick := b
   oForm:OnShow := {|f| GuiPost(f:Handle, WM_LBUTTONDOWN, 1, 5 * 65536 + 5), ;
                        GuiPost(f:Handle, WM_LBUTTONUP, 0, 5 * 65536 + 5)}
RETURN

EXIT PROCEDURE Bye()
   ? "exit procedure"
RETURN

STATIC FUNCTION Enabled(o)
   LOCAL a := GuiWindows(o:Handle)
RETURN IIf(Len(a) == 0, "none", SubStr(a[1], At(" enabled=", a[1]) + 9, 1))

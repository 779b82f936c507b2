// The application and screen singletons as start-up makes them: the public variables, the
// class functions answering the same objects, the title, the command line without runtime
// switches (and nothing of the runner's own: its options and the source files), the main
// procedure's parameters (a quoted argument keeps its quotes), the stored priority, read-only properties, Run without a main form, and the
// screen's size, density, sorted font lists and empty form list.
PROCEDURE Main(p1, p2, p3)
   LOCAL a, i, lSorted := .T., aFonts
   ? ValType(Application), ValType(Screen), ValType(Printer)
   ? TApplication() == Application, TScreen() == Screen
   ? Application:Title, Application:Language, Application:IsWindowsNT, Application:IsWindows64
   ? "\" $ Application:ExeName, Upper(Right(Application:ExeName, 9))

   a := Application:CmdLine
   ? Len(a), a[1], a[2], AScan(a, {|x| Left(x, 2) == "//"})
   ? PCount(), p1, p2, p3

   AEval({7, 3, 256 + 2, 4, 1, 0}, {|n| Application:Priority := n, QQOut(Application:Priority)})
   ?
   ? Try({|| Application:ExeName := "x"}), Try({|| Screen:Width := 1}), Try({|| Application:OnHelp := 5})
   Application:Title := "Mine"
   ? Application:Title

   ? Application:MainForm == NIL
   Application:Run()
   ? "run returned"

   ? Screen:Width, Screen:Height, Screen:PixelsPerInch, Len(Screen:Forms), Screen:ActiveForm == NIL
   ? Screen:ClientWidth > 0, Screen:ClientHeight > 0, Screen:ClientHeight <= Screen:Height
   aFonts := Screen:Fonts
   FOR i := 2 TO Len(aFonts)
      IF Upper(aFonts[i - 1]) > Upper(aFonts[i])
         lSorted := .F.
      ENDIF
   NEXT
   ? Len(aFonts) > 0, lSorted, Len(Screen:TrueTypeFonts) <= Len(aFonts)
RETURN

STATIC FUNCTION Try(b)
   LOCAL cResult := "ok", e, bOld := ErrorBlock({|x| Break(x)})
   BEGIN SEQUENCE
      Eval(b)
   RECOVER USING e
      cResult := e:SubSystem + "/" + LTrim(Str(e:SubCode))
   END SEQUENCE
   ErrorBlock(bOld)
RETURN cResult

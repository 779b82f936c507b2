// Forms' windows as the probe lists them: class, owner and styles for each border style, form
// style, border-icon set, window state and taskbar choice; border icons of a form recreate
// its window (new handle, same caption and visibility) while a form-less TBorderIcons only
// stores; the Icon sets the window's big icon and outlives a script's Destroy; setters
// outside their range or of the wrong type change nothing.
#define WM_GETICON 127
PROCEDURE Main()
   LOCAL aCases, c, o, cLine, h, b, i
   ErrorBlock({|e| Break(e)})

   ? "-- styles"
   // border style, form style, help, maximize, minimize, system menu, window state, taskbar
   aCases := {{0, 0, .F., .T., .T., .T., 0, .F.}, ;
              {0, 0, .T., .T., .T., .T., 2, .T.}, ;
              {1, 0, .F., .T., .T., .T., 0, .F.}, ;
              {1, 0, .T., .F., .F., .T., 0, .F.}, ;
              {1, 0, .F., .T., .T., .F., 0, .F.}, ;
              {2, 0, .F., .T., .T., .T., 0, .F.}, ;
              {2, 0, .F., .T., .T., .T., 2, .T.}, ;
              {3, 0, .F., .T., .T., .F., 2, .F.}, ;
              {4, 0, .F., .T., .T., .T., 1, .F.}, ;
              {5, 0, .T., .T., .T., .T., 0, .F.}, ;
              {2, 3, .F., .T., .T., .T., 0, .F.}}
   FOR i := 1 TO Len(aCases)
      c := aCases[i]
      o := TForm():Create()
      o:BorderStyle := c[1]
      o:FormStyle := c[2]
      b := o:BorderIcons
      b:Help := c[3]
      b:Maximize := c[4]
      b:Minimize := c[5]
      b:SystemMenu := c[6]
      o:WindowState := c[7]
      o:ShowInTaskBar := c[8]
      o:Caption := "Case"
      o:Show()
      cLine := GuiWindows(o:Handle)[1]
      ? c[1], c[2], Attr(cLine, "class"), Attr(cLine, "style"), Attr(cLine, "exstyle"), ;
        o:WindowState, Attr(cLine, "owner") != "0x00000000", Attr(cLine, "visible")
      o:Destroy()
   NEXT

   ? "-- border icons"
   b := TBorderIcons():Create()
   ? b:Help, b:Maximize, b:Minimize, b:SystemMenu
   b:Maximize := .F.
   b:Help := .T.
   ? b:Help, b:Maximize, Try({|| b:Minimize := 1}), b:Minimize
   b:Destroy()
   ? Try({|| b:Help})
   b := TBorderIcons():Create()

   o := TForm():Create()
   o:Caption := "Icons"
   o:Show()
   h := o:Handle
   o:BorderIcons:Maximize := .T.
   ? "unchanged value keeps the window", o:Handle == h
   o:BorderIcons:Maximize := .F.
   cLine := GuiWindows(o:Handle)[1]
   ? "new window", o:Handle != h, Attr(cLine, "style"), Attr(cLine, "text"), Attr(cLine, "visible")
   ? "old window gone", AScan(GuiWindows(), {|x| Attr(x, "hwnd") == Hex8(h)}) == 0
   o:BorderIcons:Destroy()
   ? "the form's icons stay", o:BorderIcons:Maximize
   h := o:Handle
   o:BorderStyle := 3
   cLine := GuiWindows(o:Handle)[1]
   ? "border style recreates", o:Handle != h, Attr(cLine, "style"), Attr(cLine, "text"), Attr(cLine, "visible")

   ? "-- icon"
   ? GuiSend(o:Handle, WM_GETICON, 1) != 0
   o:Icon:Name := "A"
   ? GuiSend(o:Handle, WM_GETICON, 1) != 0, o:Icon:Width
   o:Icon:Destroy()
   ? o:Icon:Width

   ? "-- bad settings"
   aCases := {{"BorderStyle 6", {|| o:BorderStyle := 6}}, {"BorderStyle -1", {|| o:BorderStyle := -1}}, ;
              {"BorderStyle '2'", {|| o:BorderStyle := "2"}}, {"FormStyle 4", {|| o:FormStyle := 4}}, ;
              {"Position 6", {|| o:Position := 6}}, {"WindowState 3", {|| o:WindowState := 3}}, ;
              {"ShowInTaskBar 1", {|| o:ShowInTaskBar := 1}}, {"Menu 5", {|| o:Menu := 5}}, ;
              {"Menu icons", {|| o:Menu := b}}, {"MinWidth 'x'", {|| o:MinWidth := "x"}}, ;
              {"ActiveControl", {|| o:ActiveControl := o}}, {"Icon", {|| o:Icon := NIL}}}
   FOR i := 1 TO Len(aCases)
      ? aCases[i][1], Try(aCases[i][2])
   NEXT
   ? o:BorderStyle, o:FormStyle, o:Position, o:WindowState, o:ShowInTaskBar, o:Menu == NIL, o:MinWidth
   o:Destroy()
RETURN

FUNCTION Try(b)
   LOCAL e
   BEGIN SEQUENCE
      Eval(b)
   RECOVER USING e
      RETURN e:SubSystem + "/" + LTrim(Str(e:SubCode)) + " [" + e:Operation + "]"
   END
RETURN "ok"

// The value of "key=" in a listing line (texts here hold no blanks).
STATIC FUNCTION Attr(cLine, cKey)
   LOCAL n := At(" " + cKey + "=", " " + cLine), cRest
   IF n == 0
      RETURN "?"
   ENDIF
   cRest := SubStr(cLine, n + Len(cKey) + 1)
   n := At(" ", cRest)
RETURN IIf(n == 0, cRest, Left(cRest, n - 1))

STATIC FUNCTION Hex8(n)
   LOCAL c := "", i
   FOR i := 1 TO 8
      c := SubStr("0123456789ABCDEF", n % 16 + 1, 1) + c
      n := Int(n / 16)
   NEXT
RETURN "0x" + c

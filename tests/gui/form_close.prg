// The close protocol: OnCloseQuery keeping a form open, by Close and by the close box; each
// OnClose action (0 keeps, 1 hides, 2 destroys the window only, 3 minimises); OnDestroy; and
// the main form, whose close ends Run while another form is still open.
#define WM_CLOSE 16

PROCEDURE Main()
   LOCAL o, oMain, oOther, aLog := {}, i, h, nAction
   ErrorBlock({|e| Break(e)})

   ? "-- the query"
   o := TForm():Create()
   o:Caption := "Query"
   o:OnCloseQuery := {|f, lOk| AAdd(aLog, "query " + f:Caption), lOk := .F.}
   o:OnClose := {|f, n| AAdd(aLog, "close " + LTrim(Str(n)))}
   o:Show()
   o:Close()
   ? Trail(aLog), o:Visible
   GuiPost(o:Handle, WM_CLOSE)
   Application:ProcessMessages()
   ? "close box", Trail(aLog), o:Visible
   o:OnCloseQuery := {|f, lOk| AAdd(aLog, "query"), lOk := 5}
   o:Close()
   ? "not a logical closes", Trail(aLog), o:Visible

   ? "-- actions"
   o:OnCloseQuery := NIL
   o:OnClose := {|f, n| n := nAction}
   FOR i := 0 TO 4
      nAction := IIf(i == 4, "none", i)
      o:WindowState := 0
      o:Show()
      Application:ProcessMessages()
      h := o:Handle
      o:Close()
      Application:ProcessMessages()
      ? nAction, o:Visible, o:WindowState, Listed(h), Attr(WinLine(h), "visible")
   NEXT
   o:OnClose := {|f, n| n := 2}
   o:Close()
   ? "window destroyed", Listed(h), o:Caption
   o:Show()
   ? "shown again", o:Visible, Listed(o:Handle), o:Handle != h, Attr(WinLine(o:Handle), "text")
   h := o:Handle

   ? "-- destroy"
   o:OnDestroy := {|f| AAdd(aLog, "destroy " + f:Caption)}
   o:Destroy()
   ? Trail(aLog), Listed(h), Len(Screen:Forms)

   ? "-- the main form"
   Application:CreateForm(TForm(), @oMain)
   oMain:Caption := "Main"
   oMain:OnShow := {|f| AAdd(aLog, "show"), GuiPost(f:Handle, WM_CLOSE)}
   oMain:OnCloseQuery := {|f, lOk| AAdd(aLog, "query")}
   oMain:OnClose := {|f, n| AAdd(aLog, "close " + LTrim(Str(n)))}
   Application:CreateForm(TForm(), @oOther)
   oOther:Caption := "Other"
   oOther:Show()
   ? Application:MainForm == oMain, Len(Screen:Forms)
   Application:Run()
   ? "run ended", Trail(aLog), oOther:Visible, oMain:Visible
RETURN

STATIC FUNCTION Trail(aLog)
   LOCAL c := "", i
   FOR i := 1 TO Len(aLog)
      c += IIf(i == 1, "", ", ") + aLog[i]
   NEXT
   ASize(aLog, 0)
RETURN "[" + c + "]"

STATIC FUNCTION WinLine(h)
   LOCAL a := GuiWindows(h)
RETURN IIf(Len(a) == 0, "", a[1])

STATIC FUNCTION Listed(h)
RETURN Len(GuiWindows(h)) > 0

// The value of "key=" in a listing line (texts here hold no blanks).
STATIC FUNCTION Attr(cLine, cKey)
   LOCAL n := At(" " + cKey + "=", " " + cLine), cRest
   IF n == 0
      RETURN "-"
   ENDIF
   cRest := SubStr(cLine, n + Len(cKey) + 1)
   n := At(" ", cRest)
RETURN IIf(n == 0, cRest, Left(cRest, n - 1))

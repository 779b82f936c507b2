// Where forms go and how they are listed: Position 4 centring the outer size on the screen
// (a larger form at 0, 0), Position 5 over the active form, Screen:Forms in activation order,
// the size limits answered to WM_GETMINMAXINFO, a form class of the dialect derived from
// TForm through CreateForm (its Create override and its own data), and MDI: the child
// refused without an MDI main form (6009, the only error even when the error block returns),
// the client window and a child inside it.
#define WM_GETMINMAXINFO 36

PROCEDURE Main()
   LOCAL a, b, c, oMain, oChild, cLine, aLines, i
   ErrorBlock({|e| Break(e)})

   ? "-- MDI child without an MDI main form"
   oChild := TForm():Create()
   oChild:FormStyle := 1
   ? Try({|| oChild:Show()}), oChild:Handle
   oChild:Destroy()
   // an error block that returns sees that one error only, and no window is made
   oChild := TForm():Create()
   oChild:FormStyle := 1
   aLines := {}
   ErrorBlock({|e| AAdd(aLines, e:SubCode), .F.})
   oChild:Show()
   ErrorBlock({|e| Break(e)})
   ? Len(aLines), aLines[1], oChild:Handle
   oChild:Destroy()

   ? "-- position 4"
   a := TForm():Create()
   a:Caption := "A"
   a:Position := 4
   a:Show()
   ? Attr(WinLine(a), "rect"), a:Left, a:Top
   b := TForm():Create()
   b:Caption := "B"
   b:SetBounds(10, 10, 1200, 900)
   b:Position := 4
   b:Show()
   ? "larger than the screen", b:Left, b:Top

   ? "-- position 5 over the active form"
   b:SetBounds(100, 100, 300, 200)
   b:Position := 0
   b:Show()
   Application:ProcessMessages()
   c := TForm():Create()
   c:Caption := "C"
   c:SetSize(200, 100)
   c:Position := 5
   c:Show()
   ? Attr(WinLine(c), "rect")

   ? "-- Screen:Forms by activation"
   a:SetFocus()
   Application:ProcessMessages()
   b:SetFocus()
   Application:ProcessMessages()
   aLines := {}
   AEval(Screen:Forms, {|f| AAdd(aLines, f:Caption)})
   ? Join(aLines), Screen:ActiveForm:Caption

   ? "-- limits"
   a:MinWidth := 200
   a:MaxHeight := 500
   a:MinLeft := 30
   ? a:MinWidth, a:MaxHeight, a:MinLeft, a:MinTop, a:MaxWidth, a:MinHeight
   a:SetBounds(0, 0, 100, 900)
   Application:ProcessMessages()
   ? "clamped", a:Width, a:Height
   a:Destroy()
   b:Destroy()
   c:Destroy()

   ? "-- a derived form class"
   Application:CreateForm(TMainForm(), @oMain)
   ? oMain:ClassName, oMain:cMark, Application:MainForm == oMain, oMain:Caption, oMain:Handle != 0
   oMain:Show()
   ? oMain:FormStyle, Attr(WinLine(oMain), "class"), oMain:Visible

   ? "-- MDI"
   aLines := GuiWindows(oMain:Handle)
   FOR i := 2 TO Len(aLines)
      ? Attr(aLines[i], "depth"), Attr(aLines[i], "class"), Attr(aLines[i], "style")
   NEXT
   oChild := TForm():Create()
   oChild:FormStyle := 1
   oChild:Caption := "Child"
   oChild:Show()
   cLine := WinLine(oChild)
   ? Attr(cLine, "class"), Attr(cLine, "text"), Attr(cLine, "parent") == Attr(aLines[2], "hwnd")
   oChild:Destroy()
   ? Len(GuiWindows(oMain:Handle))
RETURN

CLASS TMainForm FROM TForm
   DATA cMark
   METHOD Create(oOwner)
ENDCLASS

METHOD Create(oOwner) CLASS TMainForm
   Super:Create(oOwner)
   ::cMark := "made"
   ::Caption := "Frame"
   ::FormStyle := 2
RETURN Self

STATIC FUNCTION Try(b)
   LOCAL e
   BEGIN SEQUENCE
      Eval(b)
   RECOVER USING e
      RETURN e:SubSystem + "/" + LTrim(Str(e:SubCode)) + " [" + e:Operation + "]"
   END
RETURN "ok"

STATIC FUNCTION Join(a)
   LOCAL c := "", i
   FOR i := 1 TO Len(a)
      c += IIf(i == 1, "", " ") + a[i]
   NEXT
RETURN c

STATIC FUNCTION WinLine(o)
   LOCAL a := GuiWindows(o:Handle)
RETURN IIf(Len(a) == 0, "", a[1])

// The value of "key=" in a listing line (texts here hold no blanks).
STATIC FUNCTION Attr(cLine, cKey)
   LOCAL n := At(" " + cKey + "=", " " + cLine), cRest
   IF n == 0
      RETURN "-"
   ENDIF
   cRest := SubStr(cLine, n + Len(cKey) + 1)
   n := At(" ", cRest)
RETURN IIf(n == 0, cRest, Left(cRest, n - 1))

// Window state and showing: WindowState stored while hidden and applied at the showing, set on
// a shown form through the window (the stored value follows WM_SIZE); a maximised form placed
// at MinLeft/MinTop; OnShow and OnHide once per change; a form hiding itself in OnShow stays
// hidden and a ShowModal of it ends at once; MDI children centred in the client area, their
// window destroyed on hiding and made again, caption kept, on showing; destroying the main
// form clears MainForm and takes the children's windows with it.
#define WS_MINIMIZE  0x20000000
#define WS_MAXIMIZE  0x01000000

PROCEDURE Main()
   LOCAL o, aLog := {}, oMain, oChild, h, i
   ErrorBlock({|e| Break(e)})

   ? "-- window state"
   o := TForm():Create()
   o:Caption := "State"
   o:OnShow := {|f| AAdd(aLog, "show")}
   o:OnHide := {|f| AAdd(aLog, "hide")}
   o:WindowState := 2
   ? o:WindowState, o:Handle
   o:Show()
   ? o:WindowState, State(o), Trail(aLog)
   FOR i := 0 TO 2
      o:WindowState := i
      ? o:WindowState, State(o)
      Application:ProcessMessages()
      ? o:WindowState, State(o)
   NEXT
   o:Show()
   o:Hide()
   o:Hide()
   ? "one event per change", Trail(aLog)

   ? "-- maximised at the limits"
   o:OnShow := NIL
   o:WindowState := 0
   o:MinLeft := 40
   o:MinTop := 30
   o:Show()
   o:WindowState := 2
   Application:ProcessMessages()
   ? o:Left, o:Top, State(o)
   o:Destroy()

   ? "-- hidden by its OnShow"
   o := TForm():Create()
   o:OnShow := {|f| AAdd(aLog, "show"), f:Hide()}
   o:ShowModal()
   ? Trail(aLog), o:Visible, o:ModalResult, Visible(o)
   o:Destroy()

   ? "-- MDI children"
   Application:CreateForm(TForm(), @oMain)
   oMain:FormStyle := 2
   oMain:SetBounds(0, 0, 600, 400)
   oMain:Show()
   oChild := TForm():Create()
   oChild:FormStyle := 1
   oChild:Caption := "Child"
   oChild:SetSize(200, 100)
   oChild:Position := 4
   oChild:Show()
   ? "centred in the client", Centred(oChild, oMain)
   h := oChild:Handle
   oChild:Hide()
   ? "hidden: no window", oChild:Handle, Len(GuiWindows(h)), oChild:Caption
   oChild:Show()
   ? "shown: a new one", oChild:Handle != 0, oChild:Caption, Visible(oChild)
   h := oChild:Handle
   oMain:Destroy()
   ? "main form destroyed", Application:MainForm == NIL, Len(Screen:Forms), Len(GuiWindows(h)), oChild:Handle
RETURN

// "max", "min" or "normal" from the window's style.
STATIC FUNCTION State(o)
   LOCAL c := GuiWindows(o:Handle)[1], n := Hex2Num(SubStr(c, At(" style=0x", c) + 9, 8))
RETURN IIf(Int(n / WS_MINIMIZE) % 2 == 1, "min", IIf(Int(n / WS_MAXIMIZE) % 2 == 1, "max", "normal"))

STATIC FUNCTION Hex2Num(c)
   LOCAL n := 0, i
   FOR i := 1 TO Len(c)
      n := n * 16 + At(SubStr(c, i, 1), "0123456789ABCDEF") - 1
   NEXT
RETURN n

STATIC FUNCTION Visible(o)
   LOCAL a := IIf(o:Handle == 0, {}, GuiWindows(o:Handle))
RETURN IIf(Len(a) == 0, "none", SubStr(a[1], At(" visible=", a[1]) + 9, 1))

// Whether the child's window centre is the centre of the frame's MDI client (within a pixel).
STATIC FUNCTION Centred(oChild, oMain)
   LOCAL aC := Rect(GuiWindows(oChild:Handle)[1], "rect"), aM := Rect(GuiWindows(oMain:Handle)[2], "client")
RETURN Abs((aC[1] + aC[3]) - (aM[1] + aM[3])) <= 2 .AND. Abs((aC[2] + aC[4]) - (aM[2] + aM[4])) <= 2

STATIC FUNCTION Rect(cLine, cKey)
   LOCAL c := SubStr(cLine, At(" " + cKey + "=", cLine) + Len(cKey) + 2), a := {}, n
   c := Left(c, At(" ", c) - 1) + ","
   DO WHILE (n := At(",", c)) > 0
      AAdd(a, Val(Left(c, n - 1)))
      c := SubStr(c, n + 1)
   ENDDO
RETURN a

STATIC FUNCTION Trail(aLog)
   LOCAL c := "", i
   FOR i := 1 TO Len(aLog)
      c += IIf(i == 1, "", ", ") + aLog[i]
   NEXT
   ASize(aLog, 0)
RETURN "[" + c + "]"

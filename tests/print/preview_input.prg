// TPreview by real input (preview_input.sh drives it with xdotool): the program shows two
// A4 pages in a 600 x 500 preview at zoom 1, writes the panel's screen rectangle to panel.txt
// and dispatches messages until the file stop appears; then it prints the zoom, both scroll
// bars and the events seen.
PROCEDURE Main()
   LOCAL f, p, aLog := {}, c, i, aLines
   f := TForm():Create()
   f:SetBounds(0, 0, 700, 600)
   f:Show()
   p := TPreview():Create(f)
   p:SetBounds(10, 10, 600, 500)
   p:OnZoomChanged := {|| AAdd(aLog, "zoom " + LTrim(Str(p:Zoom)))}
   p:OnPageChanged := {|| AAdd(aLog, "page " + LTrim(Str(p:Page)))}
   PRINTER:BeginDoc()
   FOR i := 1 TO 2
      PRINTER:NewPage()
      PRINTER:DrawBox({20, 20, 60, 60})
   NEXT
   PRINTER:EndDoc()
   PRINTER:Preview()
   Application:ProcessMessages()
   aLines := GuiWindows(p:Handle)
   FOR i := 1 TO LEN(aLines)
      IF 'class="TPreviewPanel"' $ aLines[i]
         c := SubStr(aLines[i], At("rect=", aLines[i]) + 5)
         MEMOWRIT("panel.txt", StrTran(Left(c, At(" ", c) - 1), ",", " ") + CHR(10))
      ENDIF
   NEXT
   DO WHILE !File("stop")
      Application:ProcessMessages()
      Inkey(0.02)
   ENDDO
   ? "zoom", p:Zoom, "bars", Show(GuiScrollBar(p:Handle, .F.)), Show(GuiScrollBar(p:Handle, .T.))
   AEval(aLog, {|x| QOut(x)})
   f:Destroy()
RETURN

STATIC FUNCTION Show(a)
   LOCAL c := "{", i
   FOR i := 1 TO LEN(a)
      c += IIF(i > 1, ", ", "") + LTrim(Str(a[i]))
   NEXT
RETURN c + "}"

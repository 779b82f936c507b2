// Hints by real hovering (driven by hints.sh): the short part of a control's hint in the
// "THintWindow", shown no sooner than the hint pause after the pointer came to the control,
// 6 pixels wider and higher than DrawTextA measures the text; the long part (the whole hint without
// "|") to OnShowHint, and an empty one once the pointer is over no control, which hides the
// hint. Ten more hints shown and hidden leave the GDI count as it was. A timer polls the
// process's own windows; the program ends after the twelfth hint is hidden, or after a minute.
STATIC s_cLong := "", s_nSince := 0, s_nEnd := 0, s_lShown := .F., s_nShows := 0, s_nGdi := 0

PROCEDURE Main()
   LOCAL f, t
   Application:CreateForm(TForm(), @f)
   f:Caption := "Hints"
   f:SetBounds(200, 150, 320, 240)
   Make(f, "a", 20, "Save|Saves the file")
   Make(f, "b", 110, "Whole")
   Application:OnShowHint := {|c| LongHint(c)}
   t := TTimer():Create(f)
   t:Interval := 20
   t:OnTimer := {|| Poll(f)}
   s_nEnd := Seconds() + 60
   f:Show()
   Application:Run()
RETURN

STATIC PROCEDURE Make(f, cName, nTop, cHint)
   LOCAL o := TWinControl():Create(f)
   o:SetBounds(20, nTop, 200, 60)
   o:Caption := cName
   o:Hint := cHint
RETURN

// Each change of the long hint is logged until the second hint is hidden.
STATIC PROCEDURE LongHint(c)
   IF !(c == s_cLong)
      s_cLong := c
      s_nSince := Seconds()
      IF s_nGdi == 0
         ? "long", '"' + c + '"'
      ENDIF
   ENDIF
RETURN

STATIC PROCEDURE Poll(f)
   LOCAL cLine := HintLine(), aSize, aRect, cText, aFont := GuiStatusFont()
   IF (cLine != NIL) == s_lShown
      IF Seconds() > s_nEnd
         ? "timed out"
         f:Close()
      ENDIF
      RETURN
   ENDIF
   s_lShown := !s_lShown
   IF s_lShown
      s_nShows++
      IF s_nShows <= 2
         cText := Field(cLine, "text")
         cText := SubStr(cText, 2, Len(cText) - 2)
         aRect := &("{" + Field(cLine, "rect") + "}")
         aSize := GuiTextSize(cText, aFont[1], aFont[2])
         ? "shown", cText, Seconds() - s_nSince >= 0.49, ;
           aRect[3] - aRect[1] - aSize[1], aRect[4] - aRect[2] - aSize[2]
      ENDIF
   ELSE
      IF s_nShows <= 2
         ? "hidden"
      ENDIF
      IF s_nShows == 2
         s_nGdi := GuiGdiFree()
      ELSEIF s_nShows == 12
         ? "ten more hints, GDI objects left:", GuiGdiFree() - s_nGdi
         f:Close()
      ENDIF
   ENDIF
RETURN

// The line of the hint window when it is visible, else NIL.
STATIC FUNCTION HintLine()
   LOCAL a := GuiWindows(), n := AScan(a, {|c| 'class="THintWindow"' $ c .AND. "visible=1" $ c})
RETURN IIf(n == 0, NIL, a[n])

STATIC FUNCTION Field(cLine, cKey)
   LOCAL n := At(" " + cKey + "=", cLine) + Len(cKey) + 2
RETURN SubStr(cLine, n, At(" ", SubStr(cLine, n) + " ") - 1)

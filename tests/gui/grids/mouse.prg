// The grid by real input (driven by mouse.sh): a click making its row current, a double-click
// firing OnDblClick on the clicked record (which shows a MESSAGEDLG), wheel turns, a header
// click, divider drags and the scroll bar's thumb dragged to the end. Every event prints a line; the program ends when its form closes,
// or after 60 seconds.
PROCEDURE Main()
   LOCAL f, g, i, nEnd
   DbCreate("people.dbf", {{"FIRST", "C", 12, 0}, {"LAST", "C", 14, 0}, {"STREET", "C", 20, 0}})
   USE people NEW SHARED ALIAS T
   FOR i := 1 TO 40
      DbAppend()
      FIELD->FIRST := "Name" + LTrim(Str(i))
      FIELD->LAST := "Last" + LTrim(Str(i))
   NEXT
   DbGoTop()
   f := TForm():Create()
   f:Caption := "GridMouse"
   f:SetBounds(200, 150, 440, 260)
   g := TDBGrid():Create(f)
   g:SetBounds(8, 8, 400, 150)
   g:Alias := "T"
   g:Fields := {"First", "Last", "Street"}
   g:Header := {"Nombre", "Apellido", "Dirección"}
   g:Sizes := {100, 100}
   g:ScrollBars := 2
   g:OnChange := {|o| QOut("change", LTrim(Str(o:Row)), LTrim(Str(o:RowPos)), LTrim(Str(o:TopRow)), ;
                            Trim(T->FIRST))}
   g:OnDblClick := {|o| QOut("dblclick", Trim(T->FIRST)), ;
                        QOut("answer", LTrim(Str(MessageDlg("Seleccionado: " + Trim(T->FIRST - (" " + T->LAST)), 0, 2, 5))))}
   g:OnHeaderClick := {|o, n| QOut("header click", LTrim(Str(n)))}
   g:OnColResize := {|o, n, w| QOut("resize", LTrim(Str(n)), LTrim(Str(w)), "sizes", Sizes(o))}
   f:Show()
   g:SetFocus()
   nEnd := Seconds() + 60
   DO WHILE f:Visible .AND. Seconds() < nEnd
      Application:ProcessMessages()
   ENDDO
RETURN

FUNCTION Sizes(o)
   LOCAL c := "", a := o:Sizes, i
   FOR i := 1 TO Len(a)
      c += LTrim(Str(a[i])) + " "
   NEXT
RETURN Trim(c)

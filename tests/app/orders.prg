// What the browser must show over the Test.dbf of the current directory, as the tests expect
// it: for the record order, the first-name order "Nombre" and the last-name order "Apellidos"
// (the orders the form builds, made here in temporary files), one line per record with the
// order's number, the record number and the dialog's text "Seleccionado: First Last". Then
// the record each test search lands on, given as arguments: order number and typed text,
// answered with the text, the record number (LASTREC() + 1 at end of file) and the dialog's
// text of the grid's last record when nothing matched. Windows-1252 text; leaves Test.dbf as
// it was and removes its own index files.

PROCEDURE Main(c1, c2, c3, c4, c5, c6, c7, c8)
   LOCAL aArgs := {c1, c2, c3, c4, c5, c6, c7, c8}, i, nOrder
   ASize(aArgs, PCount())
   DbUseArea(.T., "DbfNtx", "Test.dbf", "Test1", .T., .F.)
   OrdCreate("_orders1.ntx", "Nombre", "Upper( First + Last )", {|| Upper(FIELD->FIRST + FIELD->LAST)}, .F.)
   OrdCreate("_orders2.ntx", "Apellidos", "Upper( Last + First )", {|| Upper(FIELD->LAST + FIELD->FIRST)}, .F.)
   OrdListClear()
   OrdListAdd("_orders1")
   OrdListAdd("_orders2")
   FOR nOrder := 0 TO 2
      OrdSetFocus(nOrder)
      DbGoTop()
      DO WHILE !Eof()
         ? LTrim(Str(nOrder)), LTrim(Str(RecNo())), Selected()
         DbSkip()
      ENDDO
   NEXT
   FOR i := 1 TO Len(aArgs) - 1 STEP 2
      OrdSetFocus(Val(aArgs[i]))
      DbSeek(Upper(aArgs[i + 1]))
      IF Eof()
         ? "search", aArgs[i], aArgs[i + 1], "eof", LTrim(Str(RecNo()))
         DbGoBottom()
      ELSE
         ? "search", aArgs[i], aArgs[i + 1], "found", LTrim(Str(RecNo()))
      ENDIF
      ?? "", Selected()
   NEXT
   DbCloseArea()
   FErase("_orders1.ntx")
   FErase("_orders2.ntx")
RETURN

STATIC FUNCTION Selected()
RETURN "Seleccionado: " + Trim(FIELD->FIRST - (" " + FIELD->LAST))

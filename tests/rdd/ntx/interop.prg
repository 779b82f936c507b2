// Orders for the interchange test with Perl's XBase index reader (interop_ntx.sh): a table
// of 300 records with character, date and numeric fields (duplicates, accented names,
// negative and decimal numbers), one order on each field, several pages deep; prints each
// order's DBSKIP walk as lines "tag|key|record" after reopening the table with all three.
PROCEDURE Main()
   LOCAL i, aNames := {"NU" + Chr(209) + "EZ", "NUNEZ", "NUOVO", "JOS" + Chr(201), "JOSE", "ZAPATA", "ABAD"}
   DbCreate("keys", {{"NAME", "C", 12, 0}, {"BORN", "D", 8, 0}, {"NUM", "N", 9, 2}})
   DbUseArea(.T., "DBFNTX", "keys", , .F.)
   FOR i := 1 TO 300
      DbAppend()
      IF i % 10 == 0
         FIELD->NAME := aNames[i / 10 % Len(aNames) + 1]
      ELSE
         FIELD->NAME := "K" + LTrim(Str(i * 7919 % 1000))
      ENDIF
      FIELD->BORN := TestDate(2451545 + i * 53 % 400 - 200)
      FIELD->NUM := (i * 37 % 201 - 100) * 1.25
   NEXT
   OrdCreate("names", , "NAME", {|| FIELD->NAME})
   OrdCreate("born", , "BORN", {|| FIELD->BORN})
   OrdCreate("num", , "NUM", {|| FIELD->NUM})
   DbCloseArea()
   DbUseArea(.T., "DBFNTX", "keys", , .F.)
   OrdListAdd("names")
   OrdListAdd("born")
   OrdListAdd("num")
   OrdSetFocus(1)
   Walk("names", {|| RTrim(FIELD->NAME)})
   OrdSetFocus(2)
   Walk("born", {|| DToS(FIELD->BORN)})
   OrdSetFocus(3)
   Walk("num", {|| LTrim(Str(FIELD->NUM, 9, 2))})
   DbCloseArea()
RETURN

STATIC PROCEDURE Walk(cTag, bKey)
   DbGoTop()
   DO WHILE !Eof()
      ? cTag + "|" + Eval(bKey) + "|" + LTrim(Str(RecNo()))
      DbSkip()
   ENDDO
RETURN

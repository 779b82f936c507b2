// Makes the valid seed files of the fuzz corpora in the current directory (make-seeds.sh
// runs it and files them): tables with every field type, an empty one and one with a long
// character field; a memo table; orders on character, numeric and expression keys,
// with more than one page.
PROCEDURE Main()
   LOCAL i
   DbCreate("types", {{"NAME", "C", 10, 0}, {"NUM", "N", 8, 2}, {"BORN", "D", 8, 0}, {"OK", "L", 1, 0}})
   DbUseArea(.T., "DBF", "types", , .F.)
   FOR i := 1 TO 5
      DbAppend()
      FIELD->NAME := "Name " + Str(i, 1)
      FIELD->NUM := (i - 3) * 12.25
      FIELD->OK := i % 2 == 0
   NEXT
   DbGoTo(2)
   DbDelete()
   DbCloseArea()
   DbCreate("empty", {{"NAME", "C", 10, 0}})
   DbCreate("long", {{"TEXT", "C", 300, 0}, {"N", "N", 20, 5}})
   DbCreate("memo", {{"NAME", "C", 10, 0}, {"NOTES", "M", 10, 0}})
   DbUseArea(.T., "DBF", "memo", , .F.)
   FOR i := 1 TO 4
      DbAppend()
      FIELD->NAME := "Memo " + Str(i, 1)
      FIELD->NOTES := Replicate("line " + Str(i, 1) + Chr(13) + Chr(10), i * i * 10)
   NEXT
   DbCloseArea()
   DbCreate("n", {{"NAME", "C", 10, 0}, {"NUM", "N", 8, 2}, {"BORN", "D", 8, 0}, {"OK", "L", 1, 0}})
   DbUseArea(.T., "DBFNTX", "n", , .F.)
   FOR i := 1 TO 120
      DbAppend()
      FIELD->NAME := "K" + Replicate("0", 4 - Len(LTrim(Str(i * 37 % 120)))) + LTrim(Str(i * 37 % 120))
      FIELD->NUM := (i - 60) * 1.25
      FIELD->OK := i % 3 == 0
   NEXT
   OrdCreate("name", , "NAME", {|| FIELD->NAME})
   OrdCreate("num", , "NUM", {|| FIELD->NUM})
   OrdCreate("upper", , "UPPER(NAME) + STR(NUM, 8, 2)", {|| Upper(FIELD->NAME) + Str(FIELD->NUM, 8, 2)})
   OrdCreate("short", , "LEFT(NAME, 2)", {|| Left(FIELD->NAME, 2)})
   DbCloseArea()
RETURN

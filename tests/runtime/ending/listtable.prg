// Lists a table as another process sees it afterwards: its record count and every ID.
// Arguments: the table, then "shared" or "exclusive".
PROCEDURE Main(cTable, cMode)
   LOCAL cIds := ""
   DbUseArea(.T., "DBF", cTable, , cMode == "shared")
   DO WHILE !Eof()
      cIds += " " + LTrim(Str(FIELD->ID))
      SKIP
   ENDDO
   ? cTable, cMode, LastRec(), cIds
RETURN

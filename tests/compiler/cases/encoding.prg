// Text written in UTF-8, as this file is, is held in Windows-1252: one byte a character,
// accented capitals for UPPER, and an order over those bytes that SEEK finds its keys in.
FIELD NAME
PROCEDURE Main()
   LOCAL a := {"Pérez", "lópez", "Muñoz", "Ávila"}, i
   ? Len("Año"), Len("€"), Asc("ñ"), Asc("€"), Upper("lópez") == "LÓPEZ"
   ? Lower("ÑANDÚ") == "ñandú", Chr(209) == "Ñ", SubStr("Peña", 3, 1) == "ñ"
   DbCreate("names.dbf", {{"NAME", "C", 10, 0}})
   USE names NEW EXCLUSIVE
   FOR i := 1 TO Len(a)
      APPEND BLANK
      REPLACE NAME WITH a[i]
   NEXT
   INDEX ON Upper(NAME) TO names
   SEEK "LÓPEZ"
   ? Found(), RecNo(), Trim(NAME) == "lópez"
   SEEK "MUÑOZ"
   ? Found(), RecNo()
   GO TOP
   DO WHILE !Eof()
      ?? " " + Str(RecNo(), 1)
      SKIP
   ENDDO
   CLOSE ALL
RETURN

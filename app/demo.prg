// The console demonstration of the data browser's database road, until the form exists: makes
// the sample Test.dbf when it is missing, opens it twice shared with "DbfNtx" (Test1 with the
// orders "Nombre" and "Apellidos" rebuilt in Test1.ntx and Test2.ntx, Test2 without orders),
// lists the first rows in each order, switches orders as the speed buttons do, seeks typed
// text as the grid's incremental search does and writes the "Seleccionado: " text that a
// double click on the row shows. Everything is written in the current directory. Each block
// of text is one QQOUT: lines on the console of the Linux build, one message box in the
// Windows build. Exits with 0. This file is Windows-1252 text.

PROCEDURE Main()
   IF !File("Test.dbf")
      CreateTestDbf()
      Say({"Test.dbf creado: " + LTrim(Str(TableSize())) + " registros"})
   ENDIF
   OpenTables()

   // The first order, as the form shows; then the second (speed button 2) and back.
   Say(Rows("Test1", 1))
   Say(Rows("Test1", 2))
   Say(Rows("Test2", 0))

   // Incremental search in the first grid, then a double click on the row it lands on.
   Say(Search(1, "mar"))
   Say(Search(2, "núñez"))
   Say(Search(1, "íñigo"))

   // A double click in the second grid, on the record the first grid selected.
   Test2->(DbGoTo(Test1->(RecNo())))
   Say({"Test2, registro " + LTrim(Str(Test2->(RecNo()))) + ":", Selected("Test2")})

   // Text that no key starts with leaves the first area at the end of the file.
   Say(Search(2, "zz"))
   DbCloseAll()
   ErrorLevel(0)
RETURN

STATIC FUNCTION TableSize()
   LOCAL n
   DbUseArea(.T., "DbfNtx", "Test.dbf", "Test0", .T., .F.)
   n := LastRec()
   DbCloseArea()
RETURN n

// What the form does when it is shown: both orders rebuilt in the first area, then the
// order list opened from the files, and the second area without orders.
STATIC PROCEDURE OpenTables()
   DbUseArea(.T., "DbfNtx", "Test.dbf", "Test1", .T., .F.)
   OrdCreate("Test1.ntx", "Nombre", "Upper( First + Last )", {|| Upper(FIRST + LAST)}, .F.)
   OrdCreate("Test2.ntx", "Apellidos", "Upper( Last + First )", {|| Upper(LAST + FIRST)}, .F.)
   OrdListClear()
   OrdListAdd("Test1")
   OrdListAdd("Test2")
   DbUseArea(.T., "DbfNtx", "Test.dbf", "Test2", .T., .F.)
   DbSelectArea("Test1")
RETURN

// The first rows of an area in order nOrder (0: natural order), from the top.
STATIC FUNCTION Rows(cAlias, nOrder)
   LOCAL aLines, i := 0
   DbSelectArea(cAlias)
   OrdSetFocus(nOrder)
   DbGoTop()
   IF nOrder == 0
      aLines := {cAlias + ", sin orden (" + LTrim(Str(LastRec())) + " registros):"}
   ELSE
      aLines := {cAlias + ", orden " + LTrim(Str(nOrder)) + " " + OrdNameOf() + " (" + ;
                 OrdKey() + ", " + LTrim(Str(OrdKeyCount())) + " claves):"}
   ENDIF
   DO WHILE !Eof() .AND. i < 5
      AAdd(aLines, RowText())
      DbSkip()
      i++
   ENDDO
RETURN aLines

STATIC FUNCTION RowText()
RETURN Str(RecNo(), 5) + "  " + FIRST + LAST + Trim(STREET)

// The grid's search: the typed text upper-cased and sought in the current order of Test1.
STATIC FUNCTION Search(nOrder, cTyped)
   LOCAL aLines
   DbSelectArea("Test1")
   OrdSetFocus(nOrder)
   aLines := {"Buscando " + '"' + Upper(cTyped) + '"' + " en el orden " + OrdNameOf() + ":"}
   IF DbSeek(Upper(cTyped))
      AAdd(aLines, RowText())
      AAdd(aLines, Selected("Test1"))
   ELSE
      AAdd(aLines, "No encontrado" + IIf(Eof(), ", fin del archivo.", "."))
   ENDIF
RETURN aLines

// The text of the double-click dialog: the first name, one space, the last name.
STATIC FUNCTION Selected(cAlias)
RETURN "Seleccionado: " + Trim((cAlias)->FIRST - (" " + (cAlias)->LAST))

STATIC PROCEDURE Say(aLines)
   LOCAL c := "", i
   FOR i := 1 TO Len(aLines)
      c += aLines[i] + Chr(10)
   NEXT
   QQOut(c)
RETURN

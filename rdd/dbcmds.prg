// The run-time part of the record-walking commands: COUNT, SUM and AVERAGE, LIST and DISPLAY
// (and their STRUCTURE form), COPY TO and APPEND FROM (tables, SDF and DELIMITED text) and
// SORT TO, each over a scope given as DBEVAL takes it (for block, while block, next, record,
// rest); and INPUT. Text files are written and read whole by __DBTXTWRITE and __DBTXTREAD
// (rdd/dbtext.cpp).
//
// Text formats: SDF lines hold every field at its width (character fields padded, numbers
// right-aligned at their width and decimals, dates as YYYYMMDD, logicals T or F); DELIMITED
// lines hold the values trimmed and separated by commas, character fields between double
// quotes (WITH <c>: between c; WITH BLANK or TAB: no quotes, separated by one blank or tab).
// Lines end with CR LF and the file with the end-of-file byte 26; reading takes CR LF or LF
// line ends and stops at byte 26. Memo fields are not carried in text files.

#define TXT_FLUSH 32768

FUNCTION __DBCOUNT(bFor, bWhile, nNext, nRec, lRest)
   LOCAL n := 0
   DBEVAL({|| n := n + 1}, bFor, bWhile, nNext, nRec, lRest)
RETURN n

// The sums (lAverage: the averages, 0 over no record) of the blocks, as an array.
FUNCTION __DBTOTAL(lAverage, aBlocks, bFor, bWhile, nNext, nRec, lRest)
   LOCAL aTotal := ARRAY(LEN(aBlocks)), n := 0, i
   FOR i := 1 TO LEN(aTotal)
      aTotal[i] := 0
   NEXT
   DBEVAL({|| n := n + 1, AddEach(aTotal, aBlocks)}, bFor, bWhile, nNext, nRec, lRest)
   IF lAverage
      FOR i := 1 TO LEN(aTotal)
         aTotal[i] := IIF(n == 0, 0, aTotal[i] / n)
      NEXT
   ENDIF
RETURN aTotal

STATIC FUNCTION AddEach(aTotal, aBlocks)
   LOCAL i
   FOR i := 1 TO LEN(aBlocks)
      aTotal[i] += EVAL(aBlocks[i])
   NEXT
RETURN NIL

// One line per record: its number (width 7) and "*" when deleted, unless lOff, then each
// value after one blank; without blocks every field.
FUNCTION __DBLIST(lOff, aBlocks, bFor, bWhile, nNext, nRec, lRest)
   LOCAL i
   IF LEN(aBlocks) == 0
      FOR i := 1 TO FCOUNT()
         AADD(aBlocks, FieldReader(i))
      NEXT
   ENDIF
   DBEVAL({|| ListLine(lOff, aBlocks)}, bFor, bWhile, nNext, nRec, lRest)
RETURN NIL

STATIC FUNCTION FieldReader(n)
RETURN {|| FIELDGET(n)}

STATIC FUNCTION ListLine(lOff, aBlocks)
   LOCAL i
   QOUT()
   IF !lOff
      QQOUT(STR(RECNO(), 7) + IIF(DELETED(), "*", " "))
   ENDIF
   FOR i := 1 TO LEN(aBlocks)
      IF i > 1 .OR. !lOff
         QQOUT(" ")
      ENDIF
      QQOUT(EVAL(aBlocks[i]))
   NEXT
RETURN NIL

FUNCTION __DBSTRUCTLIST()
   LOCAL aStruct := DBSTRUCT(), i, nTotal := 1, f
   QOUT("Estructura de la tabla: " + ALIAS())
   QOUT("Registros             : " + LTRIM(STR(LASTREC())))
   QOUT("Campo  Nombre      Tipo       Ancho  Dec")
   FOR i := 1 TO LEN(aStruct)
      f := aStruct[i]
      QOUT(STR(i, 5) + "  " + Pad(f[1], 10) + "  " + Pad(TypeName(f[2]), 9) + STR(f[3], 7) + STR(f[4], 5))
      nTotal += f[3]
   NEXT
   QOUT("** Total **" + SPACE(19) + STR(nTotal, 7))
RETURN NIL

STATIC FUNCTION TypeName(c)
   LOCAL n := AT(c, "CNDLM")
   LOCAL aNames := {"Car" + CHR(225) + "cter", "Num" + CHR(233) + "rico", "Fecha", "L" + CHR(243) + "gico", "Memo"}
RETURN IIF(n == 0, c, aNames[n])

STATIC FUNCTION Pad(c, n)
RETURN LEFT(c + SPACE(n), n)

// The positions of the named fields in the current table (every field when aNames is NIL);
// names that are not fields of it are left out.
STATIC FUNCTION Positions(aNames)
   LOCAL a := {}, i, n
   IF aNames == NIL
      FOR i := 1 TO FCOUNT()
         AADD(a, i)
      NEXT
   ELSE
      FOR i := 1 TO LEN(aNames)
         IF (n := FIELDPOS(aNames[i])) > 0
            AADD(a, n)
         ENDIF
      NEXT
   ENDIF
RETURN a

// A work-area alias free for a table the command opens for itself.
STATIC FUNCTION WorkAlias(cWhat)
RETURN "__" + cWhat + LTRIM(STR(SELECT()))

FUNCTION __DBCOPY(cFile, aNames, bFor, bWhile, nNext, nRec, lRest, cKind, cDelim)
   LOCAL aPos := Positions(aNames), aStruct := DBSTRUCT(), aNew := {}, i, nSource := SELECT()
   LOCAL nTarget, oState
   IF cKind == "DBF"
      FOR i := 1 TO LEN(aPos)
         AADD(aNew, aStruct[aPos[i]])
      NEXT
      DBCREATE(cFile, aNew)
      DBUSEAREA(.T., NIL, cFile, WorkAlias("COPY"), .F., .F.)
      IF !USED()
         DBSELECTAREA(nSource)
         RETURN NIL
      ENDIF
      nTarget := SELECT()
      DBSELECTAREA(nSource)
         DBEVAL({|| CopyRecord(aPos, nTarget)}, bFor, bWhile, nNext, nRec, lRest)
         (nTarget)->(DBCLOSEAREA())
         DBSELECTAREA(nSource)
      RETURN NIL
   ENDIF
   oState := {"", .F.}   // text not yet written, whether the file was started
   DBEVAL({|| TextOut(oState, cFile, TextLine(aPos, aStruct, cKind, cDelim) + CHR(13) + CHR(10))}, ;
          bFor, bWhile, nNext, nRec, lRest)
   TextOut(oState, cFile, CHR(26))
   __DBTXTWRITE(cFile, oState[1], oState[2])
RETURN NIL

STATIC FUNCTION CopyRecord(aPos, nTarget)
   LOCAL aValues := ARRAY(LEN(aPos)), i, lDeleted := DELETED()
   FOR i := 1 TO LEN(aPos)
      aValues[i] := FIELDGET(aPos[i])
   NEXT
   (nTarget)->(PutRecord(aValues, lDeleted))
RETURN NIL

// Appends a record to the current table with the values in field order.
STATIC FUNCTION PutRecord(aValues, lDeleted)
   LOCAL i
   DBAPPEND()
   FOR i := 1 TO LEN(aValues)
      FIELDPUT(i, aValues[i])
   NEXT
   IF lDeleted
      DBDELETE()
   ENDIF
RETURN NIL

STATIC FUNCTION TextOut(oState, cFile, cText)
   oState[1] += cText
   IF LEN(oState[1]) >= TXT_FLUSH
      __DBTXTWRITE(cFile, oState[1], oState[2])
      oState[1] := ""
      oState[2] := .T.
   ENDIF
RETURN NIL

STATIC FUNCTION TextLine(aPos, aStruct, cKind, cDelim)
   LOCAL cLine := "", i, f, v, cQuote := '"', cSep := ",", cItem
   IF cKind == "DELIMITED" .AND. cDelim != NIL .AND. LEN(cDelim) > 0
      IF cDelim == " " .OR. cDelim == CHR(9)
         cQuote := ""
         cSep := cDelim
      ELSE
         cQuote := LEFT(cDelim, 1)
      ENDIF
   ENDIF
   FOR i := 1 TO LEN(aPos)
      f := aStruct[aPos[i]]
      IF f[2] == "M"
         LOOP
      ENDIF
      v := FIELDGET(aPos[i])
      DO CASE
      CASE f[2] == "C"
         cItem := IIF(cKind == "SDF", Pad(v, f[3]), cQuote + TRIM(v) + cQuote)
      CASE f[2] == "N"
         cItem := STR(v, f[3], f[4])
         IF cKind != "SDF"
            cItem := LTRIM(cItem)
         ENDIF
      CASE f[2] == "D"
         cItem := IIF(EMPTY(v), IIF(cKind == "SDF", SPACE(8), ""), DTOS(v))
      CASE f[2] == "L"
         cItem := IIF(v, "T", "F")
      OTHERWISE
         cItem := ""
      ENDCASE
      IF cKind != "SDF" .AND. LEN(cLine) > 0
         cLine += cSep
      ENDIF
      cLine += cItem
   NEXT
RETURN cLine

FUNCTION __DBAPP(cFile, aNames, bFor, bWhile, nNext, nRec, lRest, cKind, cDelim)
   LOCAL nTarget := SELECT(), nSource, aPos, aFrom := {}, aTo := {}, i, n, cText, nAt, nEnd, cLine
   LOCAL aStruct := DBSTRUCT()
   IF cKind == "DBF"
      aPos := Positions(aNames)
      DBUSEAREA(.T., NIL, cFile, WorkAlias("APPEND"), .T., .T.)
      IF !USED()   // the open failed and its error was answered
         DBSELECTAREA(nTarget)
         RETURN NIL
      ENDIF
      nSource := SELECT()
      FOR i := 1 TO LEN(aPos)
         n := FIELDPOS(aStruct[aPos[i]][1])
         IF n > 0
            AADD(aFrom, n)
            AADD(aTo, aPos[i])
         ENDIF
      NEXT
         DBEVAL({|| AppendFrom(aFrom, aTo, nTarget)}, bFor, bWhile, nNext, nRec, lRest)
         DBCLOSEAREA()
         DBSELECTAREA(nTarget)
      RETURN NIL
   ENDIF
   aPos := Positions(aNames)
   cText := __DBTXTREAD(cFile)
   IF cText == NIL
      RETURN NIL
   ENDIF
   IF (nEnd := AT(CHR(26), cText)) > 0
      cText := LEFT(cText, nEnd - 1)
   ENDIF
   nAt := 1
   DO WHILE nAt <= LEN(cText)
      nEnd := AT(CHR(10), SUBSTR(cText, nAt))
      IF nEnd == 0
         cLine := SUBSTR(cText, nAt)
         nAt := LEN(cText) + 1
      ELSE
         cLine := SUBSTR(cText, nAt, nEnd - 1)
         nAt += nEnd
      ENDIF
      IF RIGHT1(cLine) == CHR(13)
         cLine := LEFT(cLine, LEN(cLine) - 1)
      ENDIF
      DBAPPEND()
      IF cKind == "SDF"
         SdfRecord(cLine, aPos, aStruct)
      ELSE
         DelimRecord(cLine, aPos, aStruct, cDelim)
      ENDIF
   ENDDO
RETURN NIL

STATIC FUNCTION RIGHT1(c)
RETURN SUBSTR(c, LEN(c), 1)

STATIC FUNCTION AppendFrom(aFrom, aTo, nTarget)
   LOCAL aValues := ARRAY(LEN(aFrom)), i, lDeleted := DELETED()
   FOR i := 1 TO LEN(aFrom)
      aValues[i] := FIELDGET(aFrom[i])
   NEXT
   (nTarget)->(PutFields(aTo, aValues, lDeleted))
RETURN NIL

STATIC FUNCTION PutFields(aTo, aValues, lDeleted)
   LOCAL i
   DBAPPEND()
   FOR i := 1 TO LEN(aTo)
      IF VALTYPE(aValues[i]) == VALTYPE(FIELDGET(aTo[i]))
         FIELDPUT(aTo[i], aValues[i])
      ENDIF
   NEXT
   IF lDeleted
      DBDELETE()
   ENDIF
RETURN NIL

// The value of field f from its text.
STATIC FUNCTION FromText(f, c)
   DO CASE
   CASE f[2] == "C"
      RETURN c
   CASE f[2] == "N"
      RETURN VAL(c)
   CASE f[2] == "D"
      RETURN STOD(TRIM(c))
   CASE f[2] == "L"
      RETURN UPPER(LEFT(LTRIM(c), 1)) $ "TY"
   ENDCASE
RETURN NIL

STATIC FUNCTION SdfRecord(cLine, aPos, aStruct)
   LOCAL i, f, nAt := 1
   FOR i := 1 TO LEN(aPos)
      f := aStruct[aPos[i]]
      IF f[2] == "M"
         LOOP
      ENDIF
      FIELDPUT(aPos[i], FromText(f, SUBSTR(cLine, nAt, f[3])))
      nAt += f[3]
   NEXT
RETURN NIL

STATIC FUNCTION DelimRecord(cLine, aPos, aStruct, cDelim)
   LOCAL i, f, nAt := 1, cQuote := '"', cSep := ",", cItem, nEnd
   IF cDelim != NIL .AND. LEN(cDelim) > 0
      IF cDelim == " " .OR. cDelim == CHR(9)
         cQuote := ""
         cSep := cDelim
      ELSE
         cQuote := LEFT(cDelim, 1)
      ENDIF
   ENDIF
   FOR i := 1 TO LEN(aPos)
      f := aStruct[aPos[i]]
      IF f[2] == "M"
         LOOP
      ENDIF
      IF nAt > LEN(cLine)
         EXIT
      ENDIF
      IF LEN(cQuote) > 0 .AND. SUBSTR(cLine, nAt, 1) == cQuote
         nEnd := AT(cQuote, SUBSTR(cLine, nAt + 1))
         nEnd := IIF(nEnd == 0, LEN(cLine) + 1, nAt + nEnd)
         cItem := SUBSTR(cLine, nAt + 1, nEnd - nAt - 1)
         nAt := nEnd + 1
         nEnd := AT(cSep, SUBSTR(cLine, nAt))
         nAt := IIF(nEnd == 0, LEN(cLine) + 1, nAt + nEnd)
      ELSE
         nEnd := AT(cSep, SUBSTR(cLine, nAt))
         nEnd := IIF(nEnd == 0, LEN(cLine) + 1, nAt + nEnd - 1)
         cItem := SUBSTR(cLine, nAt, nEnd - nAt)
         nAt := nEnd + 1
      ENDIF
      FIELDPUT(aPos[i], FromText(f, cItem))
   NEXT
RETURN NIL

// SORT TO: the selected records in the order of the keys (each {name, letters}: A ascending,
// the default, D descending, C without regard to case), equal keys in record order.
FUNCTION __DBSORT(cFile, aKeys, bFor, bWhile, nNext, nRec, lRest)
   LOCAL aRows := {}, aPos := {}, aDesc := {}, aCase := {}, i, n, nSource := SELECT(), nTarget
   LOCAL nRecno := RECNO(), aAll := Positions(NIL)
   FOR i := 1 TO LEN(aKeys)
      n := FIELDPOS(aKeys[i][1])
      IF n > 0
         AADD(aPos, n)
         AADD(aDesc, "D" $ aKeys[i][2])
         AADD(aCase, "C" $ aKeys[i][2])
      ENDIF
   NEXT
   DBEVAL({|| AADD(aRows, SortRow(aPos, aCase))}, bFor, bWhile, nNext, nRec, lRest)
   aRows := MergeSort(aRows, aDesc)
   DBCREATE(cFile, DBSTRUCT())
   DBUSEAREA(.T., NIL, cFile, WorkAlias("SORT"), .F., .F.)
   IF !USED()
      DBSELECTAREA(nSource)
      RETURN NIL
   ENDIF
   nTarget := SELECT()
   DBSELECTAREA(nSource)
      FOR i := 1 TO LEN(aRows)
         DBGOTO(ATAIL1(aRows[i]))
         CopyRecord(aAll, nTarget)
      NEXT
      (nTarget)->(DBCLOSEAREA())
      DBSELECTAREA(nSource)
      DBGOTO(nRecno)
RETURN NIL

STATIC FUNCTION ATAIL1(a)
RETURN a[LEN(a)]

STATIC FUNCTION SortRow(aPos, aCase)
   LOCAL a := ARRAY(LEN(aPos) + 1), i, v
   FOR i := 1 TO LEN(aPos)
      v := FIELDGET(aPos[i])
      a[i] := IIF(aCase[i] .AND. VALTYPE(v) == "C", UPPER(v), v)
   NEXT
   a[LEN(a)] := RECNO()
RETURN a

// -1, 0 or 1 as row a sorts before, with or after row b.
STATIC FUNCTION CompareRows(a, b, aDesc)
   LOCAL i, x, y, r
   FOR i := 1 TO LEN(aDesc)
      x := a[i]
      y := b[i]
      IF VALTYPE(x) == "L"
         x := IIF(x, 1, 0)
         y := IIF(y, 1, 0)
      ENDIF
      r := IIF(x == y, 0, IIF(x < y, -1, 1))
      IF r != 0
         RETURN IIF(aDesc[i], -r, r)
      ENDIF
   NEXT
RETURN 0

// A stable merge sort of the rows.
STATIC FUNCTION MergeSort(aRows, aDesc)
   LOCAL nMid, aLeft := {}, aRight := {}, aOut := {}, i, j
   IF LEN(aRows) <= 1
      RETURN aRows
   ENDIF
   nMid := INT(LEN(aRows) / 2)
   FOR i := 1 TO LEN(aRows)
      AADD(IIF(i <= nMid, aLeft, aRight), aRows[i])
   NEXT
   aLeft := MergeSort(aLeft, aDesc)
   aRight := MergeSort(aRight, aDesc)
   i := j := 1
   DO WHILE i <= LEN(aLeft) .AND. j <= LEN(aRight)
      IF CompareRows(aRight[j], aLeft[i], aDesc) < 0
         AADD(aOut, aRight[j++])
      ELSE
         AADD(aOut, aLeft[i++])
      ENDIF
   ENDDO
   DO WHILE i <= LEN(aLeft)
      AADD(aOut, aLeft[i++])
   ENDDO
   DO WHILE j <= LEN(aRight)
      AADD(aOut, aRight[j++])
   ENDDO
RETURN aOut

// INPUT: the line typed, compiled and evaluated; NIL for an empty line.
FUNCTION __INPUT(cPrompt)
   LOCAL cText := __ACCEPT(cPrompt)
RETURN IIF(EMPTY(cText), NIL, &cText)

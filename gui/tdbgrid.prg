// The data-bound grid: TDBGrid answers the grid's data protocol from the work area named by
// Alias, one column per entry of Fields (a field name, a block evaluated in the area, or a
// value shown as it is). With a controlling order it counts and jumps by key numbers; without
// one it walks the table. An alias that is not open answers as a grid without records.

CLASS TDBGrid FROM TStringGrid
   DATA FAlias INIT ""
   DATA FFields INIT {}
   DATA FFieldCount INIT 0
   PROPERTY Alias READ FAlias WRITE SetAlias
   PROPERTY Fields READ GetFields WRITE SetFields
   METHOD SetAlias(cAlias)
   METHOD GetFields()
   METHOD SetFields(aFields)
   METHOD IsOpen()
   METHOD DataEof()
   METHOD DataFirst()
   METHOD DataLast()
   METHOD DataNext()
   METHOD DataPrev()
   METHOD DataMoveBy(n)
   METHOD DataMoveTo(n)
   METHOD DataRecordCount()
   METHOD GetBookmark()
   METHOD SetBookmark(n)
   METHOD GetData(nCol)
ENDCLASS

METHOD SetAlias(cAlias) CLASS TDBGrid
   ::FAlias := _EInstVar(Self, "ALIAS", cAlias, "C", 1001)
RETURN ::FAlias

METHOD GetFields() CLASS TDBGrid
RETURN ::FFields

METHOD SetFields(aFields) CLASS TDBGrid
   LOCAL i
   aFields := _EInstVar(Self, "FIELDS", aFields, "A", 1001)
   FOR i := 1 TO Len(aFields)
      aFields[i] := _EInstVar(Self, "FIELDS", aFields[i], "CBO", 1001)
   NEXT
   ::FFields := aFields
   ::FFieldCount := Len(aFields)
RETURN aFields

// Whether the alias names an open work area.
METHOD IsOpen() CLASS TDBGrid
RETURN !Empty(::FAlias) .AND. Select(::FAlias) > 0

METHOD DataEof() CLASS TDBGrid
RETURN !::IsOpen() .OR. (::FAlias)->(Eof())

METHOD DataFirst() CLASS TDBGrid
   IF ::IsOpen()
      (::FAlias)->(DbGoTop())
   ENDIF
RETURN 1

METHOD DataLast() CLASS TDBGrid
   IF ::IsOpen()
      (::FAlias)->(DbGoBottom())
   ENDIF
RETURN ::DataRecordCount()

METHOD DataNext() CLASS TDBGrid
   IF ::IsOpen()
      (::FAlias)->(DbSkip(1))
   ENDIF
RETURN NIL

METHOD DataPrev() CLASS TDBGrid
   IF ::IsOpen()
      (::FAlias)->(DbSkip(-1))
   ENDIF
RETURN NIL

// Moves n records and answers how many were moved. Long jumps in an order go by key number,
// kept inside the keys; steps stop at either end.
METHOD DataMoveBy(n) CLASS TDBGrid
   LOCAL nOld, k, nMoved := 0, i
   IF !::IsOpen()
      RETURN 0
   ENDIF
   nOld := Select()
   DbSelectArea(::FAlias)
   IF IndexOrd() > 0 .AND. Abs(n) > 100
      k := OrdKeyNo()
      IF k + n < 1
         DbGoTop()
         nMoved := 1 - k
      ELSEIF k + n > OrdKeyCount()
         DbGoBottom()
         nMoved := OrdKeyNo() - k
      ELSE
         OrdKeyGoto(k + n)
         nMoved := n
      ENDIF
   ELSE
      IF n > 0
         FOR i := 1 TO n
            DbSkip(1)
            IF Eof()
               DbSkip(-1)
               EXIT
            ENDIF
            nMoved++
         NEXT
      ELSE
         FOR i := 1 TO -n
            DbSkip(-1)
            IF Bof()
               EXIT
            ENDIF
            nMoved--
         NEXT
      ENDIF
      DbSkip(0)
   ENDIF
   DbSelectArea(nOld)
RETURN nMoved

METHOD DataMoveTo(n) CLASS TDBGrid
   LOCAL nOld, nAt
   IF !::IsOpen()
      RETURN 0
   ENDIF
   nOld := Select()
   DbSelectArea(::FAlias)
   IF IndexOrd() > 0
      OrdKeyGoto(n)
      nAt := OrdKeyNo()
   ELSE
      DbGoto(n)
      nAt := RecNo()
   ENDIF
   DbSelectArea(nOld)
RETURN nAt

METHOD DataRecordCount() CLASS TDBGrid
   LOCAL nOld, nCount := 0, nRec
   IF !::IsOpen()
      RETURN 0
   ENDIF
   nOld := Select()
   DbSelectArea(::FAlias)
   IF IndexOrd() > 0
      nCount := OrdKeyCount()
   ELSE
      nRec := RecNo()
      DbGoTop()
      DO WHILE !Eof()
         nCount++
         DbSkip(1)
      ENDDO
      DbGoto(nRec)
   ENDIF
   DbSelectArea(nOld)
RETURN nCount

METHOD GetBookmark() CLASS TDBGrid
   LOCAL nOld, n := 0, nRec
   IF !::IsOpen()
      RETURN Super:GetBookmark()
   ENDIF
   nOld := Select()
   DbSelectArea(::FAlias)
   IF Eof()
      DbGoBottom()
   ENDIF
   IF IndexOrd() > 0
      n := OrdKeyNo()
   ELSE
      nRec := RecNo()
      DbGoTop()
      DO WHILE !Eof()
         n++
         IF RecNo() == nRec
            EXIT
         ENDIF
         DbSkip(1)
      ENDDO
   ENDIF
   DbSelectArea(nOld)
RETURN n

METHOD SetBookmark(n) CLASS TDBGrid
   LOCAL nOld, i
   IF !::IsOpen()
      RETURN Super:SetBookmark(n)
   ENDIF
   nOld := Select()
   DbSelectArea(::FAlias)
   IF IndexOrd() > 0
      OrdKeyGoto(n)
   ELSE
      DbGoTop()
      FOR i := 2 TO n
         IF Eof()
            EXIT
         ENDIF
         DbSkip(1)
      NEXT
   ENDIF
   DbSelectArea(nOld)
RETURN n

METHOD GetData(nCol) CLASS TDBGrid
   LOCAL x
   IF nCol > ::FFieldCount .OR. nCol < 1 .OR. !::IsOpen()
      RETURN ""
   ENDIF
   x := ::FFields[nCol]
   IF ValType(x) == "C"
      RETURN (::FAlias)->(FieldGet(FieldPos(x)))
   ELSEIF ValType(x) == "B"
      RETURN (::FAlias)->(Eval(x))
   ENDIF
RETURN x

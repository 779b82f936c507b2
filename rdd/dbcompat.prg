// The database functions of the library written over the database built-ins: the order and
// table queries INDEXORD, ORDCOUNT, ORDBAGNAME, HEADER, RECSIZE and LUPDATE (0, "" or the
// empty date when no table is open), the access blocks FIELDBLOCK, FIELDWBLOCK and
// MEMVARBLOCK, AFIELDS, and __DBPACK and __DBZAP behind PACK and ZAP.

// The number of the controlling order, 0 without one.
FUNCTION IndexOrd()
RETURN IIf(Used(), OrdNumber(), 0)

// The number of open orders.
FUNCTION OrdCount()
   LOCAL n := 0
   IF Used()
      DO WHILE !Empty(OrdNameOf(n + 1))
         n++
      ENDDO
   ENDIF
RETURN n

// The file of an order (by position or name; the controlling one by default).
FUNCTION OrdBagName(xOrder)
RETURN IIf(Used(), OrdBagOf(xOrder), "")

// Header length, record length and date of the last update of the current table.
FUNCTION Header()
RETURN IIf(Used(), DbTableInfo(3), 0)

FUNCTION RecSize()
RETURN IIf(Used(), DbTableInfo(7), 0)

FUNCTION LUpdate()
RETURN IIf(Used(), DbTableInfo(4), CToD(""))

// A block that reads the named field of the current work area when called without an
// argument and assigns it otherwise; NIL when the name is not a string or names no field of
// the current area. The field is looked up by name in whichever area is current when the
// block runs.
FUNCTION FieldBlock(cField)
   IF !(ValType(cField) == "C") .OR. FieldPos(cField) == 0
      RETURN NIL
   ENDIF
RETURN {|x| IIf(PCount() == 0, FieldGet(FieldPos(cField)), FieldPut(FieldPos(cField), x))}

// As FIELDBLOCK, for the field of work area nArea (a number or an alias).
FUNCTION FieldWBlock(cField, nArea)
   IF !(ValType(cField) == "C") .OR. !(ValType(nArea) $ "NC") .OR. (nArea)->(FieldPos(cField)) == 0
      RETURN NIL
   ENDIF
RETURN {|x| IIf(PCount() == 0, (nArea)->(FieldGet(FieldPos(cField))), ;
                (nArea)->(FieldPut(FieldPos(cField), x)))}

// A block that reads the named memory variable, or assigns it when called with an argument.
FUNCTION MemVarBlock(cName)
   IF !(ValType(cName) == "C")
      RETURN NIL
   ENDIF
RETURN {|x| IIf(PCount() == 0, &cName, &cName := x)}

// AFIELDS([aNames], [aTypes], [aLengths], [aDecimals]): the number of fields of the current
// table; each array given receives one column of the structure, as far as its length reaches.
FUNCTION AFields(aNames, aTypes, aLengths, aDecimals)
   LOCAL aStruct, aColumns, i, k
   IF !Used()
      RETURN 0
   ENDIF
   aStruct := DbStruct()
   aColumns := {aNames, aTypes, aLengths, aDecimals}
   FOR k := 1 TO 4
      IF ValType(aColumns[k]) == "A"
         FOR i := 1 TO Min(Len(aStruct), Len(aColumns[k]))
            aColumns[k][i] := aStruct[i][k]
         NEXT
      ENDIF
   NEXT
RETURN Len(aStruct)

PROCEDURE __DbPack()
   DbPackTable()
RETURN

PROCEDURE __DbZap()
   DbEmptyTable()
RETURN

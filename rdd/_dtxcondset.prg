// The older names of the order functions, each passing its arguments on to the order
// built-in (ORDCONDSET, ORDCREATE, ORDLISTADD, ...) or to DBORDERINFO with the info code.

// ORDCONDSET without the seventh argument.
FUNCTION _DtxCondSet(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11)
RETURN OrdCondSet(a1, a2, a3, a4, a5, a6, a8, a9, a10, a11)

FUNCTION DbCreateIndex(cFile, cKey, bKey, lUnique, cTag)
RETURN OrdCreate(cFile, cTag, cKey, bKey, lUnique)

FUNCTION DbSetIndex(cFile)
RETURN OrdListAdd(cFile)

FUNCTION DbClearIndex()
RETURN OrdListClear()

FUNCTION DbReindex()
RETURN OrdListRebuild()

FUNCTION DbSetOrder(xOrder)
   IF ValType(xOrder) $ "NC"
      OrdSetFocus(xOrder)
   ENDIF
RETURN NIL

FUNCTION IndexExt()
RETURN OrdBagExt()

FUNCTION IndexKey(nOrder)
   IF Used() .OR. ValType(nOrder) == "N"
      RETURN OrdKey(nOrder)
   ENDIF
RETURN ""

FUNCTION OrdDescend(xOrder, cBag, lNew)
RETURN DbOrderInfo(12, cBag, xOrder, lNew)

FUNCTION OrdIsUnique(xOrder, cBag)
RETURN DbOrderInfo(13, cBag, xOrder)

FUNCTION OrdKeyCount(xOrder, cBag)
RETURN DbOrderInfo(26, cBag, xOrder)

FUNCTION OrdKeyAdd(xOrder, cBag, xValue)
RETURN DbOrderInfo(36, cBag, xOrder, xValue)

FUNCTION OrdKeyDel(xOrder, cBag, xValue)
RETURN DbOrderInfo(37, cBag, xOrder, xValue)

FUNCTION OrdKeyVal()
RETURN DbOrderInfo(38)

FUNCTION OrdKeyNo(xOrder, cBag)
RETURN DbOrderInfo(3, cBag, xOrder)

// Goes to the n-th key with SET DELETED off, so that deleted records count as keys.
FUNCTION OrdKeyGoto(nKey)
   LOCAL lDeleted
   IF ValType(nKey) == "N"
      lDeleted := Set(11, .F.)
      DbOrderInfo(3, NIL, NIL, nKey)
      Set(11, lDeleted)
      RETURN .T.
   ENDIF
RETURN .F.

FUNCTION OrdSkipUnique(nDirection)
RETURN DbOrderInfo(46, NIL, nDirection)

// Sets (a value given) or clears (none) the top (0) or bottom (1) scope; answers the old one.
FUNCTION OrdScope(nWhich, xValue)
   IF ValType(nWhich) != "N" .OR. nWhich < 0
      nWhich := 0
   ELSEIF nWhich > 1
      nWhich := 1
   ENDIF
   IF xValue == NIL
      RETURN DbOrderInfo(41 + nWhich)
   ENDIF
RETURN DbOrderInfo(39 + nWhich, NIL, NIL, xValue)

// A relation whose child is limited to the records of the relation key by both scopes.
FUNCTION OrdSetRelation(xArea, bKey, cKey)
   DbSetRelation(xArea, bKey, cKey)
   (xArea)->(OrdScope(0, bKey))
   (xArea)->(OrdScope(1, bKey))
RETURN NIL

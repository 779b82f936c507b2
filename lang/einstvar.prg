// The check behind typed instance variables: compiled setters call
//     _EINSTVAR( object, name, value, type letters, subcode [, lower bound [, upper bound]] )
// and store what it answers. A value of another type, or outside a bound that is not NIL,
// goes to the error block as an argument error of subsystem CLASSNAME:NAME; what the block
// answers is used instead when its type is allowed, otherwise the handler cannot go on.

FUNCTION _EInstVar(oObject, cName, xValue, cTypes, nSubCode, xLow, xHigh)
   LOCAL e
   IF !(ValType(xValue) $ cTypes) .OR. ;
      (!(ValType(xLow) == "U") .AND. xValue < xLow) .OR. ;
      (!(ValType(xHigh) == "U") .AND. xValue > xHigh)
      e := ErrorNew()
      e:GenCode := 1
      e:Severity := 2
      e:SubSystem := oObject:ClassName() + ":" + cName
      e:SubCode := nSubCode
      IF ValType(xValue) == "A"
         e:Args := xValue
      ENDIF
      e:CanSubstitute := .T.
      xValue := Eval(ErrorBlock(), e)
      IF !(ValType(xValue) $ cTypes)
         ErrorInHandle()
      ENDIF
   ENDIF
RETURN xValue

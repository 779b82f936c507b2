// The standard headers, found without -I, against the runtime's own answers: each SET
// number against its entry's start-up value, generic error codes and the severity against
// the errors the runtime raises, the DBSTRUCT columns against a table's structure (the
// access values of the file modes are checked against the file services by
// test_headers.cpp).
#include "set.ch"
#include "Error.ch"
#include "dbstruct.ch"
#include "fileio.ch"
#include "inkey.ch"
#include "common.ch"

PROCEDURE Main()
   LOCAL aSets, aErrors, aStruct, i, e
   // entry, value at start-up (logical entries by their value, others by value and type)
   aSets := { ;
      {_SET_EXACT, .F.}, {_SET_FIXED, .F.}, {_SET_DECIMALS, 2}, {_SET_DATEFORMAT, "mm/dd/yy"}, ;
      {_SET_EPOCH, 1900}, {_SET_PATH, ""}, {_SET_DEFAULT, ""}, {_SET_EXCLUSIVE, .T.}, ;
      {_SET_SOFTSEEK, .F.}, {_SET_UNIQUE, .F.}, {_SET_DELETED, .F.}, {_SET_CANCEL, .T.}, ;
      {_SET_DEBUG, NIL}, {_SET_TYPEAHEAD, NIL}, {_SET_COLOR, "W/N,N/W,N/N,N/N,N/W"}, ;
      {_SET_CURSOR, NIL}, {_SET_CONSOLE, .T.}, {_SET_ALTERNATE, .F.}, {_SET_ALTFILE, ""}, ;
      {_SET_DEVICE, "SCREEN"}, {_SET_EXTRA, .F.}, {_SET_EXTRAFILE, ""}, {_SET_PRINTER, .F.}, ;
      {_SET_PRINTFILE, ""}, {_SET_MARGIN, 0}, {_SET_BELL, .F.}, {_SET_CONFIRM, .F.}, ;
      {_SET_ESCAPE, .T.}, {_SET_INSERT, .F.}, {_SET_EXIT, .F.}, {_SET_INTENSITY, .T.}, ;
      {_SET_SCOREBOARD, .T.}, {_SET_DELIMITERS, .F.}, {_SET_DELIMCHARS, "::"}, ;
      {_SET_WRAP, .F.}, {_SET_MESSAGE, 0}, {_SET_MCENTER, .F.}, {_SET_SCROLLBREAK, NIL}, ;
      {_SET_AUTOPEN, .T.}, {_SET_AUTORDER, 0}}
   FOR i := 1 TO Len(aSets)
      IF !(ValType(Set(aSets[i][1])) == ValType(aSets[i][2]) .AND. Set(aSets[i][1]) == aSets[i][2])
         ? "SET", aSets[i][1], "answers", Set(aSets[i][1])
      ENDIF
   NEXT
   // a change through a constant reaches the entry the comparison reads
   Set(_SET_EXACT, .T.)
   ? "exact", "ab" = "a"
   Set(_SET_EXACT, .F.)
   ? "not exact", "ab" = "a"

   // code raising the error, its generic code
   aErrors := { ;
      {{|| 1 + "a"}, EG_ARG}, {{|| {1}[2]}, EG_BOUND}, {{|| 1 / 0}, EG_ZERODIV}, ;
      {{|| &("NoSuchFunction()")}, EG_NOFUNC}, {{|| &("nosuchvar")}, EG_NOVAR}, ;
      {{|| ErrorNew():NoSuchMessage()}, EG_NOMETHOD}, {{|| NOSUCHALIAS->X}, EG_NOALIAS}, ;
      {{|| DbUseArea(.T., NIL, "nosuchtable.dbf")}, EG_OPEN}, {{|| &("1 +")}, EG_SYNTAX}}
   FOR i := 1 TO Len(aErrors)
      e := Raised(aErrors[i][1])
      IF e == NIL
         ? "case", i, "raises nothing"
      ELSEIF e:genCode != aErrors[i][2] .OR. e:severity != ES_ERROR
         ? "case", i, "gencode", e:genCode, "severity", e:severity
      ENDIF
   NEXT

   DbCreate("headers.dbf", {{"NAME", "C", 12, 0}, {"PRICE", "N", 9, 2}})
   USE headers
   aStruct := DbStruct()
   ? aStruct[2][DBS_NAME], aStruct[2][DBS_TYPE], aStruct[2][DBS_LEN], aStruct[2][DBS_DEC]
   USE
   FErase("headers.dbf")
RETURN

STATIC FUNCTION Raised(bCode)
   LOCAL e, bOld := ErrorBlock({|x| Break(x)})
   BEGIN SEQUENCE
      Eval(bCode)
   RECOVER USING e
   END SEQUENCE
   ErrorBlock(bOld)
RETURN e

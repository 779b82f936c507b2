// Raises of the built-ins, the instructions and the driver under an error block that
// answers BREAK: each row is caught by its own BEGIN SEQUENCE with the Error object as
// the recover value, and nothing after the raise runs (the setting or the field keeps its
// value, no result overwrites the Error object).
PROCEDURE Main()
   LOCAL o
   ErrorBlock({|e| Break(e)})
   DbCreate("bt", {{"ID", "N", 5, 0}})
   Rows({ ;
      {"set 3 70000", {|| Set(3, 70000)}}, {"set 3 kept", {|| Set(3)}}, ;
      {"set 5 70000", {|| Set(5, 70000)}}, {"set 5 kept", {|| Set(5)}}, ;
      {"set 4 number", {|| Set(4, 5)}}, {"set 4 kept", {|| Set(4)}}, ;
      {"fieldname", {|| FieldName("x")}}, {"dbskip no table", {|| DbSkip()}}, ;
      {"rlock no table", {|| RLock()}}, {"dbgoto no table", {|| DbGoTo(1)}}, ;
      {"dbcreate no dir", {|| DbCreate("nodir/x/bt2", {{"A", "C", 1, 0}})}}, ;
      {"dbselectarea", {|| DbSelectArea("NOSUCH")}}, {"open", {|| DbUseArea(.T., , "nosuch")}}, ;
      {"message", {|| (1):Nothing()}}, {"function", {|| NoSuchFunc()}}, ;
      {"memvar", {|| NoSuchVar}}, {"alias", {|| NOSUCH->ID}}, ;
      {"error setter", {|| o := ErrorNew(), o:SubCode := "x"}}, {"aadd", {|| AAdd(1, 2)}}, ;
      {"operator", {|| 1 + "x"}}, {"replicate", {|| Replicate("x", 2200000000)}}, ;
      {"space", {|| Space(3000000000)}}, ;
      {NIL, {|| DbUseArea(.T., , "bt", , .F.), DbAppend(), FIELD->ID := 42}}, ;
      {"replace wide", {|| FIELD->ID := 1234567}}, {"replace type", {|| FIELD->ID := "x"}}, ;
      {"fieldput wide", {|| FieldPut(1, 1234567)}}, {"id kept", {|| FIELD->ID}}, ;
      {"dbgoto type", {|| DbGoTo("x")}}})
   ? "end"
RETURN

// {label, block}: what the block's raise delivered to RECOVER, or the value it answered.
STATIC PROCEDURE Rows(aCases)
   LOCAL i
   FOR i := 1 TO Len(aCases)
      IF aCases[i][1] == NIL
         Eval(aCases[i][2])
      ELSE
         ? aCases[i][1], Caught(aCases[i][2])
      ENDIF
   NEXT
RETURN

STATIC FUNCTION Caught(b)
   LOCAL o, r
   BEGIN SEQUENCE
      r := Eval(b)
   RECOVER USING o
      r := IIf(ValType(o) == "O", "caught " + o:SubSystem + "/" + LTrim(Str(o:SubCode)) + ;
              " " + o:Operation, "recovered with " + ValType(o))
   END SEQUENCE
RETURN r

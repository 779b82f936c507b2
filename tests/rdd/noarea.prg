// The database layer with no table open: the answers of the inline built-ins and of the
// functions called by name, the work-area error of a function that needs a table, the
// aliased-expression switch, the driver registry and its argument errors, and DBCREATE's
// refusal of bad structures, each naming the field at fault. CATCH comes from rddlib.prg.
PROCEDURE Main()
   LOCAL i, aBad
   ? Bof(), Eof(), Found(), Deleted(), RecNo(), LastRec(), FCount(), Select()
   ? Used(), Alias(), FieldName(1), DbFilter(), Select("NOSUCH")
   // the work-area error
   Catch({|| DbGoTop()})
   Catch({|| FLock()})
   // (5)->(SELECT()) selects area 5 and restores the previous area afterwards
   ? (5)->(Select()), Select()
   // (0)->(...) picks the lowest free area
   ? (0)->(Select())
   // the registry
   Catch({|| RddSetDefault("NOSUCH")})
   Catch({|| DbUseArea(.T., "NoSuch", "x")})
   RddRegister("dbf", 1)
   RddRegister("DBF", 1)
   ? RddNames(), Len(RddNames()), RddSetDefault("Dbf"), RddSetDefault()
   // bad structures: {name, type, length, decimals} of the second field ("EMPTY": the
   // structure holds no field at all; "WIDE": the record length; "FIRST": a repeated name,
   // in lower case)
   aBad := {{"EMPTY", "x", 0, 0}, {"LONGERTHAN10", "C", 5, 0}, {"1ST", "C", 5, 0}, ;
      {"KIND", "X", 5, 0}, {"NAME", "C", 0, 0}, {"WHEN", "D", 10, 0}, {"FLAG", "L", 2, 0}, ;
      {"NOTE", "M", 8, 0}, {"AMOUNT", "N", 64, 0}, {"AMOUNT", "N", 5, 4}, ;
      {"TEXT", "C", 10, 2}, {"WIDE", "C", 65535, 0}, {"FIRST", "N", 5, 0}}
   FOR i := 1 TO Len(aBad)
      BadStruct(aBad[i])
   NEXT
   ? "end"
RETURN

// DBCREATE("bad", {{"FIRST", "C", 5, 0}, aField}) through CATCH
STATIC PROCEDURE BadStruct(aField)
   LOCAL aStruct
   DO CASE
   CASE aField[1] == "EMPTY"
      aStruct := {}
   CASE aField[1] == "FIRST"
      aStruct := {{"FIRST", "C", 5, 0}, {"first", aField[2], aField[3], aField[4]}}
   OTHERWISE
      aStruct := {{"FIRST", "C", 5, 0}, aField}
   ENDCASE
   Catch({|| QOut(DbCreate("bad", aStruct))})
RETURN

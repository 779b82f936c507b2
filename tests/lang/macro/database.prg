// Macros over work areas: fields preferred to memvars of the same name, M-> and FIELD->
// and their longer spellings, aliases by name, number and parenthesised text, aliased
// expressions, assignments through alias targets in every form, macro names inside blocks
// expanded when the block runs (the alias, field and function instructions), and the
// work-area Compile slot (long texts kept whole). An alias that names no area is "UE" where it
// is read, while SELECT() of its name answers 0 without an error.
MEMVAR FIRST, cAl, cLate, cN, cF
PROCEDURE Main()
   LOCAL i, aCases, b1, b2, b3, b
   DBCREATE("mt", {{"FIRST", "C", 6, 0}, {"NUM", "N", 5, 0}}, "DBF")
   DBUSEAREA(.T., "DBF", "mt", "T1", .F.)
   DBAPPEND()
   T1->FIRST := "Ana"
   T1->NUM := 7
   PRIVATE FIRST := "memvar", cAl := "T1"
   aCases := {"FIRST", "M->FIRST", "MEMV->FIRST", "MEMVAR->FIRST", "FIELD->FIRST", ;
      "FIEL->NUM", "_FIELD->NUM", "_FIE->NUM", "T1->NUM + 1", "t1->first", "T1->(RECNO())", ;
      "T1->(NUM * 2, FIRST)", "1->FIRST", "(cAl)->FIRST", "(cAl)->(NUM * 3)", "(1)->NUM", ;
      "NoAlias->NUM", "SELECT('NoAlias')", "T1->NoField", "M->(NUM)", "FIELD->(FIRST)"}
   FOR i := 1 TO Len(aCases)
      ? aCases[i], TYPE(aCases[i]), IIF(TYPE(aCases[i]) == "UE", "", &(aCases[i]))
   NEXT
   // assignment targets: store forms through the macro assignment, then in parentheses
   &("T1->NUM") := 8
   ? T1->NUM
   &("(cAl)->NUM") := 9
   ? T1->NUM
   &("FIELD->NUM") := 10
   ? T1->NUM
   &("M->FIRST") := "m2"
   ? M->FIRST, T1->FIRST
   &("FIRST") := "m3"
   ? M->FIRST, T1->FIRST
   ? &("(T1->NUM := 11)"), &("(1->NUM += 1)"), &("(FIELD->FIRST := 'Bea')"), T1->NUM, T1->FIRST
   ? &("(M->FIRST := 'm4')"), M->FIRST, TYPE("(MEMVAR->FIRST := 1)"), TYPE("(T1->(NUM) := 1)")
   FIELDMACRO("Cid", "FIRST")
   ? T1->FIRST
   // macro names in blocks: expanded when the block runs, not when it is compiled
   b1 := &("{|| FIR" + Chr(38) + "cLate.}")
   b2 := &("{|| T" + Chr(38) + "cN.->NUM}")
   b3 := &("{|x| DOUB" + Chr(38) + "cF.(x)}")
   PRIVATE cLate := "ST", cN := "1", cF := "LE"
   ? Eval(b1), Eval(b2), Eval(b3, 4)
   // the Compile slot of the work area
   b := AREACOMPILE("NUM * 2")
   ? ValType(b), Eval(b)
   b := AREACOMPILE("NUM" + Replicate(" + 0", 70) + " + 1")
   ? ValType(b), Eval(b)
   ? AREACOMPILE("NUM +"), AREACOMPILE("1}, {||2")
   DBCLOSEAREA()
RETURN

FUNCTION Double(n)
RETURN n * 2

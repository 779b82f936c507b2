// Names that are also STATIC FUNCTIONs of the module keep their field, alias and memory
// variable bindings: REPLACE, FIELD->, alias->, plain reads, M->, PRIVATE, PUBLIC and
// PARAMETERS reach the field or the memvar, macros see the same memvar, and a call still
// reaches the static function.
PROCEDURE Main()
   LOCAL x
   DbCreate("kf", {{"KEY", "C", 5, 0}, {"NAME", "C", 5, 0}})
   USE kf NEW EXCLUSIVE ALIAS Tbl
   APPEND BLANK
   REPLACE KEY WITH "abc"
   ? "replace", FIELD->KEY, KEY, Tbl->KEY
   FIELD->KEY := "def"
   x := FIELD->KEY
   ? "field->", x, &("KEY")
   Tbl->NAME := "ghi"
   ? "alias->", Tbl->NAME, NAME, Tbl->(NAME + KEY)
   ? "calls", Key(), Name(), Tbl()
   PRIVATE Count := 1
   PUBLIC Total := 10
   M->Count := M->Count + 1
   ? "memvars", Count, M->Count, Total, &("Count"), &("Total")
   ShowMemvars()
   Params(7)
   ? "after", Type("Arg"), Count
   CLOSE ALL
RETURN

PROCEDURE ShowMemvars()
   ? "callee", M->Count, M->Total
RETURN

PROCEDURE Params
   PARAMETERS Arg
   ? "parameters", Arg, M->Arg, &("Arg")
RETURN

STATIC FUNCTION Key()
RETURN "fnKey"

STATIC FUNCTION Name()
RETURN "fnName"

STATIC FUNCTION Tbl()
RETURN "fnTbl"

STATIC FUNCTION Count()
RETURN 0

STATIC FUNCTION Total()
RETURN 0

STATIC FUNCTION Arg()
RETURN 0

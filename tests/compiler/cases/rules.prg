// User-defined rules at run time: a rule replaces a built-in command (the preprocessor
// runs first), #stdout writes while compiling, code blocks and logicals built by result
// markers evaluate, and common.ch's DEFAULT and type tests work as statements.
#include "common.ch"
#stdout compiling rules.prg
#xcommand ? [<x,...>] => Show( {<x>} )
#command TALLY <b,...> [<neg: NEGATE>] => DoTally( {<{b}>}, <.neg.> )
#command SETVAR <v> TO <x> [, <vn> TO <xn>] => <v> := <x> [; <vn> := <xn>]

PROCEDURE Main()
   LOCAL a, b := "given", n := 3
   ?
   ? 1, "two"
   TALLY n + 1, n * 2
   TALLY n - 1 negate
   SETVAR a TO 10, n TO 20
   ? a, n
   a := NIL
   DEFAULT a TO "default", b TO "unused"
   ? a, b, IsNil(NIL), IsNumber(n), IsCharacter(n), TRUE
RETURN

FUNCTION Show(aValues)
   LOCAL i, s := "show:"
   FOR i := 1 TO Len(aValues)
      s += " " + Text(aValues[i])
   NEXT
   QOut(s)
RETURN NIL

FUNCTION Text(x)
   DO CASE
   CASE ValType(x) == "N"
      RETURN LTrim(Str(x))
   CASE ValType(x) == "L"
      RETURN IIF(x, ".T.", ".F.")
   ENDCASE
RETURN x

FUNCTION DoTally(aBlocks, lNegate)
   LOCAL i, nSum := 0
   FOR i := 1 TO Len(aBlocks)
      nSum += Eval(aBlocks[i])
   NEXT
   Show({"tally", IIF(lNegate, -nSum, nSum)})
RETURN NIL

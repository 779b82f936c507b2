// Macros: &name and &(expr) as values, as assignment targets and as function names, and
// text with & expanded through the macro-text instruction.
MEMVAR cVar, cFunc, Salir
PROCEDURE Main()
   PRIVATE cVar := "nTarget", cFunc := "Double", nTarget := 5
   ? LTrim(Str(&cVar)), LTrim(Str(&("nTarget + 1"))), LTrim(Str(&cVar.))
   &cVar := 7
   ? LTrim(Str(nTarget)), LTrim(Str(&cFunc(21)))
   ? "&Salir"
   PRIVATE Salir := "Exit"
   ? "&Salir", "&Salir."
RETURN

FUNCTION Double(n)
RETURN n * 2

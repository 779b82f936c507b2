// A program's own functions named like the library's: its PADR, ALLTRIM and ASCAN (natives),
// its ERRORSYS (a library module's, called by the start-up) and its UPPER (an instruction when
// called directly) are the ones that run, directly, by name and from blocks; the library's
// other functions are untouched.

PROCEDURE Main()
   LOCAL cF, b, x
   ? PadR("ab", 5), AllTrim("  ab  "), AScan({1, 2, 3}, 2)
   cF := "PadR"
   ? &cF("cd", 5)
   b := &("{|c| AllTrim(c)}")
   ? Eval(b, " x ")
   ? Eval({|a| AScan(a, 9)}, {9})
   // the library's own functions still answer
   ? "[" + PadL("ab", 4) + "]", "[" + RTrim("ab  ") + "]", ASize({1}, 3)[1]
   // UPPER compiles to an instruction; called by name it is the program's function
   cF := "Upper"
   ? Upper("abc"), &cF("abc")
   // the block this program's ErrorSys installed answers the error
   x := 1 + "a"
   ? "substituted", x
RETURN

PROCEDURE ErrorSys()
   ErrorBlock({|e| OwnHandler(e)})
RETURN

STATIC FUNCTION OwnHandler(e)
   ? "own handler", e:GenCode, e:SubCode
RETURN -1

FUNCTION PadR(c, n)
RETURN "<" + c + ">" + LTrim(Str(n))

FUNCTION AllTrim(c)
RETURN "trimmed(" + c + ")"

FUNCTION AScan(a, x)
RETURN -Len(a)

FUNCTION Upper(c)
RETURN "own upper " + c

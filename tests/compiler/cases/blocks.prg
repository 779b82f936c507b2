// Code blocks: parameters, locals and parameters of the creating function captured live
// and after it returned (shared by the blocks of one call, separate between calls), blocks
// created inside block evaluation, by-reference arguments, and EVAL with several values.
PROCEDURE Main()
   LOCAL aB, b1, b2, n := 1
   LOCAL bAdd := {|x, y| x + y}
   ? Eval(bAdd, 2, 3), Eval({|| n}), Eval({|| n := n + 10, n * 2}), n
   aB := Counter(100)
   b1 := aB[1]
   b2 := aB[2]
   Eval(b1)
   Eval(b1)
   ? "shared", Eval(b2)
   aB := Counter(5)
   Eval(aB[1])
   ? "separate", Eval(aB[2]), Eval(b2)
   ? "nested", Eval(Eval(MakeMaker(7)), 1)
   Bump(@n)
   ? "ref", n
   ? "aeval", Sum({1, 2, 3, 4})
RETURN

// Two blocks over the parameter and a local of one call.
FUNCTION Counter(nStart)
   LOCAL nCount := 0
RETURN {{|| nStart++, nCount++}, {|| Str(nStart, 4) + Str(nCount, 4)}}

// A block that makes a block: both read the outer function's parameter.
FUNCTION MakeMaker(nBase)
RETURN {|| {|k| nBase * 10 + k}}

PROCEDURE Bump(v)
   v += 100
RETURN

FUNCTION Sum(a)
   LOCAL nTotal := 0, i
   LOCAL bAcc := {|e| nTotal += e}
   FOR i := 1 TO Len(a)
      Eval(bAcc, a[i])
   NEXT
RETURN nTotal

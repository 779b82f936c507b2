// Statics belong to their module: each function sees its own module's statics after calls
// into another module (SetS and GetS come from statics2.prg, with a static of their own);
// references passed on by reference still designate the first variable (a local, a static
// and a memvar).
STATIC s1 := "m1", s2 := 1

PROCEDURE Main()
   LOCAL n
   SetS("m2")
   ? "statics", s1, GetS()
   n := 1
   ByRef1(@n)
   ByRef1(@s2)
   PRIVATE M := 1
   ByRef1(@M)
   ? "refs", n, s2, M, s1, GetS()
RETURN

STATIC PROCEDURE ByRef1(x)
   ByRef2(@x)
RETURN

STATIC PROCEDURE ByRef2(x)
   x := x + 41
RETURN

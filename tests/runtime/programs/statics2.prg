// Second module of the statics program, with a static of its own.
STATIC s1

PROCEDURE SetS(x)
   s1 := x
RETURN

FUNCTION GetS()
RETURN s1

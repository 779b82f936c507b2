// Operators by precedence, the three string forms, literals with their written width and
// decimals, compound assignment, prefix and postfix ++/--, arrays, inline built-ins and the
// short-circuit .AND./.OR. (the right side is not evaluated when the left decides).
STATIC nCalls := 0

PROCEDURE Main()
   LOCAL a, b := 7, c, x := 3
   ? 1 + 2 * 3, (1 + 2) * 3, 2 ^ 3 ^ 2, -2 ^ 2, 10 - 4 - 3, 7 % 4, 2 ** 3
   ? "ab" + 'cd' + [ef], "abc" $ "xxabcxx", "ab" == "ab", "ab" != "ac", 1 # 2, 1 <> 1
   ? .NOT. .T. .OR. .T., ! (1 = 2), 3 >= 3 .AND. 2 <= 1
   ? 3.25, 100000, 70000, 40000, 1.5 * 2, 12345678901
   a := 10
   a += 5
   a -= 3
   a *= 2
   a /= 4
   ? a
   b++
   ++b
   b--
   ? b, b++, b, ++b, --b, b--, b
   c := {1, {2, 3}, "x"}
   c[2][1] := 20
   c[2, 2] += 10
   c[x] := "y"
   ? c[1], c[2][1], c[2, 2], c[3], Len(c), Len(c[2])
   AAdd(c, 4)
   ? Len(c), ValType(c), ValType(NIL), ValType({|| 1}), ValType(.T.), ValType("s")
   ? SubStr("hello", 2, 3), SubStr("hello", 4), Left("hello", 2), Upper("abc"), Trim("ab  ") + "|"
   ? Str(3.5, 6, 2), Len(Space(4)), Replicate("ab", 3), At("l", "hello"), Max(3, 9), Min(3, 9)
   ? .F. .AND. Count(), .T. .OR. Count(), .T. .AND. Count(), nCalls
   x := y := 4
   ? x, y
   ? {1, , 3}[2], Len({1, , 3, })
   // A negative literal is as wide as it is written, its sign included.
   ? -2.5, Str(-2.5), -0.25 + 0, -7, Str(-12.125)
   // A program's function spelled like a built-in's abbreviation, called with more arguments
   // than the built-in takes, is the program's function, compiled and through &.
   ? Fiel(1, 2), &("Fiel(3, 4)")
RETURN

FUNCTION Fiel(a, b)
RETURN a * 10 + b

FUNCTION Count()
   nCalls++
RETURN .T.

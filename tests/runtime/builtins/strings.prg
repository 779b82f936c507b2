// String built-ins: SUBSTR with negative, zero and out-of-range arguments, LEFT, ASC, CHR,
// AT and $, TRIM and LTRIM, UPPER and LOWER through the national case table, REPLICATE
// and SPACE with negative counts, and LEN of strings and arrays.
PROCEDURE Main()
   LOCAL i, aCases
   // {label, block giving the value shown}
   aCases := { ;
      ; // SUBSTR(c, s [, n])
      {"sub -2", {|| "[" + SubStr("abcdef", -2) + "]"}}, ;
      {"sub 5 of 3", {|| "[" + SubStr("abc", 5) + "]"}}, ;
      {"sub 2,-1", {|| "[" + SubStr("abcdef", 2, -1) + "]"}}, ;
      {"sub 0,2", {|| "[" + SubStr("abcdef", 0, 2) + "]"}}, ;
      {"sub -10,3", {|| "[" + SubStr("abcdef", -10, 3) + "]"}}, ;
      {"sub 3,100", {|| "[" + SubStr("abcdef", 3, 100) + "]"}}, ;
      {"sub 2.9,2", {|| "[" + SubStr("abcdef", 2.9, 2) + "]"}}, ;
      {"sub 7", {|| "[" + SubStr("abcdef", 7) + "]"}}, ;
      {"sub 6,1", {|| "[" + SubStr("abcdef", 6, 1) + "]"}}, ;
      {"sub -6", {|| "[" + SubStr("abcdef", -6) + "]"}}, ;
      {"sub 1,0", {|| "[" + SubStr("abcdef", 1, 0) + "]"}}, ;
      {"sub -1,5", {|| "[" + SubStr("abcdef", -1, 5) + "]"}}, ;
      ; // LEFT(c, n)
      {"left 5", {|| "[" + Left("abc", 5) + "]"}}, ;
      {"left 3", {|| "[" + Left("abc", 3) + "]"}}, ;
      {"left 2", {|| "[" + Left("abc", 2) + "]"}}, ;
      {"left 0", {|| "[" + Left("abc", 0) + "]"}}, ;
      {"left -1", {|| "[" + Left("abc", -1) + "]"}}, ;
      ; // ASC and CHR
      {'asc ""', {|| Asc("")}}, ;
      {"asc A", {|| Asc("Abc")}}, ;
      {"asc n~", {|| Asc(Chr(241))}}, ;
      {"chr 321", {|| "[" + Chr(321) + "]"}}, ;
      {"chr -191", {|| "[" + Chr(-191) + "]"}}, ;
      {"chr 66.9", {|| "[" + Chr(66.9) + "]"}}, ;
      {"len chr 0", {|| Len(Chr(0))}}, ;
      ; // AT and $
      {'at "cd" "abcdcd"', {|| At("cd", "abcdcd")}}, ;
      {'at "" "abc"', {|| At("", "abc")}}, ;
      {'at "abcd" "abc"', {|| At("abcd", "abc")}}, ;
      {'at "x" "abc"', {|| At("x", "abc")}}, ;
      {'at "c" "abc"', {|| At("c", "abc")}}, ;
      {'at "abc" "abc"', {|| At("abc", "abc")}}, ;
      {'"b" $ "abc"', {|| "b" $ "abc"}}, ;
      {'"" $ "abc"', {|| "" $ "abc"}}, ;
      {'"abcd" $ "abc"', {|| "abcd" $ "abc"}}, ;
      {'"bd" $ "abcd"', {|| "bd" $ "abcd"}}, ;
      ; // TRIM keeps tabs, LTRIM removes spaces and tabs
      {"trim", {|| "[" + Trim("  a b  ") + "]"}}, ;
      {"trim tab", {|| "[" + Trim("a" + Chr(9) + " ") + "]"}}, ;
      {"trim blank", {|| "[" + Trim("   ") + "]"}}, ;
      {"ltrim", {|| "[" + LTrim(" " + Chr(9) + " a ") + "]"}}, ;
      {"ltrim none", {|| "[" + LTrim("a ") + "]"}}, ;
      ; // UPPER and LOWER with the national letters
      {"upper", {|| "[" + Upper("a" + Chr(241) + "z" + Chr(225) + " 1") + "]"}}, ;
      {"lower", {|| "[" + Lower("A" + Chr(209) + "Z" + Chr(193) + " 1") + "]"}}, ;
      ; // REPLICATE and SPACE
      {"rep 3", {|| "[" + Replicate("ab", 3) + "]"}}, ;
      {"rep 0", {|| "[" + Replicate("ab", 0) + "]"}}, ;
      {"rep -2", {|| "[" + Replicate("ab", -2) + "]"}}, ;
      {'rep "" 5', {|| "[" + Replicate("", 5) + "]"}}, ;
      {"rep 2.9", {|| "[" + Replicate("x", 2.9) + "]"}}, ;
      {"space 3", {|| "[" + Space(3) + "]"}}, ;
      {"space -1", {|| "[" + Space(-1) + "]"}}, ;
      {"space 0", {|| "[" + Space(0) + "]"}}, ;
      {"len space 1000", {|| Len(Space(1000))}}, ;
      ; // LEN of strings and arrays
      {"len abc", {|| Len("abc")}}, ;
      {'len ""', {|| Len("")}}, ;
      {"len {1,2,3}", {|| Len({1, 2, 3})}}, ;
      {"len {}", {|| Len({})}}}
   FOR i := 1 TO Len(aCases)
      ? aCases[i][1], Eval(aCases[i][2])
   NEXT
RETURN

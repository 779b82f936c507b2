// The array functions of the library: each case a label and a block whose value is shown (an
// array as its elements between braces), or the error it raised as subsystem/subcode.
PROCEDURE Main()
   LOCAL i, aCases, aNames, aRecs, n
   aCases := { ;
      ; // ASORT without a block: numbers, national collation, types apart, a range
      {"sort nums", {|| ASort({3, 1.5, -2, 10, 1})}}, ;
      {"sort strings", {|| ASort({"pera", "Zorro", "abeto", Chr(209) + "u", "Nube", "nube", "a", ""})}}, ;
      {"sort prefix", {|| ASort({"ab", "a", "abc", "a"})}}, ;
      {"sort types", {|| ASort({"b", 2, .T., NIL, TestDate(10), "a", 1, .F.})}}, ;
      {"sort range", {|| ASort({5, 4, 3, 2, 1}, 2, 3)}}, {"sort start 9", {|| ASort({2, 1}, 9)}}, ;
      {"sort empty", {|| ASort({})}}, ;
      ; // with a block: descending, stable for equal keys
      {"sort desc", {|| ASort({1, 3, 2}, , , {|x, y| x > y})}}, ;
      {"sort stable", {|| Firsts(ASort({{2, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {2, "e"}}, , , {|x, y| x[1] < y[1]}))}}, ;
      {"sort stable 40", {|| Stable(40)}}, {"sort natural stable", {|| Firsts(ASort({{1, "x"}, {1, "y"}}))}}, ;
      {"sort bad", {|| ASort("x")}}, {"sort bad block", {|| ASort({1}, , , 5)}}, ;
      ; // ASCAN by value (SET EXACT rules for strings) and by block, start and count
      {"scan", {|| AScan({1, 2, 3, 2}, 2)}}, {"scan start", {|| AScan({1, 2, 3, 2}, 2, 3)}}, ;
      {"scan count", {|| AScan({1, 2, 3, 2}, 3, 1, 2)}}, {"scan prefix", {|| AScan({"abc", "ab"}, "ab")}}, ;
      {"scan types", {|| AScan({"1", 1}, 1)}}, {"scan nil", {|| AScan({1, NIL}, NIL)}}, ;
      {"scan block", {|| AScan({1, 5, 9}, {|x| x > 4})}}, {"scan none", {|| AScan({}, 1)}}, ;
      {"scan 1.0", {|| AScan({2, 1.0}, 1)}}, {"scan bad", {|| AScan(5, 1)}}, ;
      ; // AEVAL with positions, ATAIL
      {"aeval", {|| n := 0, AEval({1, 2, 3}, {|x, k| n += x * k}), n}}, ;
      {"aeval range", {|| n := 0, AEval({1, 2, 3, 4}, {|x| n += x}, 2, 2), n}}, ;
      {"aeval bad", {|| AEval({1}, 1)}}, {"atail", {|| ATail({1, 2, 3})}}, {"atail empty", {|| ATail({})}}, ;
      {"atail bad", {|| ATail("x")}}, ;
      ; // ADEL, AINS, ASIZE, AFILL, ACOPY keep or change the length as documented
      {"adel", {|| ADel({1, 2, 3}, 2)}}, {"adel out", {|| ADel({1, 2}, 5)}}, ;
      {"ains", {|| AIns({1, 2, 3}, 2)}}, {"ains out", {|| AIns({1, 2}, 0)}}, ;
      {"asize grow", {|| ASize({1}, 3)}}, {"asize cut", {|| ASize({1, 2, 3}, 1)}}, ;
      {"asize -1", {|| ASize({1}, -1)}}, {"asize bad", {|| ASize({1})}}, ;
      {"afill", {|| AFill(Array(3), 0)}}, {"afill range", {|| AFill({1, 2, 3, 4}, 9, 2, 2)}}, ;
      {"afill start 0", {|| AFill({1, 2}, 7, 0)}}, {"afill bad", {|| AFill({1}, 1, "x")}}, ;
      {"acopy", {|| ACopy({1, 2, 3}, Array(2))}}, {"acopy target", {|| ACopy({1, 2, 3}, {0, 0, 0, 0}, 2, 2, 3)}}, ;
      {"acopy bad", {|| ACopy({1}, 2)}}, ;
      ; // ACLONE copies nested arrays
      {"aclone", {|| aNames := {1, {2}}, aRecs := AClone(aNames), aRecs[2][1] := 9, aNames}}, ;
      {"aclone nil", {|| AClone(5)}} }
   FOR i := 1 TO Len(aCases)
      ? PadR(aCases[i][1], 20) + Show(aCases[i][2])
   NEXT
RETURN

// The second elements of the pairs of an array, joined.
FUNCTION Firsts(a)
   LOCAL c := ""
   AEval(a, {|x| c += x[2]})
RETURN c

// n pairs {key, position} with 3 keys sorted by key: every run of equal keys keeps its order.
FUNCTION Stable(n)
   LOCAL a := {}, i
   FOR i := 1 TO n
      AAdd(a, {(i * 7) % 3, i})
   NEXT
   ASort(a, , , {|x, y| x[1] < y[1]})
   FOR i := 2 TO n
      IF a[i][1] == a[i - 1][1] .AND. a[i][2] < a[i - 1][2]
         RETURN .F.
      ENDIF
   NEXT
RETURN a[1][1] == 0 .AND. a[n][1] == 2

FUNCTION Show(b)
   LOCAL x, e, bOld := ErrorBlock({|o| Break(o)})
   BEGIN SEQUENCE
      x := Eval(b)
   RECOVER USING e
      ErrorBlock(bOld)
      RETURN "error " + e:SubSystem + "/" + LTrim(Str(e:SubCode)) + " " + e:Operation
   END SEQUENCE
   ErrorBlock(bOld)
RETURN Text(x)

FUNCTION Text(x)
   LOCAL c, i
   DO CASE
   CASE ValType(x) == "A"
      c := "{"
      FOR i := 1 TO Len(x)
         c += IIf(i > 1, ", ", "") + Text(x[i])
      NEXT
      RETURN c + "}"
   CASE ValType(x) == "C"
      RETURN '"' + x + '"'
   CASE ValType(x) == "N"
      RETURN LTrim(Str(x))
   CASE ValType(x) == "D"
      RETURN "D" + LTrim(Str(x - TestDate(0)))
   CASE ValType(x) == "U"
      RETURN "NIL"
   ENDCASE
RETURN Transform(x, "")

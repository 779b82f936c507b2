// Benchmark: ASORT of 1,000,000 values made by the minimal standard generator: strings
// ("k" and the number's digits) or numbers, without a block or with {|x, y| x < y}. The
// argument chooses: strings, numbers, strings_block, numbers_block. Prints the first, the
// middle and the last element after the sort and the milliseconds the sort took.
PROCEDURE Main(cCase)
   LOCAL a := Array(1000000), i, x := 1, t
   LOCAL lText := Left(cCase, 7) == "strings", lBlock := "_block" $ cCase
   FOR i := 1 TO Len(a)
      x := (x * 16807) % 2147483647
      a[i] := IIf(lText, "k" + LTrim(Str(x, 10, 0)), x)
   NEXT
   t := Seconds()
   IF lBlock
      ASort(a, , , {|p, q| p < q})
   ELSE
      ASort(a)
   ENDIF
   t := Seconds() - t
   ? Text(a[1]), Text(a[500000]), Text(a[1000000]), LTrim(Str(Int(t * 1000)))
RETURN

FUNCTION Text(v)
RETURN IIf(ValType(v) == "C", v, LTrim(Str(v, 10, 0)))

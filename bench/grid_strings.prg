// Benchmark: a TStringGrid of 800 x 600 over Items of 10,000 rows of 20 strings, and of 100
// rows: the _Items assignment, then 100 full repaints (invalidate, then UpdateWindow, through
// Repaint). Prints the milliseconds of each and the repaint ratio of 10,000 to 100 rows.
PROCEDURE Main()
   LOCAL f, g, aBig, aSmall, t, nBig, nSmall
   aBig := Rows(10000)
   aSmall := Rows(100)
   f := TForm():Create()
   f:SetBounds(10, 10, 830, 650)
   g := TStringGrid():Create(f)
   g:SetBounds(8, 8, 800, 600)
   g:Sizes := AFill(Array(20), 60)
   f:Show()
   t := Seconds()
   g:Items := aBig
   ? "_Items 10,000 x 20     ", Str((Seconds() - t) * 1000, 10, 3), "ms"
   g:Row := 5000
   nBig := Repaints(g)
   ? "repaint, 10,000 rows   ", Str(nBig, 10, 3), "ms"
   g:Items := aSmall
   g:Row := 50
   nSmall := Repaints(g)
   ? "repaint, 100 rows      ", Str(nSmall, 10, 3), "ms"
   ? "ratio 10,000 / 100     ", Str(nBig / nSmall, 10, 2)
   f:Destroy()
RETURN

FUNCTION Repaints(g)
   LOCAL t := Seconds(), i
   FOR i := 1 TO 100
      g:Repaint()
   NEXT
RETURN (Seconds() - t) * 1000 / 100

FUNCTION Rows(n)
   LOCAL a := Array(n), i, j, r
   FOR i := 1 TO n
      r := Array(20)
      FOR j := 1 TO 20
         r[j] := "r" + LTrim(Str(i)) + "c" + LTrim(Str(j))
      NEXT
      a[i] := r
   NEXT
RETURN a

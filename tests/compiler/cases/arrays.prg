// Arrays made with exactly their elements and grown by AADD: every Item that holds an array
// sees its growth, elements survive each move of the storage (out of the inline slots of a
// small array and between blocks), and nested arrays and objects keep their own elements.
PROCEDURE Main()
   LOCAL a := {}, b, i, k, sum, nested, cell, grid, o, p

   // Two variables on one array; one of them grows it past every reserve.
   b := a
   FOR i := 1 TO 1000
      AAdd(a, i)
   NEXT
   sum := 0
   FOR i := 1 TO Len(b)
      sum += b[i]
   NEXT
   ? Len(a), Len(b), sum, b[1], b[13], b[14], b[1000]

   // Each small size, grown by one: the old elements stay, the new one follows.
   FOR i := 0 TO 15
      cell := Array(i)
      FOR k := 1 TO i
         cell[k] := k * 10
      NEXT
      AAdd(cell, "x")
      sum := 0
      FOR k := 1 TO i
         sum += cell[k]
      NEXT
      ? i, Len(cell), cell[Len(cell)], sum
   NEXT

   // An array that holds itself, grown while it does.
   nested := {1, 2}
   AAdd(nested, nested)
   AAdd(nested, "tail")
   ? Len(nested), Len(nested[3]), nested[3][4], nested[3][3][1]

   // Rows made by Array() with two dimensions, each grown on its own.
   grid := Array(3, 2)
   AAdd(grid[2], "more")
   grid[1][1] := "a"
   ? Len(grid), Len(grid[1]), Len(grid[2]), Len(grid[3]), grid[1][1], grid[2][3]

   // An element written after growth reads back through the other variable.
   a := {10}
   b := a
   AAdd(a, 20)
   a[1] := 11
   ? b[1], b[2], AAdd(b, 30), Len(a)

   // Objects have their own instance variables; one grown array field is not shared.
   o := Quad():New()
   p := Quad():New()
   AAdd(o:Items, "first")
   o:A := 5
   ? o:A, p:A, o:D, Len(o:Items), Len(p:Items)
RETURN

CLASS Quad
   DATA A INIT 1
   DATA B INIT 2
   DATA C INIT 3
   DATA D INIT 4
   DATA Items INIT {}
   METHOD New()
ENDCLASS

METHOD New() CLASS Quad
RETURN Self

// TList and TStringList through the test class: capacities at each growth step, the range
// error of every index-taking operation (the list unchanged after it), Assign making an
// independent copy, and sorted and unsorted string searches.
PROCEDURE Main()
   LOCAL o := TTestObj():Create(), p := TTestObj():Create(), i, nCap, aBad, cLine
   ErrorBlock({|e| Break(e)})

   ? "-- capacities after each growth step"
   cLine := LTrim(Str(o:ListCapacity()))
   nCap := o:ListCapacity()
   FOR i := 1 TO 200
      o:ListAdd(i * 10)
      IF o:ListCapacity() != nCap
         nCap := o:ListCapacity()
         cLine += " " + LTrim(Str(nCap))
      ENDIF
   NEXT
   ? cLine
   o:ListClear()
   ? o:ListCount(), o:ListCapacity()

   ? "-- bad indexes (kind 2), the list unchanged"
   o:ListAdd(1)
   o:ListAdd(2)
   o:ListAdd(3)
   aBad := {{"Get -1", {|| o:ListGet(-1)}}, {"Get 3", {|| o:ListGet(3)}}, ;
            {"Delete 3", {|| o:ListDelete(3)}}, {"Delete -1", {|| o:ListDelete(-1)}}, ;
            {"Insert 4", {|| o:ListInsert(4, 9)}}, {"Insert -1", {|| o:ListInsert(-1, 9)}}, ;
            {"Exchange 0 3", {|| o:ListExchange(0, 3)}}, {"Exchange 5 0", {|| o:ListExchange(5, 0)}}, ;
            {"StrGet 0", {|| o:StrGet(0)}}, {"StrDelete 0", {|| o:StrDelete(0)}}, ;
            {"StrInsert 1", {|| o:StrInsert(1, "x")}}}
   FOR i := 1 TO Len(aBad)
      ? aBad[i][1], Try(aBad[i][2]), Items(o)
   NEXT
   ? "Insert 3", o:ListInsert(3, 4), "Exchange 0 3", o:ListExchange(0, 3), Items(o)
   ? "Remove 2", o:ListRemove(2), "Remove 7", o:ListRemove(7), "IndexOf 1", o:ListIndexOf(1), Items(o)

   ? "-- Assign copies the elements"
   p:ListAdd(99)
   p:ListAssign(o)
   ? Items(p), p:ListCapacity() == o:ListCapacity()
   o:ListAdd(5)
   o:ListDelete(0)
   p:ListExchange(0, 1)
   ? Items(o), Items(p)
   ? Try({|| p:ListAssign(5)}), Items(p)

   ? "-- sorted string lists"
   o:Sorted := .T.
   o:StrAdd("b")
   o:StrAdd("A")
   o:StrAdd("a")
   ? Strings(o), o:StrIndexOf("B"), o:StrIndexOf("a"), o:StrIndexOf("c")
   o:StrAdd("B")
   o:StrAdd("a")
   ? Strings(o), o:StrIndexOf("A"), o:StrIndexOf("b")
   ? o:StrRemove("A"), Strings(o)

   ? "-- unsorted string lists search case-sensitively"
   p:StrAdd("b")
   p:StrAdd("A")
   p:StrAdd("a")
   ? Strings(p), p:StrIndexOf("a"), p:StrIndexOf("B")
   p:Sorted := .T.
   ? p:Sorted, p:StrIndexOf("B"), p:StrGet(2)
   o:Destroy()
   p:Destroy()
RETURN

FUNCTION Items(o)
   LOCAL c := "", i
   FOR i := 0 TO o:ListCount() - 1
      c += iif(i > 0, ",", "") + LTrim(Str(o:ListGet(i)))
   NEXT
RETURN "[" + c + "]"

FUNCTION Strings(o)
   LOCAL c := "", i
   FOR i := 0 TO o:StrCount() - 1
      c += iif(i > 0, ",", "") + o:StrGet(i)
   NEXT
RETURN "[" + c + "]"

FUNCTION Try(b)
   LOCAL e
   BEGIN SEQUENCE
      Eval(b)
   RECOVER USING e
      RETURN e:SubSystem + "/" + LTrim(Str(e:SubCode)) + " gen " + LTrim(Str(e:GenCode)) + ;
             " " + e:Description + " [" + e:Operation + "]"
   END
RETURN "ok"

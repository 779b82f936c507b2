// Scopes of an NTX order: top and bottom scopes set and cleared, a table of scope pairs
// (inside, between and beyond the keys, empty) with GO TOP, GO BOTTOM, ORDKEYCOUNT and
// ORDKEYNO under each, SKIP and SEEK at the scope's edges (neither stops at a scope), numeric
// scopes, scopes of a descending order, and relations whose child is positioned through its
// controlling order (SET RELATION and ORDSETRELATION, whose child is scoped to the key).
PROCEDURE Main()
   Table()
   Pairs("ascending", { ;
      {"B", "C", " B1:3 C2:9"}, {"B2", "B2", " B2:5 B2:8"}, {"B", NIL, " B1:3 D1:2"}, ;
      {NIL, "B", " A1:4 B3:7"}, {"C", "B", " eof eof"}, {"BX", "BZ", " eof eof"}, ;
      {"0", "Z9", " A1:4 D1:2"}, {"D1", "E", " D1:2 D1:2"}, {"A", "A", " A1:4 A2:1"}})
   Edges()
   Numbers()
   Descending()
   Relations()
RETURN

// Keys in an order other than the records': A1 A2 B1 B2 B3 C1 C2 D1 on records
// 4 1 3 5 7 6 9 2 (record 8 is B2 too, after record 5).
STATIC PROCEDURE Table()
   LOCAL i, aKeys := {"A2", "D1", "B1", "A1", "B2", "C1", "B3", "B2", "C2"}
   DbCreate("scoped", {{"NAME", "C", 4, 0}, {"NUM", "N", 4, 0}})
   DbUseArea(.T., "DBFNTX", "scoped", , .F.)
   FOR i := 1 TO Len(aKeys)
      DbAppend()
      FIELD->NAME := aKeys[i]
      FIELD->NUM := i
   NEXT
   OrdCreate("scoped", , "NAME", {|| FIELD->NAME})
   OrdCreate("scopedn", , "NUM", {|| FIELD->NUM})
   OrdCondSet(, , , , , , , , , , .T.)
   OrdCreate("scopedd", , "NAME", {|| FIELD->NAME})
   OrdListClear()
   OrdListAdd("scoped")
   OrdListAdd("scopedn")
   OrdListAdd("scopedd")
RETURN

STATIC FUNCTION Here()
RETURN IIf(Eof(), " eof", " " + RTrim(FIELD->NAME) + ":" + LTrim(Str(RecNo())))

// Each pair of scopes: where GO TOP and GO BOTTOM land, then the key count and the top
// record's position (both over the whole order unless the scope is empty).
STATIC PROCEDURE Pairs(cOrder, aCases)
   LOCAL i, c, a
   ? cOrder
   FOR i := 1 TO Len(aCases)
      a := aCases[i]
      OrdScope(0, a[1])
      OrdScope(1, a[2])
      DbGoTop()
      c := Here()
      DbGoBottom()
      c += Here()
      DbGoTop()
      ? PadR(IIf(a[1] == NIL, "-", a[1]) + ".." + IIf(a[2] == NIL, "-", a[2]), 8), ;
        IIf(c == a[3], "ok", "got" + c + " want" + a[3]), OrdKeyCount(), OrdKeyNo()
   NEXT
   // Clearing hands back the old scope, and GO TOP and GO BOTTOM reach the ends again.
   ? OrdScope(0), OrdScope(1), OrdScope(0), OrdScope(1)
   DbGoTop()
   c := Here()
   DbGoBottom()
   ? c + Here(), OrdKeyCount()
RETURN

STATIC FUNCTION PadR(c, n)
RETURN c + Space(n - Len(c))

// SKIP and SEEK from the edges of the scope B..C: they move past it.
STATIC PROCEDURE Edges()
   LOCAL c
   ? "edges"
   ? OrdScope(0, "B"), OrdScope(1, "C")
   DbGoTop()
   DbSkip(-1)
   c := Here() + IIf(Bof(), " bof", "")
   DbGoTop()
   DbSkip(4)
   c += Here()
   DbGoBottom()
   DbSkip()
   c += Here()
   DbSkip()
   c += Here()
   ? c
   ? DbSeek("A2"), Here(), DbSeek("D"), Here(), DbSeek("C", .T.), Here(), DbSeek("E", .T.), Here()
   // a scope given as a block is evaluated each time it is used
   c := "B3"
   OrdScope(0, {|| c})
   OrdScope(1, {|| c})
   DbGoTop()
   ?? Here()
   c := "C1"
   DbGoTop()
   ?? Here()
   OrdScope(0)
   OrdScope(1)
RETURN

// A numeric order: the scope values become keys of the order's length.
STATIC PROCEDURE Numbers()
   LOCAL c
   ? "numbers"
   OrdSetFocus("scopedn")
   OrdScope(0, 3)
   OrdScope(1, 6)
   DbGoTop()
   c := Here()
   DO WHILE !Eof() .AND. FIELD->NUM <= 6
      DbSkip()
      c += Here()
   ENDDO
   DbGoBottom()
   ? c, Here(), OrdKeyNo()
   OrdScope(0, 6)
   OrdScope(1, 3)
   DbGoTop()
   ?? Here(), OrdKeyCount()
   OrdScope(0)
   OrdScope(1)
   OrdSetFocus("scoped")
RETURN

// In a descending order the top scope is the greater key: "C".."B" holds C2 .. B1, and
// "B".."C" is empty.
STATIC PROCEDURE Descending()
   OrdSetFocus("scopedd")
   Pairs("descending", { ;
      {"C", "B", " C2:9 B1:3"}, {"B", "C", " eof eof"}, {"B2", "B2", " B2:5 B2:8"}, ;
      {"BZ", "BX", " eof eof"}, {NIL, "C", " D1:2 C1:6"}, {"Z", "0", " D1:2 A1:4"}})
   OrdSetFocus("scoped")
RETURN

// Parent "people" (ID), child "bills" with an order on its CUST field. For each parent record
// the child's record, FOUND() and EOF(); with ORDSETRELATION also where GO TOP and GO BOTTOM
// of the child land (its scope is the parent's key).
STATIC PROCEDURE Relations()
   LOCAL i, aBills := {{"A", 1}, {"B", 2}, {"A", 3}, {"C", 4}, {"B", 5}, {"A", 6}}
   ? "relations"
   DbCreate("people", {{"ID", "C", 2, 0}})
   DbCreate("bills", {{"CUST", "C", 2, 0}, {"AMT", "N", 4, 0}})
   DbUseArea(.T., "DBFNTX", "bills", , .F.)
   FOR i := 1 TO Len(aBills)
      DbAppend()
      FIELD->CUST := aBills[i][1]
      FIELD->AMT := aBills[i][2]
   NEXT
   OrdCreate("bills", , "CUST", {|| FIELD->CUST})
   DbUseArea(.T., "DBFNTX", "people", , .F.)
   FOR i := 1 TO 4
      DbAppend()
      FIELD->ID := Substr("BACX", i, 1)
   NEXT
   SET RELATION TO FIELD->ID INTO bills
   ? "relation" + Children(.F.)
   DbRelationsOff()
   OrdSetRelation("bills", {|| people->ID}, "ID")
   ? "scoped" + Children(.T.)
   DbCloseArea()
   DbSelectArea("bills")
   DbCloseArea()
RETURN

STATIC FUNCTION Children(lScoped)
   LOCAL c := ""
   DbGoTop()
   DO WHILE !Eof()
      c += " " + RTrim(FIELD->ID) + ":" + LTrim(Str(bills->(RecNo()))) + ;
           IIf(bills->(Found()), "f", "") + IIf(bills->(Eof()), "e", "")
      IF lScoped
         bills->(DbGoTop())
         c += "," + LTrim(Str(bills->(RecNo())))
         bills->(DbGoBottom())
         c += "," + LTrim(Str(bills->(RecNo())))
      ENDIF
      DbSkip()
   ENDDO
   DbGoBottom()
   DbSkip()
   c += " eof:" + IIf(bills->(Eof()), "e", LTrim(Str(bills->(RecNo()))))
RETURN c

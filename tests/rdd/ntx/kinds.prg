// Descending and unique NTX orders. Descending: the header flags, the walk both ways, a table
// of exact, partial, soft and last seeks with the found flag, keys inserted and changed in
// the reversed order, a tree of several pages. Unique: duplicates dropped by the build (the
// lowest record keeps the key), a table of appends and key changes to keys present and
// absent, and a rebuild; ORDDESCEND, ORDISUNIQUE and ORDSKIPUNIQUE, which this driver does
// not answer.
PROCEDURE Main()
   Descending()
   Unique()
RETURN

STATIC FUNCTION Table(cName, aKeys, lShared)
   LOCAL i
   DbCreate(cName, {{"NAME", "C", 4, 0}})
   DbUseArea(.T., "DBFNTX", cName, , lShared == .T.)
   FOR i := 1 TO Len(aKeys)
      DbAppend()
      FIELD->NAME := aKeys[i]
   NEXT
RETURN NIL

STATIC FUNCTION Here()
RETURN IIf(Eof(), "eof", RTrim(FIELD->NAME) + ":" + LTrim(Str(RecNo())))

STATIC FUNCTION Walk()
   LOCAL c := ""
   DbGoTop()
   DO WHILE !Eof()
      c += " " + Here()
      DbSkip()
   ENDDO
RETURN c

STATIC FUNCTION Back()
   LOCAL c := ""
   DbGoBottom()
   DO WHILE !Bof()
      c := " " + Here() + c
      DbSkip(-1)
   ENDDO
RETURN c

STATIC PROCEDURE Descending()
   LOCAL i, a, c, aSeeks
   ? "descending"
   Table("desc", {"BA", "AB", "CA", "BA", "DA", "BC", "AA"})
   OrdCondSet(, , , , , , , , , , .T.)
   OrdCreate("desc", , "NAME", {|| FIELD->NAME})
   ? Walk(), Back() == Walk()
   // {key, soft, last, where the seek lands, FOUND()}
   aSeeks := { ;
      {"BA", .F., .F., "BA:1", .T.}, {"BA", .F., .T., "BA:4", .T.}, {"B", .F., .F., "BC:6", .T.}, ;
      {"B", .F., .T., "BA:4", .T.}, {"BB", .F., .F., "eof", .F.}, {"BB", .T., .F., "BA:1", .F.}, ;
      {"BC", .T., .F., "BC:6", .T.}, {"A", .T., .F., "AB:2", .T.}, {"E", .T., .F., "DA:5", .F.}, ;
      {"0", .T., .F., "eof", .F.}, {"0", .T., .T., "eof", .F.}, {"AA", .F., .T., "AA:7", .T.}, {"BB", .T., .T., "BA:1", .F.}}
   c := ""
   FOR i := 1 TO Len(aSeeks)
      a := aSeeks[i]
      DbSeek(a[1], a[2], a[3])
      IF Here() != a[4] .OR. Found() != a[5]
         c += " " + a[1] + IIf(a[2], " soft", "") + IIf(a[3], " last", "") + ": " + Here() + ;
              IIf(Found(), " found", "")
      ENDIF
   NEXT
   ? "seeks", IIf(Empty(c), "ok", c)
   // an appended key goes after its equal keys; a changed key moves
   DbAppend()
   FIELD->NAME := "BB"
   DbAppend()
   FIELD->NAME := "BA"
   DbGoTo(3)
   FIELD->NAME := "AC"
   ? Walk(), Back() == Walk()
   ? DbSeek("BA", .F., .T.), Here(), OrdKeyNo(), OrdKeyCount()
   DbCloseArea()
   // flags 7 (descending), unique 0, descending 1
   ? NtxU16("desc.ntx", 0), NtxU16("desc.ntx", 278), NtxU16("desc.ntx", 280)
   // A few hundred keys, in several pages, inserted in ascending order into an empty
   // descending order, then walked and sought.
   DbCreate("descn", {{"NUM", "N", 5, 0}})
   DbUseArea(.T., "DBFNTX", "descn", , .F.)
   OrdCondSet(, , , , , , , , , , .T.)
   OrdCreate("descn", , "NUM", {|| FIELD->NUM})
   FOR i := 1 TO 400
      DbAppend()
      FIELD->NUM := i * 2
   NEXT
   c := 0
   DbGoTop()
   FOR i := 400 TO 1 STEP -1
      IF Eof() .OR. FIELD->NUM != i * 2
         c++
      ENDIF
      DbSkip()
   NEXT
   ? "pages", c, Eof(), DbSeek(301, .T.), FIELD->NUM, DbSeek(300), RecNo()
   DbCloseArea()
   ?? " root", NtxU32("descn.ntx", 4) > 1024
RETURN

// {record (0: append), new key, the walk after it}
STATIC PROCEDURE Unique()
   LOCAL i, a, aSteps
   ? "unique"
   Table("uniq", {"B", "A", "B", "C", "A"})
   OrdCreate("uniq", , "NAME", {|| FIELD->NAME}, .T.)
   ? Walk(), OrdKeyCount()
   aSteps := { ;
      {0, "B", " A:2 B:1 C:4"}, {0, "D", " A:2 B:1 C:4 D:7"}, {4, "A", " A:2 B:1 D:7"}, ;
      {3, "E", " A:2 B:1 D:7 E:3"}, {1, "F", " A:2 D:7 E:3 F:1"}, {2, "A", " A:2 D:7 E:3 F:1"}}
   FOR i := 1 TO Len(aSteps)
      a := aSteps[i]
      IF a[1] == 0
         DbAppend()
      ELSE
         DbGoTo(a[1])
      ENDIF
      FIELD->NAME := a[2]
      ? IIf(a[1] == 0, "append", "change " + LTrim(Str(a[1]))), a[2] + ":", ;
        IIf(Walk() == a[3], "ok", "got" + Walk() + " want" + a[3])
   NEXT
   ? DbSeek("B"), Here(), DbSeek("F"), Here(), OrdKeyCount()
   OrdListRebuild()
   ? "rebuilt", Walk(), OrdKeyCount()
   DbGoTop()
   ? ValType(OrdSkipUnique(1)), Here(), ValType(OrdIsUnique()), ValType(OrdDescend())
   DbCloseArea()
   ? NtxU16("uniq.ntx", 0), NtxU16("uniq.ntx", 278), NtxU16("uniq.ntx", 280)
RETURN

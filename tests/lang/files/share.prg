// Share modes and byte-range locks between two opens of one process and between two
// processes (the program runs a copy of itself: "child open|create|lock NAME" exits with the
// error of that operation), a create that must not empty a file held exclusively, the
// default handler's quiet failure of an open of a file in use, and a rename that never
// replaces its target. Each row: what was done, its answer, FERROR().
PROCEDURE Main(cMode, cName)
   LOCAL h1, h2, h3
   IF cMode != NIL
      Child(cMode, cName)
      RETURN
   ENDIF
   h1 := FCreateX("t.dat")
   FWriteX(h1, "hello")
   FCloseX(h1)

   // an exclusive open
   h1 := FOpenX("t.dat", 34)
   Rows({ ;
      {"exclusive open", {|| h1 >= 0}}, {"second open", {|| FOpenX("t.dat", 2)}}, ;
      {"search open", {|| FSearch("t.dat", "", 2)}}, {"neterr", {|| NetErr()}}, ;
      {"other process open", {|| RunSelf("open", "t.dat")}}, ;
      {"create", {|| FCreateX("t.dat")}}, ;
      {"other process create", {|| RunSelf("create", "t.dat")}}, ;
      {"size kept", {|| FSizeX(h1)}}})
   FCloseX(h1)

   // record locks through two shared opens and a read-only one
   h1 := FOpenX("t.dat", 2)
   h2 := FOpenX("t.dat", 2)
   h3 := FOpenX("t.dat", 0)
   Rows({ ;
      {"lock 1 through h1", {|| FLockX(h1, 1000000001, 1, .F.)}}, ;
      {"lock 1 through h2", {|| FLockX(h2, 1000000001, 1, .F.)}}, ;
      {"other process lock 1", {|| RunSelf("lock", "t.dat")}}, ;
      {"lock 2 read-only h3", {|| FLockX(h3, 1000000002, 1, .F.)}}, ;
      {"lock 2 through h2", {|| FLockX(h2, 1000000002, 1, .F.)}}, ;
      {"exclusive while shared", {|| FOpenX("t.dat", 34)}}, {"close h2", {|| FCloseX(h2)}}, ;
      {"lock 1 through h3", {|| FLockX(h3, 1000000001, 1, .F.)}}, ;
      {"other process lock 1", {|| RunSelf("lock", "t.dat")}}, ;
      {"unlock 1 through h1", {|| FLockX(h1, 1000000001, 1, .T.)}}, ;
      {"other process lock 1", {|| RunSelf("lock", "t.dat")}}})
   FCloseX(h1)
   FCloseX(h3)

   // a read-only open that shares nothing
   h1 := FOpenX("t.dat", 32)
   Rows({ ;
      {"read-only exclusive", {|| h1 >= 0}}, {"read-only open", {|| FOpenX("t.dat", 0)}}, ;
      {"other process open", {|| RunSelf("open", "t.dat")}}, ;
      {"other process open", {|| FCloseX(h1), RunSelf("open", "t.dat")}}})

   // rename
   FCloseX(FCreateX("u.dat"))
   Rows({ ;
      {"rename onto u.dat", {|| FRenameX("t.dat", "u.dat")}}, ;
      {"rename to v.dat", {|| FRenameX("t.dat", "v.dat")}}, {"t.dat left", {|| File("t.dat")}}, ;
      {"v.dat made", {|| File("v.dat")}}, {"wildcard", {|| File("*.dat")}}})
RETURN

STATIC PROCEDURE Rows(aCases)
   LOCAL i
   FOR i := 1 TO Len(aCases)
      ? aCases[i][1], Eval(aCases[i][2]), FError()
   NEXT
RETURN

// ERRORLEVEL of the error of one operation
STATIC PROCEDURE Child(cMode, cName)
   DO CASE
   CASE cMode == "open"
      FOpenX(cName, 0)
   CASE cMode == "create"
      FCreateX(cName)
   CASE cMode == "lock"
      FLockX(FOpenX(cName, 2), 1000000001, 1, .F.)
   ENDCASE
   ErrorLevel(FError())
RETURN

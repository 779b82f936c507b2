// One side of the two-process test (shared.sh): the table and its order opened shared by two
// processes at once. "make" creates the table and builds the order; "write" changes keys and
// appends under record locks; "read" opens the order and seeks what the writer did;
// "rebuild" builds the order again over the open file; "watch" keeps the order open while
// the shell runs the writer ("ready" and "written" files mark the turns).
PROCEDURE Main(cRole)
   LOCAL i
   SET EXCLUSIVE OFF
   IF cRole == "make"
      DbCreate("people", {{"NAME", "C", 10, 0}})
      DbUseArea(.T., "DBFNTX", "people", , .T.)
      FOR i := 1 TO 200
         DbAppend()
         FIELD->NAME := "P" + Str(i * 2 + 1000, 4)
      NEXT
      DbCommit()
      OrdCreate("people", , "NAME", {|| FIELD->NAME})
      ? "made", OrdKeyCount(), NtxVersion()
      RETURN
   ENDIF
   DbUseArea(.T., "DBFNTX", "people", , .T.)
   OrdListAdd("people")
   IF cRole == "write"
      DbGoTo(10)
      DbRLock()
      FIELD->NAME := "A"
      DbAppend()
      FIELD->NAME := "P1201"
      DbAppend()
      FIELD->NAME := "Z"
      DbUnlock()
      ? "wrote", OrdKeyCount(), NtxVersion()
   ELSEIF cRole == "watch"
      ? "watch", OrdKeyCount(), DbSeek("P1201")
      NtxCopy("people.dbf", "ready")
      DO WHILE !File("written")
      ENDDO
      ? "watch", OrdKeyCount(), DbSeek("P1201"), RecNo(), DbSeek("A"), RecNo()
      NtxCopy("people.dbf", "ready")
      DO WHILE !File("rebuilt")
      ENDDO
      ? "watch", OrdKeyCount(), DbSeek("P1201"), DbSeek("A"), RecNo()
   ELSEIF cRole == "rebuild"
      OrdCreate("people", , "NAME", {|| FIELD->NAME})
      ? "rebuilt", OrdKeyCount(), NtxVersion()
   ELSE
      ? "read", OrdKeyCount(), DbSeek("A"), RecNo(), DbSeek("P1020"), DbSeek("P1201"), RecNo()
      DbGoBottom()
      ? RTrim(FIELD->NAME), RecNo(), OrdKeyNo()
      DbSeek("P1199", .T.)
      ? RTrim(FIELD->NAME)
      DbSkip()
      ? RTrim(FIELD->NAME)
   ENDIF
RETURN

STATIC FUNCTION NtxVersion()
RETURN NtxU16("people.ntx", 2)

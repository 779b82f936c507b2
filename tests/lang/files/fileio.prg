// The low-level file functions and the directory listings over the file services: each case
// a label and a block whose value is shown with the FERROR state it left.
PROCEDURE Main()
   LOCAL i, k, aCases, h, h2, c := Space(8), a, aN := Array(1), aS := Array(3)
   aCases := { ;
      ; // create, write, seek, read back
      {"fcreate", {|| h := FCreate("one.dat"), h > 0}}, {"fwrite", {|| FWrite(h, "hello world")}}, ;
      {"fwrite count", {|| FWrite(h, "!!!!", 2)}}, {"fseek end", {|| FSeek(h, 0, 2)}}, ;
      {"fseek start", {|| FSeek(h, 0)}}, {"fread", {|| FRead(h, @c, 5)}}, {"buffer", {|| c}}, ;
      {"fread beyond buf", {|| FSeek(h, 0), FRead(h, @c, 100)}}, {"buffer", {|| c}}, ;
      {"freadstr", {|| FSeek(h, 6), FReadStr(h, 3)}}, {"freadstr end", {|| FReadStr(h, 100)}}, ;
      {"fseek bad origin", {|| FSeek(h, 0, 7)}}, {"fclose", {|| FClose(h)}}, ;
      ; // handles the program did not open are refused: standard output stays untouched
      {"fclose again", {|| FClose(h)}}, {"fwrite 1", {|| FWrite(1, "LEAK")}}, ;
      {"fread 0", {|| FRead(0, @c, 1)}}, {"fseek 2", {|| FSeek(2, 0)}}, ;
      ; // zero bytes in FREADSTR
      {"memowrit nul", {|| MemoWrit("zero.bin", "ab" + Chr(0) + "cd")}}, ;
      {"freadstr nul", {|| h := FOpen("zero.bin"), c := FReadStr(h, 10), FClose(h), c}}, ;
      ; // opening: missing files, sharing, bad modes
      {"fopen missing", {|| FOpen("none.dat")}}, ;
      {"fopen exclusive", {|| h := FOpen("one.dat", 2 + 16), h > 0}}, ;
      {"fopen 2nd", {|| h2 := FOpen("one.dat"), h2}}, {"fclose excl", {|| FClose(h)}}, ;
      {"fopen mode 3", {|| FOpen("one.dat", 3)}}, ;
      ; // whole files, names
      {"memowrit", {|| MemoWrit("two.dat", "line 1" + Chr(13) + Chr(10) + "line 2")}}, ;
      {"memoread", {|| Len(MemoRead("two.dat"))}}, {"memoread none", {|| MemoRead("none.dat")}}, ;
      {"frename", {|| FRename("two.dat", "three.dat")}}, {"frename onto", {|| FRename("three.dat", "one.dat")}}, ;
      {"ferase", {|| FErase("three.dat")}}, {"ferase again", {|| i := FErase("three.dat"), FClose(-5), i}}, ;
      ; // listings
      {"directory", {|| a := Directory("*.dat"), Len(a)}}, ;
      {"dir row", {|| a[1][1] + " " + LTrim(Str(a[1][2])) + " " + ValType(a[1][3]) + " " + Str(Len(a[1][4]), 1)}}, ;
      {"dir today", {|| a[1][3] == Date()}}, {"directory none", {|| Len(Directory("*.xyz"))}}, ;
      {"adir", {|| ADir("*.dat", aN, aS)}}, {"adir columns", {|| aN[1] + " " + LTrim(Str(aS[1])) + " " + ValType(aS[2])}}, ;
      ; // argument errors
      {"fopen 5", {|| FOpen(5)}}, {"fwrite nil", {|| FWrite(h, NIL)}}, {"fread noref", {|| FRead(h, 5, 1)}}, ;
      {"directory 1", {|| Directory(1)}}, {"adir bad", {|| ADir("*", 5)}}, {"getenv 1", {|| GetEnv(1)}}, ;
      {"getenv none", {|| GetEnv("XB_SURELY_NOT_SET_12345")}} }
   FOR k := 1 TO Len(aCases)
      ? PadR(aCases[k][1], 18) + Show(aCases[k][2]) + "  ferror " + LTrim(Str(FError()))
   NEXT
   FErase("one.dat")
   FErase("zero.bin")
RETURN

FUNCTION Show(b)
   LOCAL x, e, bOld := ErrorBlock({|o| Break(o)})
   BEGIN SEQUENCE
      x := Eval(b)
   RECOVER USING e
      ErrorBlock(bOld)
      RETURN "error " + e:SubSystem + "/" + LTrim(Str(e:SubCode)) + " " + e:Operation
   END SEQUENCE
   ErrorBlock(bOld)
   IF ValType(x) == "C"
      RETURN "[" + x + "]"
   ENDIF
RETURN ValType(x) + " " + LTrim(Transform(x, ""))

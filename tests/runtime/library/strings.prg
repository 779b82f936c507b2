// The string functions of the library: each case a label and a block; the block's value is
// shown between brackets, or the error it raised as subsystem/subcode and operation.
PROCEDURE Main()
   LOCAL i, aCases, cMemo
   cMemo := "uno dos tres" + Chr(13) + Chr(10) + "cuatro" + Chr(141) + Chr(10) + "cinco seis" + ;
            Chr(9) + "siete ochonueve"
   aCases := { ;
      ; // PADR, PADL, PADC: cut from the right, fill character, numbers and dates as shown
      {"padr", {|| PadR("ab", 5)}}, {"padr cut", {|| PadR("abcdef", 3)}}, ;
      {"padl fill", {|| PadL("ab", 5, "*.")}}, {"padl cut", {|| PadL("abcdef", 3)}}, ;
      {"padc odd", {|| PadC("ab", 5, "-")}}, {"padc even", {|| PadC("ab", 6, "-")}}, ;
      {"padr 0", {|| PadR("ab", 0)}}, {"padr -3", {|| PadR("ab", -3)}}, ;
      {"padl num", {|| PadL(12, 5)}}, {"padr 1.50", {|| PadR(1.50, 6, "_")}}, ;
      {"padr .t.", {|| PadR(.T., 4)}}, {"padr nil", {|| PadR(NIL, 3)}}, ;
      {"padr no n", {|| PadR("a")}}, {"padc array", {|| PadC({}, 2)}}, ;
      ; // ALLTRIM: leading blanks and tabs, trailing blanks
      {"alltrim", {|| AllTrim("  a b  ")}}, {"alltrim tab", {|| AllTrim(Chr(9) + " a" + Chr(9))}}, ;
      {"alltrim blank", {|| AllTrim("   ")}}, {"alltrim 5", {|| AllTrim(5)}}, ;
      ; // STRTRAN: first occurrence, count, no overlap, empty search
      {"strtran", {|| StrTran("a,b,,c", ",", ";")}}, {"strtran del", {|| StrTran("a,b", ",")}}, ;
      {"strtran 2,2", {|| StrTran("aaaaa", "a", "b", 2, 2)}}, {"strtran overlap", {|| StrTran("aaa", "aa", "x")}}, ;
      {"strtran empty", {|| StrTran("abc", "", "x")}}, {"strtran grow", {|| StrTran("abc", "b", "BBB")}}, ;
      {"strtran 0", {|| StrTran("abc", "b", "x", 1, 0)}}, {"strtran beyond", {|| StrTran("abc", "b", "x", 2)}}, ;
      {"strtran num", {|| StrTran("abc", 1)}}, ;
      ; // AT with a start, RAT
      {"at 3", {|| At("a", "banana", 3)}}, {"at 0", {|| At("a", "banana", 0)}}, ;
      {"at 7", {|| At("a", "banana", 7)}}, {"at 99", {|| At("a", "banana", 99)}}, ;
      {"at by name", {|| &("At('n', 'banana', 4)")}}, {"at bad start", {|| At("a", "b", "c")}}, ;
      {"rat", {|| RAt("an", "banana")}}, {"rat none", {|| RAt("x", "banana")}}, ;
      {"rat empty", {|| RAt("", "banana")}}, {"rat long", {|| RAt("bananas", "banana")}}, ;
      ; // RIGHT, STUFF
      {"right", {|| Right("hello", 3)}}, {"right 9", {|| Right("hello", 9)}}, ;
      {"right -1", {|| Right("hello", -1)}}, {"right nil", {|| Right(NIL, 1)}}, ;
      {"stuff", {|| Stuff("abcdef", 2, 3, "XY")}}, {"stuff insert", {|| Stuff("abc", 2, 0, "--")}}, ;
      {"stuff append", {|| Stuff("abc", 9, 2, "Z")}}, {"stuff delete", {|| Stuff("abcdef", 0, 2, "")}}, ;
      {"stuff -len", {|| Stuff("abc", 2, -5, "x")}}, ;
      ; // STRZERO: zeros after the sign, asterisks when too wide
      {"strzero", {|| StrZero(42, 6)}}, {"strzero neg", {|| StrZero(-5, 4)}}, ;
      {"strzero dec", {|| StrZero(3.14159, 8, 2)}}, {"strzero wide", {|| StrZero(12345, 3)}}, ;
      {"strzero 1 arg", {|| StrZero(7)}}, {"strzero c", {|| StrZero("7")}}, ;
      ; // character classes
      {"isalpha", {|| IsAlpha("a1")}}, {"isalpha n~", {|| IsAlpha(Chr(241))}}, {"isalpha 1", {|| IsAlpha("1a")}}, ;
      {"isdigit", {|| IsDigit("7x")}}, {"isdigit empty", {|| IsDigit("")}}, {"isdigit num", {|| IsDigit(7)}}, ;
      {"isupper N~", {|| IsUpper(Chr(209))}}, {"isupper a", {|| IsUpper("a")}}, ;
      {"islower a", {|| IsLower("aB")}}, {"islower 1", {|| IsLower("1")}}, ;
      ; // DESCEND
      {"descend c", {|| Asc(Descend("A")) + Asc(Descend(Chr(0)))}}, {"descend n", {|| Descend(5)}}, ;
      {"descend l", {|| Descend(.F.)}}, {"descend d", {|| Descend(TestDate(2451545))}}, ;
      {"descend order", {|| Descend("AB") > Descend("AC")}}, {"descend nil", {|| Descend(NIL)}}, ;
      ; // memo lines: hard and soft line ends, tabs, wrapping, cutting long words
      {"mlcount", {|| MLCount(cMemo, 10)}}, {"mlcount empty", {|| MLCount("", 10)}}, ;
      {"mlcount nowrap", {|| MLCount(cMemo, 10, 4, .F.)}}, {"mlcount crlf end", {|| MLCount("a" + Chr(13) + Chr(10), 10)}}, ;
      {"memoline 1", {|| MemoLine(cMemo, 10, 1)}}, {"memoline 2", {|| MemoLine(cMemo, 10, 2)}}, ;
      {"memoline 3", {|| MemoLine(cMemo, 10, 3)}}, {"memoline 4", {|| MemoLine(cMemo, 10, 4)}}, ;
      {"memoline 5", {|| MemoLine(cMemo, 10, 5)}}, {"memoline 6", {|| MemoLine(cMemo, 10, 6)}}, ;
      {"memoline 99", {|| MemoLine(cMemo, 10, 99)}}, {"memoline nowrap", {|| MemoLine(cMemo, 10, 3, 4, .F.)}}, ;
      {"memoline w", {|| MemoLine(5, 10)}}, {"mlcount wrap", {|| MLCount("a", 10, 4, "x")}}, ;
      {"memotran", {|| MemoTran(cMemo)}}, {"memotran with", {|| MemoTran(cMemo, "|", "~")}}, ;
      {"hardcr", {|| StrTran(HardCR(cMemo), Chr(13) + Chr(10), "/")}}, {"hardcr 1", {|| HardCR(1)}}, ;
      ; // binary forms
      {"i2bin", {|| Asc(I2Bin(258)) + Asc(SubStr(I2Bin(258), 2)) * 1000}}, {"bin2i -2", {|| Bin2I(I2Bin(-2))}}, ;
      {"bin2i short", {|| Bin2I("A")}}, {"bin2l", {|| Bin2L(L2Bin(-100000))}}, ;
      {"l2bin len", {|| Len(L2Bin(1))}}, {"bin2w 65535", {|| Bin2I(Chr(255) + Chr(255))}}, ;
      {"bin2i num", {|| Bin2I(5)}}, {"l2bin c", {|| L2Bin("x")}}, ;
      ; // MOD: the divisor's sign
      {"mod", {|| Mod(7, 3)}}, {"mod -1 3", {|| Mod(-1, 3)}}, {"mod 7 -3", {|| Mod(7, -3)}}, ;
      {"mod 5.5 2", {|| Mod(5.5, 2)}}, {"mod 6 3", {|| Mod(-6, 3)}}, {"mod 0", {|| Mod(1, 0)}}, ;
      {"mod c", {|| Mod("1", 2)}} }
   FOR i := 1 TO Len(aCases)
      ? PadR(aCases[i][1], 16) + Show(aCases[i][2])
   NEXT
RETURN

// The value of a block as "[text]", or "error subsystem/subcode operation".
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
RETURN ValType(x) + " " + Transform(x, "")

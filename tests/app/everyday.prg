// A report of the kind written every day, over the sample Test.dbf (app/testdbf.prg): the
// people of one first name, a sum over a FOR, an order with a FOR condition, a delimited copy
// read back, and a sorted array of padded names. Windows-1252 text.

PROCEDURE Main()
   LOCAL nCount, nLen, aNames, i, cText
   CreateTestDbf()
   USE Test NEW
   ? "Personas llamadas Nuria:"
   LIST AllTrim(FIRST), AllTrim(LAST) FOR AllTrim(FIRST) == "Nuria" .AND. RecNo() < 200
   COUNT TO nCount FOR "Mayor" $ STREET
   SUM Len(AllTrim(STREET)) TO nLen FOR "Mayor" $ STREET
   ? "Calle Mayor:", nCount, "registros,", nLen, "caracteres"

   INDEX ON Upper(LAST) TO Apell FOR Left(FIRST, 1) == "M"
   ? "Registros en el orden:", OrdKeyCount()
   GO TOP
   FOR i := 1 TO 3
      ? PadR(AllTrim(LAST), 24, "."), PadL(AllTrim(FIRST), 10)
      SKIP
   NEXT

   SET INDEX TO
   COPY TO Nuria.txt FIELDS FIRST, LAST DELIMITED FOR AllTrim(FIRST) == "Nuria" .AND. RecNo() < 100
   cText := MemoRead("Nuria.txt")
   ? "Nuria.txt:", MLCount(StrTran(cText, Chr(26)), 80), "lineas"
   ?? Chr(13) + Chr(10) + Left(cText, At(Chr(13), cText) - 1)

   aNames := {}
   GO TOP
   DO WHILE RecNo() <= 8
      AAdd(aNames, PadR(AllTrim(FIRST), 12) + "|")
      SKIP
   ENDDO
   ASort(aNames)
   FOR i := 1 TO Len(aNames)
      ? aNames[i]
   NEXT
   CLOSE ALL
RETURN

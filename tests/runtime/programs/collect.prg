// Dropping 100,000 strings of 1 KB keeps the allocated byte count bounded: the collector
// reclaims them as the loop polls, well before they could add up to 100 MB.
PROCEDURE Main()
   LOCAL cBig := "x", n := 10, cDropped
   DO WHILE n > 0
      cBig := cBig + cBig
      n--
   ENDDO
   n := 100000
   DO WHILE n > 0
      cDropped := cBig + "y"
      n--
   ENDDO
   ? "bounded", TestMem() < 16000000
RETURN

// Console output while the program then computes for a while without writing: a line, then
// a busy wait of the given seconds, then a second line.
PROCEDURE Main(cSeconds)
   LOCAL nEnd := Seconds() + Val(cSeconds)
   ? "first"
   DO WHILE Seconds() < nEnd
   ENDDO
   ? "second"
RETURN

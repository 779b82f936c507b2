// The sample-data program: writes the sample table Test.dbf (app/testdbf.prg) into the
// current directory, replacing an existing one. Shows nothing (the Windows build would show
// console output in message boxes); exits with 0.

PROCEDURE Main()
   RddRegister("DBF", 1)
   CreateTestDbf()
RETURN

// Helpers of the database tests: Catch runs a block and reports the error it raises (its
// subsystem, generic code, subcode, operation and description) instead of ending the
// program; Pos prints the record number and the BOF and EOF flags; List prints the record
// numbers a walk from DBGOTOP with DBSKIP(1) visits.
PROCEDURE Catch(b)
   LOCAL bOld := ErrorBlock({|e| Break(e)}), e
   BEGIN SEQUENCE
      Eval(b)
   RECOVER USING e
      ? "error", e:SubSystem, e:GenCode, e:SubCode, e:Operation, e:Description
   END SEQUENCE
   ErrorBlock(bOld)
RETURN

PROCEDURE Pos(cLabel)
   ? cLabel, RecNo(), Bof(), Eof()
RETURN

PROCEDURE List(cLabel)
   ? cLabel
   DbGoTop()
   DO WHILE !Eof()
      ?? RecNo()
      DbSkip()
   ENDDO
RETURN

// The default error handler: ERRORSYS installs a block that answers DEFERROR(e); DEFERROR
// substitutes 0 for a division by zero, lets a failed open of a file in use and a failed
// append lock take their defaults with NETERR() set, and otherwise writes the report with
// the call trace and ends the program with ERRORLEVEL 1; ERRORMESSAGE builds the report's
// first line.

PROCEDURE ErrorSys()
   ErrorBlock({|e| DefError(e)})
RETURN

FUNCTION DefError(e)
   LOCAL cMessage, i
   IF e:GenCode == 5
      RETURN 0
   ELSEIF e:GenCode == 21 .AND. e:OsCode == 32 .AND. e:CanDefault
      NetErr(.T.)
      RETURN .F.
   ELSEIF e:GenCode == 40 .AND. e:CanDefault
      NetErr(.T.)
      RETURN .F.
   ENDIF
   cMessage := ErrorMessage(e)
   IF !Empty(e:OsCode)
      cMessage := cMessage + " (DOS Error " + LTrim(Str(e:OsCode)) + ") "
   ENDIF
   cMessage := cMessage + Chr(13) + Chr(10)
   i := 2
   DO WHILE !Empty(ProcName(i))
      cMessage := cMessage + Chr(13) + Chr(10) + "- Llamado desde " + RTrim(ProcName(i)) + ;
                  "(" + LTrim(Str(ProcLine(i))) + ")  "
      i++
   ENDDO
   OutErr(cMessage)
   ErrorLevel(1)
   __Quit()
RETURN .F.

FUNCTION ErrorMessage(e)
   LOCAL cMessage := IIF(e:Severity > 1, "Error ", "Warning ")
   IF ValType(e:SubSystem) == "C"
      cMessage := cMessage + e:SubSystem
   ELSE
      cMessage := cMessage + "???"
   ENDIF
   IF ValType(e:SubCode) == "N"
      cMessage := cMessage + "/" + LTrim(Str(e:SubCode))
   ELSE
      cMessage := cMessage + "/???"
   ENDIF
   IF ValType(e:Description) == "C"
      cMessage := cMessage + "  " + e:Description
   ENDIF
   IF !Empty(e:FileName)
      cMessage := cMessage + ": " + e:FileName
   ELSEIF !Empty(e:Operation)
      cMessage := cMessage + ": " + e:Operation
   ENDIF
RETURN cMessage

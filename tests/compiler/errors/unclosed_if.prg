// error: 3:4: IF is not closed: expected ELSEIF or ELSE or ENDIF or END
PROCEDURE Main()
   IF .T.
      ? 1
RETURN

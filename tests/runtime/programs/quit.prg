// ERRORLEVEL(3) then __QUIT(): the EXIT procedures run and the process exits with code 3.
PROCEDURE Main()
   ErrorLevel(3)
   ? "previous", ErrorLevel()
   __Quit()
   ? "not reached"
RETURN

EXIT PROCEDURE Bye()
   ? "exit"
RETURN

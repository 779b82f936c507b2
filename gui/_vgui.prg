// The GUI module of Windows programs: its start-up makes the public singletons, the screen
// first, then the application, then the printer; its shut-down destroys the application, the
// printer and the screen in that order, skipping what is NIL.

INIT PROCEDURE Init()
   PUBLIC Application, Screen, Printer
   Screen := TScreen():Create()
   Application := TApplication():Create()
   Printer := TPrinter():Create()
RETURN

EXIT PROCEDURE Exit()
   IF Application != NIL
      Application:Destroy()
   ENDIF
   IF Printer != NIL
      Printer:Destroy()
   ENDIF
   IF Screen != NIL
      Screen:Destroy()
   ENDIF
RETURN

// The system INIT procedure, run before every other INIT procedure but the statics: the
// public GETLIST and the default error handler. SYSINIT is left for applications to replace.

INIT PROCEDURE DralInit()
   PUBLIC GetList := {}
   ErrorSys()
RETURN

PROCEDURE SysInit()
RETURN

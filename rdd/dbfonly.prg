// Registers the plain DBF table driver (kind 1) at start-up; loading waits for its first use.
INIT PROCEDURE DbfInit()
   RddRegister("DBF", 1)
RETURN

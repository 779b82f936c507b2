// Registers the NTX order driver (kind 1) at start-up; loading waits for its first use.
INIT PROCEDURE DbfNtxInit()
   RddRegister("DBFNTX", 1)
RETURN

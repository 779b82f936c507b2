// Makes DBFNTX the default driver at start-up. The library modules are linked so that this
// INIT procedure runs after the ones that register the drivers.
INIT PROCEDURE RddInit()
   RddSetDefault("DBFNTX")
RETURN

// PUBLIC, PRIVATE and PARAMETERS: a private seen by called functions and released on return,
// PUBLIC leaving an existing private alone, DRALVEN starting .T., and a released PARAMETERS
// name raising "no such variable" (with no error block: the report and exit code 1).
PROCEDURE Main()
   PUBLIC G, DRALVEN
   ? "publics", G, DRALVEN
   PRIVATE P := "outer"
   Sub1()
   ? "after SUB1", P
   Params(10, 20)
   ? A
RETURN

STATIC PROCEDURE Sub1()
   PRIVATE P := "inner"
   PUBLIC P
   ShowP()
RETURN

STATIC PROCEDURE ShowP()
   ? "SHOWP", P
RETURN

STATIC PROCEDURE Params
   PARAMETERS A, B
   ? "parameters", A, B, PCount()
RETURN

// Memory variables: PRIVATE seen by called functions and released on return, PUBLIC,
// PARAMETERS, undeclared names assigned (a PRIVATE of the assigning function) and read,
// MEMVAR declarations, M-> and the statics of a function and of the file.
MEMVAR gCount
STATIC sFile := "file static"

PROCEDURE Main()
   PUBLIC gCount := 0
   PRIVATE cWho := "main"
   Show()
   Inner()
   Show()
   Params("a", 2)
   Undeclared()
   ? "undeclared after return", Type("zNew")
   ? "count", gCount, M->gCount
   Tick()
   Tick()
   ? "tick", Tick(), sFile
RETURN

PROCEDURE Inner()
   PRIVATE cWho := "inner"
   Show()
RETURN

PROCEDURE Show()
   gCount++
   ? "who", cWho
RETURN

PROCEDURE Params
   PARAMETERS p1, p2
   ? "params", p1, p2, PCount()
RETURN

PROCEDURE Undeclared()
   zNew := "made"
   ? "undeclared", zNew
RETURN

FUNCTION Tick()
   STATIC nTicks := 0
   nTicks++
RETURN nTicks

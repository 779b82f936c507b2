// error: 3:13: LOCAL A is declared twice
PROCEDURE Main()
   LOCAL a, a

// error: 3:4: EXIT outside a loop
PROCEDURE Main()
   EXIT

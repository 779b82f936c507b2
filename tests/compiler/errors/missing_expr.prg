// error: 3:9: expected an expression, found end of statement
PROCEDURE Main()
   x := 

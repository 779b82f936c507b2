// error: 3:11: Self outside a method
FUNCTION F()
   RETURN Self

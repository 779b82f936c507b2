// ERRORBLOCK(NIL) answers the installed block and leaves none: the next error is reported
// with its location and ends the program with exit code 1.
PROCEDURE Main()
   ? ValType(ErrorBlock(NIL)), ValType(ErrorBlock())
   ? 1 + "a"
RETURN

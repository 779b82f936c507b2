// EVAL of a value that is not a block is the no-method error of the EVAL message; with no
// error block installed it ends the program with exit code 1.
PROCEDURE Main()
   Eval("not a block")
   ? "not reached"
RETURN

// An unhandled run-time error: the report goes to standard error and to Error.txt beside
// the source, and the exit code is 1.
PROCEDURE Main()
   ? "before"
   ? 1 + "a"
   ? "not reached"
RETURN

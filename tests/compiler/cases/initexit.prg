// INIT and EXIT procedures (symbols SETUP$ and DONE$) around the main procedure, a STATIC
// FUNCTION, a comment line starting with *, && comments, ; continuation and ; separating
// statements, and QUIT, which still runs the EXIT procedures.
PROCEDURE Main()
   * a comment line
   ? "main", Hidden()   && trailing comment
   ? "sum", 1 + ;
            2 + ;
            3
   ? "a"; ? "b"
   QUIT
   ? "not reached"
RETURN

INIT PROCEDURE Setup()
   ? "init", ProcName(0)
RETURN

EXIT PROCEDURE Done()
   ? "exit", ProcName(0)
RETURN

STATIC FUNCTION Hidden()
RETURN "hidden"

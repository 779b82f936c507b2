// Runaway recursion ends with the evaluation-stack report and exit code 1, whichever runs out
// first: the frame index space of the evaluation stack or the native stack.
PROCEDURE Main()
   Deeper(0)
RETURN

PROCEDURE Deeper(n)
   Deeper(n + 1)
RETURN

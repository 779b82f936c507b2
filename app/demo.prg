// Demonstration program, until the data browser's modules exist: greets through QOUT (the
// console in the Linux build, a message box in the Windows build) and ends with exit code 0.
PROCEDURE Main()
   QOut("xBase runtime: p-code compiled, linked and running.")
   ErrorLevel(0)
RETURN

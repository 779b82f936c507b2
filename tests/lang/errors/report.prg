// The default handler: a division by zero continues with 0; 1 + "a" in MAIN writes the
// report with the call trace (through the lock handler's frames) and ends with exit code 1.
PROCEDURE Main()
   ? "quotient", 1 / 0
   ? 1 + "a"
   ? "not reached"
RETURN

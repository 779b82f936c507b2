// Main module of the two-module programs: calls its own file-local Helper() and Other() of
// the second module.
PROCEDURE Main()
   ? "main", Helper(), Other()
RETURN

STATIC FUNCTION Helper()
RETURN "main helper"

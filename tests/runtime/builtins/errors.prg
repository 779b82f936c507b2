// Bad arguments of the built-in instructions with no error block installed: each case, chosen
// by the first argument, ends the program at the failing line with the report of its
// location and exit code 1.
PROCEDURE Main(cCase)
   DO CASE
   CASE cCase == "substr"
      SubStr(5, 1)
   CASE cCase == "macro"
      &("1 +")
   CASE cCase == "novar"
      &("nosuchvar")
   CASE cCase == "flock"
      FLock()
   CASE cCase == "replicate"
      // 2 * 2147483647 bytes: beyond the longest string, though within 32 bits
      Replicate("ab", TestInt(2147483647))
   CASE cCase == "replicate3"
      // 6,000,000,000 bytes: beyond 32 bits
      Replicate("abc", 2000000000)
   ENDCASE
   ? "no error"
RETURN

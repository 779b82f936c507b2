// Bad arguments of the built-in instructions with no error block installed: each case, chosen
// by the first argument, ends the program at the failing line with the report of its
// location (or, for a size that does not fit in 32 bits, internal error 5304) and exit code 1.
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
      // 2 * 2147483647 bytes fit in 32 bits, the terminating zero and the block header do not
      Replicate("ab", TestInt(2147483647))
   CASE cCase == "replicate3"
      Replicate("abc", 2000000000)
   ENDCASE
   ? "no error"
RETURN

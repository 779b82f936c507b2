// Arguments of the wrong type to STR, VAL, ROUND and TRANSFORM: each raises at its own line
// (the case named on the command line).
PROCEDURE Main(cCase)
   DO CASE
   CASE cCase == "str1"
      Str("a")
   CASE cCase == "str2"
      Str(1, "a")
   CASE cCase == "str3"
      Str(1, 5, .T.)
   CASE cCase == "val"
      Val(5)
   CASE cCase == "round"
      Round(1, "a")
   CASE cCase == "transform"
      Transform(5, 7)
   CASE cCase == "transformnil"
      Transform(NIL, "9")
   ENDCASE
RETURN

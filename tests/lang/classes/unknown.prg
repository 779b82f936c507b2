// An unknown message with the default error handler: the report and exit code 1.
PROCEDURE Main()
   LOCAL o
   o := __ClassDef("CAT", 1)
   o := __ClassObj(o)
   // the send stays on line 7, which the report names
   ? o:Purr(1)
RETURN

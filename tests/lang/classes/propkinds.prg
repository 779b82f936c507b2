// Property accessors of kinds 3 and 4 answer NIL, read or assigned, and write nothing to
// the error channel (the case expects no Error.txt); a kind-1 property beside them reads
// and writes its instance variable.
PROCEDURE Main()
   LOCAL h, o
   h := __ClassDef("BOX", 1)
   __ClassDat(h, 0, 0, {"FSIZE"}, 7)
   __ClassPty(h, 0, "Size", "FSIZE", 1, "FSIZE", 1)
   __ClassPty(h, 0, "Three", "FSIZE", 3, "FSIZE", 3)
   __ClassPty(h, 0, "Four", "FSIZE", 4, "FSIZE", 4)
   o := __ClassObj(h)
   ? o:Size, o:Three, o:Four
   ? (o:Three := 1), (o:Four := 2), o:Size
   o:Size := 9
   ? o:Size, ValType(o:Three), ValType(o:Four)
RETURN

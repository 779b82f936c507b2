// The search of SET DEFAULT and SET PATH: which candidate an open takes, the name the
// error carries, the extension rules, and the errors of a failed open and create (the
// handler shows gencode, oscode, filename and tries, then takes the default).
PROCEDURE Main()
   LOCAL i, h, aCases
   ErrorBlock({|e| QOut("error", e:GenCode, e:OsCode, e:FileName, e:Tries), .F.})
   MkDirX("d1")
   MkDirX("d2")
   Made("d1/t.dat", "d1")
   Made("d2/t.dat", "d2")
   Set(6, ",,d1;d2")
   // {label, block opening through FSEARCH}; the rows run in order, changing files and SET
   aCases := { ;
      {"path first entry", {|| FSearch("t", ".dat", 4096)}}, ;
      {NIL, {|| FEraseX("d1/t.dat")}}, ;
      {"path second entry", {|| FSearch("t", ".dat", 4096)}}, ;
      {NIL, {|| Made("t.dat", "cw")}}, ;
      {"current directory", {|| FSearch("t", ".dat", 4096)}}, ;
      {"own extension", {|| FSearch("t.dat", ".xyz", 4096)}}, ;
      {"forced extension", {|| FSearch("t.xyz", ".dat", 6144)}}, ;
      {NIL, {|| Set(7, "d2/")}}, ;
      {"default directory", {|| FSearch("t", ".dat", 4096)}}, ;
      {"given list only", {|| FSearch("t", ".dat", 0, "d1;d2")}}, ;
      {"directory given", {|| FSearch("d1/t", ".dat", 4096)}}, ;
      {"not found", {|| FSearch("none", ".dat", 4096)}}, ;
      {"create fails", {|| FSearch("nodir/none", ".dat", 4352)}}}
   FOR i := 1 TO Len(aCases)
      h := Eval(aCases[i][2])
      IF aCases[i][1] != NIL
         ? aCases[i][1], FReadX(h, 2), FSearchName()
         IF h >= 0
            FCloseX(h)
         ENDIF
      ENDIF
   NEXT
RETURN

STATIC PROCEDURE Made(cName, cText)
   LOCAL h := FCreateX(cName)
   FWriteX(h, cText)
   FCloseX(h)
RETURN

// The browser's form class under a test main (run with app/tform1.prg): the class function's
// first call declares the PUBLIC FORM1 (.F. until assigned) and builds TFORM1 from TFORM with
// its nine members, NIL in a new instance; each call answers a new instance. The event
// methods are exported (called here from outside the class) and answer their own value, not
// the form: the closing query NIL, the cell colour white on even rows and system colour 24
// on odd ones, written into the fifth parameter by reference.

PROCEDURE Main()
   LOCAL o, o2, aMsgs, aNames, cName, nColour, i
   ? "FORM1 before:", Type("Form1")
   o := TForm1()
   ? "FORM1 after:", Type("Form1"), Form1
   ? "class:", __ClsName(o:ClassH), __ClsIsA(o, "TFORM")
   o2 := TForm1()
   ? "a new instance each call:", !(o2 == o), o2:ClassH == o:ClassH

   aMsgs := __ClsMsgs(o:ClassH)
   aNames := {"Button1", "Label1", "Label2", "Label3", "SpeedButton1", "SpeedButton2", "Timer1", ;
              "oGrid1", "oGrid2"}
   FOR i := 1 TO Len(aNames)
      cName := aNames[i]
      ? "member", cName, AScan(aMsgs, Upper(cName)) > 0, AScan(aMsgs, "_" + Upper(cName)) > 0, ;
        Eval(&("{|o| o:" + cName + "}"), o) == NIL
   NEXT
   aNames := {"Create", "Button1OnClick", "Form1OnCloseQuery", "Form1OnCreate", "Form1OnShow", ;
              "SpeedButton1OnClick", "SpeedButton2OnClick", "Timer1OnTimer", "oGrid1OnDblClick", ;
              "oGrid1OnSearch", "oGrid2OnDblClick", "oGridOnDrawCell"}
   FOR i := 1 TO Len(aNames)
      ? "method", aNames[i], AScan(aMsgs, Upper(aNames[i])) > 0
   NEXT

   ? "close query:", o:Form1OnCloseQuery(o, .T.)
   FOR i := 0 TO 3
      nColour := NIL
      ? "row", i, o:oGridOnDrawCell(o, i, 1, NIL, @nColour), LTrim(Str(nColour))
   NEXT
RETURN

// The browser's form class under a test main (run with app/tform1.prg): the class function's
// first call declares the PUBLIC FORM1 (.F. until assigned) and builds TFORM1 from TFORM with
// its nine members, NIL in a new instance; each call answers a new instance. The event
// methods are exported (called here from outside the class) and answer their own value, not
// the form: the closing query NIL, the cell colour white on even rows and system colour 24
// on odd ones, written into the fifth parameter by reference.
// Then the form made as the main procedure makes it (CreateForm) over a small Test.dbf written
// here, and shown: its settings and its system menu (Move and Close only), each child's class,
// bounds, caption and tab order (oGrid2's 6 and Button1's 9 lie beyond the tab list's count:
// ignored), the grids' settings and alignments, the focus and the areas, every event block
// reaching its method, and "&Salir" replaced through a PUBLIC SALIR holding a string.
#define SC_SIZE     61440
#define SC_MOVE     61456
#define SC_MINIMIZE 61472
#define SC_MAXIMIZE 61488
#define SC_CLOSE    61536
#define SC_RESTORE  61728

PROCEDURE Main()
   LOCAL o, o2, aMsgs, aNames, cName, nColour, i, cText, lCanClose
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

   MakeTable()
   Application:CreateForm(TForm1(), @Form1)
   ? "FORM1 is the main form:", Form1 == Application:MainForm, Form1:ClassName
   ? "form:", Form1:Caption, LTrim(Str(Form1:BorderStyle)), LTrim(Str(Form1:Position)), ;
     LTrim(Str(Form1:ClientWidth)), LTrim(Str(Form1:ClientHeight)), Form1:Icon:Name, ;
     Form1:Icon:Handle != 0
   Form1:Show()
   Application:ProcessMessages()
   ? "system menu:", SystemMenu(Form1:Handle)
   aNames := {"Label1", "SpeedButton1", "SpeedButton2", "oGrid1", "Label2", "oGrid2", "Button1", ;
              "Label3", "Timer1"}
   FOR i := 1 TO Len(aNames)
      o := Eval(&("{|o| o:" + aNames[i] + "}"), Form1)
      // Labels size themselves by their text; the timer has no place.
      ? aNames[i], o:ClassName
      IF !(o:ClassName == "TTIMER")
         ?? "", LTrim(Str(o:Left)), LTrim(Str(o:Top))
      ENDIF
      IF !(o:ClassName $ "TLABEL TTIMER")
         ?? "", LTrim(Str(o:Width)), LTrim(Str(o:Height))
      ENDIF
      IF o:ClassName $ "TLABEL TBUTTON"
         ?? " [" + o:Caption + "]"
      ENDIF
      IF o:TabStop
         ?? " tab", LTrim(Str(o:TabOrder))
      ENDIF
   NEXT
   FOR i := 1 TO 2
      o := IIf(i == 1, Form1:oGrid1, Form1:oGrid2)
      ? "grid", i, o:Alias, Join(o:Fields), Join(o:Header), o:RowSelect, Join(o:Sizes), ;
        Join(o:Alignments)
   NEXT
   ? "focus in oGrid1:", Form1:ActiveControl == Form1:oGrid1
   ? "areas:", Test1->(Alias()), Test1->(OrdKey(1)), Test1->(OrdKey(2)), ;
     LTrim(Str(Test1->(IndexOrd()))), LTrim(Str(Test2->(IndexOrd()))), Test2->(OrdKey(1))

   ? "-- the event blocks"
   WITH OBJECT Form1
      Eval(:SpeedButton2:OnClick, :SpeedButton2)
      ? "SpeedButton2:", LTrim(Str(Test1->(IndexOrd()))), LTrim(Str(Test1->(RecNo()))), ;
        LTrim(Str(:oGrid1:Row))
      Eval(:SpeedButton1:OnClick, :SpeedButton1)
      ? "SpeedButton1:", LTrim(Str(Test1->(IndexOrd()))), LTrim(Str(Test1->(RecNo())))
      cText := "be"
      Eval(:oGrid1:OnSearch, :oGrid1, @cText)
      ? "search be:", LTrim(Str(Test1->(RecNo()))), Test1->(Trim(FIRST))
      nColour := 0
      Eval(:oGrid1:OnDrawCell, :oGrid1, 3, 1, 0, @nColour, NIL, NIL)
      ? "draw cell of row 3 in oGrid1:", LTrim(Str(nColour))
      nColour := 0
      Eval(:oGrid2:OnDrawCell, :oGrid2, 4, 1, 0, @nColour, NIL, NIL)
      ? "draw cell of row 4 in oGrid2:", LTrim(Str(nColour))
      :Label3:Caption := ""
      Eval(:Timer1:OnTimer, :Timer1)
      ? "timer:", Len(:Label3:Caption) == 8, SubStr(:Label3:Caption, 3, 1) + SubStr(:Label3:Caption, 6, 1)
      lCanClose := .T.
      Eval(:OnCloseQuery, Form1, @lCanClose)
      ? "close query:", lCanClose
      // Closing the main form posts the end of the message loop: Run returns at once.
      Eval(:Button1:OnClick, :Button1)
      Application:Run()
      ? "Salir ended the message loop"
   ENDWITH

   ? "-- a PUBLIC SALIR"
   PUBLIC Salir := "Fin"
   o := TForm1():Create()
   ? "caption:", o:Button1:Caption
   o:Destroy()
RETURN

// Test.dbf with three records, as the sample's fields.
STATIC PROCEDURE MakeTable()
   LOCAL aRows := {{"Luis", "Pardo"}, {"Ana", "Vera"}, {"Berta", "Cano"}}, i
   DbCreate("Test", {{"FIRST", "C", 20, 0}, {"LAST", "C", 30, 0}, {"STREET", "C", 40, 0}})
   DbUseArea(.T., "DbfNtx", "Test")
   FOR i := 1 TO Len(aRows)
      DbAppend()
      FIELD->FIRST := aRows[i][1]
      FIELD->LAST := aRows[i][2]
   NEXT
   DbCloseArea()
RETURN

// The window commands of a window's system menu (Wine adds an item of its own, left out).
STATIC FUNCTION SystemMenu(hWnd)
   LOCAL aLines := GuiMenus(hWnd, .T.), c := "", i, n
   LOCAL aIds := {SC_SIZE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE, SC_RESTORE}
   LOCAL aNames := {"size", "move", "minimize", "maximize", "close", "restore"}
   FOR i := 1 TO Len(aLines)
      n := AScan(aIds, Val(Attr(aLines[i], "id")))
      IF n > 0
         c += IIf(Empty(c), "", " ") + aNames[n]
      ENDIF
   NEXT
RETURN c

STATIC FUNCTION Join(a)
   LOCAL c := "", i
   FOR i := 1 TO Len(a)
      c += IIf(i == 1, "", ",") + IIf(ValType(a[i]) == "N", LTrim(Str(a[i])), a[i])
   NEXT
RETURN c

// The value of "key=" in a listing line (up to the next blank).
STATIC FUNCTION Attr(cLine, cKey)
   LOCAL n := At(" " + cKey + "=", " " + cLine), cRest
   IF n == 0
      RETURN "-"
   ENDIF
   cRest := SubStr(cLine, n + Len(cKey) + 1)
   n := At(" ", cRest)
RETURN IIf(n == 0, cRest, Left(cRest, n - 1))

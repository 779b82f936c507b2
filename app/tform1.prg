// The browser's form: class TFORM1, derived from TFORM, with its nine child controls and the
// methods their events call. Create lays the form and its children out; showing the form opens
// Test.dbf twice, shared (alias Test1 with the orders "Nombre" and "Apellidos" rebuilt in
// Test1.ntx and Test2.ntx, alias Test2 in record order); the speed buttons switch Test1's
// order, typing in the first grid seeks the typed text, a double click shows the row's name,
// the timer keeps the clock in Label3 and Salir closes the form. Errors are left to the
// default error handler. This file is Windows-1252 text.

CLASS TForm1 FROM TForm
   // The first call of the class function declares FORM1, the variable the main procedure
   // hands to CreateForm, as it builds the class (the members start as NIL).
   DATA Button1, Label1, Label2, Label3, SpeedButton1, SpeedButton2, Timer1, oGrid1, oGrid2 ;
      INIT DeclareForm1()
   METHOD Create(oOwner) CONSTRUCTOR
   METHOD Button1OnClick(Sender)
   METHOD Form1OnCloseQuery(Sender, CanClose)
   METHOD Form1OnCreate(Sender)
   METHOD Form1OnShow(Sender)
   METHOD SpeedButton1OnClick(Sender)
   METHOD SpeedButton2OnClick(Sender)
   METHOD Timer1OnTimer(Sender)
   METHOD oGrid1OnDblClick(Sender)
   METHOD oGrid1OnSearch(Sender, cText)
   METHOD oGrid2OnDblClick(Sender)
   METHOD oGridOnDrawCell(p1, p2, p3, p4, p5)
ENDCLASS

STATIC FUNCTION DeclareForm1()
   PUBLIC Form1
RETURN NIL

METHOD Create(oOwner) CLASS TForm1
   Super:Create(oOwner)
   ::Caption := "Hojeando Test.dbf con el driver NTX"
   ::BorderStyle := 3
   ::SetPos(273, 126)
   ::ClientWidth := 416
   ::ClientHeight := 412
   ::Icon:Name := "BRENTOVAL"
   ::Position := 4
   ::OnCloseQuery := {|Sender, CanClose| Self:Form1OnCloseQuery(Sender, @CanClose)}
   ::OnCreate := {|Sender| Self:Form1OnCreate(Sender)}
   ::OnShow := {|Sender| Self:Form1OnShow(Sender)}

   ::Label1 := TLabel():Create(Self)
   WITH OBJECT ::Label1
      :SetPos(8, 8)
      :Caption := "Base de datos indexdada:"
   ENDWITH

   ::SpeedButton1 := TSpeedButton():Create(Self)
   WITH OBJECT ::SpeedButton1
      :SetBounds(340, 4, 21, 21)
      :Glyph:Bitmap:Name := "INDEX1"
      :Glyph:Bitmap:MaskColor := 32896
      :Glyph:Jpeg:MaskColor := 32896
      :Glyph:Gif:MaskColor := 32896
      :OnClick := {|Sender| Self:SpeedButton1OnClick(Sender)}
   ENDWITH

   ::SpeedButton2 := TSpeedButton():Create(Self)
   WITH OBJECT ::SpeedButton2
      :SetBounds(360, 4, 21, 21)
      :Glyph:Bitmap:Name := "INDEX2"
      :Glyph:Bitmap:MaskColor := 32896
      :Glyph:Jpeg:MaskColor := 32896
      :Glyph:Gif:MaskColor := 32896
      :OnClick := {|Sender| Self:SpeedButton2OnClick(Sender)}
   ENDWITH

   ::oGrid1 := TDBGrid():Create(Self)
   WITH OBJECT ::oGrid1
      :SetBounds(8, 26, 400, 150)
      :Alias := "Test1"
      :Fields := {"First", "Last", "Street"}
      :Header := {"Nombre", "Apellido", "Dirección"}
      :RowSelect := .T.
      :Sizes := {100, 100, 130}
      :OnDblClick := {|Sender| Self:oGrid1OnDblClick(Sender)}
      :OnDrawCell := {|p1, p2, p3, p4, p5, p6, p7| Self:oGridOnDrawCell(p1, p2, p3, @p4, @p5, p6, p7)}
      :OnSearch := {|Sender, cText| Self:oGrid1OnSearch(Sender, @cText)}
   ENDWITH

   ::Label2 := TLabel():Create(Self)
   WITH OBJECT ::Label2
      :SetPos(8, 190)
      :Caption := "Base de datos sin indexar:"
   ENDWITH

   ::oGrid2 := TDBGrid():Create(Self)
   WITH OBJECT ::oGrid2
      :SetBounds(8, 210, 400, 150)
      :TabOrder := 6
      :Alias := "Test2"
      :Fields := {"First", "Last", "Street"}
      :Header := {"Nombre", "Apellido", "Dirección"}
      :RowSelect := .T.
      :Sizes := {100, 100, 130}
      :OnDblClick := {|Sender| Self:oGrid2OnDblClick(Sender)}
      :OnDrawCell := {|p1, p2, p3, p4, p5, p6, p7| Self:oGridOnDrawCell(p1, p2, p3, @p4, @p5, p6, p7)}
   ENDWITH

   ::Button1 := TButton():Create(Self)
   WITH OBJECT ::Button1
      :SetPos(170, 376)
      // A memvar SALIR holding a string replaces the text (macro text).
      :Caption := "&Salir"
      :TabOrder := 9
      :OnClick := {|Sender| Self:Button1OnClick(Sender)}
   ENDWITH

   ::Label3 := TLabel():Create(Self)
   ::Label3:SetPos(350, 380)

   ::Timer1 := TTimer():Create(Self)
   ::Timer1:OnTimer := {|Sender| Self:Timer1OnTimer(Sender)}
RETURN Self

METHOD Button1OnClick(Sender) CLASS TForm1
RETURN ::Close()

// The form may always close.
METHOD Form1OnCloseQuery(Sender, CanClose) CLASS TForm1
RETURN NIL

METHOD Form1OnCreate(Sender) CLASS TForm1
   ::oGrid1:Alignments := {0, 0, 2}
   ::oGrid1:HeaderImageList:Images := {"Head", "Index1", "Index2"}
   ::oGrid2:Alignments := {0, 0, 2}
   ::oGrid2:HeaderImageList:Images := {"Head", "Index1", "Index2"}
RETURN NIL

// Both areas on Test.dbf, shared; Test1's orders are rebuilt at every showing.
METHOD Form1OnShow(Sender) CLASS TForm1
   DbUseArea(.T., "DbfNtx", "Test.dbf", "Test1", .T., .F.)
   OrdCreate("Test1.ntx", "Nombre", "Upper( First + Last )", {|| Upper(FIELD->FIRST + FIELD->LAST)}, .F.)
   OrdCreate("Test2.ntx", "Apellidos", "Upper( Last + First )", {|| Upper(FIELD->LAST + FIELD->FIRST)}, .F.)
   OrdListClear()
   OrdListAdd("Test1")
   OrdListAdd("Test2")
   DbUseArea(.T., "DbfNtx", "Test.dbf", "Test2", .T., .F.)
RETURN ::oGrid1:SetFocus()

METHOD SpeedButton1OnClick(Sender) CLASS TForm1
   Test1->(OrdSetFocus(1))
   Test1->(DbGoTop())
RETURN ::oGrid1:Refresh()

METHOD SpeedButton2OnClick(Sender) CLASS TForm1
   Test1->(OrdSetFocus(2))
   Test1->(DbGoTop())
RETURN ::oGrid1:Refresh()

METHOD Timer1OnTimer(Sender) CLASS TForm1
RETURN ::Label3:Caption := Time()

// FIRST - (" " + LAST) moves FIRST's trailing blanks behind the last name: one blank between.
METHOD oGrid1OnDblClick(Sender) CLASS TForm1
RETURN MessageDlg("Seleccionado: " + Trim(Test1->FIRST - (" " + Test1->LAST)), 0, 2, 5)

METHOD oGrid1OnSearch(Sender, cText) CLASS TForm1
RETURN Test1->(DbSeek(Upper(cText)))

METHOD oGrid2OnDblClick(Sender) CLASS TForm1
RETURN MessageDlg("Seleccionado: " + Trim(Test2->FIRST - (" " + Test2->LAST)), 0, 2, 5)

// Rows by turns white and system colour 24 (p2 the row, p5 the cell colour answered).
METHOD oGridOnDrawCell(p1, p2, p3, p4, p5) CLASS TForm1
   p5 := IIf(p2 % 2 == 0, 16777215, -25)
RETURN NIL

// A number too wide for its field raises the data-width error and leaves the field as it
// was, in the record and in the file, in exclusive and in shared mode; the data-width and
// data-type errors name the field in their description.
PROCEDURE Main()
   LOCAL lShared, i
   DbCreate("wt", {{"ID", "N", 5, 0}, {"AMOUNT", "N", 6, 2}, {"NAME", "C", 4, 0}})
   FOR i := 1 TO 2
      lShared := i == 2
      ? IIf(lShared, "shared", "exclusive")
      DbUseArea(.T., , "wt", , lShared)
      DbAppend()
      REPLACE ID WITH 42, AMOUNT WITH 1.5, NAME WITH "abc"
      Rows({ ;
         {"id 1234567", {|| FIELD->ID := 1234567}}, {"id -99999", {|| FIELD->ID := -99999}}, ;
         {"amount 12345.678", {|| FIELD->AMOUNT := 12345.678}}, ;
         {"fieldput 2 1000", {|| FieldPut(2, 1000)}}, ;
         {"id text", {|| FIELD->ID := "x"}}, {"name number", {|| FIELD->NAME := 5}}, ;
         {"id 99999 fits", {|| FIELD->ID := 99999}}})
      ErrorBlock({|e| .F.})     // the default answer: the statement after the REPLACE runs
      REPLACE ID WITH 7
      REPLACE ID WITH 1234567
      ? "after the default answer", FIELD->ID, FIELD->AMOUNT, FIELD->NAME
      DbCloseArea()
      DbUseArea(.T., , "wt", , lShared)
      DbGoBottom()
      ? "reopened", FIELD->ID, FIELD->AMOUNT, FIELD->NAME
      DbCloseArea()
   NEXT
RETURN

// {label, block}: the error each assignment raised, then the fields as they stand.
STATIC PROCEDURE Rows(aCases)
   LOCAL i, o
   FOR i := 1 TO Len(aCases)
      ErrorBlock({|e| Break(e)})
      BEGIN SEQUENCE
         Eval(aCases[i][2])
         ? aCases[i][1], "stored"
      RECOVER USING o
         ? aCases[i][1], o:SubSystem + "/" + LTrim(Str(o:SubCode)), o:Description
      END SEQUENCE
      ?? ";", FIELD->ID, FIELD->AMOUNT, FIELD->NAME
   NEXT
RETURN

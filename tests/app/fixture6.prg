// The browser tests' small table: writes Test.dbf into the current directory with the fields
// of the sample (FIRST C 20, LAST C 30, STREET C 40) and six records chosen so that the record
// order, the first-name order and the last-name order all differ; two records share the first
// name "Pedro", one first name starts with "Mu", one last name is "Muñoz" and one starts with
// "Ñí". Every value is shorter than its field (trailing blanks). This file is Windows-1252 text.

PROCEDURE Main()
   LOCAL aRows := {{"Pedro", "Muñoz García", "Calle Mayor, 1"}, ;
                   {"Ana", "Zamora Ruiz", "Avenida del Sol, 22"}, ;
                   {"Pedro", "Alonso Vidal", "Plaza Real, 3"}, ;
                   {"Muriel", "Ñíguez Soto", "Paseo del Río, 14"}, ;
                   {"Lucía", "Benítez Ortega", "Camino de Ávila, 5"}, ;
                   {"Carlos", "Díaz Herrero", "Calle de Cervantes, 9"}}, i
   RddRegister("DBF", 1)
   DbCreate("Test", {{"FIRST", "C", 20, 0}, {"LAST", "C", 30, 0}, {"STREET", "C", 40, 0}}, "DBF")
   DbUseArea(.F., "DBF", "Test")
   FOR i := 1 TO Len(aRows)
      DbAppend()
      FIELD->FIRST := aRows[i][1]
      FIELD->LAST := aRows[i][2]
      FIELD->STREET := aRows[i][3]
   NEXT
   DbCloseArea()
RETURN

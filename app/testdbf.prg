// The sample table of the demonstration and of the tests: CreateTestDbf() makes Test.dbf in
// the current directory, with the character fields FIRST, LAST and STREET, 3,000 records of
// Spanish-looking names and streets in Windows-1252 (accented letters and the letter N with
// tilde, both cases; this file is Windows-1252 text). Deterministic: record i (from 0) takes
//   FIRST  aFirst[i mod 24]
//   LAST   aLast[(7 i) mod 23] + " " + aLast[(5 i + 3) mod 19]
//   STREET aKind[i mod 5] + " " + aStreet[(11 i) mod 17] + ", " + STR((37 i) mod 150 + 1)
// (indexes from 0), so no two records are alike (24, 23 and 19 are coprime). An existing
// Test.dbf is replaced. The table is opened in the current work area and closed again.

PROCEDURE CreateTestDbf()
   LOCAL aFirst, aLast, aKind, aStreet, i
   aFirst := {"José", "María", "Ángel", "Lucía", "Sebastián", "Inés", "Ramón", "Begoña", ;
              "Íñigo", "Raúl", "Sofía", "Joaquín", "Nuria", "Andrés", "Mónica", "Óscar", ;
              "Pilar", "Jesús", "Marta", "Adrián", "Rocío", "Héctor", "Carmen", "Tomás"}
   aLast := {"García", "Martínez", "López", "Sánchez", "Pérez", "Gómez", "Martín", "Jiménez", ;
             "Ruiz", "Hernández", "Díaz", "Moreno", "Muñoz", "Álvarez", "Romero", "Alonso", ;
             "Gutiérrez", "Navarro", "Torres", "Domínguez", "Vázquez", "Ñíguez", "Núñez"}
   aKind := {"Calle", "Avenida", "Paseo", "Plaza", "Camino"}
   aStreet := {"Mayor", "del Sol", "de la Constitución", "de Alcalá", "Gran Vía", "de España", ;
               "de los Olmos", "de la Castellana", "de San Andrés", "del Río", "de Peñalara", ;
               "de Córdoba", "de Ávila", "de Nuestra Señora", "de la Montaña", "Real", ;
               "de Cervantes"}
   DbCreate("Test", {{"FIRST", "C", 20, 0}, {"LAST", "C", 30, 0}, {"STREET", "C", 40, 0}}, "DBF")
   DbUseArea(.F., "DBF", "Test")
   FOR i := 0 TO 2999
      DbAppend()
      FIELD->FIRST := aFirst[i % 24 + 1]
      FIELD->LAST := aLast[7 * i % 23 + 1] + " " + aLast[(5 * i + 3) % 19 + 1]
      FIELD->STREET := aKind[i % 5 + 1] + " " + aStreet[11 * i % 17 + 1] + ", " + ;
                       LTrim(Str(Int(37 * i % 150) + 1))
   NEXT
   DbCloseArea()
RETURN

// Benchmark: 100,000 exact DBSEEKs in the order bench.ntx (made by ntxbuild.prg) for the keys
// of pseudo-random records (Park-Miller generator from 1; record i + 1 for i = x mod 10^6,
// its key made from the values dbfappend.xa stored). Prints the number found and the sum of
// their record numbers. bench/sqlite.c "seek" runs the same point queries. With any argument
// the table and the order are opened shared.
PROCEDURE Main(cShared)
   LOCAL aFirst, aLast, aStreet, x := 1, i, n, nFound := 0, nSum := 0
   aFirst := Padded({"Jose", "Maria", "Angel", "Lucia", "Sebastian", "Ines", "Ramon", "Begona", ;
                     "Inigo", "Raul", "Sofia", "Joaquin", "Nuria", "Andres", "Monica", "Oscar", ;
                     "Pilar", "Jesus", "Marta", "Adrian", "Rocio", "Hector", "Carmen", "Tomas"})
   aLast := Padded({"Garcia", "Martinez", "Lopez", "Sanchez", "Perez", "Gomez", "Martin", ;
                    "Jimenez", "Ruiz", "Hernandez", "Diaz", "Moreno", "Munoz", "Alvarez", ;
                    "Romero", "Alonso", "Gutierrez", "Navarro", "Torres", "Dominguez", ;
                    "Vazquez", "Niguez", "Nunez"})
   aStreet := Padded({"Calle Mayor", "Calle del Sol", "Plaza de la Constitucion", ;
                      "Calle de Alcala", "Gran Via", "Avenida de Espana", "Paseo de los Olmos", ;
                      "Paseo de la Castellana", "Calle de San Andres", "Camino del Rio", ;
                      "Calle de Penalara", "Avenida de Cordoba", "Calle de Avila", ;
                      "Plaza de Nuestra Senora", "Camino de la Montana", "Calle Real", ;
                      "Calle de Cervantes"})
   DbUseArea(.F., "DBFNTX", "bench", , cShared != NIL)
   OrdListAdd("bench")
   FOR n := 1 TO 100000
      x := x * 16807 % 2147483647
      i := x % 1000000
      IF DbSeek(aLast[i % 23 + 1] + aFirst[i % 24 + 1] + aStreet[i % 17 + 1] + Str(i % 1000, 4))
         nFound++
         nSum += RecNo()
      ENDIF
   NEXT
   QOut(nFound, LTrim(Str(nSum, 15)))
   DbCloseArea()
RETURN

// The names as the key holds them: upper case, cut or padded to 12 characters.
STATIC FUNCTION Padded(a)
   LOCAL i
   FOR i := 1 TO Len(a)
      a[i] := Upper(Left(a[i] + Space(12), 12))
   NEXT
RETURN a

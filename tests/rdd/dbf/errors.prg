// Errors of the DBF driver as scripts see them, through the error system: a number too wide
// for its field (DBF/1021, the field keeps its value), a change without a lock in shared
// mode (1022) and its success under RLOCK, PACK in shared mode (1023), and a corrupt header
// refused at open (32/1012) leaving the area empty.
PROCEDURE Main()
   RddRegister("DBF", 1)
   DbCreate("e1", {{"N", "N", 3, 0}, {"C", "C", 5, 0}}, "DBF")
   // exclusive: a number too wide
   DbUseArea(.T., "DBF", "e1", "E1", .F.)
   DbAppend()
   Catch({|| FieldPut(1, 1234)})
   ? "too wide reads", FIELD->N
   DbCloseArea()
   // shared: a change needs a lock; PACK needs exclusive use
   DbUseArea(.T., "DBF", "e1", "E2", .T.)
   Catch({|| FieldPut(2, "abc")})
   Catch({|| DbPackTable()})
   ? "locked", RLock()
   FieldPut(2, "abc")
   DbUnlock()
   ? "after unlock", FIELD->C, LastRec()
   DbCloseArea()
   // a header of version 0x30
   Catch({|| DbUseArea(.T., "DBF", "corrupt")})
   ? "used", Used()
RETURN

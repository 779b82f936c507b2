// Aliases and relations over one table opened twice in shared mode: the aliased field
// forms and the alias push, SELECT(c), an alias already in use (the area stays empty),
// a variable name preferring the field over a memvar of the same name, a relation that
// positions its child, the refusal of a relation onto the same area and of one that would
// close a cycle, and closing the child removing the relation from its parent.
PROCEDURE Main()
   LOCAL i
   RddRegister("DBF", 1)
   DbCreate("r1", {{"NUM", "N", 5, 0}}, "DBF")
   DbUseArea(.T., "DBF", "r1", "A1", .F.)
   FOR i := 1 TO 5
      DbAppend()
      FIELD->NUM := i
   NEXT
   DbCloseArea()
   // two shared opens
   DbUseArea(.T., "dbf", "r1", "Parent", .T.)
   DbUseArea(.T., "DBF", "r1", "Child", .T.)
   ? Select("PARENT"), Select("child "), Select(), Alias(1)
   // the alias in use: the new area stays empty
   Catch({|| DbUseArea(.T., "DBF", "r1", "child", .T.)})
   ? Select(), Used()
   // Parent->NUM after Parent->(DBGOTO(3)), Child->NUM unmoved
   Parent->(DbGoTo(3))
   ? Parent->NUM, 2->NUM
   // NUM as a variable: the field in an area that has one, else the memvar
   DbSelectArea("Parent")
   MakeNum()
   ? NUM, 9->(NUM)
   // Parent -> Child by NUM
   DbSetRelation("Child", {|| FIELD->NUM}, "NUM")
   DbGoTo(4)
   ? DbRelation(1), DbRSelect(0), Child->(RecNo())
   // onto the same area, and back from the child to its parent
   Catch({|| DbSetRelation("Parent", {|| 1})})
   DbSelectArea("Child")
   Catch({|| DbSetRelation("Parent", {|| 1})})
   // closing the child removes the relation
   DbCloseArea()
   DbSelectArea("Parent")
   ? DbRSelect(1), DbRelation(1), "end"
RETURN

// A public NUM = 77 beside the field NUM.
STATIC PROCEDURE MakeNum()
   PUBLIC NUM
   M->NUM := 77
RETURN

// error: 4:1: the #command and #translate rules applied to this statement do not end
#command LOOP2 <x> => Loop2( <x> )
PROCEDURE Main()
LOOP2 1
RETURN

// An error inside the error block ends the program at once with exit code 1 and a report
// naming both errors: the one being handled and the one raised in the handler.
PROCEDURE Main()
   ErrorBlock({|e| e:NoSuchMessage})
   ? 1 + "a"
   ? "not reached"
RETURN

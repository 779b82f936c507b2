// An unhandled error under xbrun.exe: the console output before it, the report in a real
// box (answered from outside) and in Error.txt, and the exit code 1.
PROCEDURE Main()
   LOCAL o := TTestObj():Create()
   ? "before the error"
   o:Destroy()
   o:Destroy()
   ? "not reached"
RETURN

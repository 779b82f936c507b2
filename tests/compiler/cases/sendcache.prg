// Sends whose answers the runtime remembers: instance variables read and written in place
// (the store rule of SET FIXED included), a message unknown until the class gains it, a
// variable added after an object was made (the object is too short for it: the message
// error), a subclass that overrides an inherited method and a variable, SUPER reaching the
// parent's method from the subclass (in a block too), PROCNAME and PROCLINE inside a
// method, and a data message sent to a plain array.
PROCEDURE Main()
   LOCAL o := TBox():New(), d := TBigBox():New(), h := o:ClassH, i, n := 0
   ErrorBlock({|e| Break(e)})
   FOR i := 1 TO 3
      o:nA := o:nA + i
      n += d:Size()
   NEXT
   ? o:nA, (o:nA := "s"), o:nA, n, d:nA, o:Size(), d:Size(), d:Both()
   SET FIXED ON
   SET DECIMALS TO 4
   o:nA := 1.5
   ? o:nA, (o:nA := 2.25)
   SET FIXED OFF
   ? Try({|| o:Extra()}), Try({|| o:_Extra(1)})
   __ClsAddMsg(h, "EXTRA", "BOXEXTRA")
   ? Try({|| o:Extra()}), Try({|| d:Extra()})
   __ClassDat(h, 0, 0, {"NB"}, 7)
   ? Try({|| o:nB}), Try({|| o:nB := 1}), TBox():New():nB
   ? Try({|| {1, 2}:nA}), o:Where()
RETURN

FUNCTION Try(b)
   LOCAL v
   BEGIN SEQUENCE
      v := Eval(b)
   RECOVER USING v
      v := "error " + v:Operation + " " + LTrim(Str(v:GenCode)) + "/" + LTrim(Str(v:SubCode))
   END
RETURN v

FUNCTION BoxExtra()
RETURN "extra"

CLASS TBox
   DATA nA INIT 0
   METHOD New() CONSTRUCTOR
   METHOD Size()
   METHOD Where()
ENDCLASS

METHOD New() CLASS TBox
RETURN Self

METHOD Size() CLASS TBox
RETURN 1

METHOD Where() CLASS TBox
RETURN ProcName(0) + ":" + LTrim(Str(ProcLine(0)))

CLASS TBigBox FROM TBox
   DATA nA INIT 100
   METHOD Size()
   METHOD Both()
ENDCLASS

METHOD Size() CLASS TBigBox
RETURN 10

METHOD Both() CLASS TBigBox
RETURN ::Size() + Super:Size() + Eval({|| Super:Size() * 100})

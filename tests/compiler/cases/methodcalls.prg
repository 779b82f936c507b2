// Methods run by sends the runtime remembers, and what their calls must keep: BREAK and
// errors leaving a method (directly and through a second method) to the sender's BEGIN
// SEQUENCE, a RETURN inside BEGIN SEQUENCE and inside WITH OBJECT in a method, PRIVATE
// variables released when a method returns, a block that outlives the method whose locals
// it uses, the caller's line, PCOUNT and statics after a method returns, SUPER from an
// overriding method, and the value a method answers (itself or its RETURN value).
STATIC nCalls := 0

PROCEDURE Main()
   LOCAL o := TNode():New(), p := TLeaf():New(), b, i, v
   PRIVATE cWho := "main"
   ErrorBlock({|e| Break(e)})
   FOR i := 1 TO 2
      ? Catch({|| o:Fail(i)}), Catch({|| o:Outer(i)}), o:Seq(i), o:With(i), cWho
   NEXT
   b := o:Counter(10)
   ? Eval(b), Eval(b), o:Deep(40), nCalls, ProcLine(), PCount()
   ? p:Deep(3), p:Who(), o:Who(), o:Same() == o, ValType(o:Nothing()), o:Twice(5)
   v := 0
   FOR i := 1 TO 1000
      v += o:Plain(i)
   NEXT
   ? v, nCalls
   ? o:Stack(0)
RETURN

FUNCTION Catch(b)
   LOCAL v
   BEGIN SEQUENCE
      v := Eval(b)
   RECOVER USING v
      IF ValType(v) == "O"
         v := "error " + LTrim(Str(v:SubCode)) + " " + v:Operation
      ENDIF
   END
RETURN v

CLASS TNode
   DATA nDepth INIT 0
   METHOD New() CONSTRUCTOR
   METHOD Fail(n)
   METHOD Outer(n)
   METHOD Seq(n)
   METHOD With(n)
   METHOD Counter(n)
   METHOD Deep(n)
   METHOD Who()
   METHOD Same()
   METHOD Nothing()
   METHOD Twice(n)
   METHOD Plain(n)
   METHOD Stack(n)
ENDCLASS

METHOD New() CLASS TNode
RETURN Self

METHOD Fail(n) CLASS TNode
   PRIVATE cWho := "fail"
   IF n == 1
      BREAK "broken " + cWho
   ENDIF
RETURN n + {}

METHOD Outer(n) CLASS TNode
   PRIVATE cWho := "outer"
RETURN "not " + ::Fail(n)

METHOD Seq(n) CLASS TNode
   BEGIN SEQUENCE
      IF n == 1
         RETURN "left " + ProcName()
      ENDIF
      BREAK n
   RECOVER USING n
   END
RETURN n

METHOD With(n) CLASS TNode
   WITH OBJECT Self
      IF n == 1
         RETURN (:nDepth)
      ENDIF
   END
RETURN -n

METHOD Counter(n) CLASS TNode
   LOCAL k := n
RETURN {|| ++k}

METHOD Deep(n) CLASS TNode
   nCalls++
   IF n > 0
      RETURN ::Deep(n - 1)
   ENDIF
RETURN ProcName(1) + ":" + LTrim(Str(ProcLine(1)))

METHOD Who() CLASS TNode
RETURN "node"

METHOD Same() CLASS TNode
RETURN Self

METHOD Nothing() CLASS TNode
RETURN NIL

METHOD Twice(n) CLASS TNode
RETURN ::Plain(n) + ::Plain(n)

METHOD Plain(n) CLASS TNode
   nCalls++
RETURN n * 2

// The frames of nested method calls as PROCNAME and PROCLINE see them.
METHOD Stack(n) CLASS TNode
   LOCAL c := "", k := 0
   IF n < 3
      RETURN ::Stack(n + 1)
   ENDIF
   DO WHILE !Empty(ProcName(k))
      c += ProcName(k) + "(" + LTrim(Str(ProcLine(k))) + ") "
      k++
   ENDDO
RETURN c

CLASS TLeaf FROM TNode
   METHOD Deep(n)
   METHOD Who()
ENDCLASS

METHOD Deep(n) CLASS TLeaf
RETURN "leaf " + Super:Deep(n)

METHOD Who() CLASS TLeaf
RETURN "leaf/" + Super:Who()

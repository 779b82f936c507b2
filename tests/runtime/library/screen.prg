// The screen functions when standard output is no terminal: plain text, positions made of new
// lines and blanks, the classic screen size, no key waiting, nothing for SCROLL and TONE.
PROCEDURE Main()
   OutStd("out", 1, .T.)
   DevPos(2, 3)
   DevOut("x")
   DevPos(2, 6)
   DevOut(12)
   DevPos(2, 1)
   DevOut("back")
   DevPos(4, 0)
   DevOut("end")
   Scroll()
   Tone(440, 1)
   ? MaxRow(), MaxCol(), Inkey(), Inkey(0.05), LastKey()
   ? Show({|| DevPos("a", 1)}), Show({|| Inkey("x")}), Show({|| Scroll(1, "x")}), Show({|| Tone()})
RETURN

FUNCTION Show(b)
   LOCAL e, bOld := ErrorBlock({|o| Break(o)})
   BEGIN SEQUENCE
      Eval(b)
   RECOVER USING e
      ErrorBlock(bOld)
      RETURN e:SubSystem + "/" + LTrim(Str(e:SubCode)) + " " + e:Operation
   END SEQUENCE
   ErrorBlock(bOld)
RETURN "no error"

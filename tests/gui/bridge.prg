// The object bridge through its test class: event and value properties, read-only
// properties, Create and Destroy, owners destroying their components last first through
// Destroy overrides, events destroying their sender, unwinds kept across native code, and
// the texts of the GUI error in both languages.
PROCEDURE Main()
   LOCAL o, c, aCases, x, i, aLog := {}
   ErrorBlock({|e| Break(e)})

   ? "-- event setters"
   o := TTestObj():Create()
   aCases := {{|s, v| v + 1}, NIL, 5, "text", {1}, {|| 0}}
   FOR i := 1 TO Len(aCases)
      o:OnNotify := {|| "old"}
      x := aCases[i]
      ? ValType(x), Try({|| o:OnNotify := x}), ValType(o:OnNotify)
   NEXT
   o:OnNotify := {|s, v| s:Name + ":" + LTrim(Str(v))}
   o:Name := "src"
   ? o:Notify(7)
   o:OnNotify := {|s, v| v := v + 10}
   ? o:Ask(5)

   ? "-- cargo"
   ? ValType(o:Cargo)
   x := {1, 2}
   o:Cargo := x
   ? o:Cargo == x
   o:Cargo := NIL
   ? ValType(o:Cargo)

   ? "-- read-only properties and unconstructed pairs"
   ? Try({|| o:ComponentCount := 1})
   ? Try({|| o:Owner := o})
   x := TTestObj()
   ? Try({|| x:Name})
   ? Try({|| x:Name := "a"})
   ? Try({|| x:Destroy()}), Try({|| x:Destroy()})
   ? Try({|| o:Name := 5})

   ? "-- owners"
   c := TTestObj():Create(o)
   ? o:ComponentCount, c:Owner:Name
   x := TTestObj():Create({1, 2})
   ? ValType(x:Owner)
   x:Destroy()
   c:Destroy()
   ? o:ComponentCount

   ? "-- destroy twice, both languages"
   o:Destroy()
   ? Try({|| o:Destroy()})
   GuiLanguage(2)
   ? Try({|| o:Destroy()})
   ? Try({|| o:Name})
   GuiLanguage(1)

   ? "-- last-first destruction through Destroy overrides"
   o := TLogged():New("form", NIL, aLog)
   FOR i := 1 TO 3
      c := TLogged():New("child" + LTrim(Str(i)), o, aLog)
   NEXT
   TLogged():New("grandchild", c, aLog)
   TStubborn():New("stubborn", o, aLog)
   ? o:ComponentCount
   o:Destroy()
   FOR i := 1 TO Len(aLog)
      ? aLog[i]
   NEXT
   ? Try({|| c:Name})

   ? "-- events destroying their sender"
   o := TTestObj():Create()
   o:OnNotify := {|s| s:Destroy(), "after"}
   ? o:NotifyKept(1), Try({|| o:Name})
   o := TTestObj():Create()
   o:OnNotify := {|s| s:Destroy(), "after"}
   ? o:Notify(1), Try({|| o:Name})

   ? "-- an unwind out of an event is kept, then resumed"
   o := TTestObj():Create()
   o:OnNotify := {|s, v| QOut("event", v), Break("out of the event")}
   BEGIN SEQUENCE
      ? o:NotifyKept(3)
      ? "not reached"
   RECOVER USING x
      ? "recovered:", x
   END
   o:OnNotify := {|s, v| v * 2}
   ? o:NotifyKept(4)
   o:Destroy()

   ? "-- an unwind out of a Destroy override ends the owner's destruction first"
   aLog := {}
   o := TLogged():New("owner", NIL, aLog)
   TLogged():New("first", o, aLog)
   TBreaker():New("breaker", o, aLog)
   BEGIN SEQUENCE
      o:Destroy()
      ? "not reached"
   RECOVER USING x
      ? "recovered:", x
   END
   FOR i := 1 TO Len(aLog)
      ? aLog[i]
   NEXT
   ? Try({|| o:Name})
RETURN

FUNCTION Try(b)
   LOCAL e
   BEGIN SEQUENCE
      Eval(b)
   RECOVER USING e
      RETURN e:SubSystem + "/" + LTrim(Str(e:SubCode)) + " gen " + LTrim(Str(e:GenCode)) + ;
             " " + e:Description + " [" + e:Operation + "]"
   END
RETURN "ok"

CLASS TLogged FROM TTestObj
   DATA aLog
   METHOD New(cName, oOwner, aLog)
   METHOD Destroy()
ENDCLASS

METHOD New(cName, oOwner, aLog) CLASS TLogged
   ::Create(oOwner)
   ::Name := cName
   ::aLog := aLog
RETURN Self

METHOD Destroy() CLASS TLogged
   AAdd(::aLog, "destroy " + ::Name + " with " + LTrim(Str(::ComponentCount)) + " components")
   Super:Destroy()
   AAdd(::aLog, "destroyed " + ValType(::aLog))
RETURN NIL

// An override that never reaches the inherited Destroy: its owner still destroys it.
CLASS TStubborn FROM TLogged
   METHOD Destroy()
ENDCLASS

METHOD Destroy() CLASS TStubborn
   AAdd(::aLog, "stubborn refuses")
RETURN NIL

CLASS TBreaker FROM TLogged
   METHOD Destroy()
ENDCLASS

METHOD Destroy() CLASS TBreaker
   Super:Destroy()
   Break("out of a Destroy")
RETURN NIL

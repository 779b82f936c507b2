// Classes: DATA with INIT, methods with parameters, a CONSTRUCTOR answering Self, INLINE
// methods, inheritance with SUPER calls and overriding, ACCESS/ASSIGN, PROPERTY over a
// DATA and over methods, Self captured in a block, WITH OBJECT, and CLASSNAME.
PROCEDURE Main()
   LOCAL o := TAnimal():New("generic"), d := TDog():New("Rex"), b
   ? o:Speak(), o:ClassName(), d:Speak(), d:ClassName()
   ? d:cName, d:nLegs, d:Legs(), d:Describe()
   d:Kind := "hound"
   ? d:Kind, d:cKind
   d:Nick := "rexy"
   ? d:Nick
   b := d:Greeter()
   ? Eval(b, "hello")
   WITH OBJECT d
      :cName := "Max"
      ? :cName, :Speak()
      :nLegs++
   END
   ? d:nLegs, o:nLegs
RETURN

CLASS TAnimal
   DATA cName
   DATA nLegs INIT 4
   DATA cKind
   METHOD New(cName) CONSTRUCTOR
   METHOD Speak()
   METHOD Legs() INLINE "legs:" + LTrim(Str(::nLegs))
   METHOD Describe()
   PROPERTY Kind READ cKind WRITE SetKind
   METHOD SetKind(c)
ENDCLASS

METHOD New(cName) CLASS TAnimal
   ::cName := cName
RETURN Self

METHOD Speak() CLASS TAnimal
RETURN "..."

METHOD Describe() CLASS TAnimal
RETURN ::cName + " says " + ::Speak()

METHOD SetKind(c) CLASS TAnimal
   ::cKind := Upper(c)
RETURN c

CLASS TDog FROM TAnimal
   DATA cNick INIT ""
   METHOD Speak()
   METHOD Greeter()
   ACCESS Nick
   ASSIGN Nick(c)
ENDCLASS

METHOD Speak() CLASS TDog
RETURN "woof (" + Super:Speak() + ")"

METHOD Greeter() CLASS TDog
RETURN {|cText| cText + ", I am " + Self:cName + " " + ::Speak()}

ACCESS Nick CLASS TDog
RETURN "<" + ::cNick + ">"

ASSIGN Nick(c) CLASS TDog
   ::cNick := c
RETURN c

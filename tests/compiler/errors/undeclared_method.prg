// error: 5:1: method BARK is not declared in CLASS TA
CLASS TA
   DATA x
ENDCLASS
METHOD Bark() CLASS TA
RETURN 1

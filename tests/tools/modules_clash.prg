// A third module that defines Other() again: a program with modules_other.prg and this
// module may be neither built nor run.
FUNCTION Other()
RETURN "clash"

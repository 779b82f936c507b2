// error: 3:1: this build needs FEATURE
#ifndef FEATURE
#error this build needs FEATURE
#endif
PROCEDURE Main()
RETURN

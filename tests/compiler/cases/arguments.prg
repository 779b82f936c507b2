// Command-line arguments after the sources (or after "--") reach the main procedure as
// strings: switches starting with "/" are left out, an argument with a blank keeps the
// double quotes it is passed in; the exit code is ERRORLEVEL.
PROCEDURE Main(a, b, c, d)
   ? PCount(), a, b, c, d
   ErrorLevel(7)
RETURN

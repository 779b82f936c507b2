// error: 2:6: string is not closed
? 1, "abc

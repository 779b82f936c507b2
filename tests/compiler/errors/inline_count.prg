// error: 2:3: LEN() takes 1 argument(s), 2 given
? Len("a", 2)

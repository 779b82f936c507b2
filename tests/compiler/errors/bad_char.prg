// error: 2:12: unexpected character '\'
x := 1 + 2 \ 3

// error: 2:6: '@' (by reference) is allowed only as a call argument
x := @y

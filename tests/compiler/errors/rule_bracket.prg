// error: 2:1: '[' is not closed by ']' in the match pattern
#command TRY <x> [TO <y> => Try( <x>, <y> )

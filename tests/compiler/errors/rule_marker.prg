// error: 2:1: result marker <Y> is not in the match pattern
#command TRY <x> => Try( <y> )

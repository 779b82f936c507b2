// error: 2:15: a nested code block cannot use X, a parameter of the block around it
b := {|x| {|| x}}

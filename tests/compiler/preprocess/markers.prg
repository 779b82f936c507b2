// Match and result markers of the user-defined rules: each rule, then the statements it
// rewrites; markers.out is the listing xbc -P gives.

// regular and list markers
#command SHOW <x> => Show1( <x> )
SHOW a + b * (c - 1)
SHOW f(1)[2]:name
#command LISTED <x,...> => DoList( <x> )
LISTED 1, f(2, 3), {1, 2}
// restricted: one of the words, else no match
#command SWITCH <w: ON, OFF> => Switch( <"w"> )
SWITCH on
SWITCH maybe
// wild: the rest of the statement
#command NOTE2 <*rest*> => DoNote( #<rest> )
NOTE2 anything at all, "even" (this)
// extended, with smart stringify: a name or file name becomes a string, a parenthesised
// expression and a macro stay
#command OPEN <(f)> => DoOpen( <(f)> )
OPEN test.dbf
OPEN (cName + ".dbf")
OPEN &cVar
// dumb stringify: "" when the marker did not match
#command TITLE [<t>] => DoTitle( #<t> )
TITLE
TITLE x + 1
// normal stringify and blockify: each list item
#command NAMES <n,...> => DoNames( <"n"> )
NAMES a, b + c
#command BLOCKS <b,...> => DoBlocks( <{b}> )
BLOCKS x + 1, y
// logify
#command FLAG [<on: ON>] => Flag( <.on.> )
FLAG
FLAG ON
// optional clauses match in any order
#command PRINT2 <x> [TO <f>] [<app: APPEND>] => DoPrint( <x>, <f>, <.app.> )
PRINT2 1 APPEND TO "out.txt"
PRINT2 1 TO "out.txt"
PRINT2 1
// nested optional clauses; a result clause is written once per match
#command ASSIGN <v1> TO <x1> [, <vn> TO <xn>] => <v1> := <x1> [; <vn> := <xn>]
ASSIGN a TO 1, b TO 2, c TO 3
#command FIELDS2 [<f1> [AS <t1>] [, <fn> [AS <tn>]]] => DoFields( {<"f1">, <"fn">}, {<t1>, <tn>} )
FIELDS2 a AS 1, b AS 2
// a translation anywhere in a statement, rescanned until nothing applies
#translate DOUBLE(<x>) => (<x> * 2)
? DOUBLE(DOUBLE(n)) + 1
// a backslash takes the next character literally
#translate ITEM(<a>, <i>) => <a>\[<i>\]
? ITEM(arr, 3)

// Keywords and precedence of the user-defined rules; keywords.out is the listing xbc -P
// gives.

// #command: any case, and abbreviated to four letters or more
#command DISPLAYIT <x> => DoDisplay( <x> )
displayit 1
DISP 2
DisplayI 3
DIS 4
// #xcommand: only the whole word
#xcommand SHOWALL <x> => DoShowAll( <x> )
showall 1
SHOWA 2
// #translate abbreviates too, #xtranslate does not
#translate ALWAYS => .T.
#xtranslate NEVER => .F.
? alwa, ALWAYS, neve, never
// later rules first; a command must match the whole statement
#command GREET <x> => Greet1( <x> )
#command GREET <x> LOUD => Greet2( <x> )
GREET a LOUD
GREET a
#command GREET <x> => Greet3( <x> )
GREET a LOUD
GREET a
// results are rescanned: commands at the start of each statement, defines and
// translations anywhere
#define LIMIT 10
#command STEP1 <x> => STEP2 <x> + LIMIT
#command STEP2 <x> => Final( <x> )
#command BOTH <x> => STEP2 <x> ; STEP1 <x>
STEP1 5
BOTH 7
// directives continue on the next line after a `;` that ends the line
#command LONG <a> ;
         AND <b> => ;
         Long( <a>, <b> )
LONG 1 AND 2

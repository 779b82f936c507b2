// The standard headers (error.ch, set.ch, inkey.ch, dbstruct.ch, fileio.ch, common.ch),
// built into the compiler so that every tree and every runner has them without an -I. An
// #include finds a file of the same name beside the source or in an -I directory first.
// Their numbers are this runtime's: the SET entries, the generic error codes and
// severities of the error system, the key codes INKEY answers, the DBSTRUCT columns and the
// open flags of the file services.
#include "preproc.h"

namespace xbc {
namespace {

// Pairs a header's file name with its complete source text. Both pointers refer to string
// literals, which last as long as the program, so nothing here owns or frees memory and a text
// pointer may be kept after the lookup. No length is stored: the terminating zero ends the text,
// so a zero character inside a header would cut it short for a reader that treats it as a C
// string.
struct Header { const char* name; const char* text; };

const Header kHeaders[] = {
{"error.ch", R"ch(// Error objects: severities and generic codes (oError:severity, oError:genCode).
#ifndef _ERROR_CH
#define _ERROR_CH
#define ES_WHOCARES     0
#define ES_WARNING      1
#define ES_ERROR        2
#define ES_CATASTROPHIC 3
#define EG_ARG          1
#define EG_BOUND        2
#define EG_STROVERFLOW  3
#define EG_NUMOVERFLOW  4
#define EG_ZERODIV      5
#define EG_NUMERR       6
#define EG_SYNTAX       7
#define EG_COMPLEXITY   8
#define EG_MEM          11
#define EG_NOFUNC       12
#define EG_NOMETHOD     13
#define EG_NOVAR        14
#define EG_NOALIAS      15
#define EG_NOVARMETHOD  16
#define EG_BADALIAS     17
#define EG_DUPALIAS     18
#define EG_CREATE       20
#define EG_OPEN         21
#define EG_CLOSE        22
#define EG_READ         23
#define EG_WRITE        24
#define EG_PRINT        25
#define EG_UNSUPPORTED  30
#define EG_LIMIT        31
#define EG_CORRUPTION   32
#define EG_DATATYPE     33
#define EG_DATAWIDTH    34
#define EG_NOTABLE      35
#define EG_NOORDER      36
#define EG_SHARED       37
#define EG_UNLOCKED     38
#define EG_READONLY     39
#define EG_APPENDLOCK   40
#define EG_LOCK         41
#endif
)ch"},
{"set.ch", R"ch(// Numbers of the SET entries: SET(_SET_DECIMALS), SET(_SET_DELETED, .T.).
#ifndef _SET_CH
#define _SET_CH
#define _SET_EXACT        1
#define _SET_FIXED        2
#define _SET_DECIMALS     3
#define _SET_DATEFORMAT   4
#define _SET_EPOCH        5
#define _SET_PATH         6
#define _SET_DEFAULT      7
#define _SET_EXCLUSIVE    8
#define _SET_SOFTSEEK     9
#define _SET_UNIQUE       10
#define _SET_DELETED      11
#define _SET_CANCEL       12
#define _SET_DEBUG        13
#define _SET_TYPEAHEAD    14
#define _SET_COLOR        15
#define _SET_CURSOR       16
#define _SET_CONSOLE      17
#define _SET_ALTERNATE    18
#define _SET_ALTFILE      19
#define _SET_DEVICE       20
#define _SET_EXTRA        21
#define _SET_EXTRAFILE    22
#define _SET_PRINTER      23
#define _SET_PRINTFILE    24
#define _SET_MARGIN       25
#define _SET_BELL         26
#define _SET_CONFIRM      27
#define _SET_ESCAPE       28
#define _SET_INSERT       29
#define _SET_EXIT         30
#define _SET_INTENSITY    31
#define _SET_SCOREBOARD   32
#define _SET_DELIMITERS   33
#define _SET_DELIMCHARS   34
#define _SET_WRAP         35
#define _SET_MESSAGE      36
#define _SET_MCENTER      37
#define _SET_SCROLLBREAK  38
#define _SET_AUTOPEN      45
#define _SET_AUTORDER     46
#endif
)ch"},
{"inkey.ch", R"ch(// Key codes answered by INKEY() and LASTKEY().
#ifndef _INKEY_CH
#define _INKEY_CH
#define K_UP         5
#define K_DOWN       24
#define K_LEFT       19
#define K_RIGHT      4
#define K_HOME       1
#define K_END        6
#define K_PGUP       18
#define K_PGDN       3
#define K_CTRL_LEFT  26
#define K_CTRL_RIGHT 2
#define K_CTRL_HOME  29
#define K_CTRL_END   23
#define K_CTRL_PGUP  31
#define K_CTRL_PGDN  30
#define K_ENTER      13
#define K_RETURN     13
#define K_CTRL_RET   10
#define K_ESC        27
#define K_SPACE      32
#define K_INS        22
#define K_DEL        7
#define K_BS         8
#define K_TAB        9
#define K_SH_TAB     271
#define K_CTRL_BS    127
#define K_CTRL_A     1
#define K_CTRL_B     2
#define K_CTRL_C     3
#define K_CTRL_D     4
#define K_CTRL_E     5
#define K_CTRL_F     6
#define K_CTRL_G     7
#define K_CTRL_H     8
#define K_CTRL_I     9
#define K_CTRL_J     10
#define K_CTRL_K     11
#define K_CTRL_L     12
#define K_CTRL_M     13
#define K_CTRL_N     14
#define K_CTRL_O     15
#define K_CTRL_P     16
#define K_CTRL_Q     17
#define K_CTRL_R     18
#define K_CTRL_S     19
#define K_CTRL_T     20
#define K_CTRL_U     21
#define K_CTRL_V     22
#define K_CTRL_W     23
#define K_CTRL_X     24
#define K_CTRL_Y     25
#define K_CTRL_Z     26
#define K_ALT_A      286
#define K_ALT_B      304
#define K_ALT_C      302
#define K_ALT_D      288
#define K_ALT_E      274
#define K_ALT_F      289
#define K_ALT_G      290
#define K_ALT_H      291
#define K_ALT_I      279
#define K_ALT_J      292
#define K_ALT_K      293
#define K_ALT_L      294
#define K_ALT_M      306
#define K_ALT_N      305
#define K_ALT_O      280
#define K_ALT_P      281
#define K_ALT_Q      272
#define K_ALT_R      275
#define K_ALT_S      287
#define K_ALT_T      276
#define K_ALT_U      278
#define K_ALT_V      303
#define K_ALT_W      273
#define K_ALT_X      301
#define K_ALT_Y      277
#define K_ALT_Z      300
#define K_F1         28
#define K_F2         -1
#define K_F3         -2
#define K_F4         -3
#define K_F5         -4
#define K_F6         -5
#define K_F7         -6
#define K_F8         -7
#define K_F9         -8
#define K_F10        -9
#define K_F11        -40
#define K_F12        -41
#define K_SH_F1      -10
#define K_SH_F2      -11
#define K_SH_F3      -12
#define K_SH_F4      -13
#define K_SH_F5      -14
#define K_SH_F6      -15
#define K_SH_F7      -16
#define K_SH_F8      -17
#define K_SH_F9      -18
#define K_SH_F10     -19
#define K_CTRL_F1    -20
#define K_CTRL_F2    -21
#define K_CTRL_F3    -22
#define K_CTRL_F4    -23
#define K_CTRL_F5    -24
#define K_CTRL_F6    -25
#define K_CTRL_F7    -26
#define K_CTRL_F8    -27
#define K_CTRL_F9    -28
#define K_CTRL_F10   -29
#define K_ALT_F1     -30
#define K_ALT_F2     -31
#define K_ALT_F3     -32
#define K_ALT_F4     -33
#define K_ALT_F5     -34
#define K_ALT_F6     -35
#define K_ALT_F7     -36
#define K_ALT_F8     -37
#define K_ALT_F9     -38
#define K_ALT_F10    -39
#define K_SH_F11     -42
#define K_SH_F12     -43
#define K_CTRL_F11   -44
#define K_CTRL_F12   -45
#define K_ALT_F11    -46
#define K_ALT_F12    -47
#endif
)ch"},
{"dbstruct.ch", R"ch(// Columns of each row of DBSTRUCT(): {name, type, length, decimals}.
#ifndef _DBSTRUCT_CH
#define _DBSTRUCT_CH
#define DBS_NAME 1
#define DBS_TYPE 2
#define DBS_LEN  3
#define DBS_DEC  4
#define DBS_ALEN 4
#endif
)ch"},
{"fileio.ch", R"ch(// Low-level files: FOPEN modes, FSEEK origins, FCREATE attributes, the error result.
// A mode is an access value plus one sharing value. FO_DENYREAD lets others write only;
// FO_EXCLUSIVE and FO_DENYWRITE let them do nothing (the file services have no
// read-only sharing); FO_COMPAT and FO_DENYNONE let them read and write.
#ifndef _FILEIO_CH
#define _FILEIO_CH
#define FO_READ      0
#define FO_WRITE     1
#define FO_READWRITE 2
#define FO_COMPAT    0
#define FO_EXCLUSIVE 16
#define FO_DENYWRITE 32
#define FO_DENYREAD  48
#define FO_DENYNONE  64
#define FO_SHARED    64
#define FS_SET       0
#define FS_RELATIVE  1
#define FS_END       2
#define FC_NORMAL    0
#define FC_READONLY  1
#define FC_HIDDEN    2
#define FC_SYSTEM    4
#define F_ERROR      (-1)
#endif
)ch"},
{"common.ch", R"ch(// Common shorthands: truth values, type tests, default and conditional assignment.
#ifndef _COMMON_CH
#define _COMMON_CH
#define TRUE  .T.
#define FALSE .F.
#define YES   .T.
#define NO    .F.
#xtranslate IsNil( <v> )       => ( <v> == NIL )
#xtranslate IsArray( <v> )     => ( ValType( <v> ) == "A" )
#xtranslate IsBlock( <v> )     => ( ValType( <v> ) == "B" )
#xtranslate IsCharacter( <v> ) => ( ValType( <v> ) == "C" )
#xtranslate IsDate( <v> )      => ( ValType( <v> ) == "D" )
#xtranslate IsLogical( <v> )   => ( ValType( <v> ) == "L" )
#xtranslate IsMemo( <v> )      => ( ValType( <v> ) == "M" )
#xtranslate IsNumber( <v> )    => ( ValType( <v> ) == "N" )
#xtranslate IsObject( <v> )    => ( ValType( <v> ) == "O" )
#xcommand DEFAULT <v1> TO <x1> [, <vn> TO <xn>] => ;
    IF <v1> == NIL ; <v1> := <x1> ; ENDIF [; IF <vn> == NIL ; <vn> := <xn> ; ENDIF]
#command UPDATE <v> IF <cond> TO <x> => IF <cond> ; <v> := <x> ; ENDIF
#endif
)ch"},
};

}  // namespace

// Searches the table from the top and hands back the stored text itself, not a copy, so the caller
// must neither change nor free it. The whole name is compared and no directory part is removed:
// "set.ch" is found, "inc/set.ch" is not. The function looks at no files, so letting a file of the
// same name beside the source or in an include directory win is up to the caller, which has to
// search those places before asking here.
const char* StandardHeader(const std::string& name) {
    // The range loop takes its bounds from the array, so a new header needs only a new entry, with
    // no count or end marker to update. Both names are folded to upper case before they are
    // compared: "Set.CH" and the entry "set.ch" both become "SET.CH" and match. The first match
    // wins, so a second entry whose name differs only in case would never be reached. Going
    // through h by reference avoids a copy, and the returned pointer stays good after the loop
    // because it points to the literal and not to h.
    for (const Header& h : kHeaders)
        if (Upper(name) == Upper(h.name)) return h.text;
    // Null means that no entry has this name, which stays distinct from a header whose text is
    // empty. No diagnostic is given here, so reporting a missing include falls to the caller. It
    // must test for null before building a std::string from the result, since doing that with a
    // null pointer is undefined.
    return nullptr;
}

}  // namespace xbc

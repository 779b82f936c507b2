// Inside the macro compiler: the token record, the expression tree and the node arena shared
// by the tokenizer (macro_lex.cpp), the parser (macro_parse.cpp), the inline-function table
// (macro_names.cpp) and the code generator (macro_gen.cpp). Nothing here touches the
// interpreter state: compiling is a pure function of the text (and of which symbols exist).
#pragma once
#include <stdint.h>
#include <stddef.h>

namespace xb {
struct DynamicSymbol;
namespace macro {

// ---- tokens ---------------------------------------------------------------------------------

enum TokenType : uint8_t {
    TK_END = 0, TK_NIL = 1, TK_NUMBER = 2, TK_STRING = 3, TK_TRUE = 4, TK_FALSE = 5, TK_NAME = 6,
    TK_LPAREN = 16, TK_RPAREN = 17, TK_LINDEX = 18, TK_RINDEX = 19, TK_LBRACE = 20,
    TK_RBRACE = 21, TK_COMMA = 22, TK_BAR = 24, TK_COLON = 25, TK_REF = 47,
    TK_INC = 53, TK_DEC = 54,
    TK_ASSIGN = 55, TK_PLUSEQ = 56, TK_MINUSEQ = 57, TK_MULTEQ = 58, TK_DIVEQ = 59,
    TK_MODEQ = 60, TK_POWEQ = 61,
    TK_OR = 62, TK_AND = 63, TK_NOT = 64,
    TK_EQ = 65, TK_EXACTEQ = 66, TK_LT = 67, TK_GT = 68, TK_LE = 69, TK_GE = 70, TK_NE = 71,
    TK_INSTR = 72,
    TK_PLUS = 73, TK_MINUS = 74, TK_MULT = 75, TK_DIV = 76, TK_MOD = 77, TK_POWER = 78,
    TK_ALIAS = 85, TK_MACRO = 86, TK_DOT = 87,
};

struct Token {
    uint8_t type;
    uint8_t macro;        // a name containing "&"
    uint16_t length;
    const char* text;     // in the scanned copy (names upper case); strings without quotes
    const char* raw;      // the same position in the unchanged copy
};
static_assert(sizeof(Token) == 12, "token record");

const int kMaxTokens = 255;

// Splits the text into at most kMaxTokens tokens and an end marker. `scan` and `raw` are two
// copies of the text (scan is upper-cased in place). False when the text does not compile.
bool Tokenize(char* scan, const char* raw, uint32_t length, Token* out);

// ---- expression tree ------------------------------------------------------------------------

enum NodeType : uint8_t {
    N_NIL = 1, N_ZERO = 2, N_ONE = 3, N_WORD = 4, N_INT = 5, N_DOUBLE = 6, N_NULLSTR = 7,
    N_STRING = 8, N_BLOCK = 9, N_LOGICAL = 10, N_ARRAY = 11, N_NAME = 12, N_REF = 13,
    N_INDEX = 14, N_CALL = 15, N_LIST = 16, N_SEND = 17, N_ALIAS = 18,
    N_ASSIGN = 21, N_PLUSEQ = 22, N_MINUSEQ = 23, N_MULTEQ = 24, N_DIVEQ = 25, N_MODEQ = 26,
    N_POWEQ = 27,
    N_OR = 28, N_AND = 29, N_NOT = 30,
    N_EQ = 31, N_EXACTEQ = 32, N_LT = 33, N_GT = 34, N_LE = 35, N_GE = 36, N_NE = 37, N_INSTR = 38,
    N_PLUS = 39, N_MINUS = 40, N_MULT = 41, N_DIV = 42, N_MOD = 43, N_POWER = 44,
    N_NEGATE = 45,
};

inline bool IsAssignment(uint8_t t) { return t >= N_ASSIGN && t <= N_POWEQ; }
inline bool IsBinary(uint8_t t) { return (t >= N_ASSIGN && t <= N_AND) || (t >= N_EQ && t <= N_POWER); }

// Node flags (meaning by node type).
enum : uint8_t {
    NF_MACRO = 0x01,      // NAME/CALL: the name came from a separate "&"; STRING and LIST:
                          // evaluate as a macro; CALL: its name is macro text
    NF_FROMNAME = 0x02,   // STRING: made from a name containing "&" (no text expansion)
    NF_PAREN = 0x04,      // ALIAS: the right part is a parenthesised list
    NF_ARGS = 0x08,       // SEND: has an argument list
};

struct Node {
    uint8_t type;
    uint8_t flags;
    uint8_t opcode;       // CALL: inline instruction, 0 for an ordinary call
    uint8_t dec;          // DOUBLE
    uint16_t width;       // DOUBLE
    uint16_t count;       // number of nodes in the `kids` chain
    int32_t value;        // WORD, INT, LOGICAL
    double number;        // DOUBLE
    const char* text;     // NAME, REF, STRING, CALL, SEND (message), BLOCK: none
    uint32_t length;
    Node* a;              // left, operand, base, receiver, alias part, target
    Node* b;              // right, value, alias right part (a NAME or a LIST)
    Node* kids;           // arguments, elements, indexes, list items, block body
    Node* params;         // BLOCK: the parameter names (NAME nodes)
    Node* next;           // the next node of the chain this node is in
};

// Nodes and copied texts of one compilation, released together.
class Arena {
public:
    ~Arena();
    Node* NewNode(uint8_t type);
    char* NewText(uint32_t length);   // length + 1 bytes
private:
    void* Take(uint32_t bytes);
    struct Chunk { Chunk* next; uint32_t used, size; };
    Chunk* chunks_ = nullptr;
};

// Builds the tree of the whole token list; null when the text does not compile.
Node* Parse(const Token* tokens, Arena& arena);

// ---- the inline-function table --------------------------------------------------------------

// The instruction of an inline function called with `args` arguments: 0 for an ordinary call
// (not in the table, or an entry whose instruction this runtime does not run; then *callName
// is the name to call), -1 when the argument count is wrong.
int InlineOpcode(const char* name, uint32_t length, uint16_t args, const char** callName);
// EVAL needs its own code: at least one argument.
bool IsEvalName(const char* name, uint32_t length);

// ---- code generation ------------------------------------------------------------------------

enum GenMode : uint8_t { G_VALUE, G_STORE, G_TYPE, G_BLOCK };

// Code of the tree ending with ENDPROC (Alloc'd), or null when it does not compile.
uint8_t* Generate(Node* root, GenMode mode, uint32_t* size);

// Names are cut to this many characters, in every position (block parameters included).
const uint32_t kNameLength = 58;

}  // namespace macro
}  // namespace xb

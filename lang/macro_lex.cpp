// The macro compiler's tokenizer: splits expression text into names, numbers, strings, dot
// words and operators, upper-casing names in the scanned copy.
#include "lang/macro_tree.h"
#include "lang/nation.h"
#include <string.h>

namespace xb {
namespace macro {

// Splits expression text into tokens in one pass from left to right. At each position the branches
// are tried in a fixed order (blanks, strings, NIL, names, numbers, dot words, operators) and the
// first that fits consumes its bytes, so reordering them changes the result. The type of the
// previous token is the only context used. Tokens point into the two parallel buffers at the same
// offset and own nothing, so both buffers must outlive them.
static bool IsAsciiLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
static bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
static bool IsNameStart(uint8_t c) { return c == '_' || IsAsciiLetter(c); }
// Counting "&" as a name character keeps a&b together as one name token.
static bool IsNameChar(uint8_t c) {
    return c == '_' || c == '&' || IsDigit(c) || IsAsciiLetter(c) || (CharClass(c) & CC_LETTER);
}

// Operators, longest first.
struct Operator { const char* text; uint8_t type; };
// The first match wins: with "*" ahead of "**=", x**=2 would break into single characters. "[" is
// absent because Tokenize handles it before it gets here.
static const Operator kOperators[] = {
    {"**=", TK_POWEQ},
    {":=", TK_ASSIGN}, {"+=", TK_PLUSEQ}, {"-=", TK_MINUSEQ}, {"*=", TK_MULTEQ},
    {"/=", TK_DIVEQ}, {"%=", TK_MODEQ}, {"^=", TK_POWEQ}, {"**", TK_POWER}, {"++", TK_INC},
    {"--", TK_DEC}, {"->", TK_ALIAS}, {"==", TK_EXACTEQ}, {"<=", TK_LE}, {">=", TK_GE},
    {"<>", TK_NE}, {"!=", TK_NE},
    {"(", TK_LPAREN}, {")", TK_RPAREN}, {"]", TK_RINDEX}, {"{", TK_LBRACE}, {"}", TK_RBRACE},
    {",", TK_COMMA}, {"|", TK_BAR}, {":", TK_COLON}, {"@", TK_REF}, {"=", TK_EQ},
    {"<", TK_LT}, {">", TK_GT}, {"#", TK_NE}, {"$", TK_INSTR}, {"+", TK_PLUS},
    {"-", TK_MINUS}, {"*", TK_MULT}, {"/", TK_DIV}, {"%", TK_MOD}, {"^", TK_POWER},
    {"!", TK_NOT}, {"&", TK_MACRO},
};

struct DotWord { const char* text; uint8_t type; };
static const DotWord kDotWords[] = {
    {".AND.", TK_AND}, {".OR.", TK_OR}, {".NOT.", TK_NOT}, {".T.", TK_TRUE}, {".Y.", TK_TRUE},
    {".F.", TK_FALSE}, {".N.", TK_FALSE},
};

// The dot word at s (any case), or null.
static const DotWord* DotWordAt(const char* s, uint32_t left) {
    for (const DotWord& w : kDotWords) {
        uint32_t n = (uint32_t)strlen(w.text);
        // Keeps the comparison below from reading past the end of the text.
        if (n > left) continue;
        uint32_t i = 0;
        while (i < n && UpperByte((uint8_t)s[i]) == (uint8_t)w.text[i]) i++;
        if (i == n) return &w;
    }
    return nullptr;
}

// out needs room for kMaxTokens + 1 entries. On false, scan may already be partly upper-cased and
// out has no TK_END, so neither is usable.
bool Tokenize(char* scan, const char* raw, uint32_t length, Token* out) {
    uint32_t i = 0;
    int count = 0;
    auto add = [&](uint8_t type, uint32_t at, uint32_t n) -> bool {
        // The length is stored in 16 bits, so a longer token fails instead of being cut. Stopping
        // at kMaxTokens leaves the last entry for TK_END.
        if (count >= kMaxTokens || n > 0xFFFF) return false;
        out[count++] = {type, 0, (uint16_t)n, scan + at, raw + at};
        return true;
    };
    while (i < length) {
        uint8_t c = (uint8_t)scan[i];
        uint32_t left = length - i;
        if (c == ' ' || c == '\t') { i++; continue; }
        uint8_t previous = count ? out[count - 1].type : (uint8_t)TK_END;

        // strings
        char close = 0;
        if (c == '"' || c == '\'') close = (char)c;
        else if (c == '[') {
            // After something that can be indexed, "[" opens a subscript, as in a[1]; elsewhere,
            // as in x+[abc], it opens a string that ends at "]".
            bool index = previous == TK_NAME || previous == TK_NIL || previous == TK_RINDEX ||
                         previous == TK_RPAREN || previous == TK_RBRACE || previous == TK_DOT;
            if (index) { if (!add(TK_LINDEX, i, 1)) return false; i++; continue; }
            close = ']';
        }
        if (close) {
            const char* end = (const char*)memchr(scan + i + 1, close, left - 1);
            if (!end) return false;
            // For "abc" at offset 0 the closing quote is at 4, so n is 3, the token starts at 1
            // and scanning resumes at 5. An empty string gives n = 0.
            uint32_t n = (uint32_t)(end - (scan + i + 1));
            if (!add(TK_STRING, i + 1, n)) return false;
            i += n + 2;
            continue;
        }

        // NIL, unless it follows "&" or continues as a longer name (NIL_X is a name)
        if (UpperByte(c) == 'N' && left >= 3 && UpperByte((uint8_t)scan[i + 1]) == 'I' &&
            UpperByte((uint8_t)scan[i + 2]) == 'L' && previous != TK_MACRO &&
            (left == 3 || !IsNameChar((uint8_t)scan[i + 3]))) {
            memcpy(scan + i, "NIL", 3);
            if (!add(TK_NIL, i, 3)) return false;
            i += 3;
            continue;
        }

        // names: "." continues one only after its "&" (the end of a macro reference)
        if (IsNameStart(c)) {
            uint32_t j = i;
            bool macro = false;
            while (j < length) {
                uint8_t d = (uint8_t)scan[j];
                // Once "&" is seen, dots are taken too: a&b.c is one name, while a.b stops at the
                // dot.
                if (d == '&') macro = true;
                else if (d == '.' && macro) { j++; continue; }
                else if (!IsNameChar(d)) break;
                j++;
            }
            UpperCopy(scan + i, scan + i, j - i);
            if (!add(TK_NAME, i, j - i)) return false;
            out[count - 1].macro = macro;
            i = j;
            continue;
        }

        // numbers: digits with at most one decimal point
        if (IsDigit(c) || (c == '.' && left > 1 && IsDigit((uint8_t)scan[i + 1]))) {
            uint32_t j = i;
            bool point = false;
            while (j < length) {
                uint8_t d = (uint8_t)scan[j];
                if (IsDigit(d)) { j++; continue; }
                if (d != '.') break;
                bool digitNext = j + 1 < length && IsDigit((uint8_t)scan[j + 1]);
                if (point) {
                    if (digitNext) return false;   // a second decimal point
                    break;
                }
                // In 1.AND.2 the dot belongs to .AND., so the number is just 1; without such a
                // word, a trailing dot stays in the number.
                if (!digitNext && DotWordAt(scan + j, length - j)) break;
                point = true;
                j++;
            }
            if (!add(TK_NUMBER, i, j - i)) return false;
            i = j;
            continue;
        }

        if (c == '.') {
            const DotWord* w = DotWordAt(scan + i, left);
            uint32_t n = w ? (uint32_t)strlen(w->text) : 1;
            if (w) memcpy(scan + i, w->text, n);
            if (!add(w ? w->type : (uint8_t)TK_DOT, i, n)) return false;
            i += n;
            continue;
        }

        const Operator* op = nullptr;
        for (const Operator& o : kOperators) {
            uint32_t n = (uint32_t)strlen(o.text);
            if (n <= left && memcmp(scan + i, o.text, n) == 0) { op = &o; break; }
        }
        // A byte that starts no token, such as ";", rejects the whole text.
        if (!op) return false;
        uint32_t n = (uint32_t)strlen(op->text);
        if (!add(op->type, i, n)) return false;
        i += n;
    }
    // Empty text still succeeds, with TK_END as its only token.
    out[count] = {TK_END, 0, 0, scan + length, raw + length};
    return true;
}

}  // namespace macro
}  // namespace xb

// The string functions of the library: padding and trimming, searching and replacing, digit
// text, character classes, memo lines, the binary forms of integers, DESCEND, AT with a start
// and MOD. A mistyped argument raises an argument error of subsystem BASE with the function's
// subcode (canSubstitute: the handler's value is the result):
//   PADR 2101  PADL 2102  PADC 2103  ALLTRIM 2104  STRTRAN 2105  RAT 2106  RIGHT 2107
//   STUFF 2108  STRZERO 2109  DESCEND 2111  HARDCR 2112  MEMOLINE 2113  MLCOUNT 2114
//   MEMOTRAN 2115  BIN2I 2116  I2BIN 2117  BIN2L 2118  L2BIN 2119  MOD 2121
//   AT 1108 (the subcode of the two-argument instruction)
// The character-class tests (ISALPHA, ISDIGIT, ISUPPER, ISLOWER) answer .F. for anything but
// a string that starts with such a character.
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "lang/display.h"
#include "lang/errors.h"
#include "lang/nation.h"
#include "lang/settings.h"
#include <math.h>
#include <string.h>

namespace xb {

enum : uint16_t {
    SUB_PADR = 2101, SUB_PADL, SUB_PADC, SUB_ALLTRIM, SUB_STRTRAN, SUB_RAT, SUB_RIGHT, SUB_STUFF,
    SUB_STRZERO, SUB_DESCEND = 2111, SUB_HARDCR, SUB_MEMOLINE, SUB_MLCOUNT, SUB_MEMOTRAN,
    SUB_BIN2I, SUB_I2BIN, SUB_BIN2L, SUB_L2BIN, SUB_MOD = 2121, SUB_AT = 1108,
};

static Item* Arg(uint16_t n) { return n <= vm.argCount ? Dereference(vm.frame + n + 1) : nullptr; }
static bool Given(const Item* it) { return it && it->type != T_NIL; }
static bool Text(const Item* it) { return it && IsString(it); }
static bool Number(const Item* it) { return it && IsNumeric(it); }
static bool NumberOrNone(const Item* it) { return !Given(it) || IsNumeric(it); }
static bool TextOrNone(const Item* it) { return !Given(it) || IsString(it); }
static void ArgumentError(uint16_t subcode) { RaiseArgumentError("BASE", subcode, EF_SUBSTITUTE); }
static int32_t IntOr(const Item* it, int32_t dflt) { return Given(it) ? IntOf(it) : dflt; }

// A result built in native memory and then made a string in the return item.
static void ReturnBytes(const char* bytes, uint32_t n) { NewStringFrom(bytes, n, ReturnItem()); }

// ---- padding and trimming -------------------------------------------------------------------

// PADR, PADL, PADC(v, n, [cFill]): v (a string, or a number, date or logical as `?` shows it,
// without leading blanks) cut or
// padded to n characters with the first character of cFill (blank by default); the padding
// goes right, left, or both sides (the odd one to the right). n <= 0 gives "".
enum Pad { PAD_RIGHT, PAD_LEFT, PAD_CENTER };
static void PadValue(Pad side, uint16_t subcode) {
    Item* v = Arg(1);
    Item* n = Arg(2);
    Item* fill = Arg(3);
    bool shown = v && (IsNumeric(v) || v->type == T_DATE || v->type == T_LOGICAL);
    if (!v || !(IsString(v) || shown) || !Number(n) || !TextOrNone(fill)) { ArgumentError(subcode); return; }
    DisplayText t;
    const char* src;
    uint32_t len;
    if (shown) {
        MakeDisplayText(v, true, &t);
        for (src = t.text, len = t.length; len && *src == ' '; src++, len--) {}
    }
    else { src = StrData(v); len = StrLen(v); }
    int32_t w = IntOf(n);
    if (w <= 0) { ReturnBytes("", 0); return; }
    const char f = Text(fill) && StrLen(fill) ? StrData(fill)[0] : ' ';
    if ((uint32_t)w == len && !shown) { *ReturnItem() = *v; return; }
    char* out = NewString((uint32_t)w, ReturnItem());
    if (len >= (uint32_t)w) {   // every side cuts from the right
        memcpy(out, src, (uint32_t)w);
        return;
    }
    uint32_t room = (uint32_t)w - len;
    uint32_t left = side == PAD_RIGHT ? 0 : side == PAD_LEFT ? room : room / 2;
    memset(out, f, (uint32_t)w);
    memcpy(out + left, src, len);
}
static void Native_PADR() { PadValue(PAD_RIGHT, SUB_PADR); }
static void Native_PADL() { PadValue(PAD_LEFT, SUB_PADL); }
static void Native_PADC() { PadValue(PAD_CENTER, SUB_PADC); }

// ALLTRIM(c): leading blanks and tabs (as LTRIM) and trailing blanks (as TRIM) removed.
static void Native_ALLTRIM() {
    Item* c = Arg(1);
    if (!Text(c)) { ArgumentError(SUB_ALLTRIM); return; }
    const char* s = StrData(c);
    uint32_t a = 0, b = StrLen(c);
    while (b > 0 && s[b - 1] == ' ') b--;
    while (a < b && (s[a] == ' ' || s[a] == '\t')) a++;
    if (a == 0 && b == StrLen(c)) { *ReturnItem() = *c; return; }
    ReturnBytes(s + a, b - a);
}

// ---- searching and replacing ----------------------------------------------------------------

// Position (0-based) of the first occurrence of w (wl bytes) in s at or after `from`, or -1.
static int64_t FindFrom(const char* s, uint32_t sl, const char* w, uint32_t wl, uint32_t from) {
    if (wl == 0 || wl > sl) return -1;
    for (uint32_t i = from; i + wl <= sl; i++)
        if (s[i] == w[0] && memcmp(s + i, w, wl) == 0) return i;
    return -1;
}

// AT(cSearch, cTarget, [nStart]): as the instruction, searching from position nStart (1 by
// default; below 1 counts as 1). The position answered counts from the start of cTarget.
static void Native_AT() {
    Item* w = Arg(1);
    Item* s = Arg(2);
    if (!Text(w) || !Text(s) || !NumberOrNone(Arg(3))) { ArgumentError(SUB_AT); return; }
    int32_t start = IntOr(Arg(3), 1);
    if (start < 1) start = 1;
    int64_t at = (uint32_t)start - 1 > StrLen(s) ? -1
                 : FindFrom(StrData(s), StrLen(s), StrData(w), StrLen(w), (uint32_t)start - 1);
    SetInt(ReturnItem(), (int32_t)(at + 1));
}

// RAT(cSearch, cTarget): the position of the last occurrence, 0 when none (or cSearch empty).
static void Native_RAT() {
    Item* w = Arg(1);
    Item* s = Arg(2);
    if (!Text(w) || !Text(s)) { ArgumentError(SUB_RAT); return; }
    uint32_t wl = StrLen(w), sl = StrLen(s);
    int32_t at = 0;
    if (wl && wl <= sl)
        for (uint32_t i = sl - wl + 1; i-- > 0;)
            if (memcmp(StrData(s) + i, StrData(w), wl) == 0) { at = (int32_t)i + 1; break; }
    SetInt(ReturnItem(), at);
}

// STRTRAN(c, cSearch, [cReplace], [nStart], [nCount]): occurrences of cSearch replaced by
// cReplace ("" by default), from occurrence nStart (1) on, at most nCount (all) of them.
// Occurrences do not overlap; an empty cSearch changes nothing.
static void Native_STRTRAN() {
    Item* c = Arg(1);
    Item* w = Arg(2);
    Item* r = Arg(3);
    if (!Text(c) || !Text(w) || !TextOrNone(r) || !NumberOrNone(Arg(4)) || !NumberOrNone(Arg(5))) {
        ArgumentError(SUB_STRTRAN);
        return;
    }
    int32_t first = IntOr(Arg(4), 1);
    int32_t most = Given(Arg(5)) ? IntOf(Arg(5)) : INT32_MAX;
    if (first < 1) first = 1;
    const uint32_t sl = StrLen(c), wl = StrLen(w), rl = Text(r) ? StrLen(r) : 0;
    if (wl == 0 || most <= 0) { *ReturnItem() = *c; return; }
    // Count the replacements first, then build the result in one string.
    uint32_t total = sl;
    int32_t seen = 0, done = 0;
    for (int64_t at = FindFrom(StrData(c), sl, StrData(w), wl, 0); at >= 0 && done < most;
         at = FindFrom(StrData(c), sl, StrData(w), wl, (uint32_t)at + wl)) {
        if (++seen < first) continue;
        done++;
        total = SizeAdd(total - wl, rl);
    }
    if (done == 0) { *ReturnItem() = *c; return; }
    char* out = NewString(total, ReturnItem());
    const char* s = StrData(c);
    const char* rep = Text(r) ? StrData(r) : "";
    uint32_t from = 0, k = 0;
    seen = 0;
    int32_t left = done;
    for (int64_t at = FindFrom(s, sl, StrData(w), wl, 0); at >= 0 && left > 0;
         at = FindFrom(s, sl, StrData(w), wl, (uint32_t)at + wl)) {
        if (++seen < first) continue;
        memcpy(out + k, s + from, (uint32_t)at - from);
        k += (uint32_t)at - from;
        memcpy(out + k, rep, rl);
        k += rl;
        from = (uint32_t)at + wl;
        left--;
    }
    memcpy(out + k, s + from, sl - from);
}

// RIGHT(c, n): the last n characters; n <= 0 gives "", n beyond the length the string itself.
static void Native_RIGHT() {
    Item* c = Arg(1);
    if (!Text(c) || !Number(Arg(2))) { ArgumentError(SUB_RIGHT); return; }
    int32_t n = IntOf(Arg(2));
    uint32_t len = StrLen(c);
    if (n >= 0 && (uint32_t)n >= len) { *ReturnItem() = *c; return; }
    if (n <= 0) { ReturnBytes("", 0); return; }
    ReturnBytes(StrData(c) + len - (uint32_t)n, (uint32_t)n);
}

// STUFF(c, nStart, nDelete, cInsert): nDelete characters from position nStart replaced by
// cInsert. A start below 1 counts as 1, one beyond the end appends; negative counts are 0.
static void Native_STUFF() {
    Item* c = Arg(1);
    Item* ins = Arg(4);
    if (!Text(c) || !Number(Arg(2)) || !Number(Arg(3)) || !TextOrNone(ins)) { ArgumentError(SUB_STUFF); return; }
    uint32_t len = StrLen(c), il = Text(ins) ? StrLen(ins) : 0;
    int64_t start = IntOf(Arg(2));
    int64_t del = IntOf(Arg(3));
    if (start < 1) start = 1;
    if (start > (int64_t)len + 1) start = len + 1;
    if (del < 0) del = 0;
    if (del > (int64_t)len - (start - 1)) del = len - (start - 1);
    uint32_t at = (uint32_t)(start - 1);
    char* out = NewString(SizeAdd(len - (uint32_t)del, il), ReturnItem());
    memcpy(out, StrData(c), at);
    if (il) memcpy(out + at, StrData(ins), il);
    memcpy(out + at + il, StrData(c) + at + del, len - at - (uint32_t)del);
}

// STRZERO(n, [w], [d]): STR(n, w, d) with the leading blanks made zeros; a minus sign goes
// first ("-005"). A number too wide for w gives asterisks, as STR does.
static void Native_STRZERO() {
    Item* n = Arg(1);
    if (!Number(n) || !NumberOrNone(Arg(2)) || !NumberOrNone(Arg(3))) { ArgumentError(SUB_STRZERO); return; }
    int32_t w = Given(Arg(2)) ? IntOf(Arg(2)) : (n->width ? n->width : 10);
    int32_t d = Given(Arg(3)) ? IntOf(Arg(3)) : (Given(Arg(2)) || n->type != T_DOUBLE ? 0 : n->dec);
    if (w <= 0) w = 10;
    if (w > 64) w = 64;
    if (d < 0) d = 0;
    if (d > w - 1) d = w - 1;
    char buf[80];
    uint32_t len = FormatNumberText(NumOf(n), w, d, buf, sizeof buf);
    uint32_t i = 0;
    while (i < len && buf[i] == ' ') buf[i++] = '0';
    if (i < len && buf[i] == '-' && i > 0) { buf[i] = '0'; buf[0] = '-'; }
    ReturnBytes(buf, len);
}

// ---- characters -----------------------------------------------------------------------------

static void ClassTest(bool (*test)(uint8_t)) {
    Item* c = Arg(1);
    SetLogical(ReturnItem(), Text(c) && StrLen(c) && test((uint8_t)StrData(c)[0]));
}
// A letter: one of the identifier letters, or a character the case tables map (the national
// letters such as the n with tilde).
static bool Alpha(uint8_t b) { return (CharClass(b) & CC_LETTER) != 0 || UpperByte(b) != b || LowerByte(b) != b; }
static bool Digit(uint8_t b) { return b >= '0' && b <= '9'; }
static bool Upper(uint8_t b) { return Alpha(b) && LowerByte(b) != b; }
static bool Lower(uint8_t b) { return Alpha(b) && UpperByte(b) != b; }
static void Native_ISALPHA() { ClassTest(Alpha); }
static void Native_ISDIGIT() { ClassTest(Digit); }
static void Native_ISUPPER() { ClassTest(Upper); }
static void Native_ISLOWER() { ClassTest(Lower); }

// DESCEND(v): a value that orders the other way: a string's bytes complemented to 256 (a zero
// byte stays), a number negated, a date as its negated day number, a logical inverted.
static void Native_DESCEND() {
    Item* v = Arg(1);
    if (!v) { ArgumentError(SUB_DESCEND); return; }
    if (IsString(v)) {
        uint32_t n = StrLen(v);
        char* out = NewString(n, ReturnItem());
        const uint8_t* s = (const uint8_t*)StrData(v);
        for (uint32_t i = 0; i < n; i++) out[i] = (char)(uint8_t)(256 - s[i]);
    } else if (IsNumeric(v)) {
        SetDouble(ReturnItem(), -NumOf(v), 0, v->type == T_DOUBLE ? v->dec : 0);
    } else if (v->type == T_DATE) {
        SetInt(ReturnItem(), -v->u.i);
    } else if (v->type == T_LOGICAL) {
        SetLogical(ReturnItem(), !v->u.i);
    } else {
        ArgumentError(SUB_DESCEND);
    }
}

// ---- memo text ------------------------------------------------------------------------------

const uint8_t kSoftCr = 141;

// Replaces every hard line end (CR LF) by `hard` and every soft one (141 LF) by `soft`.
static void Translate(const Item* c, const char* hard, uint32_t hl, const char* soft, uint32_t sl) {
    const uint8_t* s = (const uint8_t*)StrData(c);
    const uint32_t n = StrLen(c);
    uint32_t total = 0;
    for (uint32_t i = 0; i < n; i++) {
        bool pair = i + 1 < n && s[i + 1] == '\n' && (s[i] == '\r' || s[i] == kSoftCr);
        total = SizeAdd(total, pair ? (s[i] == '\r' ? hl : sl) : 1);
        if (pair) i++;
    }
    char* out = NewString(total, ReturnItem());
    s = (const uint8_t*)StrData(c);
    uint32_t k = 0;
    for (uint32_t i = 0; i < n; i++) {
        bool pair = i + 1 < n && s[i + 1] == '\n' && (s[i] == '\r' || s[i] == kSoftCr);
        if (!pair) { out[k++] = (char)s[i]; continue; }
        const char* with = s[i] == '\r' ? hard : soft;
        uint32_t wl = s[i] == '\r' ? hl : sl;
        memcpy(out + k, with, wl);
        k += wl;
        i++;
    }
}

// HARDCR(c): soft line ends made hard.
static void Native_HARDCR() {
    Item* c = Arg(1);
    if (!Text(c)) { ArgumentError(SUB_HARDCR); return; }
    Translate(c, "\r\n", 2, "\r\n", 2);
}

// MEMOTRAN(c, [cHard], [cSoft]): hard line ends replaced by cHard (";"), soft ones by cSoft (" ").
static void Native_MEMOTRAN() {
    Item* c = Arg(1);
    Item* h = Arg(2);
    Item* s = Arg(3);
    if (!Text(c) || !TextOrNone(h) || !TextOrNone(s)) { ArgumentError(SUB_MEMOTRAN); return; }
    Item hard = Text(h) ? *h : Item{};
    Item soft = Text(s) ? *s : Item{};
    Translate(c, Text(h) ? StrData(&hard) : ";", Text(h) ? StrLen(&hard) : 1,
              Text(s) ? StrData(&soft) : " ", Text(s) ? StrLen(&soft) : 1);
}

// The lines of memo text as MEMOLINE and MLCOUNT see them: a hard line end ends a line; a soft
// one counts as a blank; tabs move to the next multiple of `tab`; with wrapping, a line longer
// than `width` breaks after its last blank (a word longer than the width is cut), without it
// the rest of the line up to the hard end is dropped. Calls `line(text, length)` per line and
// stops early when it answers false.
struct LineRules { uint32_t width, tab; bool wrap; };

template <typename F> static void EachLine(const uint8_t* s, uint32_t n, LineRules r, char* buf, F line) {
    uint32_t pos = 0;
    while (pos < n) {
        uint32_t col = 0, lastBlank = 0, afterBlank = 0;
        bool haveBlank = false, ended = false;
        while (pos < n) {
            uint8_t c = s[pos];
            uint32_t take = 1;
            if (c == '\r' && pos + 1 < n && s[pos + 1] == '\n') { pos += 2; ended = true; break; }
            if (c == kSoftCr && pos + 1 < n && s[pos + 1] == '\n') { c = ' '; take = 2; }
            uint32_t cells = c == '\t' ? r.tab - col % r.tab : 1;
            if (col + cells > r.width) {
                if (!r.wrap) {          // drop the rest of the line
                    while (pos < n && !(s[pos] == '\r' && pos + 1 < n && s[pos + 1] == '\n')) pos++;
                    if (pos < n) pos += 2;
                    ended = true;
                } else if (c == ' ' || c == '\t') {
                    pos += take;        // the blank at the break is not carried over
                } else if (haveBlank) {
                    col = lastBlank;
                    pos = afterBlank;
                }
                break;
            }
            if (c == ' ' || c == '\t') { haveBlank = true; lastBlank = col; afterBlank = pos + take; }
            memset(buf + col, c == '\t' ? ' ' : c, cells);
            col += cells;
            pos += take;
        }
        (void)ended;
        if (!line(buf, col)) return;
    }
}

static bool Rules(uint16_t widthArg, uint16_t tabArg, uint16_t wrapArg, LineRules* r) {
    if (!NumberOrNone(Arg(widthArg)) || !NumberOrNone(Arg(tabArg))) return false;
    Item* wrap = Arg(wrapArg);
    if (Given(wrap) && wrap->type != T_LOGICAL) return false;
    int32_t w = IntOr(Arg(widthArg), 79), t = IntOr(Arg(tabArg), 4);
    r->width = w < 4 ? 4 : w > 254 ? 254 : (uint32_t)w;
    r->tab = t < 1 ? 1 : (uint32_t)t > r->width ? r->width : (uint32_t)t;
    r->wrap = !Given(wrap) || wrap->u.i != 0;
    return true;
}

// MLCOUNT(c, [nWidth], [nTab], [lWrap]): the number of lines (width 79, tab 4, wrapping).
static void Native_MLCOUNT() {
    Item* c = Arg(1);
    LineRules r;
    if (!Text(c) || !Rules(2, 3, 4, &r)) { ArgumentError(SUB_MLCOUNT); return; }
    char buf[256];
    int32_t count = 0;
    EachLine((const uint8_t*)StrData(c), StrLen(c), r, buf, [&](const char*, uint32_t) { count++; return true; });
    SetInt(ReturnItem(), count);
}

// MEMOLINE(c, [nWidth], [nLine], [nTab], [lWrap]): line nLine (1) padded with blanks to the
// width; blanks for a line beyond the last.
static void Native_MEMOLINE() {
    Item* c = Arg(1);
    LineRules r;
    if (!Text(c) || !NumberOrNone(Arg(3)) || !Rules(2, 4, 5, &r)) { ArgumentError(SUB_MEMOLINE); return; }
    int32_t want = IntOr(Arg(3), 1);
    char buf[256], result[256];
    memset(result, ' ', sizeof result);
    int32_t k = 0;
    EachLine((const uint8_t*)StrData(c), StrLen(c), r, buf, [&](const char* t, uint32_t n) {
        if (++k != want) return true;
        memcpy(result, t, n);
        return false;
    });
    ReturnBytes(result, r.width);
}

// ---- binary forms ---------------------------------------------------------------------------

// BIN2I(c) and BIN2L(c): the signed little-endian integer of the first 2 or 4 bytes (missing
// bytes count as zero). I2BIN(n) and L2BIN(n): the 2 or 4 bytes of n.
static void FromBinary(uint32_t size, uint16_t subcode) {
    Item* c = Arg(1);
    if (!Text(c)) { ArgumentError(subcode); return; }
    uint8_t b[4] = {};
    memcpy(b, StrData(c), StrLen(c) < size ? StrLen(c) : size);
    int32_t v = size == 2 ? (int16_t)(b[0] | b[1] << 8) : (int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24);
    SetInt(ReturnItem(), v);
}
static void ToBinary(uint32_t size, uint16_t subcode) {
    Item* n = Arg(1);
    if (!Number(n)) { ArgumentError(subcode); return; }
    uint32_t v = (uint32_t)IntOf(n);
    char b[4] = {(char)v, (char)(v >> 8), (char)(v >> 16), (char)(v >> 24)};
    ReturnBytes(b, size);
}
static void Native_BIN2I() { FromBinary(2, SUB_BIN2I); }
static void Native_BIN2L() { FromBinary(4, SUB_BIN2L); }
static void Native_I2BIN() { ToBinary(2, SUB_I2BIN); }
static void Native_L2BIN() { ToBinary(4, SUB_L2BIN); }

// MOD(n, m): the remainder with the sign of the divisor (MOD(-1, 3) is 2, unlike -1 % 3);
// a divisor of 0 raises the zero-divide error of `%`.
static void Native_MOD() {
    Item* a = Arg(1);
    Item* b = Arg(2);
    if (!Number(a) || !Number(b)) { ArgumentError(SUB_MOD); return; }
    double x = NumOf(a), y = NumOf(b);
    if (y == 0) { RaiseCallError(GEN_ZERO_DIVIDE, "BASE", 1341, EF_SUBSTITUTE); return; }
    double m = fmod(x, y);
    if (m != 0 && (m < 0) != (y < 0)) m += y;
    uint16_t da = a->type == T_DOUBLE ? a->dec : 0, db = b->type == T_DOUBLE ? b->dec : 0;
    SetDouble(ReturnItem(), m + 0.0, 0, da > db ? da : db);
}

XB_SYMBOLS SymbolRecord kStringNatives[] = {
    {}, {"PADR", 0, {Native_PADR}}, {"PADL", 0, {Native_PADL}},
    {"PADC", 0, {Native_PADC}}, {"ALLTRIM", 0, {Native_ALLTRIM}}, {"AT", 0, {Native_AT}},
    {"RAT", 0, {Native_RAT}}, {"STRTRAN", 0, {Native_STRTRAN}}, {"RIGHT", 0, {Native_RIGHT}},
    {"STUFF", 0, {Native_STUFF}}, {"STRZERO", 0, {Native_STRZERO}},
    {"ISALPHA", 0, {Native_ISALPHA}}, {"ISDIGIT", 0, {Native_ISDIGIT}},
    {"ISUPPER", 0, {Native_ISUPPER}}, {"ISLOWER", 0, {Native_ISLOWER}},
    {"DESCEND", 0, {Native_DESCEND}}, {"HARDCR", 0, {Native_HARDCR}},
    {"MEMOTRAN", 0, {Native_MEMOTRAN}}, {"MLCOUNT", 0, {Native_MLCOUNT}},
    {"MEMOLINE", 0, {Native_MEMOLINE}}, {"BIN2I", 0, {Native_BIN2I}}, {"BIN2L", 0, {Native_BIN2L}},
    {"I2BIN", 0, {Native_I2BIN}}, {"L2BIN", 0, {Native_L2BIN}}, {"MOD", 0, {Native_MOD}},
};

}  // namespace xb

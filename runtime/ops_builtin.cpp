// The inline built-in instructions: the functions the compiler turns into single instructions
// (strings, numbers, types, arrays, the cursor). Each replaces its arguments on the stack by
// its result, or returns its error word with the arguments left in place. The table also
// lists TYPE() and the macro instructions, which live with the macro compiler (lang/macro.cpp);
// the work-area instructions are in rdd/fieldops.cpp.
#include "runtime/extend.h"
#include "runtime/opcodes.h"
#include "runtime/memory.h"
#include "runtime/services.h"
#include "runtime/raise.h"
#include "runtime/collation.h"
#include <float.h>
#include <math.h>
#include <string.h>

namespace xb {

uint16_t g_cursorRow, g_cursorCol;

// ---- helpers ---------------------------------------------------------------------------------

static inline bool IsNum(const Item* it) { return it->type == T_INTEGER || it->type == T_DOUBLE; }
static inline bool IsText(const Item* it) { return (it->type & T_STRING) != 0; }

// A new string of n bytes for the result, made in the slot above the top so the operands stay
// rooted while it is created; PlaceResult moves it down into `dest`, which becomes the top.
// Nothing may allocate between the two.
static char* NewResult(uint32_t n) {
    Item* r = vm.top + 1;
    r->type = T_NIL;
    return NewString(n, r);
}
static void PlaceResult(Item* dest) {
    *dest = vm.top[1];
    vm.top = dest;
}
static void ResultBytes(Item* dest, const char* bytes, uint32_t n) {
    memcpy(NewResult(n), bytes, n);
    PlaceResult(dest);
}
static void ResultEmpty(Item* dest) {
    Item* r = vm.top + 1;
    r->type = T_NIL;
    NewConstantString("", 0, r);
    PlaceResult(dest);
}

// One-letter texts live as long as the program: the letters are constant strings.
static void ResultConstant(Item* dest, const char* text) {
    Item* r = vm.top + 1;
    r->type = T_NIL;
    NewConstantString(text, (uint32_t)strlen(text), r);
    PlaceResult(dest);
}

// Position (0-based) of the first occurrence of `what` in `in`, or -1. An empty `what` or one
// longer than `in` is never found.
static int64_t Find(const Item* what, const Item* in) {
    uint32_t wl = StrLen(what), il = StrLen(in);
    if (wl == 0 || wl > il) return -1;
    const char* w = StrData(what);
    const char* s = StrData(in);
    for (uint32_t i = 0; i + wl <= il; i++)
        if (s[i] == w[0] && memcmp(s + i, w, wl) == 0) return i;
    return -1;
}

static void SetCount(Item* it, int32_t v, uint16_t width = 10) { SetInt(it, v, width); }

// ---- numbers ---------------------------------------------------------------------------------

// -2147483648 has no INTEGER absolute value: it becomes the DOUBLE 2147483648.
static uint16_t op_ABS() {
    Item* v = vm.top;
    if (v->type == T_INTEGER) {
        if (v->u.i == INT32_MIN) SetDouble(v, 2147483648.0, v->width, 0);
        else if (v->u.i < 0) v->u.i = -v->u.i;
        return 0;
    }
    if (v->type == T_DOUBLE) { v->u.d = fabs(v->u.d); return 0; }
    return BaseError(GEN_ARGUMENT, 1089, EW_SUBSTITUTE | Operands(1), EOP_ABS);
}

// The product with one plus the double epsilon makes INT(0.29 * 100) 29. Magnitudes of 2^52
// and more are whole already (and would be pushed to the next integer): they stay unchanged.
static uint16_t op_F_INT() {
    Item* v = vm.top;
    if (v->type == T_INTEGER) return 0;
    if (v->type != T_DOUBLE) return BaseError(GEN_ARGUMENT, 1090, EW_SUBSTITUTE | Operands(1), EOP_INT);
    double d = v->u.d;
    if (fabs(d) < 4503599627370496.0) d = trunc(d * (1.0 + DBL_EPSILON)) + 0.0;   // no -0
    SetDouble(v, d, 0, 0);
    return 0;
}

// Results outside the domains: LOG of zero or a negative number is minus infinity, SQRT of a
// negative number is 0, EXP beyond the double range infinity; number text shows the
// infinities as asterisks. No NaN is ever made.
static double Log(double x) { return x > 0 ? log(x) : -HUGE_VAL; }
static double Sqrt(double x) { return x > 0 ? sqrt(x) : 0.0; }

static uint16_t MathOp(double (*fn)(double), uint16_t word) {
    Item* v = vm.top;
    if (!IsNum(v)) return word;
    SetDouble(v, fn(NumOf(v)), 0, SetDecimals());
    return 0;
}
static double Exp(double x) { return exp(x); }
static uint16_t op_F_EXP() { return MathOp(Exp, BaseError(GEN_ARGUMENT, 1096, EW_SUBSTITUTE | Operands(1), EOP_EXP)); }
static uint16_t op_F_LOG() { return MathOp(Log, BaseError(GEN_ARGUMENT, 1095, EW_SUBSTITUTE | Operands(1), EOP_LOG)); }
static uint16_t op_F_SQRT() { return MathOp(Sqrt, BaseError(GEN_ARGUMENT, 1097, EW_SUBSTITUTE | Operands(1), EOP_SQRT)); }

// An INTEGER and a DOUBLE are compared as doubles and the chosen argument's own Item is the
// result. Equal types compare their payloads (i32 for INTEGER, DATE and LOGICAL); the result
// is the first argument's Item carrying the chosen payload.
static uint16_t MaxMin(bool max, uint16_t word) {
    Item* a = vm.top - 1;
    Item* b = vm.top;
    bool takeB;
    if (IsNum(a) && IsNum(b) && a->type != b->type) {
        double x = NumOf(a), y = NumOf(b);
        takeB = max ? y > x : y < x;
        if (takeB) *a = *b;
    } else if (a->type == b->type && (a->type & (T_INTEGER | T_DATE | T_LOGICAL | T_DOUBLE))) {
        if (a->type == T_DOUBLE) takeB = max ? b->u.d > a->u.d : b->u.d < a->u.d;
        else takeB = max ? b->u.i > a->u.i : b->u.i < a->u.i;
        if (takeB) a->u = b->u;
    } else {
        return word;
    }
    vm.top--;
    return 0;
}
static uint16_t op_F_MAX() { return MaxMin(true, BaseError(GEN_ARGUMENT, 1093, EW_SUBSTITUTE | Operands(2), EOP_MAX)); }
static uint16_t op_F_MIN() { return MaxMin(false, BaseError(GEN_ARGUMENT, 1092, EW_SUBSTITUTE | Operands(2), EOP_MIN)); }

static uint16_t op_F_WORD() {
    Item* v = vm.top;
    if (!IsNum(v)) return BaseError(GEN_ARGUMENT, 1091, Operands(1), EOP_WORD);
    int32_t n = IntOf(v);
    v->type = T_WORD;
    v->dec = 0;
    v->u.i = n;
    return 0;
}

// ---- strings ---------------------------------------------------------------------------------

static uint16_t op_F_ASC() {
    Item* v = vm.top;
    if (!IsText(v)) return BaseError(GEN_ARGUMENT, 1107, EW_SUBSTITUTE | Operands(1), EOP_ASC);
    SetCount(v, StrLen(v) ? (uint8_t)StrData(v)[0] : 0);
    return 0;
}

static uint16_t op_F_CHR() {
    Item* v = vm.top;
    if (!IsNum(v)) return BaseError(GEN_ARGUMENT, 1104, EW_SUBSTITUTE | Operands(1), EOP_CHR);
    char c = (char)(uint8_t)IntOf(v);
    ResultBytes(v, &c, 1);
    return 0;
}

static uint16_t op_F_AT() {
    Item* a = vm.top - 1;
    Item* b = vm.top;
    if (!IsText(a) || !IsText(b)) return BaseError(GEN_ARGUMENT, 1108, EW_SUBSTITUTE | Operands(2), EOP_AT);
    SetCount(a, (int32_t)(Find(a, b) + 1));
    vm.top--;
    return 0;
}

static uint16_t op_INSTR() {
    Item* a = vm.top - 1;
    Item* b = vm.top;
    if (!IsText(a) || !IsText(b)) return BaseError(GEN_ARGUMENT, 1109, EW_SUBSTITUTE | Operands(2), EOP_CONTAINS);
    SetLogical(a, Find(a, b) >= 0);
    vm.top--;
    return 0;
}

// A count beyond the length answers the string value itself, not a copy.
static uint16_t op_F_LEFT() {
    Item* s = vm.top - 1;
    Item* n = vm.top;
    if (!IsText(s) || !IsNum(n)) return BaseError(GEN_ARGUMENT, 1124, EW_SUBSTITUTE | Operands(2), EOP_LEFT);
    int32_t k = IntOf(n);
    vm.top--;
    if (k <= 0) ResultEmpty(s);
    else if ((uint32_t)k < StrLen(s)) ResultBytes(s, StrData(s), (uint32_t)k);
    return 0;
}

static uint16_t op_F_LEN() {
    Item* v = vm.top;
    if (IsText(v)) SetCount(v, (int32_t)StrLen(v));
    else if (v->type & T_ARRAY) SetCount(v, (int32_t)ArrLen(v));
    else return BaseError(GEN_ARGUMENT, 1111, EW_SUBSTITUTE | Operands(1), EOP_LEN);
    return 0;
}

static uint16_t CaseOp(void (*copy)(char*, const char*, size_t), uint16_t word) {
    Item* v = vm.top;
    if (!IsText(v)) return word;
    uint32_t n = StrLen(v);
    copy(NewResult(n), StrData(v), n);
    PlaceResult(v);
    return 0;
}
static uint16_t op_F_UPPER() { return CaseOp(UpperCopy, BaseError(GEN_ARGUMENT, 1102, EW_SUBSTITUTE | Operands(1), EOP_UPPER)); }
static uint16_t op_F_LOWER() { return CaseOp(LowerCopy, BaseError(GEN_ARGUMENT, 1103, EW_SUBSTITUTE | Operands(1), EOP_LOWER)); }

// Leading spaces and tabs.
static uint16_t op_F_LTRIM() {
    Item* v = vm.top;
    if (!IsText(v)) return BaseError(GEN_ARGUMENT, 1101, EW_SUBSTITUTE | Operands(1), EOP_LTRIM);
    const char* s = StrData(v);
    uint32_t n = StrLen(v), i = 0;
    while (i < n && (s[i] == ' ' || s[i] == '\t')) i++;
    if (i) ResultBytes(v, s + i, n - i);
    return 0;
}

// Trailing spaces only (tabs stay).
static uint16_t op_F_TRIM() {
    Item* v = vm.top;
    if (!IsText(v)) return BaseError(GEN_ARGUMENT, 1100, EW_SUBSTITUTE | Operands(1), EOP_TRIM);
    const char* s = StrData(v);
    uint32_t n = StrLen(v), k = n;
    while (k && s[k - 1] == ' ') k--;
    if (k != n) ResultBytes(v, s, k);
    return 0;
}

// A count of repetitions or of spaces: the number truncated, 0 when it is not positive (NaN
// included). A result longer than the longest string is the function's argument error, found
// before anything is allocated: a count beyond 32 bits counts as its own size, not as the
// largest INTEGER.
static double Count(const Item* n) {
    double k = n->type == T_INTEGER ? n->u.i : trunc(n->u.d);
    return k > 0 ? k : 0;
}

static uint16_t op_F_REPLICATE() {
    Item* s = vm.top - 1;
    Item* n = vm.top;
    if (!IsText(s) || !IsNum(n)) return BaseError(GEN_ARGUMENT, 1106, EW_SUBSTITUTE | Operands(2), EOP_REPLICATE);
    double k = Count(n);
    uint32_t len = StrLen(s);
    if (len == 0 || k == 0) { vm.top--; ResultEmpty(s); return 0; }
    if (k > kMaxStringLength / len) return BaseError(GEN_ARGUMENT, 1106, EW_SUBSTITUTE | Operands(2), EOP_REPLICATE);
    uint32_t times = (uint32_t)k;
    vm.top--;
    char* out = NewResult(len * times);
    const char* src = StrData(s);
    for (uint32_t i = 0; i < times; i++) memcpy(out + (size_t)i * len, src, len);
    PlaceResult(s);
    return 0;
}

static uint16_t op_F_SPACE() {
    Item* n = vm.top;
    if (!IsNum(n)) return BaseError(GEN_ARGUMENT, 1105, EW_SUBSTITUTE | Operands(1), EOP_SPACE);
    double k = Count(n);
    if (k == 0) { ResultEmpty(n); return 0; }
    if (k > kMaxStringLength) return BaseError(GEN_ARGUMENT, 1105, EW_SUBSTITUTE | Operands(1), EOP_SPACE);
    memset(NewResult((uint32_t)k), ' ', (size_t)k);
    PlaceResult(n);
    return 0;
}

// SUBSTR(c, s [, n]): s > 0 starts at s - 1 (at most the length), s < 0 counts from the end
// (at least 0), s = 0 starts at 0; n < 0 counts as 0 and is limited to what is left.
static void Substring(Item* s, int32_t start, int64_t count) {
    int64_t len = StrLen(s);
    int64_t pos = start > 0 ? start - 1 : start < 0 ? len + start : 0;
    if (pos > len) pos = len;
    if (pos < 0) pos = 0;
    if (count < 0) count = 0;
    if (count > len - pos) count = len - pos;
    vm.top = s;
    if (count == len) return;   // the whole string: the value itself
    if (count == 0) ResultEmpty(s);
    else ResultBytes(s, StrData(s) + pos, (uint32_t)count);
}

static uint16_t op_F_SUBSTR2() {
    Item* s = vm.top - 1;
    if (!IsText(s) || !IsNum(vm.top)) return BaseError(GEN_ARGUMENT, 1110, EW_SUBSTITUTE | Operands(2), EOP_SUBSTR);
    Substring(s, IntOf(vm.top), StrLen(s));
    return 0;
}

static uint16_t op_F_SUBSTR3() {
    Item* s = vm.top - 2;
    if (!IsText(s) || !IsNum(vm.top - 1) || !IsNum(vm.top)) return BaseError(GEN_ARGUMENT, 1110, EW_SUBSTITUTE | Operands(3), EOP_SUBSTR);
    Substring(s, IntOf(vm.top - 1), IntOf(vm.top));
    return 0;
}

// ---- types and values ------------------------------------------------------------------------

// Type letter of a value; `wordIsNumber` distinguishes VALTYPE ("N" for WORD) from TYPE ("U").
const char* TypeLetter(const Item* v, bool wordIsNumber) {
    struct Letter { uint16_t bit; const char* text; };
    static const Letter kLetters[] = {
        {T_INTEGER, "N"}, {T_DOUBLE, "N"}, {T_DATE, "D"}, {T_LOGICAL, "L"}, {T_MEMO, "M"},
        {T_STRING, "C"}, {T_BLOCK, "B"},
    };
    if (v->type == T_WORD) return wordIsNumber ? "N" : "U";
    if (v->type & M_REF) return "U";
    if (v->type & T_ARRAY) return v->u.hdr->classHandle ? "O" : "A";
    for (const Letter& l : kLetters)
        if (v->type & l.bit) return l.text;
    return "U";
}

static uint16_t op_F_VALTYPE() {
    ResultConstant(vm.top, TypeLetter(vm.top, true));
    return 0;
}

static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// EMPTY: zero numbers (WORD included) and dates, a LOGICAL whose payload is not 1, blank strings, arrays of no
// elements, NIL and the other types; a BLOCK never.
static bool IsEmpty(const Item* v) {
    if (v->type & (M_I32 | T_WORD)) return v->u.i == 0;
    if (v->type & T_DOUBLE) return v->u.d == 0;
    if (v->type & T_LOGICAL) return v->u.i != 1;
    if (v->type & T_STRING) {
        const char* s = StrData(v);
        for (uint32_t i = 0, n = StrLen(v); i < n; i++)
            if (!IsBlank(s[i])) return false;
        return true;
    }
    if (v->type & T_ARRAY) return ArrLen(v) == 0;
    return v->type != T_BLOCK;
}

static uint16_t op_F_EMPTY() {
    SetLogical(vm.top, IsEmpty(vm.top));
    return 0;
}

static uint16_t op_F_AADD() {
    Item* a = vm.top - 1;
    if (!(a->type & T_ARRAY)) return BaseError(GEN_ARGUMENT, 1123, EW_SUBSTITUTE | Operands(2), EOP_AADD);
    ResizeArray(a, 1);
    StoreItem(ArrData(a) + (ArrLen(a) - 1), vm.top);
    *a = *vm.top;
    vm.top--;
    return 0;
}

// ---- the cursor ------------------------------------------------------------------------------

static uint16_t op_F_ROW() { SetCount(++vm.top, g_cursorRow); return 0; }
static uint16_t op_F_COL() { SetCount(++vm.top, g_cursorCol); return 0; }

// Only the column is popped: the row stays as the value of SETPOS().
static uint16_t op_F_SETPOS() {
    Item* r = vm.top - 1;
    Item* c = vm.top;
    if (IsNum(r) && IsNum(c)) {
        g_cursorRow = (uint16_t)IntOf(r);
        g_cursorCol = (uint16_t)IntOf(c);
    }
    vm.top--;
    return 0;
}

const OpEntry kBuiltinOps[] = {
    {OP_ABS, op_ABS}, {OP_F_TYPE, OpType}, {OP_MACROPUSH, OpMacroPush}, {OP_MACROALIAS, OpMacroAlias},
    {OP_MACROTEXT, OpMacroText}, {OP_MACROPOP, OpMacroPop},
    {OP_MACROPOPFIELD, OpMacroPopField}, {OP_MACROALIASPOP, OpMacroAliasPop},
    {OP_MACROALIASPUSH, OpMacroAliasPush}, {OP_MACROSYM, OpMacroSym},
    {OP_F_AADD, op_F_AADD}, {OP_F_ASC, op_F_ASC}, {OP_F_AT, op_F_AT}, {OP_F_CHR, op_F_CHR},
    {OP_F_EMPTY, op_F_EMPTY}, {OP_F_EXP, op_F_EXP}, {OP_INSTR, op_INSTR},
    {OP_F_INT, op_F_INT}, {OP_F_LEFT, op_F_LEFT}, {OP_F_LEN, op_F_LEN},
    {OP_F_LOG, op_F_LOG}, {OP_F_LOWER, op_F_LOWER}, {OP_F_LTRIM, op_F_LTRIM},
    {OP_F_MAX, op_F_MAX}, {OP_F_MIN, op_F_MIN}, {OP_F_REPLICATE, op_F_REPLICATE},
    {OP_F_SPACE, op_F_SPACE}, {OP_F_SQRT, op_F_SQRT}, {OP_F_SUBSTR2, op_F_SUBSTR2},
    {OP_F_SUBSTR3, op_F_SUBSTR3}, {OP_F_TRIM, op_F_TRIM}, {OP_F_UPPER, op_F_UPPER},
    {OP_F_VALTYPE, op_F_VALTYPE}, {OP_F_WORD, op_F_WORD}, {OP_F_COL, op_F_COL},
    {OP_F_ROW, op_F_ROW}, {OP_F_SETPOS, op_F_SETPOS},
};
const int kBuiltinOpCount = sizeof kBuiltinOps / sizeof kBuiltinOps[0];

}  // namespace xb

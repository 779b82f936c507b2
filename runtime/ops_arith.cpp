// Operators and comparisons: arithmetic on INTEGER, DOUBLE and DATE with the INTEGER overflow
// rules, string concatenation, logical operators, and the comparison of every type pair.
#include "runtime/vm.h"
#include "runtime/arith.h"
#include "runtime/opcodes.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include "runtime/settings.h"
#include "runtime/collation.h"
#include <math.h>

namespace xb {

// Drops MEMO from both operands; when the types differ and both are numbers or dates, turns
// every non-DOUBLE into a DOUBLE (width kept, decimals 0). Answers false for other mixes.
static bool Harmonise(Item* l, Item* r) {
    // The types are compared for equality next, so a leftover MEMO bit would make two strings look
    // different.
    l->type &= (uint16_t)~T_MEMO;
    r->type &= (uint16_t)~T_MEMO;
    // Equal types pass whatever they are, two NILs or two arrays included, so the caller still has
    // to sort out the types it can work with.
    if (l->type == r->type) return true;
    if (!(l->type & M_NUMDATE) || !(r->type & M_NUMDATE)) return false;
    // INTEGER and DATE both keep their value in u.i, so one conversion serves both: INTEGER 5
    // against DOUBLE 2.5 becomes 5.0, and a DATE becomes its day number.
    if (l->type != T_DOUBLE) SetDouble(l, (double)l->u.i, l->width, 0);
    if (r->type != T_DOUBLE) SetDouble(r, (double)r->u.i, r->width, 0);
    return true;
}

// The string-overflow error of "+" and of "-" (gencode 3, the operator's operation, both
// operands as arguments, substitutable): a result beyond the longest string.
enum : uint16_t {
    kPlusOverflow = BaseError(GEN_STRING_OVERFLOW, 1209, EW_SUBSTITUTE | Operands(2), EOP_PLUS),
    kMinusOverflow = BaseError(GEN_STRING_OVERFLOW, 1210, EW_SUBSTITUTE | Operands(2), EOP_MINUS),
};

// l + r, or with moveSpaces l - r (l's trailing spaces moved after r); the overflow word
// when the result would be too long.
static uint16_t Concat(Item* l, const Item* r, bool moveSpaces, uint16_t overflow) {
    uint32_t ll = StrLen(l), rl = StrLen(r);
    // Subtracting from the limit avoids the 32-bit wrap that ll + rl could suffer. On this return
    // the stack is untouched, so both operands are there for the error.
    if (ll > kMaxStringLength - rl) return overflow;
    Item* res = ++vm.top;          // the operands stay rooted while the result is made
    // The slot above the old top may hold a stale Item, and creating a value can run the
    // collector, so it must be a valid NIL first.
    res->type = T_NIL;
    char* out = NewString(ll + rl, res);
    const char* a = StrData(l);
    const char* b = StrData(r);
    if (!moveSpaces) {
        memcpy(out, a, ll);
        memcpy(out + ll, b, rl);
    } else {
        // For "ab  " - "cd", ll is 4 and kept ends at 2: the text becomes "ab", "cd" and then ll -
        // kept = 2 spaces, 6 bytes in all. The total length is the same as for "+".
        uint32_t kept = ll;
        while (kept && a[kept - 1] == ' ') kept--;
        memcpy(out, a, kept);
        memcpy(out + kept, b, rl);
        memset(out + kept + rl, ' ', ll - kept);
    }
    *l = *res;
    // Only the temporary slot goes. The right operand is on top again, and the caller pops it.
    vm.top--;
    return 0;
}

// Days a date operand adds: a DATE's or an INTEGER's payload, a DOUBLE truncated.
static inline int64_t Days(const Item* it) {
    return it->type == T_DOUBLE ? (int64_t)TruncToInt(it->u.d) : it->u.i;
}

// Tries the type pairs from the most specific to the most general and leaves the result in the
// left operand's slot. The right operand is popped only on success, since an error word needs both
// operands still on the stack.
static uint16_t op_PLUS() {
    Item* l = vm.top - 1;
    Item* r = vm.top;
    if (l->type == T_INTEGER && r->type == T_INTEGER) {   // the common case, in place
        int64_t s = (int64_t)l->u.i + r->u.i;
        // The largest INTEGER itself already counts as overflow: 2147483646 + 1 gives the DOUBLE
        // 2147483647, while a sum of exactly -2147483648 stays an INTEGER.
        if (s >= INT32_MAX || s < INT32_MIN) SetDouble(l, (double)s, 0, SetDecimals());
        else l->u.i = (int32_t)s;
        vm.top--;
        return 0;
    }
    l->type &= (uint16_t)~T_MEMO;
    r->type &= (uint16_t)~T_MEMO;
    if (l->type == T_STRING && r->type == T_STRING) {
        uint16_t err = Concat(l, r, false, kPlusOverflow);
        if (!err) vm.top--;
        return err;
    }
    // A date plus days, on either side, or plus a date: a DATE.
    if ((l->type == T_DATE && (r->type & (T_INTEGER | T_DATE | T_DOUBLE))) ||
        (r->type == T_DATE && (l->type & (T_INTEGER | T_DOUBLE)))) {
        // The sum is made in 64 bits and then cut to the 32-bit payload. Two DATEs simply add
        // their day numbers.
        SetDate(l, (int32_t)(Days(l) + Days(r)));
        vm.top--;
        return 0;
    }
    if (PlainNumbers(l, r)) {
        AddNumbers(l, r);
        vm.top--;
        return 0;
    }
    if (!Harmonise(l, r)) return BaseError(GEN_ARGUMENT, 1081, EW_SUBSTITUTE | Operands(2), EOP_PLUS);
    // Other equal types give the left operand.
    vm.top--;
    return 0;
}

// Follows the same plan as op_PLUS, but only a DATE on the left is treated as a date.
static uint16_t op_MINUS() {
    Item* l = vm.top - 1;
    Item* r = vm.top;
    if (l->type == T_INTEGER && r->type == T_INTEGER) {   // the common case, in place
        int64_t d = (int64_t)l->u.i - r->u.i;
        // The limits mirror those of "+": here the smallest INTEGER counts as overflow, so
        // -2147483647 - 1 gives a DOUBLE, and 2147483647 stays an INTEGER. The DOUBLE keeps the
        // left operand's width and has no decimals.
        if (d <= INT32_MIN || d > INT32_MAX) SetDouble(l, (double)d, l->width, 0);
        else l->u.i = (int32_t)d;
        vm.top--;
        return 0;
    }
    l->type &= (uint16_t)~T_MEMO;
    r->type &= (uint16_t)~T_MEMO;
    if (l->type == T_DATE && (r->type & (T_INTEGER | T_DATE | T_DOUBLE))) {
        // Two DATEs give the days between them as an INTEGER; a DATE less a number is again a
        // DATE.
        if (r->type == T_DATE) SetInt(l, (int32_t)((int64_t)l->u.i - r->u.i));
        else SetDate(l, (int32_t)(l->u.i - Days(r)));
        vm.top--;
        return 0;
    }
    if (PlainNumbers(l, r)) {
        SubtractNumbers(l, r);
        vm.top--;
        return 0;
    }
    if (!Harmonise(l, r)) return BaseError(GEN_ARGUMENT, 1082, EW_SUBSTITUTE | Operands(2), EOP_MINUS);
    // A number less a DATE, turned into two DOUBLEs by Harmonise, gives a DOUBLE and not a DATE.
    // Equal types that are neither DOUBLE nor STRING, such as two LOGICALs, fall through and leave
    // the left operand as the result.
    if (l->type == T_DOUBLE) SetDouble(l, l->u.d - r->u.d, 0, LargerDecimals(l->dec, r->dec));
    else if (l->type == T_STRING) {
        if (uint16_t err = Concat(l, r, true, kMinusOverflow)) return err;
    }
    vm.top--;
    return 0;
}

// Both operands must be INTEGER or DOUBLE; they are taken as doubles.
static inline bool TwoNumbers(Item* l, Item* r, double* a, double* b) {
    l->type &= (uint16_t)~T_MEMO;
    r->type &= (uint16_t)~T_MEMO;
    // A DATE is refused here, unlike in Harmonise. The values stay unchanged, so an error still
    // shows the original operands.
    if (!(l->type & M_NUMERIC) || !(r->type & M_NUMERIC)) return false;
    *a = NumOf(l);
    *b = NumOf(r);
    return true;
}

static uint16_t op_MULT() {
    Item* l = vm.top - 1;
    Item* r = vm.top;
    l->type &= (uint16_t)~T_MEMO;
    r->type &= (uint16_t)~T_MEMO;
    if (!PlainNumbers(l, r)) return BaseError(GEN_ARGUMENT, 1083, EW_SUBSTITUTE | Operands(2), EOP_MULTIPLY);
    MultiplyNumbers(l, r);
    vm.top--;
    return 0;
}

// The quotient is a DOUBLE even when it is whole: 6 / 3 gives 2.0 with the SET DECIMALS count.
static uint16_t op_DIV() {
    Item* l = vm.top - 1;
    double a, b;
    if (!TwoNumbers(l, vm.top, &a, &b)) return BaseError(GEN_ARGUMENT, 1084, EW_SUBSTITUTE | Operands(2), EOP_DIVIDE);
    // Tested before the left slot is overwritten, so the error gets both operands. A DOUBLE -0
    // compares equal to 0 and is caught too.
    if (b == 0) return BaseError(GEN_ZERO_DIVIDE, 1340, EW_SUBSTITUTE | Operands(2), EOP_DIVIDE);
    SetDouble(l, a / b, 0, SetDecimals());
    vm.top--;
    return 0;
}

// The remainder takes the dividend's sign, as fmod's does (a zero from a negative dividend
// is -0).
static uint16_t op_MOD() {
    Item* l = vm.top - 1;
    // An INTEGER divisor of 0 is kept out of this branch and falls through to the zero-divide
    // error below.
    if (l->type == T_INTEGER && vm.top->type == T_INTEGER && vm.top->u.i != 0) {
        ModIntegers(l, vm.top->u.i);
        vm.top--;
        return 0;
    }
    double a, b;
    if (!TwoNumbers(l, vm.top, &a, &b)) return BaseError(GEN_ARGUMENT, 1085, EW_SUBSTITUTE | Operands(2), EOP_MODULUS);
    if (b == 0) return BaseError(GEN_ZERO_DIVIDE, 1341, EW_SUBSTITUTE | Operands(2), EOP_MODULUS);
    SetDouble(l, fmod(a, b), 0, SetDecimals());
    vm.top--;
    return 0;
}

static uint16_t op_POWER() {
    Item* l = vm.top - 1;
    double a, b;
    if (!TwoNumbers(l, vm.top, &a, &b)) return BaseError(GEN_ARGUMENT, 1088, EW_SUBSTITUTE | Operands(2), EOP_POWER);
    // The zero base is tested first, so 0 ** 0 and 0 ** -1 both give 0, where pow would answer 1
    // and infinity.
    SetDouble(l, a == 0 ? 0.0 : b == 0 ? 1.0 : pow(a, b), 0, SetDecimals());
    vm.top--;
    return 0;
}

// Changes the top Item in place; the caller supplies the error word because the two operators
// report different operations. The whole INTEGER range is usable here: 2147483646 incremented
// stays an INTEGER, though "+ 1" would make it a DOUBLE. Past the range, 2147483647 becomes the
// DOUBLE 2147483648 with its width and decimals kept.
static uint16_t IncDec(int delta, uint16_t err) {
    Item* v = vm.top;
    if (v->type & M_I32) {
        int64_t n = (int64_t)v->u.i + delta;
        if (n > INT32_MAX || n < INT32_MIN) SetDouble(v, (double)n, v->width, v->dec);
        else v->u.i = (int32_t)n;
    } else if (v->type & T_DOUBLE) {
        v->u.d += delta;
    } else {
        return err;
    }
    return 0;
}
static uint16_t op_INC() { return IncDec(1, BaseError(GEN_ARGUMENT, 1086, EW_SUBSTITUTE | Operands(1), EOP_INCREMENT)); }
static uint16_t op_DEC() { return IncDec(-1, BaseError(GEN_ARGUMENT, 1087, EW_SUBSTITUTE | Operands(1), EOP_DECREMENT)); }

// Works in place and resets the width to 0; a DOUBLE keeps its decimals.
static uint16_t op_NEGATE() {
    Item* v = vm.top;
    if (v->type & T_INTEGER) {
        // The smallest INTEGER has no positive counterpart in 32 bits, so its negation has to be a
        // DOUBLE.
        if (v->u.i == INT32_MIN) SetDouble(v, 2147483648.0, 0, 0);
        else { v->u.i = -v->u.i; v->width = 0; }
    } else if (v->type & T_DOUBLE) {
        v->u.d = -v->u.d;
        v->width = 0;
    } else {
        return BaseError(GEN_ARGUMENT, 1080, EW_SUBSTITUTE | Operands(1), EOP_NEGATE);
    }
    return 0;
}

// Any nonzero payload counts as true, and the answer is always exactly 0 or 1.
static uint16_t op_NOT() {
    if (vm.top->type != T_LOGICAL) return BaseError(GEN_ARGUMENT, 1077, EW_SUBSTITUTE | Operands(1), EOP_NOT);
    vm.top->u.i = vm.top->u.i ? 0 : 1;
    return 0;
}

static uint16_t op_AND() {
    Item* l = vm.top - 1;
    if (l->type != T_LOGICAL || vm.top->type != T_LOGICAL) return BaseError(GEN_ARGUMENT, 1078, EW_SUBSTITUTE | Operands(2), EOP_AND);
    // Each payload is reduced to 0 or 1 first: a bare 2 & 1 would be 0 although both sides are
    // true. Both operands are already evaluated, so nothing is short-circuited here.
    l->u.i = (l->u.i != 0) & (vm.top->u.i != 0);
    vm.top--;
    return 0;
}

static uint16_t op_OR() {
    Item* l = vm.top - 1;
    if (l->type != T_LOGICAL || vm.top->type != T_LOGICAL) return BaseError(GEN_ARGUMENT, 1079, EW_SUBSTITUTE | Operands(2), EOP_OR);
    // The reduction keeps the result at 0 or 1, where a bare 2 | 0 would store 2.
    l->u.i = (l->u.i != 0) | (vm.top->u.i != 0);
    vm.top--;
    return 0;
}

// ---- comparisons --------------------------------------------------------------------------

// Negative, zero or positive. The relational form uses the national collation, an empty right
// string equal to anything, and with SET EXACT off a longer left string equal to its prefix.
int CompareStrings(const Item* l, const Item* r, bool exact) {
    uint32_t ll = StrLen(l), rl = StrLen(r);
    uint32_t m = ll < rl ? ll : rl;
    // With an empty side there are no bytes to compare, so the lengths decide. SET EXACT is not
    // consulted here: in the relational form an empty right string equals anything even when it is
    // on.
    if (m == 0) {
        if (ll == rl) return 0;
        if (exact) return ll < rl ? -1 : 1;
        if (rl == 0) return 0;
        return -1;
    }
    const uint8_t* a = (const uint8_t*)StrData(l);
    const uint8_t* b = (const uint8_t*)StrData(r);
    int c;
    // The exact form compares raw bytes as unsigned values and ignores the collation; the sign is
    // reduced to -1, 0 or 1.
    if (exact) {
        c = memcmp(a, b, m);
        c = c < 0 ? -1 : c > 0 ? 1 : 0;
    } else {
        c = Compare((const char*)a, (const char*)b, m, m);
    }
    if (c) return c;
    // Reached when the first m bytes are equal. "abc" against "ab" gives 1 with SET EXACT on and 0
    // with it off, while "ab" against "abc" gives -1 either way, so the prefix rule works in one
    // direction only.
    if (exact || SetExact()) return ll < rl ? -1 : ll > rl ? 1 : 0;
    return ll < rl ? -1 : 0;
}

// The order matters: Relation takes everything up to R_NE as an equality operator and uses the
// value as an index into kRelErr, whose entries must stay in the same order.
enum Rel { R_EXACTEQ, R_EQ, R_NE, R_LT, R_LE, R_GT, R_GE };
constexpr uint16_t kRelErr[] = {
    BaseError(GEN_ARGUMENT, 1070, EW_SUBSTITUTE | Operands(2), EOP_EXACT_EQUAL),
    BaseError(GEN_ARGUMENT, 1071, EW_SUBSTITUTE | Operands(2), EOP_EQUAL),
    BaseError(GEN_ARGUMENT, 1072, EW_SUBSTITUTE | Operands(2), EOP_NOT_EQUAL),
    BaseError(GEN_ARGUMENT, 1073, EW_SUBSTITUTE | Operands(2), EOP_LESS),
    BaseError(GEN_ARGUMENT, 1074, EW_SUBSTITUTE | Operands(2), EOP_LESS_EQUAL),
    BaseError(GEN_ARGUMENT, 1075, EW_SUBSTITUTE | Operands(2), EOP_GREATER),
    BaseError(GEN_ARGUMENT, 1076, EW_SUBSTITUTE | Operands(2), EOP_GREATER_EQUAL),
};

// Turns a three-way result into the operator's answer; only the sign of c counts.
static inline bool FromOrder(Rel rel, int c) {
    switch (rel) {
    case R_EXACTEQ: case R_EQ: return c == 0;
    case R_NE: return c != 0;
    case R_LT: return c < 0;
    case R_LE: return c <= 0;
    case R_GT: return c > 0;
    default: return c >= 0;
    }
}

// Shared by the seven comparison operators: replaces the two top Items by a LOGICAL in the left
// slot. Each error return comes before the pop, so the operands remain for the error.
static inline uint16_t Relation(Rel rel) {
    Item* l = vm.top - 1;
    Item* r = vm.top;
    if (PlainNumbers(l, r)) {   // the common case
        int c = CompareNumbers(l, r);
        vm.top--;
        SetLogical(l, FromOrder(rel, c));
        return 0;
    }
    l->type &= (uint16_t)~T_MEMO;
    r->type &= (uint16_t)~T_MEMO;
    bool equality = rel <= R_NE;
    bool result;
    // NIL against another type is a valid question for the equality operators: "<>" answers true,
    // the other two false. The ordering operators go on to Harmonise, which refuses the pair.
    if (l->type != r->type && equality && (l->type == T_NIL || r->type == T_NIL)) {
        result = rel == R_NE;
    } else {
        if (!Harmonise(l, r)) return kRelErr[rel];
        switch (l->type) {
        case T_NIL:
            // Two NILs are equal, but have no order.
            if (!equality) return kRelErr[rel];
            result = rel != R_NE;
            break;
        case T_INTEGER: case T_DATE: case T_LOGICAL: {
            // Comparing instead of subtracting avoids overflow, for example with -2147483648 and
            // 1. LOGICALs are compared by payload, so false comes before true.
            int32_t a = l->u.i, b = r->u.i;
            result = FromOrder(rel, a < b ? -1 : a > b ? 1 : 0);
            break;
        }
        case T_DOUBLE: {
            double a = l->u.d, b = r->u.d;
            result = FromOrder(rel, a < b ? -1 : a > b ? 1 : 0);
            break;
        }
        case T_STRING:
            // Only "==" asks for the exact form, so with SET EXACT off "abc" = "ab" is true while
            // "abc" == "ab" is false.
            result = FromOrder(rel, CompareStrings(l, r, rel == R_EXACTEQ));
            break;
        case T_ARRAY:
            // Arrays support "==" alone, and it tests identity: two separate arrays with the same
            // elements are not equal.
            if (rel != R_EXACTEQ) return kRelErr[rel];
            result = l->u.hdr == r->u.hdr;
            break;
        // The remaining types, code blocks among them, cannot be compared even with "==".
        default:
            return kRelErr[rel];
        }
    }
    vm.top--;
    SetLogical(l, result);
    return 0;
}

static uint16_t op_EXACTEQ() { return Relation(R_EXACTEQ); }
static uint16_t op_EQ() { return Relation(R_EQ); }
static uint16_t op_NE() { return Relation(R_NE); }
static uint16_t op_LT() { return Relation(R_LT); }
static uint16_t op_LE() { return Relation(R_LE); }
static uint16_t op_GT() { return Relation(R_GT); }
static uint16_t op_GE() { return Relation(R_GE); }

const OpEntry kArithOps[] = {
    {OP_PLUS, op_PLUS}, {OP_MINUS, op_MINUS}, {OP_MULT, op_MULT}, {OP_DIV, op_DIV},
    {OP_MOD, op_MOD}, {OP_POWER, op_POWER}, {OP_INC, op_INC}, {OP_DEC, op_DEC},
    {OP_NEGATE, op_NEGATE}, {OP_NOT, op_NOT}, {OP_AND, op_AND}, {OP_OR, op_OR},
    {OP_EXACTEQ, op_EXACTEQ}, {OP_EQ, op_EQ}, {OP_NE, op_NE}, {OP_LT, op_LT}, {OP_LE, op_LE},
    {OP_GT, op_GT}, {OP_GE, op_GE},
};
const int kArithOpCount = sizeof kArithOps / sizeof kArithOps[0];

}  // namespace xb

// The number cases of the arithmetic and comparison instructions, shared by their routines
// and the interpreter's in-place forms. A plain number is an INTEGER or a DOUBLE Item
// without the MEMO flag; an INTEGER counts as having no decimals.
#pragma once
#include "runtime/item.h"
#include "runtime/settings.h"

namespace xb {

inline bool PlainNumbers(const Item* l, const Item* r) {
    return (l->type == T_INTEGER || l->type == T_DOUBLE) &&
           (r->type == T_INTEGER || r->type == T_DOUBLE);
}

// The larger of two decimal counts, at most 9.
inline uint16_t LargerDecimals(uint16_t a, uint16_t b) { uint16_t m = a > b ? a : b; return m > 9 ? 9 : m; }
inline uint16_t NumberDecimals(const Item* it) { return it->type == T_DOUBLE ? it->dec : 0; }

// l + r and l - r of two plain numbers that are not both INTEGER: a DOUBLE.
inline void AddNumbers(Item* l, const Item* r) {
    SetDouble(l, NumOf(l) + NumOf(r), 0, LargerDecimals(NumberDecimals(l), NumberDecimals(r)));
}
inline void SubtractNumbers(Item* l, const Item* r) {
    SetDouble(l, NumOf(l) - NumOf(r), 0, LargerDecimals(NumberDecimals(l), NumberDecimals(r)));
}

// l * r of two plain numbers: a DOUBLE whose decimals are the operands' added, at most 9.
inline void MultiplyNumbers(Item* l, const Item* r) {
    uint16_t dec = (uint16_t)(l->dec + r->dec);
    SetDouble(l, NumOf(l) * NumOf(r), 0, dec > 9 ? 9 : dec);
}

// l % r of two INTEGERs, r not 0: divided exactly; the remainder takes the dividend's sign,
// as fmod's does (a zero from a negative dividend is -0).
inline void ModIntegers(Item* l, int32_t y) {
    int32_t x = l->u.i;
    double m = y == -1 ? 0.0 : (double)(x % y);
    SetDouble(l, m == 0 && x < 0 ? -0.0 : m, 0, SetDecimals());
}

// The order of two plain numbers: negative, zero or positive.
inline int CompareNumbers(const Item* l, const Item* r) {
    if (l->type == T_INTEGER && r->type == T_INTEGER) return l->u.i < r->u.i ? -1 : l->u.i > r->u.i;
    double a = NumOf(l), b = NumOf(r);
    return a < b ? -1 : a > b;
}

}  // namespace xb

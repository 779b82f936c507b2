// The array functions of the library: ACLONE, ACOPY, ADEL, AINS, ASIZE, AFILL, ASCAN, ASORT,
// AEVAL and ATAIL. A mistyped argument raises an argument error of subsystem BASE with the
// function's subcode (canSubstitute: the handler's value is the result):
//   ACLONE 2131  ACOPY 2132  ADEL 2133  AINS 2134  ASIZE 2135  AFILL 2136  ASCAN 2137
//   ASORT 2138   AEVAL 2139  ATAIL 2140
// Start and count arguments follow one rule (Range): a start below 1 is 1, a count beyond the
// end stops at the end, and a start beyond the end selects nothing.
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/arith.h"
#include "runtime/collation.h"
#include "lang/errors.h"
#include <string.h>

namespace xb {

int CompareStrings(const Item* l, const Item* r, bool exact);   // runtime/ops_arith.cpp

enum : uint16_t {
    SUB_ACLONE = 2131, SUB_ACOPY, SUB_ADEL, SUB_AINS, SUB_ASIZE, SUB_AFILL, SUB_ASCAN,
    SUB_ASORT, SUB_AEVAL, SUB_ATAIL,
};

static Item* Arg(uint16_t n) { return n <= vm.argCount ? Dereference(vm.frame + n + 1) : nullptr; }
static bool Given(const Item* it) { return it && it->type != T_NIL; }
static bool ArrayArg(const Item* it) { return it && IsArray(it); }
static bool NumberOrNone(const Item* it) { return !Given(it) || IsNumeric(it); }
static void ArgumentError(uint16_t subcode) { RaiseArgumentError("BASE", subcode, EF_SUBSTITUTE); }

// The elements [first, first + count) that a start and a count select in an array of `len`.
struct Span { uint32_t first, count; };
static Span Range(uint32_t len, const Item* start, const Item* count) {
    int64_t s = Given(start) ? IntOf(start) : 1;
    if (s < 1) s = 1;
    if (s > (int64_t)len) return {len, 0};
    int64_t room = (int64_t)len - (s - 1);
    int64_t n = Given(count) ? IntOf(count) : room;
    if (n < 0) n = 0;
    if (n > room) n = room;
    return {(uint32_t)(s - 1), (uint32_t)n};
}

// ---- copies ---------------------------------------------------------------------------------

// A copy of `src` into `out` (a root), nested arrays copied too; an array met again on the way
// down (a cycle) is shared, not copied forever. Objects are arrays with a class and are shared.
static void CloneInto(const Item* src, Item* out, uint32_t depth) {
    *out = *src;
    if (src->type != T_ARRAY || src->u.hdr->classHandle != 0 || depth > 256) return;
    const uint32_t n = ArrLen(src);
    Item* keep = Push();
    *keep = *src;
    NewArray(n, out);
    for (uint32_t i = 0; i < n; i++) {
        Item* slot = Push();
        CloneInto(ArrData(keep) + i, slot, depth + 1);
        if (i < ArrLen(out)) ArrData(out)[i] = *slot;
        Pop();
    }
    Pop();
}

// ACLONE(a): a new array with the elements of a, nested arrays cloned; NIL for a non-array.
static void Native_ACLONE() {
    Item* a = Arg(1);
    if (!ArrayArg(a)) return;
    CloneInto(a, ReturnItem(), 0);
}

// ACOPY(src, dst, [start], [count], [target]): copies elements of src into dst from the
// target position (default 1) on, never growing dst; answers dst.
static void Native_ACOPY() {
    Item* src = Arg(1);
    Item* dst = Arg(2);
    if (!ArrayArg(src) || !ArrayArg(dst) || !NumberOrNone(Arg(3)) || !NumberOrNone(Arg(4)) ||
        !NumberOrNone(Arg(5))) {
        ArgumentError(SUB_ACOPY);
        return;
    }
    Span s = Range(ArrLen(src), Arg(3), Arg(4));
    int64_t to = Given(Arg(5)) ? IntOf(Arg(5)) : 1;
    if (to < 1) to = 1;
    for (uint32_t i = 0; i < s.count && to - 1 + i < ArrLen(dst); i++)
        ArrData(dst)[to - 1 + i] = ArrData(src)[s.first + i];
    *ReturnItem() = *dst;
}

// ADEL(a, n): removes element n, shifting the rest down and leaving NIL last; the length
// stays. An n outside the array changes nothing. Answers a.
static void Native_ADEL() {
    Item* a = Arg(1);
    if (!ArrayArg(a) || !Given(Arg(2)) || !IsNumeric(Arg(2))) { ArgumentError(SUB_ADEL); return; }
    int32_t n = IntOf(Arg(2));
    uint32_t len = ArrLen(a);
    if (n >= 1 && (uint32_t)n <= len) {
        Item* d = ArrData(a);
        memmove(d + n - 1, d + n, (len - n) * sizeof(Item));
        SetNil(d + len - 1);
    }
    *ReturnItem() = *a;
}

// AINS(a, n): inserts NIL at position n, the last element falling off; the length stays.
static void Native_AINS() {
    Item* a = Arg(1);
    if (!ArrayArg(a) || !Given(Arg(2)) || !IsNumeric(Arg(2))) { ArgumentError(SUB_AINS); return; }
    int32_t n = IntOf(Arg(2));
    uint32_t len = ArrLen(a);
    if (n >= 1 && (uint32_t)n <= len) {
        Item* d = ArrData(a);
        memmove(d + n, d + n - 1, (len - n) * sizeof(Item));
        SetNil(d + n - 1);
    }
    *ReturnItem() = *a;
}

// ASIZE(a, n): a grown with NILs or cut to n elements (a negative n counts as 0); answers a.
static void Native_ASIZE() {
    Item* a = Arg(1);
    if (!ArrayArg(a) || !Given(Arg(2)) || !IsNumeric(Arg(2))) { ArgumentError(SUB_ASIZE); return; }
    int32_t n = IntOf(Arg(2));
    if (n < 0) n = 0;
    ResizeArray(a, n - (int32_t)ArrLen(a));
    *ReturnItem() = *a;
}

// AFILL(a, v, [start], [count]): stores v into the selected elements; answers a.
static void Native_AFILL() {
    Item* a = Arg(1);
    if (!ArrayArg(a) || !NumberOrNone(Arg(3)) || !NumberOrNone(Arg(4))) { ArgumentError(SUB_AFILL); return; }
    Item none = {};
    const Item* v = Arg(2) ? Arg(2) : &none;
    Span s = Range(ArrLen(a), Arg(3), Arg(4));
    for (uint32_t i = 0; i < s.count; i++) StoreItem(ArrData(a) + s.first + i, v);
    *ReturnItem() = *a;
}

// ATAIL(a): the last element, NIL for an empty array.
static void Native_ATAIL() {
    Item* a = Arg(1);
    if (!ArrayArg(a)) { ArgumentError(SUB_ATAIL); return; }
    if (ArrLen(a)) *ReturnItem() = ArrData(a)[ArrLen(a) - 1];
}

// ---- visiting -------------------------------------------------------------------------------

// Evaluates `block` with the element (a copy) and its position; answers the block's value in
// the return item, or the break marker.
static uint16_t EvalWithElement(Item* block, Item* array, uint32_t i) {
    SetSymbol(Push(), g_symEval);
    *Push() = *block;
    *Push() = i < ArrLen(array) ? ArrData(array)[i] : Item{};
    SetInt(Push(), (int32_t)i + 1);
    StackOverflowCheck();
    return CallEval(2);
}

// AEVAL(a, b, [start], [count]): evaluates b with each selected element and its position;
// answers a. Elements the block removes are not visited.
static void Native_AEVAL() {
    Item* a = Arg(1);
    Item* b = Arg(2);
    if (!ArrayArg(a) || !b || b->type != T_BLOCK || !NumberOrNone(Arg(3)) || !NumberOrNone(Arg(4))) {
        ArgumentError(SUB_AEVAL);
        return;
    }
    Span s = Range(ArrLen(a), Arg(3), Arg(4));
    for (uint32_t i = s.first; i < s.first + s.count && i < ArrLen(a); i++)
        if (EvalWithElement(b, a, i) == kBreak) return;
    *ReturnItem() = *a;
}

// Whether an element equals the value searched for, as `=` would answer, without raising:
// strings by the relational rule (SET EXACT), numbers by value, dates and logicals by payload,
// arrays, objects and blocks by identity, NIL only NIL; different types never.
static bool ScanEqual(const Item* e, const Item* v) {
    if (IsNumeric(e) && IsNumeric(v)) return CompareNumbers(e, v) == 0;
    if (IsString(e) && IsString(v)) return CompareStrings(e, v, false) == 0;
    if (e->type != v->type) return false;
    switch (e->type) {
    case T_NIL: return true;
    case T_DATE: case T_LOGICAL: return e->u.i == v->u.i;
    case T_ARRAY: case T_BLOCK: return e->u.hdr == v->u.hdr;
    default: return false;
    }
}

// ASCAN(a, v|b, [start], [count]): the position of the first selected element equal to v, or
// for which the block b answers .T.; 0 when none.
static void Native_ASCAN() {
    Item* a = Arg(1);
    if (!ArrayArg(a) || !NumberOrNone(Arg(3)) || !NumberOrNone(Arg(4))) { ArgumentError(SUB_ASCAN); return; }
    Item none = {};
    Item* v = Arg(2) ? Arg(2) : &none;
    Span s = Range(ArrLen(a), Arg(3), Arg(4));
    int32_t found = 0;
    for (uint32_t i = s.first; i < s.first + s.count && i < ArrLen(a) && !found; i++) {
        if (v->type == T_BLOCK) {
            SetSymbol(Push(), g_symEval);
            *Push() = *v;
            *Push() = ArrData(a)[i];
            StackOverflowCheck();
            if (CallEval(1) == kBreak) return;
            if (ReturnItem()->type == T_LOGICAL && ReturnItem()->u.i) found = (int32_t)i + 1;
        } else if (ScanEqual(ArrData(a) + i, v)) {
            found = (int32_t)i + 1;
        }
    }
    SetInt(ReturnItem(), found);
}

// ---- ASORT ----------------------------------------------------------------------------------

// A stable merge sort of n elements: `before(x, y)` answers whether element x must come before
// element y (1), not (0), or that the sort stops (-1: a BREAK out of a block); equal
// elements keep their order. Small runs are sorted by insertion first; a merge of two runs
// already in order is a copy. Answers false when the sort stopped.
template <typename T, typename Before> static bool MergeSort(T* a, T* tmp, uint32_t n, const Before& before) {
    const uint32_t kRun = 16;
    for (uint32_t lo = 0; lo < n; lo += kRun) {
        uint32_t hi = lo + kRun < n ? lo + kRun : n;
        for (uint32_t i = lo + 1; i < hi; i++) {
            T x = a[i];
            uint32_t j = i;
            for (; j > lo; j--) {
                int b = before(x, a[j - 1]);
                if (b < 0) return false;
                if (!b) break;
                a[j] = a[j - 1];
            }
            a[j] = x;
        }
    }
    T* from = a;
    T* to = tmp;
    for (uint32_t width = kRun; width < n; width *= 2) {
        for (uint32_t lo = 0; lo < n; lo += 2 * width) {
            uint32_t mid = lo + width < n ? lo + width : n;
            uint32_t hi = lo + 2 * width < n ? lo + 2 * width : n;
            uint32_t i = lo, j = mid, k = lo;
            if (mid < hi) {
                int b = before(from[mid], from[mid - 1]);
                if (b < 0) return false;
                if (!b) { memcpy(to + lo, from + lo, (hi - lo) * sizeof *to); continue; }
            }
            while (i < mid && j < hi) {
                int b = before(from[j], from[i]);
                if (b < 0) return false;
                to[k++] = b ? from[j++] : from[i++];
            }
            while (i < mid) to[k++] = from[i++];
            while (j < hi) to[k++] = from[j++];
        }
        T* t = from; from = to; to = t;
    }
    if (from != a) memcpy(a, from, n * sizeof *a);
    return true;
}

// The order of values without a block: by type first (NIL, numbers, dates, logicals, strings,
// then every other type), then numbers by value, dates and logicals by payload (.F. first),
// strings by the national collation over the shorter length and then the shorter first;
// other values keep their order.
static int TypeRank(const Item* it) {
    if (it->type == T_NIL) return 0;
    if (IsNumeric(it)) return 1;
    if (it->type == T_DATE) return 2;
    if (it->type == T_LOGICAL) return 3;
    if (IsString(it)) return 4;
    return 5;
}

// The sort key of an element without a block: its type rank and a 64-bit word that orders as
// the value does: numbers, dates and logicals their value in an order-preserving form,
// strings their first eight collation weights (zeros after the end). Strings whose words are
// equal compare the rest of their weights, then the shorter first.
struct NaturalKey {
    uint64_t word;
    uint32_t rank;
    uint32_t offset, length;   // the string's weights in the weight buffer
    uint32_t index;            // the element's position in the range
};
static_assert(sizeof(NaturalKey) == 24, "a natural sort key is 24 bytes");

static uint64_t OrderedDouble(double d) {
    uint64_t u;
    d += 0.0;   // -0 sorts as 0
    memcpy(&u, &d, sizeof u);
    return (u & 0x8000000000000000ull) ? ~u : u | 0x8000000000000000ull;
}

struct NaturalOrder {
    const uint8_t* weights;
    int operator()(const NaturalKey& a, const NaturalKey& b) const {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.word != b.word) return a.word < b.word;
        if (a.rank != 4) return 0;
        uint32_t m = a.length < b.length ? a.length : b.length;
        int c = m > 8 ? memcmp(weights + a.offset + 8, weights + b.offset + 8, m - 8) : 0;
        return c < 0 || (c == 0 && a.length < b.length);
    }
};

// The elements' keys and the weights of their strings (freed by the caller).
static NaturalKey* NaturalKeys(const Item* work, uint32_t n, uint8_t** weightsOut) {
    NaturalKey* keys = (NaturalKey*)Alloc(SizeMul(n, 2 * sizeof(NaturalKey)));
    uint32_t total = 0;
    for (uint32_t i = 0; i < n; i++) {
        const Item* e = ArrData(work) + i;
        keys[i] = {0, (uint32_t)TypeRank(e), 0, 0, i};
        if (IsNumeric(e)) keys[i].word = OrderedDouble(NumOf(e));
        else if (e->type == T_DATE || e->type == T_LOGICAL) keys[i].word = (uint64_t)((int64_t)e->u.i + 0x80000000ll);
        else if (IsString(e)) { keys[i].offset = total; keys[i].length = StrLen(e); total = SizeAdd(total, StrLen(e)); }
    }
    uint8_t* weights = (uint8_t*)Alloc(total ? total : 1);
    for (uint32_t i = 0; i < n; i++) {
        if (keys[i].rank != 4) continue;
        uint8_t* w = weights + keys[i].offset;
        CollationWeights(w, StrData(ArrData(work) + i), keys[i].length);
        uint64_t word = 0;
        for (uint32_t k = 0; k < 8; k++) word = word << 8 | (k < keys[i].length ? w[k] : 0);
        keys[i].word = word;
    }
    *weightsOut = weights;
    return keys;
}

struct BlockOrder {
    Item* block;
    Item* work;   // the array of the elements being sorted (a root)
    int operator()(uint32_t x, uint32_t y) const {
        SetSymbol(Push(), g_symEval);
        *Push() = *block;
        *Push() = ArrData(work)[x];
        *Push() = ArrData(work)[y];
        StackOverflowCheck();
        if (CallEval(2) == kBreak) return -1;
        const Item* r = ReturnItem();
        return r->type == T_LOGICAL && r->u.i != 0;
    }
};

// ASORT(a, [start], [count], [b]): sorts the selected elements in place and answers a. With a
// block b, b(x, y) answers .T. when x must come before y; without one the order above holds.
// Equal elements keep their order. The elements are sorted as they were when the call began:
// a block that changes the array sees its changes overwritten by the sorted elements.
static void Native_ASORT() {
    Item* a = Arg(1);
    Item* b = Arg(4);
    if (!ArrayArg(a) || !NumberOrNone(Arg(2)) || !NumberOrNone(Arg(3)) ||
        (Given(b) && b->type != T_BLOCK)) {
        ArgumentError(SUB_ASORT);
        return;
    }
    Span s = Range(ArrLen(a), Arg(2), Arg(3));
    if (s.count > 1) {
        Item* work = Push();
        SetNil(work);
        NewArray(s.count, work);
        memcpy(ArrData(work), ArrData(a) + s.first, s.count * sizeof(Item));
        uint32_t* pos = (uint32_t*)Alloc(SizeMul(s.count, 2 * sizeof(uint32_t)));
        bool done;
        if (Given(b)) {
            for (uint32_t i = 0; i < s.count; i++) pos[i] = i;
            done = MergeSort(pos, pos + s.count, s.count, BlockOrder{b, work});
        } else {
            uint8_t* weights;
            NaturalKey* keys = NaturalKeys(work, s.count, &weights);
            done = MergeSort(keys, keys + s.count, s.count, NaturalOrder{weights});
            for (uint32_t i = 0; i < s.count; i++) pos[i] = keys[i].index;
            FreeMemory(weights);
            FreeMemory(keys);
        }
        if (done)
            for (uint32_t i = 0; i < s.count && s.first + i < ArrLen(a); i++)
                ArrData(a)[s.first + i] = ArrData(work)[pos[i]];
        FreeMemory(pos);
        Pop();
        if (!done) return;
    }
    *ReturnItem() = *a;
}

XB_SYMBOLS SymbolRecord kArrayNatives[] = {
    {}, {"ACLONE", 0, {Native_ACLONE}}, {"ACOPY", 0, {Native_ACOPY}}, {"ADEL", 0, {Native_ADEL}},
    {"AINS", 0, {Native_AINS}}, {"ASIZE", 0, {Native_ASIZE}}, {"AFILL", 0, {Native_AFILL}},
    {"ASCAN", 0, {Native_ASCAN}}, {"ASORT", 0, {Native_ASORT}}, {"AEVAL", 0, {Native_AEVAL}},
    {"ATAIL", 0, {Native_ATAIL}},
};

}  // namespace xb

// The value cell (Item), the value header behind heap values, and the small inline helpers
// through which every part of the runtime reads and builds Items.
//
// Item layout (16 bytes, the same in the Linux -m32 build and the mingw i686 build):
//   0  u16 type      bit flags below
//   2  u16 width     width of a number; low half of a string's length
//   4  u16 dec       decimals of a number; high half of a string's length
//   6  u16 (unused)
//   8  8-byte payload: i32, f64, pointer, or for ARRAY {pointer, self-access byte, -, lookup class}
#pragma once
#include <stdint.h>
#include <stddef.h>
#include <string.h>

namespace xb {

enum : uint16_t {
    T_NIL = 0x0000,
    T_WORD = 0x0001,
    T_INTEGER = 0x0002,
    T_DOUBLE = 0x0008,
    T_DATE = 0x0020,
    T_LOGICAL = 0x0080,
    T_SYMBOL = 0x0100,
    T_ALIAS = 0x0200,
    T_STRING = 0x0400,
    T_MEMO = 0x0800,  // combined with T_STRING
    T_BLOCK = 0x1000,
    T_ITEMREF = 0x2000,
    T_MEMVARREF = 0x4000,
    T_ARRAY = 0x8000,

    M_I32 = 0x0022,      // INTEGER or DATE
    M_NUMERIC = 0x000A,  // INTEGER or DOUBLE
    M_NUMDATE = 0x002A,  // numeric or date
    M_REF = 0x6000,
    M_HEAP = 0x9400,     // ARRAY, BLOCK or STRING: a value header behind the payload
    M_AREA = 0x0202,     // INTEGER or ALIAS
};

struct DynamicSymbol;
struct ValueHeader;

struct ObjPayload {
    ValueHeader* hdr;
    uint8_t selfAccess;
    uint8_t pad;
    uint16_t lookupClass;
};

struct Item {
    uint16_t type;
    uint16_t width;
    uint16_t dec;
    uint16_t pad;
    union {
        int32_t i;
        double d;
        void* p;
        ValueHeader* hdr;
        Item* ref;
        DynamicSymbol* sym;
        uint16_t slot;   // MEMVARREF, ALIAS
        ObjPayload obj;
        struct { void* lo; void* hi; } two;  // frame item: called symbol, running function
    } u;
};
static_assert(sizeof(Item) == 16, "Item is 16 bytes");
static_assert(offsetof(Item, u) == 8, "payload at offset 8");

// Value header: the record behind every string, array and code block.
struct ValueHeader {
    uint16_t flags;      // detached-locals array: 0x0002 = owning frame returned
    uint32_t length;     // string bytes, array elements
    uint32_t capacity;   // array capacity in elements
    uint16_t classHandle;
    void* data;          // text, element Items, or block body
    void* native;        // native object of a GUI/graphics/printing object
};
static_assert(sizeof(ValueHeader) == 24, "value header is 24 bytes");

enum : uint16_t { VH_DETACHED = 0x0002 };

// ---- inline access -----------------------------------------------------------------------

// The longest string the runtime makes: a length that LEN() and AT() can answer as an
// INTEGER. Routines that compute a result's length from their arguments refuse longer ones
// with their own error before anything is allocated.
const uint32_t kMaxStringLength = 0x7FFFFFFF;

inline uint32_t StrLen(const Item* it) { return (uint32_t)it->width | ((uint32_t)it->dec << 16); }
inline void SetStrLen(Item* it, uint32_t n) { it->width = (uint16_t)n; it->dec = (uint16_t)(n >> 16); }
inline const char* StrData(const Item* it) { return (const char*)it->u.hdr->data; }
inline Item* ArrData(const Item* it) { return (Item*)it->u.hdr->data; }
inline uint32_t ArrLen(const Item* it) { return it->u.hdr->length; }

inline void SetNil(Item* it) { it->type = T_NIL; }
inline void SetInt(Item* it, int32_t v, uint16_t width = 10) {
    it->type = T_INTEGER; it->width = width; it->dec = 0; it->u.i = v;
}
inline void SetDouble(Item* it, double v, uint16_t width, uint16_t dec) {
    it->type = T_DOUBLE; it->width = width; it->dec = dec; it->u.d = v;
}
inline void SetLogical(Item* it, bool v) { it->type = T_LOGICAL; it->u.i = v ? 1 : 0; }
inline void SetDate(Item* it, int32_t jdn) { it->type = T_DATE; it->width = 0; it->dec = 0; it->u.i = jdn; }
inline void SetSymbol(Item* it, DynamicSymbol* s) { it->type = T_SYMBOL; it->u.sym = s; }

// Whole-Item stores. A copy reads an Item's 16 bytes at once, and a read that spans several
// narrower stores still in flight waits for them to drain: the Items the interpreter writes
// on its fast paths and copies again at once are written with one 16-byte store (a vector
// register where the target has one).
typedef uint32_t ItemWords __attribute__((vector_size(16)));
inline ItemWords ItemBits(const Item* it) { ItemWords v; memcpy(&v, it, sizeof v); return v; }
inline void PutItemBits(Item* it, ItemWords v) { memcpy(it, &v, sizeof v); }
// An INTEGER (the unused bytes zero).
inline void PutInt(Item* it, int32_t v, uint16_t width = 10) {
    PutItemBits(it, ItemWords{(uint32_t)width << 16 | T_INTEGER, 0, (uint32_t)v, 0});
}
// Adds delta to the i32 payload; the caller has ruled out overflow.
inline void AddToInt(Item* it, int32_t delta) {
    PutItemBits(it, ItemBits(it) + ItemWords{0, 0, (uint32_t)delta, 0});
}
// *dest = *src (an object Item) with its self-access flag and lookup class replaced.
inline void PutObject(Item* dest, const Item* src, uint8_t selfAccess, uint16_t lookupClass) {
    uint32_t last = selfAccess | (uint32_t)src->u.obj.pad << 8 | (uint32_t)lookupClass << 16;
    PutItemBits(dest, (ItemBits(src) & ItemWords{~0u, ~0u, ~0u, 0}) | ItemWords{0, 0, 0, last});
}
// *dest = *src with width and dec zero.
inline void PutPlain(Item* dest, const Item* src) {
    PutItemBits(dest, ItemBits(src) & ItemWords{0xFFFF, 0xFFFF0000, ~0u, ~0u});
}

inline bool IsString(const Item* it) { return (it->type & T_STRING) != 0; }
inline bool IsArray(const Item* it) { return (it->type & T_ARRAY) != 0; }
inline bool IsNumeric(const Item* it) { return (it->type & M_NUMERIC) != 0; }
inline bool IsRef(const Item* it) { return (it->type & M_REF) != 0; }

// Value of a numeric (or date) Item as a double.
inline double NumOf(const Item* it) { return (it->type & T_DOUBLE) ? it->u.d : (double)it->u.i; }
// A double truncated towards zero and clamped to 32 bits; NaN gives 0.
inline int32_t TruncToInt(double d) {
    if (!(d > -2147483649.0)) return d != d ? 0 : INT32_MIN;
    if (!(d < 2147483648.0)) return INT32_MAX;
    return (int32_t)d;
}
// INTEGER payload, or DOUBLE truncated to 32 bits; 0 otherwise.
inline int32_t IntOf(const Item* it) {
    if (it->type & M_I32) return it->u.i;
    if (it->type & T_DOUBLE) return TruncToInt(it->u.d);
    return 0;
}

}  // namespace xb

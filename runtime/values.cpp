// Heap values: the constructors of strings, arrays and code blocks, and array storage.
//
// Values live in GC blocks (a string's text follows its GC block in the same allocation).
// An array is made with room for exactly the elements it asks for: up to 13 live inline,
// 16-aligned after the GC block in its small block, so a small array is one block; more get
// a block of their own. Growth past the capacity takes the larger of the new length and half
// as much again as the old capacity plus 4, in a block of the elements' own (so AADD in a
// loop is amortised constant time); inline slots left behind stay unused with the value.
// Shrinking keeps the storage.
#include "runtime/heap.h"
#include "runtime/vm.h"
#include "runtime/raise.h"
#include <string.h>

namespace xb {

namespace heap {

const void* g_unlinked = nullptr;

}  // namespace heap

using namespace heap;

namespace {

const uint16_t kErrNoHeader = 660;
const uint32_t kArrayGrowMin = 4;        // element slots a growth adds at the least

// A GC block with `extra` bytes after it (a string's text), not yet a value: a collection
// before LinkValue does not see it. A GC block of up to 256 bytes is a small block without
// a block header, counted as its whole block (its slab's header records the size); a larger
// one is a large block.
inline GcBlock* AllocValue(uint32_t extra) {
    uint32_t size = SizeAdd(sizeof(GcBlock), extra);
    GcBlock* g;
    if (size <= kSmallMax) {
        uint32_t units = (size + 15) / 16;
        g = (GcBlock*)TakeBlock(kValueSlab, units);
        Unpoison(g, size);
        g_bytes += units * 16;
        g_smallBytes += units * 16;
    } else {
        g = (GcBlock*)Alloc(size);
    }
    memset(g, 0, sizeof(GcBlock));
    return g;
}

// Makes a GC block a value: recorded in its slab's header, or put on the large-values list.
// A value made while a collection runs (by a root provider) counts as already visited.
__attribute__((always_inline)) inline ValueHeader* LinkValue(GcBlock* g, uint8_t kind) {
    g->kind = kind;
    if (Slab* slab = SlabOf(g)) {
        uint32_t i = GranuleOf(g), bit = 1u << (i & 31);
        slab->value[i >> 5] |= bit;
        if (kind >= GK_ARRAY) slab->owner[i >> 5] |= bit;
        if (g_collecting) slab->visited[i >> 5] |= bit;
    } else {
        g->mark = g_collecting ? (uint8_t)(g_mark ^ 1) : g_mark;
        g->next = g_large;
        g_large = g;
    }
    ++g_valueCount;
    return &g->hdr;
}

// Runs the threshold check, then makes a GC block a value.
// The destination is cleared first: it may be a root slot whose old contents are stale.
ValueHeader* NewValue(uint8_t kind, Item* out) {
    SetNil(out ? out : ReturnItem());
    ThresholdCheck();
    return LinkValue(AllocValue(0), kind);
}

// Writes the value's Item (clearing the object fields of the payload) into out or the
// return item.
Item* PutHeap(Item* out, uint16_t type, ValueHeader* h) {
    if (!out) out = ReturnItem();
    out->type = type;
    out->width = 0;
    out->dec = 0;
    out->pad = 0;
    out->u.two.lo = nullptr;
    out->u.two.hi = nullptr;
    out->u.hdr = h;
    return out;
}

void PutString(Item* out, ValueHeader* h) { SetStrLen(PutHeap(out, T_STRING, h), h->length); }

}  // namespace

char* NewString(uint32_t length, Item* out) {
    uint32_t extra = SizeAdd(length, 1);
    SetNil(out ? out : ReturnItem());
    ThresholdCheck();
    GcBlock* g = AllocValue(extra);
    char* text = (char*)(g + 1);
    ValueHeader* h = LinkValue(g, GK_STRING);
    text[length] = 0;
    h->length = length;
    h->data = text;
    PutString(out, h);
    return text;
}

void NewStringFrom(const char* bytes, uint32_t length, Item* out) {
    // The text is copied before the threshold check, so the source may be a value that no
    // root holds any more (a string just popped off the stack); the block is linked after it.
    GcBlock* g = AllocValue(SizeAdd(length, 1));
    char* text = (char*)(g + 1);
    if (length) memcpy(text, bytes, length);
    text[length] = 0;
    SetNil(out ? out : ReturnItem());
    g_unlinked = g;
    ThresholdCheck();
    g_unlinked = nullptr;
    ValueHeader* h = LinkValue(g, GK_STRING);
    h->length = length;
    h->data = text;
    PutString(out, h);
}

void NewConstantString(const char* bytes, uint32_t length, Item* out) {
    ValueHeader* h = NewValue(GK_CONSTSTRING, out);
    h->length = length;
    h->data = (void*)bytes;
    PutString(out, h);
}

void NewArray(uint32_t n, Item* out) {
    SetNil(out ? out : ReturnItem());
    ThresholdCheck();
    ValueHeader* h;
    if (n <= kInlineMax) {
        GcBlock* g = AllocValue(kInlineOffset - sizeof(GcBlock) + n * sizeof(Item));
        h = LinkValue(g, GK_ARRAY);
        h->data = InlineElements(g);
    } else {
        uint32_t bytes = SizeMul(n, sizeof(Item));
        h = LinkValue(AllocValue(0), GK_ARRAY);
        h->data = Alloc(bytes);
    }
    memset(h->data, 0, (size_t)n * sizeof(Item));
    h->length = n;
    h->capacity = n;
    PutHeap(out, T_ARRAY, h);
}

void NewArrayDims(const Item* dims, int count, Item* out) {
    int32_t first = count > 0 ? IntOf(&dims[0]) : 0;
    uint32_t n = first > 0 ? (uint32_t)first : 0;
    if (count <= 1) {
        NewArray(n, out);
        return;
    }
    if (!out) out = ReturnItem();
    SetNil(out);
    Item* holder = NewLooseItem();
    NewArray(n, holder);
    for (uint32_t i = 0; i < n; ++i) {
        // The element storage of the outer array does not move while it is being filled.
        NewArrayDims(dims + 1, count - 1, &ArrData(holder)[i]);
    }
    *out = *holder;
    ReleaseLooseItem(holder);
}

ValueHeader* NewBlockValue(uint32_t bodySize, Item* out) {
    ValueHeader* h = NewValue(GK_BLOCK, out);
    h->data = AllocZeroed(bodySize);
    PutHeap(out, T_BLOCK, h);
    return h;
}

bool ResizeArray(Item* array, int32_t delta) {
    if (!IsArray(array)) return false;
    ValueHeader* h = array->u.hdr;
    uint32_t length = h->length;
    uint32_t newLength;
    if (delta >= 0) {
        newLength = SizeAdd(length, (uint32_t)delta);
    } else {
        uint32_t drop = (uint32_t)(-(int64_t)delta);
        newLength = drop > length ? 0 : length - drop;
    }
    if (h->capacity < newLength) {
        uint32_t grown = SizeAdd(h->capacity, h->capacity / 2 + kArrayGrowMin);
        uint32_t capacity = grown > newLength ? grown : newLength;
        uint32_t bytes = SizeMul(capacity, sizeof(Item));
        if (HasInlineElements(GcOf(h))) {
            void* e = Alloc(bytes);
            memcpy(e, h->data, (size_t)length * sizeof(Item));
            h->data = e;
        } else {
            h->data = Realloc(h->data, bytes);
        }
        h->capacity = capacity;
    }
    if (newLength > length)
        memset((Item*)h->data + length, 0, (size_t)(newLength - length) * sizeof(Item));
    h->length = newLength;
    return true;
}

void* TextOf(const Item* it) {
    if (!(it->type & M_HEAP)) FatalError(kErrNoHeader);
    return it->u.hdr->data;
}

Item* ArrayElement(const Item* array, uint32_t i, uint16_t mask) {
    if (!IsArray(array)) return nullptr;
    ValueHeader* h = array->u.hdr;
    if (i == 0 || i > h->length) return nullptr;
    Item* e = (Item*)h->data + (i - 1);
    if (mask == 0xFFFF || (e->type & mask)) return e;
    if ((mask & T_INTEGER) && (e->type & T_DOUBLE)) return e;
    return nullptr;
}

bool ArraySet(Item* array, uint32_t i, const Item* value) {
    if (!IsArray(array)) return false;
    ValueHeader* h = array->u.hdr;
    if (i == 0 || i > h->length) return false;
    Item v = *value;
    if ((v.type & (T_STRING | T_MEMO)) == (T_STRING | T_MEMO)) v.type = T_STRING;
    ((Item*)h->data)[i - 1] = v;
    return true;
}

}  // namespace xb

// The tracking allocator over the private heap, heap values (strings, arrays, code blocks) and
// the mark-and-sweep garbage collector.
//
// Every allocation carries a BlockHeader recording its size, so the byte count is exact;
// the one exception is a small value (below), which has no header and counts as its whole
// block. Large blocks are linked into one list (newest first) so teardown can free whatever
// is left. Small blocks (up to 256 bytes with their header) are carved out of slabs of 64 KB,
// aligned to their size, taken 16 at a time as one run of pages from the platform: they stay
// off the block list, since its links would make every free touch two other blocks, and
// teardown releases the slab groups instead. A slab holds blocks of one size, and either
// values or plain allocations, so values made together lie together and die together. A
// table with an entry per 64 KB of the address space gives a slab's header, kept apart from
// the slab (the headers of a group are one array, so they do not all fall on the same cache
// sets, and a slab holds blocks from its first byte). Free small blocks wait on a stack of
// pointers per kind and size, kept beside the heap: freeing one writes nothing into it. A
// value slab whose values all died in a collection leaves its size: its blocks are taken
// off their stack and the slab waits, empty, to be carved again for any size.
//
// Values live in GC blocks (a string's text follows its GC block in the same allocation).
// An array is made with room for exactly the elements it asks for: up to 13 live inline,
// 16-aligned after the GC block in its small block, so a small array is one block; more get
// a block of their own. Growth past the capacity takes the larger of the new length and half
// as much again as the old capacity plus 4, in a block of the elements' own (so AADD in a
// loop is amortised constant time); inline slots left behind stay unused with the value.
// Shrinking keeps the storage.
// A slab's header holds three bitmaps, a bit per 16 bytes: where its values' blocks start,
// which of them the running collection has visited, and which are arrays or code blocks
// (their storage is released with them); and the size of its blocks. A value in a large block is on the large-values list and keeps its visited
// state in its GC block's mark byte. Marking needs no memory and no native recursion: a
// visited array or code block is pushed on a stack linked through its GC block, and the
// marker pops and scans it; a string refers to nothing, so marking it sets one bit of its
// slab (a cache-friendly bitmap, not the string itself). The sweep reads the slabs' headers
// and touches only the arrays and code blocks it releases: a dead string's block goes back
// on its free stack unread, and is next touched when it is reused.
#include "runtime/memory.h"
#include "runtime/vm.h"
#include "runtime/check.h"
#include "lang/errors.h"
#include <assert.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif
#include <stdio.h>
#include <stdlib.h>

namespace xb {

namespace {

const uint16_t kErrNoMemory = 5304;
const uint16_t kErrNoHeader = 660;
const uint32_t kGcThreshold = 4000000;   // least growth in bytes that triggers a collection
const uint32_t kArrayGrowMin = 4;        // element slots a growth adds at the least

BlockHeader* g_head = nullptr;   // newest large block
uint32_t g_bytes = 0;            // requested sizes of the live blocks (small values: blocks)

// Small blocks. Under AddressSanitizer the unused parts of the slabs are poisoned: a small
// block is addressable from its header to the end of its requested size while it is
// allocated, and not at all while it is free.
#if defined(__SANITIZE_ADDRESS__)
inline void Poison(void* p, size_t n) { __asan_poison_memory_region(p, n); }
inline void Unpoison(void* p, size_t n) { __asan_unpoison_memory_region(p, n); }
#else
inline void Poison(void*, size_t) {}
inline void Unpoison(void*, size_t) {}
#endif
const uint32_t kSmallMax = 256;            // largest pooled block, header included
const uint32_t kSlabShift = 16;
const uint32_t kSlabBytes = 1u << kSlabShift;
const uint32_t kSlabsPerGroup = 16;        // slabs taken from the platform heap at a time
const uint32_t kGranules = kSlabBytes / 16;
static_assert(sizeof(void*) == 4, "the slab table covers a 32-bit address space");

enum : uint8_t { kPlainSlab = 0, kValueSlab = 1 };   // what a slab's blocks hold

struct Slab {
    uint32_t value[kGranules / 32];        // a value's block starts at this granule
    uint32_t visited[kGranules / 32];      // that value was visited by the running collection
    uint32_t owner[kGranules / 32];        // that value is an array or a code block
    char* base;                            // the slab's 64 KB
    Slab* next;                            // value slabs newest first, or the next empty one
    uint8_t units;                         // size of its blocks in 16-byte units
    uint8_t kind;                          // kPlainSlab or kValueSlab
    uint8_t empty;                         // waiting to be carved again, none of its blocks free
    uint8_t pad;
};
static_assert(sizeof(Slab) == 1548, "slab header is 1,548 bytes");

// A run of slabs taken from the platform at once, with their headers.
struct SlabGroup {
    Slab slabs[kSlabsPerGroup];
    SlabGroup* previous;
    uint32_t used;                         // slabs handed out
};

// The free small blocks of one size: a stack of their addresses, grown by doubling outside
// the tracked heap.
struct FreeStack {
    BlockHeader** items;
    uint32_t count;
    uint32_t cap;
};

// The slab being carved for blocks of one kind and size.
struct Carve {
    char* at;                              // its unused tail
    char* end;
    Slab* slab;
};

const uint32_t kUnits = kSmallMax / 16 + 1;     // block sizes in 16-byte units, 1 to 16
Slab* g_slabTable[1u << (32 - kSlabShift)];     // the header of each 64 KB region that is a slab
FreeStack g_free[2][kUnits];                    // free blocks per slab kind and size
Carve g_carve[2][kUnits];
bool g_closing = false;                         // freed small blocks are not kept
Slab* g_slabs = nullptr;                        // value slabs in use, swept by collections
Slab* g_emptySlabs = nullptr;                   // value slabs left empty by collections
SlabGroup* g_groups = nullptr;                  // the newest group
uint32_t g_smallBytes = 0;                      // bytes of the live small blocks
// A value block taken but not yet a value, while NewStringFrom's threshold check runs: the
// collection must not hand its slab to another size.
const void* g_unlinked = nullptr;

GcBlock* g_large = nullptr;      // values in large blocks, linked through next
uint32_t g_valueCount = 0;
uint8_t g_mark = 0;
uint32_t g_collectAt = kGcThreshold;   // the byte count that triggers the next collection
bool g_collecting = false;
uint32_t g_collections = 0;      // collections and teardowns so far
bool g_stress = false;           // a collection at every value creation (tests)

// Visited arrays and code blocks still to scan, linked through prev.
GcBlock* g_gray = nullptr;

// Root providers: a plain array beside the tracked heap, grown by doubling.
RootProvider* g_providers = nullptr;
uint32_t g_providerCount = 0;
uint32_t g_providerCap = 0;

// The growth that triggers the next collection: 4,000,000 bytes, or half the bytes that were
// live after the last collection when that is more. A collection marks every live value, so
// with a fixed step a large heap would be marked again after every few megabytes (quadratic
// in the heap size); growing the step with the heap keeps the collector's share of the work
// bounded. Heaps below 8,000,000 bytes (the stack and tables included) are collected exactly
// as often as with the fixed step. This sets the count that triggers the next collection
// from the count after the last one (saturated: a growth beyond the address space never
// triggers). In the stress configuration the next value creation triggers.
void ScheduleCollection(uint32_t bytes) {
    if (g_stress) {
        g_collectAt = 0;
        return;
    }
    uint32_t half = bytes / 2;
    uint32_t trigger = half > kGcThreshold ? half : kGcThreshold;
    g_collectAt = bytes > UINT32_MAX - trigger ? UINT32_MAX : bytes + trigger;
}

// The threshold check of value creation and of the idle event, inline on the hot paths.
inline bool GrowthReached() { return g_bytes >= g_collectAt; }
inline void ThresholdCheck() {
    if (GrowthReached()) CollectGarbage(false);
}

inline BlockHeader* HeaderOf(void* p) { return (BlockHeader*)p - 1; }
inline void* UserOf(BlockHeader* b) { return b + 1; }

void LinkNewest(BlockHeader* b) {
    b->prev = nullptr;
    b->next = g_head;
    if (g_head) g_head->prev = b;
    g_head = b;
}

void Unlink(BlockHeader* b) {
    if (b->prev) b->prev->next = b->next; else g_head = b->next;
    if (b->next) b->next->prev = b->prev;
}

// The free list a block of `size` requested bytes belongs to, in 16-byte units of the block
// with its header; 0 for a large block.
inline uint32_t SmallClass(uint32_t size) {
    return size <= kSmallMax - sizeof(BlockHeader)
               ? (size + (uint32_t)sizeof(BlockHeader) + 15) / 16 : 0;
}

inline Slab* SlabOf(const void* p) { return g_slabTable[(uintptr_t)p >> kSlabShift]; }

inline uint32_t GranuleOf(const void* p) {
    return (uint32_t)(((uintptr_t)p & (kSlabBytes - 1)) >> 4);
}

// A slab for blocks of one kind and size: an empty one when a collection left one, otherwise
// the next of the newest group.
Slab* NewSlab(uint8_t kind, uint32_t units) {
    Slab* slab = g_emptySlabs;
    if (slab) {
        g_emptySlabs = slab->next;
        slab->empty = 0;
    } else if (!g_groups || g_groups->used == kSlabsPerGroup) {
        char* first = (char*)PlatformAllocPages(kSlabsPerGroup * kSlabBytes);
        SlabGroup* group = (SlabGroup*)PlatformAlloc(sizeof(SlabGroup));
        if (!first || !group) FatalError(kErrNoMemory);
        assert(((uintptr_t)first & (kSlabBytes - 1)) == 0);
        memset(group, 0, sizeof(SlabGroup));
        Poison(first, kSlabsPerGroup * kSlabBytes);
        for (uint32_t k = 0; k < kSlabsPerGroup; ++k) {
            Slab* slab = &group->slabs[k];
            slab->base = first + k * kSlabBytes;
            g_slabTable[(uintptr_t)slab->base >> kSlabShift] = slab;
        }
        group->previous = g_groups;
        g_groups = group;
    }
    if (!slab) slab = &g_groups->slabs[g_groups->used++];
    slab->units = (uint8_t)units;
    slab->kind = kind;
    if (kind == kValueSlab) {
        slab->next = g_slabs;
        g_slabs = slab;
    }
    return slab;
}

void GrowStack(FreeStack& s) {
    uint32_t cap = s.cap ? SizeMul(s.cap, 2) : 1024;
    void* grown = s.items ? PlatformRealloc(s.items, SizeMul(cap, sizeof(BlockHeader*)))
                          : PlatformAlloc(SizeMul(cap, sizeof(BlockHeader*)));
    if (!grown) FatalError(kErrNoMemory);
    s.items = (BlockHeader**)grown;
    s.cap = cap;
}

// Puts a free small block of `units` on its stack (its contents are not touched).
inline void PushFree(uint8_t kind, uint32_t units, BlockHeader* b) {
    if (g_closing) return;
    FreeStack& s = g_free[kind][units];
    if (s.count == s.cap) GrowStack(s);
    s.items[s.count++] = b;
}

BlockHeader* CarveSmall(uint8_t kind, uint32_t units) {
    Carve& c = g_carve[kind][units];
    uint32_t bytes = units * 16;
    if ((uint32_t)(c.end - c.at) < bytes) {
        c.slab = NewSlab(kind, units);
        c.at = c.slab->base;
        c.end = c.slab->base + kSlabBytes;
    }
    BlockHeader* b = (BlockHeader*)c.at;
    c.at += bytes;
    return b;
}

}  // namespace

// ---- size arithmetic --------------------------------------------------------------------------

uint32_t SizeAdd(uint32_t a, uint32_t b) {
    if (a > UINT32_MAX - b) FatalError(kErrNoMemory);
    return a + b;
}

uint32_t SizeMul(uint32_t a, uint32_t b) {
    if (b != 0 && a > UINT32_MAX / b) FatalError(kErrNoMemory);
    return a * b;
}

// ---- allocator --------------------------------------------------------------------------------

void HeapCreate() {
    if (!PlatformHeapOpen()) FatalError(kErrNoMemory);
}

void HeapClosing() { g_closing = true; }

void HeapDestroy() {
    BlockHeader* b = g_head;
    while (b) {
        BlockHeader* next = b->next;
        g_bytes -= b->size;
        PlatformFree(b);
        b = next;
    }
    g_head = nullptr;
    g_bytes -= g_smallBytes;
    g_smallBytes = 0;
    ++g_collections;
    while (SlabGroup* group = g_groups) {
        char* first = group->slabs[0].base;
        for (uint32_t k = 0; k < kSlabsPerGroup; ++k)
            g_slabTable[(uintptr_t)group->slabs[k].base >> kSlabShift] = nullptr;
        Unpoison(first, kSlabsPerGroup * kSlabBytes);
        PlatformFreePages(first, kSlabsPerGroup * kSlabBytes);
        g_groups = group->previous;
        PlatformFree(group);
    }
    for (FreeStack* kind : g_free)
        for (uint32_t u = 0; u < kUnits; ++u)
            if (kind[u].items) PlatformFree(kind[u].items);
    memset(g_free, 0, sizeof g_free);
    memset(g_carve, 0, sizeof g_carve);
    g_closing = false;
    g_slabs = g_emptySlabs = nullptr;
    g_large = nullptr;
    g_valueCount = 0;
    ScheduleCollection(0);
    PlatformHeapClose();
    if (g_bytes != 0 && ObjectSystemStarted()) {
        char text[48];
        int n = snprintf(text, sizeof text, "Bytes sin liberar: %ld", (long)g_bytes);
        ErrorWrite(text, (uint32_t)n);
    }
    g_bytes = 0;
}

namespace {

// A free small block of `units` from slabs of `kind` (value creation takes it in line).
__attribute__((always_inline)) inline char* TakeBlock(uint8_t kind, uint32_t units) {
    FreeStack& s = g_free[kind][units];
    if (!s.count) return (char*)CarveSmall(kind, units);
    char* b = (char*)s.items[--s.count];
    if (s.count) __builtin_prefetch(s.items[s.count - 1], 1);   // the next request's block
    return b;
}

// A small block with its header for `size` requested bytes.
inline void* TakeSmall(uint32_t units, uint32_t size) {
    BlockHeader* b = (BlockHeader*)TakeBlock(kPlainSlab, units);
    Unpoison(b, sizeof(BlockHeader) + size);
    b->size = size;
    g_bytes += size;
    g_smallBytes += size;
    return UserOf(b);
}

}  // namespace

void* Alloc(uint32_t size) {
    if (uint32_t units = SmallClass(size)) return TakeSmall(units, size);
    BlockHeader* b = (BlockHeader*)PlatformAlloc(SizeAdd(size, sizeof(BlockHeader)));
    if (!b) FatalError(kErrNoMemory);
    b->size = size;
    b->pad = 0;
    LinkNewest(b);
    g_bytes += size;
    return UserOf(b);
}

void* AllocZeroed(uint32_t size) {
    void* p = Alloc(size);
    memset(p, 0, size);
    return p;
}

void* Realloc(void* p, uint32_t size) {
    if (!p) return Alloc(size);
    BlockHeader* old = HeaderOf(p);
    uint32_t oldSize = old->size;
    uint32_t oldUnits = SmallClass(oldSize), units = SmallClass(size);
    if (oldUnits && oldUnits == units) {   // still fits its small block
        Poison(p, units * 16 - sizeof(BlockHeader));
        Unpoison(p, size);
        old->size = size;
        g_bytes = g_bytes - oldSize + size;
        g_smallBytes = g_smallBytes - oldSize + size;
        return p;
    }
    if (oldUnits || units) {               // moves between a small and another block
        void* q = Alloc(size);
        memcpy(q, p, oldSize < size ? oldSize : size);
        FreeMemory(p);
        return q;
    }
    BlockHeader* b = (BlockHeader*)PlatformRealloc(old, SizeAdd(size, sizeof(BlockHeader)));
    if (!b) FatalError(kErrNoMemory);
    // The links inside the moved header are still valid; repoint the neighbours at it.
    if (b->prev) b->prev->next = b; else g_head = b;
    if (b->next) b->next->prev = b;
    b->size = size;
    g_bytes = g_bytes - oldSize + size;
    return UserOf(b);
}

void FreeMemory(void* p) {
    if (!p) return;
    BlockHeader* b = HeaderOf(p);
    g_bytes -= b->size;
    if (uint32_t units = SmallClass(b->size)) {
        g_smallBytes -= b->size;
        Poison(b, units * 16);
        PushFree(kPlainSlab, units, b);
        return;
    }
    Unlink(b);
    PlatformFree(b);
}

uint32_t AllocatedBytes() { return g_bytes; }

// ---- values -----------------------------------------------------------------------------------

namespace {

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

// Inline elements of a small array: 16-aligned after its GC block, as many as fill a small block.
const uint32_t kInlineOffset = (sizeof(GcBlock) + 15) & ~15u;
const uint32_t kInlineMax = (kSmallMax - kInlineOffset) / sizeof(Item);
static_assert(kInlineOffset == 48 && kInlineMax == 13, "13 inline elements after a 48-byte head");

inline Item* InlineElements(GcBlock* g) { return (Item*)((char*)g + kInlineOffset); }
inline bool HasInlineElements(GcBlock* g) { return g->hdr.data == InlineElements(g); }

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

// ---- collector --------------------------------------------------------------------------------

namespace {

// Marks the value of a heap Item as visited; answers false when it already was.
inline bool SetVisited(GcBlock* g) {
    if (Slab* slab = SlabOf(g)) {
        uint32_t i = GranuleOf(g);
        uint32_t bit = 1u << (i & 31);
        uint32_t& word = slab->visited[i >> 5];
        if (word & bit) return false;
        word |= bit;
        return true;
    }
    if (g->mark != g_mark) return false;
    g->mark = (uint8_t)(g_mark ^ 1);
    return true;
}

inline void MarkItemInline(Item* it) {
    if (it->type & T_ITEMREF) {
        it = it->u.ref;
        if (!it) return;
    } else if (it->type & T_MEMVARREF) {
        it = MemvarSlot(it->u.slot);
        if (!it) return;
    }
    // A reference never designates another reference, so one step is enough. Arrays and
    // code blocks go on the stack of blocks to scan; strings refer to nothing.
    if (!(it->type & M_HEAP) || !it->u.hdr) return;
    GcBlock* g = GcOf(it->u.hdr);
    if (SetVisited(g) && !(it->type & T_STRING)) {
        g->prev = g_gray;
        g_gray = g;
    }
}

void MarkItem(Item* it) { MarkItemInline(it); }

// Marks what a visited block refers to.
void Scan(GcBlock* g) {
    if (g->kind == GK_ARRAY) {
        Item* e = (Item*)g->hdr.data;
        for (uint32_t i = 0, n = g->hdr.length; i < n; ++i) MarkItemInline(&e[i]);
    } else if (g->kind == GK_BLOCK) {
        BlockBody* body = (BlockBody*)g->hdr.data;
        if (body && IsArray(&body->detached)) MarkItem(&body->detached);
    }
}

// Puts the small GC block at granule i of a slab back on its free stack, unread.
inline void FreeValueBlock(Slab* slab, uint32_t i) {
    uint32_t units = slab->units;
    char* b = slab->base + i * 16;
    g_bytes -= units * 16;
    g_smallBytes -= units * 16;
    Poison(b, units * 16);
    PushFree(kValueSlab, units, (BlockHeader*)b);
}

void Release(GcBlock* g) {
    switch (g->kind) {
    case GK_ARRAY:
        if (!HasInlineElements(g)) FreeMemory(g->hdr.data);
        break;
    case GK_BLOCK: {
        BlockBody* body = (BlockBody*)g->hdr.data;
        if (body && (body->flags & BB_OWNCODE)) FreeMemory((void*)body->code);
        FreeMemory(body);
        break;
    }
    default:   // string: the text is inside the GC block; constant: it belongs to the p-code
        break;
    }
    if (Slab* slab = SlabOf(g)) FreeValueBlock(slab, GranuleOf(g));
    else FreeMemory(g);
}


// Releases the values of one slab that were not visited and clears its visited bits. A dead
// string's block goes back on its free stack from what the header records, unread; arrays
// and code blocks are listed first and fetched together, rather than one miss at a time,
// then released with their storage. Answers whether a value is left in the slab.
bool SweepSlab(Slab* slab) {
    XB_ASSERT(g_collecting);
    uint16_t owners[kGranules];
    uint32_t n = 0, strings = 0, left = 0;
    for (uint32_t w = 0; w < kGranules / 32; ++w) {
        uint32_t bits = slab->value[w] & ~slab->visited[w];
        slab->visited[w] = 0;
        left |= slab->value[w] & ~bits;
        if (!bits) continue;
        slab->value[w] &= ~bits;
        uint32_t owned = bits & slab->owner[w];
        slab->owner[w] &= ~owned;
        for (bits &= ~owned; bits; bits &= bits - 1, ++strings)
            FreeValueBlock(slab, w * 32 + (uint32_t)__builtin_ctz(bits));
        for (; owned; owned &= owned - 1) {
            uint32_t i = w * 32 + (uint32_t)__builtin_ctz(owned);
            __builtin_prefetch(slab->base + i * 16);
            owners[n++] = (uint16_t)i;
        }
    }
    for (uint32_t k = 0; k < n; ++k) Release((GcBlock*)(slab->base + owners[k] * 16));
    g_valueCount -= n + strings;
    return left != 0;
}

// A value slab without values is set aside for any size: it stops being carved, and its free
// blocks leave their stack (`sizes` has bit u set for each size that lost a slab).
void SetAside(Slab* slab, uint32_t& sizes) {
    slab->empty = 1;
    slab->next = g_emptySlabs;
    g_emptySlabs = slab;
    sizes |= 1u << slab->units;
    Carve& c = g_carve[kValueSlab][slab->units];
    if (c.slab == slab) c = Carve{};
}

void DropSetAsideBlocks(uint32_t sizes) {
    for (uint32_t u = 1; u < kUnits; ++u) {
        if (!(sizes & (1u << u))) continue;
        FreeStack& s = g_free[kValueSlab][u];
        uint32_t kept = 0;
        for (uint32_t k = 0; k < s.count; ++k)
            if (!SlabOf(s.items[k])->empty) s.items[kept++] = s.items[k];
        s.count = kept;
    }
}

}  // namespace

void CollectGarbage(bool forced) {
    if (!g_valueCount || g_collecting) return;
    if (!forced && !GrowthReached()) return;
    g_collecting = true;

    MarkMemvarRoots(MarkItem);
    MarkStackRoots(MarkItem);
    for (uint32_t i = 0; i < g_providerCount; ++i) g_providers[i](MarkItem);
    while (g_gray) {
        GcBlock* g = g_gray;
        g_gray = g->prev;
        Scan(g);
    }

    uint32_t setAside = 0;
    for (Slab** link = &g_slabs; Slab* slab = *link;) {
        if (SweepSlab(slab) || SlabOf(g_unlinked) == slab) {
            link = &slab->next;
        } else {
            *link = slab->next;
            SetAside(slab, setAside);
        }
    }
    if (setAside) DropSetAsideBlocks(setAside);
    GcBlock** link = &g_large;
    while (GcBlock* g = *link) {
        if (g->mark == g_mark) {
            *link = g->next;
            Release(g);
            --g_valueCount;
        } else {
            link = &g->next;
        }
    }

    g_mark ^= 1;
    ScheduleCollection(g_bytes);
    ++g_collections;
    g_collecting = false;
}

void GcIdleCheck() { ThresholdCheck(); }

void AddRootProvider(RootProvider p) {
    if (g_providerCount == g_providerCap) {
        uint32_t cap = g_providerCap ? g_providerCap * 2 : 16;
        RootProvider* grown = (RootProvider*)realloc(g_providers, cap * sizeof(RootProvider));
        if (!grown) FatalError(kErrNoMemory);
        g_providers = grown;
        g_providerCap = cap;
    }
    g_providers[g_providerCount++] = p;
}

uint32_t LiveValueCount() { return g_valueCount; }

uint32_t CollectionCount() { return g_collections; }

void SetCollectionStress(bool on) {
    g_stress = on;
    ScheduleCollection(g_bytes);
}

}  // namespace xb

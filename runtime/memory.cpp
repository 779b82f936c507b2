// The tracking allocator over the private heap, heap values (strings, arrays, code blocks) and
// the mark-and-sweep garbage collector.
//
// Every allocation carries a BlockHeader linked into one list (newest first), so the byte
// count is exact and teardown can free whatever is left. Values live in GC blocks on the
// all-values list.
//
// Marking needs no memory and no native recursion: a visited GC block is appended to the tail
// of the all-values list, and a cursor walks that list from its head, scanning each array's
// elements and each code block's detached locals as it passes them; blocks reached from there
// are appended behind the cursor. The list itself is the work queue, so arbitrarily deep
// nesting costs neither C stack nor a mark stack that could fail to grow.
#include "runtime/memory.h"
#include "runtime/vm.h"
#include "lang/errors.h"
#include <stdio.h>
#include <stdlib.h>

namespace xb {

namespace {

const uint16_t kErrNoMemory = 5304;
const uint16_t kErrNoHeader = 660;
const uint32_t kGcThreshold = 4000000;   // growth in bytes that triggers a collection
const uint32_t kArraySpare = 64;         // spare element slots of a new or grown array

BlockHeader* g_head = nullptr;   // newest block
uint32_t g_bytes = 0;            // sum of requested sizes of the live blocks

GcBlock* g_values = nullptr;     // all-values list head (newest first between collections)
GcBlock* g_valuesTail = nullptr;
uint32_t g_valueCount = 0;
uint8_t g_mark = 0;
uint32_t g_bytesAfterGc = 0;
bool g_collecting = false;

// Unvisited list during a collection.
GcBlock* g_unvisited = nullptr;

// Root providers: a plain array beside the tracked heap, grown by doubling.
RootProvider* g_providers = nullptr;
uint32_t g_providerCount = 0;
uint32_t g_providerCap = 0;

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

void HeapDestroy() {
    BlockHeader* b = g_head;
    while (b) {
        BlockHeader* next = b->next;
        g_bytes -= b->size;
        PlatformFree(b);
        b = next;
    }
    g_head = nullptr;
    g_values = g_valuesTail = nullptr;
    g_valueCount = 0;
    g_bytesAfterGc = 0;
    PlatformHeapClose();
    if (g_bytes != 0 && OpcodeInstalled(209)) {
        char text[48];
        int n = snprintf(text, sizeof text, "Bytes sin liberar: %ld", (long)g_bytes);
        ErrorWrite(text, (uint32_t)n);
    }
    g_bytes = 0;
}

void* Alloc(uint32_t size) {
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
    Unlink(b);
    g_bytes -= b->size;
    PlatformFree(b);
}

uint32_t AllocatedBytes() { return g_bytes; }

// ---- values -----------------------------------------------------------------------------------

namespace {

// Runs the threshold check, then takes a GC block linked at the head of the all-values list.
// The destination is cleared first: it may be a root slot whose old contents are stale.
ValueHeader* NewValue(uint8_t kind, Item* out) {
    SetNil(out ? out : ReturnItem());
    CollectGarbage(false);
    GcBlock* g = (GcBlock*)AllocZeroed(sizeof(GcBlock));
    g->kind = kind;
    // A value made while a collection runs (by a root provider) counts as already visited.
    g->mark = g_collecting ? (uint8_t)(g_mark ^ 1) : g_mark;
    g->prev = nullptr;
    g->next = g_values;
    if (g_values) g_values->prev = g; else g_valuesTail = g;
    g_values = g;
    ++g_valueCount;
    return &g->hdr;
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

Item* NewElements(uint32_t capacity, uint32_t length) {
    Item* e = (Item*)Alloc(SizeMul(capacity, sizeof(Item)));
    memset(e, 0, (size_t)length * sizeof(Item));
    return e;
}

}  // namespace

char* NewString(uint32_t length, Item* out) {
    uint32_t bytes = SizeAdd(length, 1);
    ValueHeader* h = NewValue(GK_STRING, out);
    char* text = (char*)Alloc(bytes);
    text[length] = 0;
    h->length = length;
    h->data = text;
    PutString(out, h);
    return text;
}

void NewStringFrom(const char* bytes, uint32_t length, Item* out) {
    // The text is copied before the threshold check, so the source may be a value that no
    // root holds any more (a string just popped off the stack).
    char* text = (char*)Alloc(SizeAdd(length, 1));
    if (length) memcpy(text, bytes, length);
    text[length] = 0;
    ValueHeader* h = NewValue(GK_STRING, out);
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
    uint32_t capacity = SizeAdd(n, kArraySpare);
    ValueHeader* h = NewValue(GK_ARRAY, out);
    h->data = NewElements(capacity, n);
    h->length = n;
    h->capacity = capacity;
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
        uint32_t capacity = SizeAdd(SizeAdd(newLength, h->capacity), kArraySpare);
        h->data = Realloc(h->data, SizeMul(capacity, sizeof(Item)));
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

// Moves an unvisited GC block to the tail of the all-values list, where the scan finds it.
void Visit(ValueHeader* h) {
    GcBlock* g = GcOf(h);
    if (g->mark != g_mark) return;   // already visited in this collection
    g->mark = (uint8_t)(g_mark ^ 1);
    if (g->prev) g->prev->next = g->next; else g_unvisited = g->next;
    if (g->next) g->next->prev = g->prev;
    g->next = nullptr;
    g->prev = g_valuesTail;
    if (g_valuesTail) g_valuesTail->next = g; else g_values = g;
    g_valuesTail = g;
}

void MarkItem(Item* it) {
    if (it->type & T_ITEMREF) {
        it = it->u.ref;
        if (!it) return;
    } else if (it->type & T_MEMVARREF) {
        it = MemvarSlot(it->u.slot);
        if (!it) return;
    }
    // A reference never designates another reference, so one step is enough.
    if ((it->type & M_HEAP) && it->u.hdr) Visit(it->u.hdr);
}

// Marks what a visited block refers to.
void Scan(GcBlock* g) {
    if (g->kind == GK_ARRAY) {
        Item* e = (Item*)g->hdr.data;
        for (uint32_t i = 0; i < g->hdr.length; ++i) MarkItem(&e[i]);
    } else if (g->kind == GK_BLOCK) {
        BlockBody* body = (BlockBody*)g->hdr.data;
        if (body && IsArray(&body->detached)) MarkItem(&body->detached);
    }
}

void Release(GcBlock* g) {
    switch (g->kind) {
    case GK_STRING:
    case GK_ARRAY:
        FreeMemory(g->hdr.data);
        break;
    case GK_BLOCK: {
        BlockBody* body = (BlockBody*)g->hdr.data;
        if (body && (body->flags & BB_OWNCODE)) FreeMemory((void*)body->code);
        FreeMemory(body);
        break;
    }
    default:   // constant string: the text belongs to the p-code
        break;
    }
    FreeMemory(g);
}

}  // namespace

void CollectGarbage(bool forced) {
    if (!g_values || g_collecting) return;
    if (!forced && (g_bytes <= g_bytesAfterGc || g_bytes - g_bytesAfterGc < kGcThreshold)) return;
    g_collecting = true;

    g_unvisited = g_values;
    g_values = g_valuesTail = nullptr;

    MarkMemvarRoots(MarkItem);
    MarkStackRoots(MarkItem);
    for (uint32_t i = 0; i < g_providerCount; ++i) g_providers[i](MarkItem);
    for (GcBlock* g = g_values; g; g = g->next) Scan(g);

    GcBlock* g = g_unvisited;
    while (g) {
        GcBlock* next = g->next;
        Release(g);
        --g_valueCount;
        g = next;
    }
    g_unvisited = nullptr;

    g_mark ^= 1;
    g_bytesAfterGc = g_bytes;
    g_collecting = false;
}

void GcIdleCheck() { CollectGarbage(false); }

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

}  // namespace xb

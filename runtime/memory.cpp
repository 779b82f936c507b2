// The tracking allocator over the private heap, with its slabs of small blocks (the values
// made from them are in runtime/values.cpp, their collector in runtime/collector.cpp).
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
// off their stack and the slab waits, empty, to be carved again for any size; when the next
// collection finds it still waiting, its pages go back to the system.
#include "runtime/heap.h"
#include "runtime/vm.h"
#include "runtime/platform.h"
#include "runtime/raise.h"
#include <assert.h>
#include <stdio.h>
#include <string.h>

namespace xb {
namespace heap {

uint32_t g_bytes = 0;
Slab* g_slabTable[1u << (32 - kSlabShift)];
FreeStack g_free[2][kUnits];
Carve g_carve[2][kUnits];
bool g_closing = false;
Slab* g_slabs = nullptr;
Slab* g_emptySlabs = nullptr;
uint32_t g_smallBytes = 0;

namespace {

BlockHeader* g_head = nullptr;   // newest large block
SlabGroup* g_groups = nullptr;     // the newest group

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

// A slab for blocks of one kind and size: an empty one when a collection left one (its pages
// taken back from the system if they went), otherwise the next of the newest group.
Slab* NewSlab(uint8_t kind, uint32_t units) {
    Slab* slab = g_emptySlabs;
    if (slab) {
        g_emptySlabs = slab->next;
        if (slab->empty == kDiscarded && !PlatformReusePages(slab->base, kSlabBytes))
            FatalError(kErrNoMemory);
        slab->empty = kInUse;
    } else if (!g_groups || g_groups->used == kSlabsPerGroup) {
        char* first = (char*)PlatformAllocPages(kSlabsPerGroup * kSlabBytes);
        SlabGroup* group = (SlabGroup*)PlatformAlloc(sizeof(SlabGroup));
        if (!first || !group) FatalError(kErrNoMemory);
        assert(((uintptr_t)first & (kSlabBytes - 1)) == 0);
        memset(group, 0, sizeof(SlabGroup));
        Poison(first, kSlabsPerGroup * kSlabBytes);
        for (uint32_t k = 0; k < kSlabsPerGroup; ++k) {
            Slab* s = &group->slabs[k];
            s->base = first + k * kSlabBytes;
            g_slabTable[(uintptr_t)s->base >> kSlabShift] = s;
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

}  // namespace

void GrowStack(FreeStack& s) {
    uint32_t cap = s.cap ? SizeMul(s.cap, 2) : 1024;
    void* grown = s.items ? PlatformRealloc(s.items, SizeMul(cap, sizeof(BlockHeader*)))
                          : PlatformAlloc(SizeMul(cap, sizeof(BlockHeader*)));
    if (!grown) FatalError(kErrNoMemory);
    s.items = (BlockHeader**)grown;
    s.cap = cap;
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

}  // namespace heap

using namespace heap;

// ---- size arithmetic --------------------------------------------------------------------------

void SizeOverflow() { FatalError(kErrNoMemory); }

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
    ScheduleCollection(0, 0);
    PlatformHeapClose();
    if (g_bytes != 0 && ObjectSystemStarted()) {
        char text[48];
        int n = snprintf(text, sizeof text, "Bytes sin liberar: %ld", (long)g_bytes);
        ErrorWrite(text, (uint32_t)n);
    }
    g_bytes = 0;
}

namespace {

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

}  // namespace xb

// The mark-and-sweep garbage collector over the heap values.
//
// A slab's header holds three bitmaps, a bit per 16 bytes: where its values' blocks start,
// which of them the running collection has visited, and which are arrays or code blocks
// (their storage is released with them); and the size of its blocks. A value in a large
// block is on the large-values list and keeps its visited state in its GC block's mark
// byte. Marking needs no memory and no native recursion: a visited array or code block is
// pushed on a stack linked through its GC block, and the marker pops and scans it; a string
// refers to nothing, so marking it sets one bit of its slab (a cache-friendly bitmap, not
// the string itself). The sweep reads the slabs' headers and touches only the arrays and
// code blocks it releases: a dead string's block goes back on its free stack unread, and is
// next touched when it is reused.
#include "runtime/heap.h"
#include "runtime/vm.h"
#include "runtime/check.h"
#include "runtime/raise.h"
#include "runtime/platform.h"
#include <stdlib.h>

namespace xb {
namespace heap {

const uint32_t kGcThreshold = 4000000;   // least growth in bytes that triggers a collection

GcBlock* g_large = nullptr;
uint32_t g_valueCount = 0;
uint8_t g_mark = 0;
uint32_t g_collectAt = kGcThreshold;
bool g_collecting = false;
uint32_t g_collections = 0;
bool g_stress = false;                   // a collection at every value creation (tests)

void ScheduleCollection(uint32_t bytes, uint32_t idle) {
    if (g_stress) {
        g_collectAt = 0;
        return;
    }
    uint32_t half = bytes / 2, eighth = bytes / 8;
    uint32_t step = half - eighth > idle ? half - idle : eighth;
    uint32_t trigger = step > kGcThreshold ? step : kGcThreshold;
    g_collectAt = bytes > UINT32_MAX - trigger ? UINT32_MAX : bytes + trigger;
}

}  // namespace heap

using namespace heap;

namespace {

// Visited arrays and code blocks still to scan, linked through prev.
GcBlock* g_gray = nullptr;

// Root providers: a plain array beside the tracked heap, grown by doubling.
RootProvider* g_providers = nullptr;
uint32_t g_providerCount = 0;
uint32_t g_providerCap = 0;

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

// The empty slabs that no request took since the last collection give their pages back.
void DiscardWaitingSlabs() {
    for (Slab* slab = g_emptySlabs; slab && slab->empty == kSetAside; slab = slab->next) {
        PlatformDiscardPages(slab->base, kSlabBytes);
        slab->empty = kDiscarded;
    }
}

// A value slab without values is set aside for any size: it stops being carved, and its free
// blocks leave their stack (`sizes` has bit u set for each size that lost a slab).
void SetAside(Slab* slab, uint32_t& sizes) {
    slab->empty = kSetAside;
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

    // The free small blocks that no request took since the last collection: resident, and
    // likely to stay unused (ScheduleCollection). Then the bytes in large blocks, to see how
    // many the sweep releases.
    uint32_t idle = 0;
    for (FreeStack* kind : g_free)
        for (uint32_t u = 1; u < kUnits; ++u) idle += kind[u].count * u * 16;
    const uint32_t largeBefore = g_bytes - g_smallBytes;

    DiscardWaitingSlabs();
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

    // Large blocks released in bulk leave free runs inside the platform heap that stay
    // resident though they may never be taken again; they go back to the system.
    if (largeBefore - (g_bytes - g_smallBytes) >= kGcThreshold) PlatformHeapTrim();
    g_mark ^= 1;
    ScheduleCollection(g_bytes, idle);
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
    ScheduleCollection(g_bytes, 0);
}

}  // namespace xb

// The heap's internals shared by the allocator (runtime/memory.cpp), the value constructors
// (runtime/values.cpp) and the collector (runtime/collector.cpp): the slabs of small blocks
// and their free stacks, the byte counts, the value lists and the collection state. Nothing
// outside these three files includes it; runtime/memory.h describes the blocks themselves.
#pragma once
#include "runtime/memory.h"
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif
#include <stddef.h>

namespace xb {
namespace heap {

const uint16_t kErrNoMemory = 5304;

// ---- allocator: byte counts and small blocks (runtime/memory.cpp) -----------------------------

// Requested sizes of the live blocks (small values: their whole blocks).
extern uint32_t g_bytes;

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
// An empty slab, set aside by the last collection, or also by the one before: its pages were
// given back to the system then (a slab that waited through a whole cycle unused is not
// likely to be taken soon, and a program's peak would otherwise keep it resident for good).
enum : uint8_t { kInUse = 0, kSetAside = 1, kDiscarded = 2 };

struct Slab {
    uint32_t value[kGranules / 32];        // a value's block starts at this granule
    uint32_t visited[kGranules / 32];      // that value was visited by the running collection
    uint32_t owner[kGranules / 32];        // that value is an array or a code block
    char* base;                            // the slab's 64 KB
    Slab* next;                            // value slabs newest first, or the next empty one
    uint8_t units;                         // size of its blocks in 16-byte units
    uint8_t kind;                          // kPlainSlab or kValueSlab
    uint8_t empty;                         // waiting to be carved again: kSetAside or kDiscarded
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
// The header of each 64 KB region that is a slab.
extern Slab* g_slabTable[1u << (32 - kSlabShift)];
extern FreeStack g_free[2][kUnits];             // free blocks per slab kind and size
extern Carve g_carve[2][kUnits];
extern bool g_closing;                          // freed small blocks are not kept
extern Slab* g_slabs;                           // value slabs in use, swept by collections
extern Slab* g_emptySlabs;                      // value slabs left empty by collections
extern uint32_t g_smallBytes;                   // bytes of the live small blocks

inline BlockHeader* HeaderOf(void* p) { return (BlockHeader*)p - 1; }
inline void* UserOf(BlockHeader* b) { return b + 1; }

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

void GrowStack(FreeStack& s);

// Puts a free small block of `units` on its stack (its contents are not touched).
inline void PushFree(uint8_t kind, uint32_t units, BlockHeader* b) {
    if (g_closing) return;
    FreeStack& s = g_free[kind][units];
    if (s.count == s.cap) GrowStack(s);
    s.items[s.count++] = b;
}

// The next block of `units` from the slab of `kind` being carved, a new slab when it is used
// up.
BlockHeader* CarveSmall(uint8_t kind, uint32_t units);

// A free small block of `units` from slabs of `kind` (value creation takes it in line).
__attribute__((always_inline)) inline char* TakeBlock(uint8_t kind, uint32_t units) {
    FreeStack& s = g_free[kind][units];
    if (!s.count) return (char*)CarveSmall(kind, units);
    char* b = (char*)s.items[--s.count];
    if (s.count) __builtin_prefetch(s.items[s.count - 1], 1);   // the next request's block
    return b;
}

// ---- value constructors (runtime/values.cpp) --------------------------------------------------

// A value block taken but not yet a value, while NewStringFrom's threshold check runs: the
// collection must not hand its slab to another size.
extern const void* g_unlinked;

// Inline elements of a small array: 16-aligned after its GC block, as many as fill a small block.
const uint32_t kInlineOffset = (sizeof(GcBlock) + 15) & ~15u;
const uint32_t kInlineMax = (kSmallMax - kInlineOffset) / sizeof(Item);
static_assert(kInlineOffset == 48 && kInlineMax == 13, "13 inline elements after a 48-byte head");

inline Item* InlineElements(GcBlock* g) { return (Item*)((char*)g + kInlineOffset); }
inline bool HasInlineElements(GcBlock* g) { return g->hdr.data == InlineElements(g); }

// ---- collector (runtime/collector.cpp) --------------------------------------------------------

extern GcBlock* g_large;                        // values in large blocks, linked through next
extern uint32_t g_valueCount;
extern uint8_t g_mark;
extern uint32_t g_collectAt;                    // the byte count that triggers the next collection
extern bool g_collecting;
extern uint32_t g_collections;                  // collections and teardowns so far

// The growth that triggers the next collection: 4,000,000 bytes, or half the bytes that were
// live after the last collection when that is more. A collection marks every live value, so
// with a fixed step a large heap would be marked again after every few megabytes (quadratic
// in the heap size); growing the step with the heap keeps the collector's share of the work
// bounded. The step is what the heap may grow by before it holds half as much again as is
// live, so the `idle` bytes of free small blocks that waited through a whole collection cycle
// unused count against it: they are resident, and a program that stopped making blocks of
// their size leaves them so (what its dead temporaries freed between long-lived values); the
// step is at least an eighth of the live bytes, which still bounds the collector's share.
// Heaps below 8,000,000 bytes (the stack and tables included) are collected exactly as often
// as with the fixed step. This sets the count that triggers the next collection from the
// count after the last one (saturated: a growth beyond the address space never triggers).
// In the stress configuration the next value creation triggers.
void ScheduleCollection(uint32_t bytes, uint32_t idle);

// The threshold check of value creation and of the idle event, inline on the hot paths.
inline bool GrowthReached() { return g_bytes >= g_collectAt; }
inline void ThresholdCheck() {
    if (GrowthReached()) CollectGarbage(false);
}

}  // namespace heap
}  // namespace xb

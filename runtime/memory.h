// The private heap with its tracking allocator, heap values (strings, arrays, code blocks) in
// garbage-collected blocks, and the mark-and-sweep collector.
//
// Block header in front of every allocation but a small value's GC block (16 bytes, callers
// see the address after it):
//    0  u32 size      size requested by the caller
//    4  ptr next      large block: next block (towards older blocks)
//    8  ptr previous  large block: previous block (towards newer blocks), null for the newest
//   12  u32 (pad)     keeps allocations 16-aligned
// GC block (itself an allocation; one of up to 256 bytes has no block header, its slab
// records its size):
//    0  u8 kind (1 owned string, 2 constant string, 3 array, 4 code block)
//    1  u8 mark       visited state of a value in a large block
//    4  ptr previous  link of the marker's stack of blocks to scan
//    8  ptr next      link of the large-values list
//   12  ValueHeader (24 bytes)
//   36  an owned string's text, zero-terminated
//   48  a small array's elements (up to 13) when they live inline
#pragma once
#include "item.h"

namespace xb {

struct BlockHeader {
    uint32_t size;
    BlockHeader* next;
    BlockHeader* prev;
    uint32_t pad;
};
static_assert(sizeof(BlockHeader) == 16, "block header is 16 bytes");

enum : uint8_t { GK_STRING = 1, GK_CONSTSTRING = 2, GK_ARRAY = 3, GK_BLOCK = 4 };

struct GcBlock {
    uint8_t kind;
    uint8_t mark;
    GcBlock* prev;
    GcBlock* next;
    ValueHeader hdr;
};
static_assert(sizeof(GcBlock) == 36, "GC block is 36 bytes");

inline GcBlock* GcOf(ValueHeader* h) { return (GcBlock*)((char*)h - offsetof(GcBlock, hdr)); }

// ---- allocator (internal error 5304 on failure) --------------------------------------------
void HeapCreate();
void HeapDestroy();      // frees every block still linked; reports "Bytes sin liberar: %ld"
// The shut-down has begun: small blocks freed from now on are not kept for reuse, since
// HeapDestroy releases their slabs whole (allocations still succeed).
void HeapClosing();
void* Alloc(uint32_t size);
void* AllocZeroed(uint32_t size);
void* Realloc(void* p, uint32_t size);
void FreeMemory(void* p);
uint32_t AllocatedBytes();
// Size arithmetic that refuses to wrap: internal error 5304 when a + b (or a * b) overflows.
// In line, since every value creation sizes its block with it.
[[noreturn]] void SizeOverflow();
inline uint32_t SizeAdd(uint32_t a, uint32_t b) {
    if (a > UINT32_MAX - b) SizeOverflow();
    return a + b;
}
inline uint32_t SizeMul(uint32_t a, uint32_t b) {
    if (b != 0 && a > UINT32_MAX / b) SizeOverflow();
    return a * b;
}

// ---- values ---------------------------------------------------------------------------------
// Each makes a value and writes its Item into `out` (the return item when out is null).
char* NewString(uint32_t length, Item* out = nullptr);          // text zero-terminated, to fill
void NewStringFrom(const char* bytes, uint32_t length, Item* out = nullptr);
void NewConstantString(const char* bytes, uint32_t length, Item* out = nullptr);
void NewArray(uint32_t n, Item* out = nullptr);
// Multi-dimensional array from `count` dimension Items (ARRAYDIM, ARRAY()).
void NewArrayDims(const Item* dims, int count, Item* out = nullptr);
ValueHeader* NewBlockValue(uint32_t bodySize, Item* out);       // kind 4, zeroed body
bool ResizeArray(Item* array, int32_t delta);
void* TextOf(const Item* it);                                    // internal error 660
// Element access, 1-based; mask 0xFFFF accepts any type. A mask asking for INTEGER also
// accepts a DOUBLE element (read it with IntOf, which truncates). Null when out of range.
Item* ArrayElement(const Item* array, uint32_t i, uint16_t mask = 0xFFFF);
bool ArraySet(Item* array, uint32_t i, const Item* value);

// ---- collector ----------------------------------------------------------------------------
void CollectGarbage(bool forced);
void GcIdleCheck();            // the idle routine: CollectGarbage(false)
// Items outside the stack, pool and memvar table that must be marked (block bodies know
// their own). Each root provider is called during marking with a mark callback.
typedef void (*MarkFn)(Item* it);
typedef void (*RootProvider)(MarkFn mark);
void AddRootProvider(RootProvider p);
uint32_t LiveValueCount();     // number of values alive (tests, leak checks)
// Counts collections (and heap teardowns): a value made since the count last changed has not
// been freed, so a cache may hold it weakly by remembering the count with it.
uint32_t CollectionCount();
// The stress configuration of test programs: on, every value creation collects first, so a
// value that some code holds without a root is freed at once and its use is caught.
void SetCollectionStress(bool on);

}  // namespace xb

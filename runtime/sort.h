// In-memory sort of fixed-size elements by key descriptors, in pages of ordered slots; used
// to build index orders and sorted table copies.
//
// Sort page layout (one allocation):
//   largest-element copy (element size bytes) | u16 count | u16 index[k] | k element slots
// The index array lists occupied slots in ascending element order; free slots follow.
#pragma once
#include <stdint.h>

namespace xb {

enum : uint16_t { SK_REVERSE = 0x04, SK_BINARY = 0x20, SK_INT32 = 0x80 };

struct SortKey { uint16_t offset, length, flags; };
static_assert(sizeof(SortKey) == 6, "sort key is 6 bytes");

struct SortPage;

struct Sorter {
    uint16_t elemSize;
    uint16_t keyCount;
    uint16_t perPage;       // k
    SortKey* keys;
    uint8_t* load;          // load buffer: u16 count, then up to k elements
    SortPage** pages;
    uint32_t pageCount;
    uint32_t pageCap;
};

uint16_t SortInit(Sorter* s, uint16_t elemSize, uint16_t keyCount, uint32_t pageBytes);
void SortSetKey(Sorter* s, uint16_t i, uint16_t offset, uint16_t length, uint16_t flags);
// The load buffer's element count and its element slot i.
inline uint16_t* SortLoadCount(Sorter* s) { return (uint16_t*)s->load; }
inline uint8_t* SortLoadSlot(Sorter* s, uint16_t i) { return s->load + 2 + (uint32_t)i * s->elemSize; }
uint16_t SortFlush(Sorter* s);
typedef uint16_t (*SortVisit)(void* ctx, const uint8_t* element);
uint16_t SortWalk(Sorter* s, SortVisit fn, void* ctx);
uint16_t SortFree(Sorter* s);

}  // namespace xb

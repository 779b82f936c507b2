// In-memory sort of fixed-size elements by key descriptors; used to build index orders and
// sorted table copies. Elements come in through a load buffer; each full buffer is sorted
// into a run page, runs are merged in small groups as they accumulate, and a walk merges the
// run pages left.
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
    uint16_t* order;        // k load positions: the flush's working order
    uint8_t* forms;         // the sort forms of the k load elements (made by the first flush)
    SortPage** pages;       // the runs, in the order they were loaded
    uint32_t pageCount;
    uint32_t pageCap;
    uint32_t formLength;    // bytes of an element's sort form: the sum of the key lengths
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

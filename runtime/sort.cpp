// The in-memory sort of fixed-size elements: a chain of ordered pages filled through a load
// buffer, with elements equal in every key stored once, walked in key order.
#include "runtime/sort.h"
#include "runtime/memory.h"
#include "lang/nation.h"
#include <string.h>

namespace xb {

namespace {

const uint32_t kPageListStep = 512;

// Page layout: largest-element copy (padded to an even size so the u16 fields are aligned),
// u16 count, u16 index[k], then k element slots.
inline uint32_t LargestBytes(const Sorter* s) { return (s->elemSize + 1u) & ~1u; }

uint32_t PageBytes(const Sorter* s) {
    uint32_t index = SizeMul(s->perPage, 2);
    uint32_t slots = SizeMul(s->perPage, s->elemSize);
    return SizeAdd(SizeAdd(LargestBytes(s) + 2, index), slots);
}

inline uint8_t* Largest(SortPage* p) { return (uint8_t*)p; }
inline uint16_t* CountOf(const Sorter* s, SortPage* p) {
    return (uint16_t*)((uint8_t*)p + LargestBytes(s));
}
inline uint16_t* IndexOf(const Sorter* s, SortPage* p) { return CountOf(s, p) + 1; }
inline uint8_t* SlotOf(const Sorter* s, SortPage* p, uint16_t slot) {
    return (uint8_t*)(IndexOf(s, p) + s->perPage) + (uint32_t)slot * s->elemSize;
}
// The element at position i of the page's order.
inline uint8_t* At(const Sorter* s, SortPage* p, uint32_t i) {
    return SlotOf(s, p, IndexOf(s, p)[i]);
}

int CompareElements(const Sorter* s, const uint8_t* a, const uint8_t* b) {
    for (uint16_t i = 0; i < s->keyCount; ++i) {
        const SortKey& k = s->keys[i];
        int r;
        if (k.flags & SK_INT32) {
            int32_t x, y;
            memcpy(&x, a + k.offset, 4);
            memcpy(&y, b + k.offset, 4);
            r = x < y ? -1 : x > y ? 1 : 0;
        } else if (k.flags & SK_BINARY) {
            r = memcmp(a + k.offset, b + k.offset, k.length);
            r = r < 0 ? -1 : r > 0 ? 1 : 0;
        } else {
            r = Compare((const char*)a + k.offset, (const char*)b + k.offset, k.length, k.length);
        }
        if (k.flags & SK_REVERSE) r = -r;
        if (r) return r;
    }
    return 0;
}

SortPage* NewPage(Sorter* s) {
    SortPage* p = (SortPage*)Alloc(PageBytes(s));
    *CountOf(s, p) = 0;
    uint16_t* index = IndexOf(s, p);
    for (uint16_t i = 0; i < s->perPage; ++i) index[i] = i;
    return p;
}

SortPage* InsertPage(Sorter* s, uint32_t at) {
    if (s->pageCount == s->pageCap) {
        uint32_t cap = SizeAdd(s->pageCap, kPageListStep);
        s->pages = (SortPage**)Realloc(s->pages, SizeMul(cap, sizeof(SortPage*)));
        s->pageCap = cap;
    }
    memmove(s->pages + at + 1, s->pages + at, (s->pageCount - at) * sizeof(SortPage*));
    s->pages[at] = NewPage(s);
    ++s->pageCount;
    return s->pages[at];
}

// Puts e at position b of a page that has a free slot.
void InsertAt(Sorter* s, SortPage* p, uint32_t b, const uint8_t* e) {
    uint16_t* count = CountOf(s, p);
    uint16_t* index = IndexOf(s, p);
    uint32_t c = *count;
    uint16_t slot = index[c];
    memmove(index + b + 1, index + b, (c - b) * sizeof(uint16_t));
    index[b] = slot;
    memcpy(SlotOf(s, p, slot), e, s->elemSize);
    *count = (uint16_t)(c + 1);
    if (b == c) memcpy(Largest(p), e, s->elemSize);
}

// Drops the largest element of a page; its slot joins the free slots.
void RemoveLargest(Sorter* s, SortPage* p) {
    uint16_t* count = CountOf(s, p);
    --*count;
    if (*count) memcpy(Largest(p), At(s, p, *count - 1u), s->elemSize);
}

void Insert(Sorter* s, const uint8_t* e) {
    // The first page whose largest element is greater than e, else the last page. Only a
    // lone first page can be empty.
    uint32_t lo = 0, hi = s->pageCount;
    while (lo < hi) {
        uint32_t mid = (lo + hi) / 2;
        SortPage* p = s->pages[mid];
        if (*CountOf(s, p) && CompareElements(s, Largest(p), e) > 0) hi = mid; else lo = mid + 1;
    }
    uint32_t pi = lo < s->pageCount ? lo : s->pageCount - 1;
    // Every element of the earlier pages is at most the previous page's largest one.
    if (pi > 0 && CompareElements(s, Largest(s->pages[pi - 1]), e) == 0) return;

    SortPage* p = s->pages[pi];
    uint32_t count = *CountOf(s, p);
    lo = 0;
    hi = count;
    while (lo < hi) {
        uint32_t mid = (lo + hi) / 2;
        if (CompareElements(s, At(s, p, mid), e) < 0) lo = mid + 1; else hi = mid;
    }
    if (lo < count && CompareElements(s, At(s, p, lo), e) == 0) return;

    if (count < s->perPage) {
        InsertAt(s, p, lo, e);
        return;
    }
    SortPage* next = pi + 1 < s->pageCount && *CountOf(s, s->pages[pi + 1]) < s->perPage
                         ? s->pages[pi + 1]
                         : InsertPage(s, pi + 1);
    if (lo == count) {
        InsertAt(s, next, 0, e);
        return;
    }
    InsertAt(s, next, 0, At(s, p, count - 1));
    RemoveLargest(s, p);
    InsertAt(s, p, lo, e);
}

}  // namespace

uint16_t SortInit(Sorter* s, uint16_t elemSize, uint16_t keyCount, uint32_t pageBytes) {
    memset(s, 0, sizeof *s);
    if (elemSize == 0) return 1;
    s->elemSize = elemSize;
    s->keyCount = keyCount;
    uint32_t header = LargestBytes(s) + 2;
    uint32_t k = pageBytes > header ? (pageBytes - header) / (elemSize + 2u) : 0;
    s->perPage = (uint16_t)(k < 1 ? 1 : k > 0xFFFF ? 0xFFFF : k);
    s->keys = (SortKey*)AllocZeroed(SizeMul(keyCount, sizeof(SortKey)));
    s->load = (uint8_t*)AllocZeroed(SizeAdd(2, SizeMul(s->perPage, elemSize)));
    s->pages = (SortPage**)Alloc(SizeMul(kPageListStep, sizeof(SortPage*)));
    s->pageCap = kPageListStep;
    s->pages[0] = NewPage(s);
    s->pageCount = 1;
    return 0;
}

// A key that would reach past the element is cut to the element's end.
void SortSetKey(Sorter* s, uint16_t i, uint16_t offset, uint16_t length, uint16_t flags) {
    if (i >= s->keyCount) return;
    if (flags & SK_INT32) length = 4;
    if (offset > s->elemSize) offset = s->elemSize;
    if (length > s->elemSize - offset) length = (uint16_t)(s->elemSize - offset);
    if ((flags & SK_INT32) && length < 4) flags = (uint16_t)((flags & ~SK_INT32) | SK_BINARY);
    s->keys[i] = SortKey{offset, length, flags};
}

uint16_t SortFlush(Sorter* s) {
    uint16_t* count = SortLoadCount(s);
    uint16_t n = *count < s->perPage ? *count : s->perPage;
    for (uint16_t i = 0; i < n; ++i) Insert(s, SortLoadSlot(s, i));
    *count = 0;
    return 0;
}

// Elements still waiting in the load buffer are sorted in first, so none is lost.
uint16_t SortWalk(Sorter* s, SortVisit fn, void* ctx) {
    if (*SortLoadCount(s)) SortFlush(s);
    for (uint32_t pi = 0; pi < s->pageCount; ++pi) {
        SortPage* p = s->pages[pi];
        uint16_t count = *CountOf(s, p);
        for (uint16_t i = 0; i < count; ++i) {
            uint16_t r = fn(ctx, At(s, p, i));
            if (r) return r;
        }
    }
    return 0;
}

uint16_t SortFree(Sorter* s) {
    for (uint32_t i = 0; i < s->pageCount; ++i) FreeMemory(s->pages[i]);
    FreeMemory(s->pages);
    FreeMemory(s->keys);
    FreeMemory(s->load);
    memset(s, 0, sizeof *s);
    return 0;
}

}  // namespace xb

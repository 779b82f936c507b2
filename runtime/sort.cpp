// The in-memory sort of fixed-size elements: each load buffer becomes one ordered run, runs
// are merged in small groups as they come, and the walk merges what is left; elements equal
// in every key are visited once (the first loaded). Elements are ordered by their sort form,
// the keys rewritten once into bytes whose memcmp order is the keys' order.
#include "runtime/sort.h"
#include "runtime/memory.h"
#include "runtime/collation.h"
#include <string.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xb {

namespace {

const uint32_t kPageListStep = 512;
const uint32_t kFanIn = 64;   // runs of one level merged into one of the next

// Run page layout: u32 count, u32 level (0: one load; level l + 1: kFanIn runs of level l
// merged), then count entries in ascending order, each the element's sort form followed by
// the element.
const uint32_t kRunHeader = 8;
inline uint32_t& CountOf(SortPage* p) { return *(uint32_t*)p; }
inline uint32_t& LevelOf(SortPage* p) { return *((uint32_t*)p + 1); }
inline uint32_t EntryBytes(const Sorter* s) { return s->formLength + s->elemSize; }
inline uint8_t* At(const Sorter* s, SortPage* p, uint32_t i) {
    return (uint8_t*)p + kRunHeader + i * EntryBytes(s);
}

// The sort form of an element: each key in turn, a national key as its collation weights, a
// signed 32-bit key big-endian with the sign bit flipped, a byte key as it is; a reversed
// key's bytes complemented.
void SortForm(const Sorter* s, const uint8_t* e, uint8_t* out) {
    for (uint16_t i = 0; i < s->keyCount; ++i) {
        const SortKey& k = s->keys[i];
        const uint8_t* from = e + k.offset;
        if (k.flags & SK_INT32) {
            uint32_t v;
            memcpy(&v, from, 4);
            v ^= 0x80000000u;
            for (int b = 0; b < 4; ++b) out[b] = (uint8_t)(v >> (24 - 8 * b));
        } else if (k.flags & SK_BINARY) {
            memcpy(out, from, k.length);
        } else {
            CollationWeights(out, (const char*)from, k.length);
        }
        if (k.flags & SK_REVERSE)
            for (uint16_t b = 0; b < k.length; ++b) out[b] = (uint8_t)~out[b];
        out += k.length;
    }
}

// memcmp of two sort forms, 16 bytes at a time where SSE2 is there, then a word at a time.
inline int CompareBytes(const uint8_t* a, const uint8_t* b, uint32_t n) {
    uint32_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        __m128i x = _mm_loadu_si128((const __m128i*)(a + i));
        __m128i y = _mm_loadu_si128((const __m128i*)(b + i));
        unsigned differ = ~(unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) & 0xFFFFu;
        if (differ) {
            i += (uint32_t)__builtin_ctz(differ);
            return a[i] < b[i] ? -1 : 1;
        }
    }
#endif
    for (uint32_t x, y; i + 4 <= n; i += 4) {
        memcpy(&x, a + i, 4);
        memcpy(&y, b + i, 4);
        if (x != y) return __builtin_bswap32(x) < __builtin_bswap32(y) ? -1 : 1;
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

inline int CompareForms(const Sorter* s, const uint8_t* a, const uint8_t* b) {
    return CompareBytes(a, b, s->formLength);
}

SortPage* NewRun(const Sorter* s, uint32_t elements, uint32_t level) {
    SortPage* p = (SortPage*)Alloc(SizeAdd(kRunHeader, SizeMul(elements, EntryBytes(s))));
    CountOf(p) = 0;
    LevelOf(p) = level;
    return p;
}

void AddPage(Sorter* s, SortPage* p) {
    if (s->pageCount == s->pageCap) {
        uint32_t cap = SizeAdd(s->pageCap, kPageListStep);
        s->pages = (SortPage**)Realloc(s->pages, SizeMul(cap, sizeof(SortPage*)));
        s->pageCap = cap;
    }
    s->pages[s->pageCount++] = p;
}

// The merge of consecutive runs: a tree of losers over the runs' next elements. A run's
// element comes before another's when it compares lower, or equal from an earlier run
// (loaded first).
struct Cursor { const uint8_t* at; const uint8_t* end; };   // a run's next element, its end

struct Merge {
    const Sorter* s;
    uint32_t runs;
    Cursor* next;       // per run
    uint32_t* loser;    // internal nodes 1 .. runs - 1; loser[0] is the winner
};

inline const uint8_t* Head(const Merge& m, uint32_t run) {
    const Cursor& c = m.next[run];
    return c.at < c.end ? c.at : nullptr;
}

inline bool Before(const Merge& m, uint32_t a, uint32_t b) {
    const uint8_t* x = Head(m, a);
    const uint8_t* y = Head(m, b);
    if (!x || !y) return x != nullptr;
    int r = CompareForms(m.s, x, y);
    return r < 0 || (r == 0 && a < b);
}

// Leaves are nodes runs .. 2 runs - 1; node j's children are 2j and 2j + 1.
void Build(Merge& m) {
    uint32_t* winner = (uint32_t*)Alloc(SizeMul(SizeMul(m.runs, 2), sizeof(uint32_t)));
    for (uint32_t i = 0; i < m.runs; ++i) winner[m.runs + i] = i;
    for (uint32_t j = m.runs - 1; j >= 1; --j) {
        uint32_t a = winner[2 * j], b = winner[2 * j + 1];
        bool first = Before(m, a, b);
        winner[j] = first ? a : b;
        m.loser[j] = first ? b : a;
    }
    m.loser[0] = m.runs > 1 ? winner[1] : 0;
    FreeMemory(winner);
}

// The winner's run has moved on: its new element plays its way up to the root.
void Replay(Merge& m) {
    uint32_t w = m.loser[0];
    for (uint32_t j = (w + m.runs) / 2; j >= 1; j /= 2)
        if (Before(m, m.loser[j], w)) {
            uint32_t t = m.loser[j];
            m.loser[j] = w;
            w = t;
        }
    m.loser[0] = w;
}

// Visits the entries of the runs first .. first + n - 1 in order, each group of equal ones
// once (its first), until the routine answers non-zero.
uint16_t MergeRuns(const Sorter* s, uint32_t first, uint32_t n, SortVisit fn, void* ctx) {
    Merge m = {s, n, nullptr, nullptr};
    m.next = (Cursor*)Alloc(SizeMul(n, sizeof(Cursor)));
    m.loser = (uint32_t*)Alloc(SizeMul(n, sizeof(uint32_t)));
    for (uint32_t i = 0; i < n; ++i) {
        SortPage* p = s->pages[first + i];
        m.next[i] = Cursor{At(s, p, 0), At(s, p, CountOf(p))};
    }
    Build(m);
    const uint8_t* last = nullptr;
    uint16_t r = 0;
    for (const uint8_t* e; !r && (e = Head(m, m.loser[0])) != nullptr;) {
        if (!last || CompareForms(s, last, e) != 0) r = fn(ctx, e);
        last = e;
        m.next[m.loser[0]].at += EntryBytes(s);
        Replay(m);
    }
    FreeMemory(m.next);
    FreeMemory(m.loser);
    return r;
}

struct Append { const Sorter* s; SortPage* run; };

uint16_t AppendTo(void* ctx, const uint8_t* e) {
    Append* a = (Append*)ctx;
    memcpy(At(a->s, a->run, CountOf(a->run)++), e, EntryBytes(a->s));
    return 0;
}

// While the last kFanIn runs share a level, they become one run of the next level (merging
// few runs at a time keeps their elements in the cache).
void Combine(Sorter* s) {
    while (s->pageCount >= kFanIn) {
        uint32_t first = s->pageCount - kFanIn, level = LevelOf(s->pages[first]), total = 0;
        for (uint32_t i = first; i < s->pageCount; ++i) {
            if (LevelOf(s->pages[i]) != level) return;
            total = SizeAdd(total, CountOf(s->pages[i]));
        }
        Append a = {s, NewRun(s, total, level + 1)};
        MergeRuns(s, first, kFanIn, AppendTo, &a);
        for (uint32_t i = first; i < s->pageCount; ++i) FreeMemory(s->pages[i]);
        s->pageCount = first;
        AddPage(s, a.run);
    }
}

struct Visit { const Sorter* s; SortVisit fn; void* ctx; };

uint16_t VisitElement(void* ctx, const uint8_t* entry) {
    Visit* v = (Visit*)ctx;
    return v->fn(v->ctx, entry + v->s->formLength);
}

}  // namespace

uint16_t SortInit(Sorter* s, uint16_t elemSize, uint16_t keyCount, uint32_t pageBytes) {
    memset(s, 0, sizeof *s);
    if (elemSize == 0) return 1;
    s->elemSize = elemSize;
    s->keyCount = keyCount;
    // A load holds as many elements as fit in the page bytes with a largest-element copy
    // and a u16 count in front and a u16 position per element.
    uint32_t header = ((elemSize + 1u) & ~1u) + 2;
    uint32_t k = pageBytes > header ? (pageBytes - header) / (elemSize + 2u) : 0;
    s->perPage = (uint16_t)(k < 1 ? 1 : k > 0xFFFF ? 0xFFFF : k);
    s->keys = (SortKey*)AllocZeroed(SizeMul(keyCount, sizeof(SortKey)));
    s->load = (uint8_t*)AllocZeroed(SizeAdd(2, SizeMul(s->perPage, elemSize)));
    s->order = (uint16_t*)Alloc(SizeMul(s->perPage, sizeof(uint16_t)));
    s->pages = (SortPage**)Alloc(SizeMul(kPageListStep, sizeof(SortPage*)));
    s->pageCap = kPageListStep;
    return 0;
}

// A key that would reach past the element is cut to the element's end. The keys are fixed
// once the first run is made (its entries hold the sort forms).
void SortSetKey(Sorter* s, uint16_t i, uint16_t offset, uint16_t length, uint16_t flags) {
    if (i >= s->keyCount || s->pageCount) return;
    if (flags & SK_INT32) length = 4;
    if (offset > s->elemSize) offset = s->elemSize;
    if (length > s->elemSize - offset) length = (uint16_t)(s->elemSize - offset);
    if ((flags & SK_INT32) && length < 4) flags = (uint16_t)((flags & ~SK_INT32) | SK_BINARY);
    s->keys[i] = SortKey{offset, length, flags};
    uint32_t form = 0;
    for (uint16_t j = 0; j < s->keyCount; ++j) form += s->keys[j].length;
    s->formLength = form;
    FreeMemory(s->forms);   // made again by the next flush, in the new length
    s->forms = nullptr;
}

// The buffered elements become one run: each is placed by binary search among those placed
// before it, and one equal in every key to an element already placed is dropped.
uint16_t SortFlush(Sorter* s) {
    uint16_t* count = SortLoadCount(s);
    uint16_t n = *count < s->perPage ? *count : s->perPage;
    *count = 0;
    if (!n) return 0;
    uint32_t f = s->formLength;
    if (!s->forms) s->forms = (uint8_t*)Alloc(SizeMul(s->perPage, f));
    for (uint16_t i = 0; i < n; ++i) SortForm(s, SortLoadSlot(s, i), s->forms + i * f);
    uint16_t* order = s->order;
    uint32_t placed = 0;
    for (uint16_t i = 0; i < n; ++i) {
        const uint8_t* e = s->forms + i * f;
        uint32_t lo = 0, hi = placed;
        int r = -1;
        // Loads are often in order already: try after the last placed element first.
        if (placed && (r = CompareBytes(s->forms + order[placed - 1] * f, e, f)) < 0) {
            lo = placed;
        } else if (r == 0) {
            continue;
        } else {
            hi = placed ? placed - 1 : 0;
            while (lo < hi) {
                uint32_t mid = (lo + hi) / 2;
                r = CompareBytes(s->forms + order[mid] * f, e, f);
                if (r < 0) lo = mid + 1;
                else if (r > 0) hi = mid;
                else break;
            }
            if (lo < hi) continue;   // an equal element is placed already
        }
        memmove(order + lo + 1, order + lo, (placed - lo) * sizeof(uint16_t));
        order[lo] = i;
        ++placed;
    }
    SortPage* p = NewRun(s, placed, 0);
    CountOf(p) = placed;
    for (uint32_t i = 0; i < placed; ++i) {
        uint8_t* entry = At(s, p, i);
        memcpy(entry, s->forms + order[i] * f, f);
        memcpy(entry + f, SortLoadSlot(s, order[i]), s->elemSize);
    }
    AddPage(s, p);
    Combine(s);
    return 0;
}

// Elements still waiting in the load buffer are sorted in first, so none is lost.
uint16_t SortWalk(Sorter* s, SortVisit fn, void* ctx) {
    if (*SortLoadCount(s)) SortFlush(s);
    Visit v = {s, fn, ctx};
    return s->pageCount ? MergeRuns(s, 0, s->pageCount, VisitElement, &v) : 0;
}

uint16_t SortFree(Sorter* s) {
    for (uint32_t i = 0; i < s->pageCount; ++i) FreeMemory(s->pages[i]);
    FreeMemory(s->pages);
    FreeMemory(s->keys);
    FreeMemory(s->load);
    FreeMemory(s->order);
    FreeMemory(s->forms);
    memset(s, 0, sizeof *s);
    return 0;
}

}  // namespace xb

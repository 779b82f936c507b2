// The B-tree of an order: the descent that finds every position, stepping to the next and
// previous key along the traversal stack, insertion with page splits up to a new root,
// deletion that replaces an internal key by its predecessor and frees emptied pages, and
// key counts and key positions, taken from subtree counts or by walking in key order.
//
// The traversal stack holds (page, position, key count) from the root down; the entry on top
// is the current position. A descent that reaches a page without a result falls back to the
// deepest page on its path that still has a key at its position, so no search ever misses a
// key that exists after the subtree it went through.
#include "rdd/ntx.h"
#include "lang/nation.h"
#include "lang/errors.h"
#include "runtime/memory.h"
#include "runtime/check.h"
#include <string.h>

namespace xb {

int NtxCompare(const NtxOrder* o, const uint8_t* a, const uint8_t* b, uint32_t len) {
    int r = Compare((const char*)a, (const char*)b, len, len);
    return o->descending ? -r : r;
}

static void Take(NtxOrder* o, const uint8_t* page, int i) {
    memcpy(o->curKey, PgKey(page, i), o->keyLength);
    o->curRecord = PgRecord(page, i);
}

static bool OnPath(const NtxOrder* o, uint32_t page) {
    for (int i = 0; i < o->depth; ++i)
        if (o->stack[i].page == page) return true;
    return false;
}

// Descends from page with the entries already on the stack kept (the subtree's own results
// only: fallbacks never reach above the starting depth).
static uint32_t Descend(NtxOrder* o, const uint8_t* key, uint32_t len, NtxMode mode, uint32_t start) {
    if (len > o->keyLength) len = o->keyLength;
    uint8_t page[kNtxPage];
    int base = o->depth, candidate = -1;
    for (uint32_t at = start;;) {
        bool cycle = OnPath(o, at);
        if (cycle || !NtxReadPage(o, at, page)) {   // a cycle or an unreadable page
            if (cycle) o->damaged = 1;
            o->depth = 0;
            return 0;
        }
        if (o->depth >= kNtxStackMax) {
            ErrorWrite("Error DBFNTX, stack fault.");
            o->damaged = 1;
            o->depth = 0;
            return 0;
        }
        int n = PgCount(page), p = 0;
        switch (mode) {
            case NTX_EXACT: case NTX_ATLEAST:
                while (p < n && NtxCompare(o, PgKey(page, p), key, len) < 0) ++p;
                break;
            case NTX_AFTER: case NTX_ABOVE:
                while (p < n && NtxCompare(o, PgKey(page, p), key, len) <= 0) ++p;
                break;
            case NTX_LAST: p = n; break;
            case NTX_FIRST: p = 0; break;
        }
        uint32_t child = PgChild(page, p);
        if (mode == NTX_LAST && !child && n > 0) {   // item n has no child: item n - 1 is last
            o->stack[o->depth++] = {at, (uint16_t)(n - 1), (uint16_t)n};
            Take(o, page, n - 1);
            return o->curRecord;
        }
        o->stack[o->depth++] = {at, (uint16_t)p, (uint16_t)n};
        if (mode == NTX_LAST ? n > 0 : p < n) candidate = o->depth - 1;
        if (!child) {
            if (mode == NTX_AFTER) return 0;
            if (p < n) {
                Take(o, page, p);
                break;
            }
            if (candidate < 0) {
                o->depth = (uint16_t)base;
                return 0;
            }
            o->depth = (uint16_t)(candidate + 1);
            NtxStackEntry& e = o->stack[candidate];
            if (mode == NTX_LAST) e.pos = (uint16_t)(e.count - 1);
            if (!NtxReadPage(o, e.page, page)) {
                o->depth = 0;
                return 0;
            }
            Take(o, page, e.pos);
            break;
        }
        at = child;
    }
    if (mode == NTX_EXACT && NtxCompare(o, o->curKey, key, len) != 0) return 0;
    return o->curRecord;
}

uint32_t NtxSeek(NtxOrder* o, const uint8_t* key, uint32_t len, NtxMode mode) {
    o->depth = 0;
    return Descend(o, key, len, mode, o->root);
}

// The item at the top position, read again.
static uint32_t TakeTop(NtxOrder* o) {
    NtxStackEntry& e = o->stack[o->depth - 1];
    const uint8_t* page = NtxPeekPage(o, e.page);
    if (page && e.pos >= PgCount(page)) o->damaged = 1;
    if (!page || e.pos >= PgCount(page)) {
        o->depth = 0;
        return 0;
    }
    Take(o, page, e.pos);
    return o->curRecord;
}

uint32_t NtxNext(NtxOrder* o) {
    if (o->depth == 0) return 0;
    NtxStackEntry& e = o->stack[o->depth - 1];
    const uint8_t* page = NtxPeekPage(o, e.page);   // not used past the descent below
    if (!page) {
        o->depth = 0;
        return 0;
    }
    if (e.pos < e.count) {
        e.pos++;
        if (uint32_t child = PgChild(page, e.pos)) {
            uint16_t depth = o->depth;
            if (uint32_t r = Descend(o, nullptr, 0, NTX_FIRST, child)) return r;
            if (o->depth == 0) return 0;
            o->depth = depth;
            if (e.pos < e.count) return TakeTop(o);
        } else if (e.pos < e.count) {   // the next key in the same leaf, still at hand
            if (e.pos >= PgCount(page)) {
                o->damaged = 1;
                o->depth = 0;
                return 0;
            }
            Take(o, page, e.pos);
            return o->curRecord;
        }
    }
    // Past the last key of this page: up to the first ancestor with a key at its position.
    do {
        o->depth--;
    } while (o->depth > 0 && o->stack[o->depth - 1].pos >= o->stack[o->depth - 1].count);
    return o->depth ? TakeTop(o) : 0;
}

uint32_t NtxPrev(NtxOrder* o) {
    if (o->depth == 0) return 0;
    uint8_t page[kNtxPage];
    NtxStackEntry& e = o->stack[o->depth - 1];
    if (!NtxReadPage(o, e.page, page)) {
        o->depth = 0;
        return 0;
    }
    if (uint32_t child = PgChild(page, e.pos)) {
        uint16_t depth = o->depth;
        if (uint32_t r = Descend(o, nullptr, 0, NTX_LAST, child)) return r;
        if (o->depth == 0) return 0;
        o->depth = depth;
    }
    if (e.pos > 0) {
        e.pos--;
        return TakeTop(o);
    }
    do {
        o->depth--;
    } while (o->depth > 0 && o->stack[o->depth - 1].pos == 0);
    if (o->depth == 0) return 0;
    o->stack[o->depth - 1].pos--;
    return TakeTop(o);
}

uint32_t NtxLocate(NtxOrder* o, const uint8_t* key, uint32_t record) {
    for (uint32_t r = NtxSeek(o, key, o->keyLength, NTX_EXACT); r;) {
        if (r == record) return r;
        r = NtxNext(o);
        if (r && NtxCompare(o, o->curKey, key, o->keyLength) != 0) break;
    }
    for (uint32_t r = NtxSeek(o, nullptr, 0, NTX_FIRST); r; r = NtxNext(o))
        if (r == record) return r;
    o->depth = 0;
    return 0;
}

// ---- insertion --------------------------------------------------------------------------

// The keys of a page being split, in order (no block runs during an insertion, so one set
// serves every order).
struct SplitEntry { uint32_t child, record; uint8_t key[kNtxMaxKey]; };
static SplitEntry s_all[kNtxPage / 9 + 2];

uint16_t NtxInsert(WorkArea* a, NtxOrder* o, const uint8_t* key, uint32_t record) {
    if (o->depth == 0) return NtxFault(a, o);
    uint8_t page[kNtxPage];
    uint8_t up[kNtxMaxKey];
    memcpy(up, key, o->keyLength);
    uint32_t upRecord = record, upChild = 0, rightChild = 0;
    o->headerChanged = 1;
    for (int level = o->depth - 1;; --level) {
        NtxStackEntry e = o->stack[level];
        if (!NtxReadPage(o, e.page, page) || e.pos > PgCount(page)) return NtxFault(a, o);
        int n = PgCount(page);
        if (n < o->maxKeys) {
            PgInsert(o, page, e.pos, upChild, upRecord, up);
            if (rightChild) PgSetChild(page, e.pos + 1, rightChild);
            o->depth = 0;
            return NtxWritePage(a, o, e.page, page);
        }
        // Split: the 2h + 1 keys in order; this page keeps the first h, a new page takes the
        // last h with the rightmost child, the middle one goes up to the parent.
        int total = 0;
        auto add = [&](uint32_t child, uint32_t rec, const uint8_t* k) {
            s_all[total].child = child;
            s_all[total].record = rec;
            memcpy(s_all[total++].key, k, o->keyLength);
        };
        for (int i = 0; i < n; ++i) {
            if (i == e.pos) add(upChild, upRecord, up);
            add(PgChild(page, i), PgRecord(page, i), PgKey(page, i));
        }
        uint32_t rightmost = PgChild(page, n);
        if (e.pos == n) add(upChild, upRecord, up);
        // The pointer after the inserted key names the page split below it.
        if (rightChild) {
            if (e.pos + 1 < total) s_all[e.pos + 1].child = rightChild;
            else rightmost = rightChild;
        }
        SplitEntry* all = s_all;
        int h = o->maxKeys / 2;
        uint32_t fresh;
        uint16_t s = NtxNewPage(a, o, &fresh);
        if (s) return s;
        uint8_t left[kNtxPage], right[kNtxPage];
        PgFormat(o, left);
        PgFormat(o, right);
        for (int i = 0; i < h; ++i) PgInsert(o, left, i, all[i].child, all[i].record, all[i].key);
        PgSetChild(left, h, all[h].child);
        for (int i = h + 1; i < total; ++i)
            PgInsert(o, right, i - h - 1, all[i].child, all[i].record, all[i].key);
        PgSetChild(right, total - h - 1, rightmost);
        XB_ASSERT(PgCount(left) <= o->maxKeys && PgCount(right) <= o->maxKeys);
        if ((s = NtxWritePage(a, o, e.page, left)) != 0 || (s = NtxWritePage(a, o, fresh, right)) != 0)
            return s;
        memcpy(up, all[h].key, o->keyLength);
        upRecord = all[h].record;
        upChild = e.page;
        rightChild = fresh;
        if (level == 0) {   // a new root over the two halves
            // The tree grows one level above the path just split: descents still reach its
            // leaves within the traversal stack.
            XB_ASSERT(o->depth < kNtxStackMax);
            uint32_t root;
            if ((s = NtxNewPage(a, o, &root)) != 0) return s;
            uint8_t top[kNtxPage];
            PgFormat(o, top);
            PgInsert(o, top, 0, upChild, upRecord, up);
            PgSetChild(top, 1, rightChild);
            o->root = root;
            o->depth = 0;
            return NtxWritePage(a, o, root, top);
        }
    }
}

// ---- deletion -----------------------------------------------------------------------------

// Removes emptied pages from the top of the stack upwards: a page other than the root with
// no key and no child goes to the free list and its parent's pointer becomes 0.
static uint16_t Prune(WorkArea* a, NtxOrder* o) {
    uint8_t page[kNtxPage];
    while (o->depth > 1) {
        NtxStackEntry e = o->stack[o->depth - 1];
        if (!NtxReadPage(o, e.page, page)) return NtxFault(a, o);
        if (PgCount(page) > 0 || PgChild(page, 0)) return 0;
        uint16_t s = NtxFreePage(a, o, e.page);
        if (s) return s;
        o->depth--;
        NtxStackEntry& parent = o->stack[o->depth - 1];
        if (!NtxReadPage(o, parent.page, page)) return NtxFault(a, o);
        PgSetChild(page, parent.pos, 0);
        if ((s = NtxWritePage(a, o, parent.page, page)) != 0) return s;
    }
    return 0;
}

uint16_t NtxDelete(WorkArea* a, NtxOrder* o) {
    uint8_t page[kNtxPage];
    o->headerChanged = 1;
    for (;;) {
        if (o->depth == 0) return NtxFault(a, o);
        NtxStackEntry e = o->stack[o->depth - 1];
        if (!NtxReadPage(o, e.page, page) || e.pos >= PgCount(page)) return NtxFault(a, o);
        uint32_t child = PgChild(page, e.pos);
        if (child) {
            // Replace by the largest key of the left subtree, then delete that one instead.
            uint16_t depth = o->depth;
            if (Descend(o, nullptr, 0, NTX_LAST, child)) {
                uint8_t* item = PgItem(page, e.pos);
                for (int b = 0; b < 4; ++b) item[4 + b] = (uint8_t)(o->curRecord >> (8 * b));
                memcpy(item + 8, o->curKey, o->keyLength);
                uint16_t s = NtxWritePage(a, o, e.page, page);
                if (s) return s;
                continue;
            }
            if (o->depth == 0) return NtxFault(a, o);
            o->depth = depth;   // an empty subtree holds nothing to keep
        }
        PgRemove(page, e.pos);
        uint16_t s = NtxWritePage(a, o, e.page, page);
        if (s) return s;
        s = Prune(a, o);
        o->depth = 0;
        return s;
    }
}

// ---- walks ----------------------------------------------------------------------------------

uint32_t NtxWalkKeyCount(NtxOrder* o) {
    uint32_t n = 0;
    for (uint32_t r = NtxSeek(o, nullptr, 0, NTX_FIRST); r; r = NtxNext(o)) ++n;
    return n;
}

uint32_t NtxWalkKeyPosition(NtxOrder* o, uint32_t record) {
    uint32_t n = 0;
    for (uint32_t r = NtxSeek(o, nullptr, 0, NTX_FIRST); r; r = NtxNext(o)) {
        ++n;
        if (r == record) return n;
    }
    return 0;
}

uint32_t NtxWalkKeyAt(NtxOrder* o, uint32_t n) {
    if (n == 0) return 0;
    uint32_t r = NtxSeek(o, nullptr, 0, NTX_FIRST);
    for (uint32_t i = 1; r && i < n; ++i) r = NtxNext(o);
    return r;
}

// ---- subtree counts -----------------------------------------------------------------------
// The keys under a page are its own plus those under its children, remembered per page until
// the next page or header write (NtxDropCounts). A page that cannot be read, a cycle, or a
// tree deeper than the recursion allows makes the count fail: the callers then walk, so an
// answer never differs from the walk's.

const int kCountDepth = 64;

static NtxCountSlot* CountSlot(NtxOrder* o, uint32_t offset) {
    uint32_t n = offset / kNtxPage;
    if (!o->counts || n >= o->countSlots) {
        uint32_t slots = o->fileEnd / kNtxPage + 64;
        if (slots <= n) slots = n + 64;
        FreeMemory(o->counts);
        o->counts = (NtxCountSlot*)AllocZeroed(slots * (uint32_t)sizeof(NtxCountSlot));
        o->countSlots = slots;
        o->countGen = 1;
    }
    return &o->counts[n];
}

// Keys under the page at offset into *keys; false when they cannot be counted.
static bool SubtreeKeys(NtxOrder* o, uint32_t offset, uint32_t* path, int depth, uint32_t* keys) {
    NtxCountSlot* slot = CountSlot(o, offset);
    if (slot->gen == o->countGen) {
        *keys = slot->keys;
        return true;
    }
    if (depth >= kCountDepth) return false;
    for (int i = 0; i < depth; ++i)
        if (path[i] == offset) return false;
    uint8_t page[kNtxPage];
    if (!NtxReadPage(o, offset, page)) return false;
    path[depth] = offset;
    int n = PgCount(page);
    uint32_t total = (uint32_t)n;
    for (int i = 0; i <= n; ++i) {
        uint32_t child = PgChild(page, i), below;
        if (!child) continue;
        if (!SubtreeKeys(o, child, path, depth + 1, &below)) return false;
        total += below;
    }
    slot = CountSlot(o, offset);   // the table may have been made again below
    *slot = {o->countGen, total};
    *keys = total;
    return true;
}

static bool ChildKeys(NtxOrder* o, const uint8_t* page, int i, uint32_t* keys) {
    uint32_t path[kCountDepth];
    uint32_t child = PgChild(page, i);
    *keys = 0;
    return !child || SubtreeKeys(o, child, path, 0, keys);
}

uint32_t NtxKeyCount(NtxOrder* o) {
    uint32_t path[kCountDepth], keys;
    o->depth = 0;
    if (o->broken || !SubtreeKeys(o, o->root, path, 0, &keys)) return NtxWalkKeyCount(o);
    return keys;
}

// The 1-based position of the entry on top of the stack: on each page of the path, the keys
// and subtrees before the position taken, and on the last page the subtree left of the entry.
static bool StackRank(NtxOrder* o, uint32_t* rank) {
    uint8_t page[kNtxPage];
    uint32_t r = 1;
    for (int l = 0; l < o->depth; ++l) {
        const NtxStackEntry& e = o->stack[l];
        if (!NtxReadPage(o, e.page, page) || e.pos > PgCount(page)) return false;
        int last = l == o->depth - 1 ? e.pos : e.pos - 1;
        r += e.pos;
        for (int i = 0; i <= last; ++i) {
            uint32_t keys;
            if (!ChildKeys(o, page, i, &keys)) return false;
            r += keys;
        }
    }
    *rank = r;
    return true;
}

uint32_t NtxKeyPosition(NtxOrder* o, const uint8_t* key, uint32_t record) {
    uint32_t rank;
    if (!o->broken && NtxLocate(o, key, record) && StackRank(o, &rank)) return rank;
    return NtxWalkKeyPosition(o, record);
}

// Descends to the n-th key by the subtree counts, leaving the stack on it as a descent would.
uint32_t NtxKeyAt(NtxOrder* o, uint32_t n) {
    o->depth = 0;
    if (n == 0) return 0;
    uint8_t page[kNtxPage];
    uint32_t at = o->root, left = n;
    while (!o->broken && o->depth < kNtxStackMax && !OnPath(o, at) && NtxReadPage(o, at, page)) {
        int count = PgCount(page), i = 0;
        uint32_t keys = 0;
        bool fail = false, down = false;
        for (; i <= count; ++i) {
            if (!ChildKeys(o, page, i, &keys)) { fail = true; break; }
            if (left <= keys) { down = true; break; }
            left -= keys;
            if (i < count && --left == 0) break;
        }
        if (fail) break;
        if (i > count) {   // fewer keys than n
            o->depth = 0;
            return 0;
        }
        o->stack[o->depth++] = {at, (uint16_t)i, (uint16_t)count};
        if (!down) {
            Take(o, page, i);
            return o->curRecord;
        }
        at = PgChild(page, i);
    }
    return NtxWalkKeyAt(o, n);
}

}  // namespace xb

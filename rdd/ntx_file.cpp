// The NTX file layout: header and tree pages, their validation, the per-order page cache,
// page allocation through the free list, header writes, the order lock and the reads of a
// shared order without it.
//
// All integers little-endian; the file is a sequence of 1024-byte pages, page 0 the header.
//
// Header (page 0; the first 548 bytes are read at open):
//    0  u16   flags: 6 always set (one of bits 1-2 required); 1 condition, descending or
//             restricted; 8 restricted; 0x10 lock at 0xFFFFFFFF; 0x20 lock byte 2051
//    2  u16   version, incremented by every change of a shared order
//    4  u32   root page offset
//    8  u32   first free page offset (0: none)
//   12  u16   item size = key length + 8
//   14  u16   key length (1-256)
//   16  u16   key decimals
//   18  u16   max keys per page = 2 * ((1020 / (key length + 10) - 1) / 2)
//   20  u16   half page = max keys / 2
//   22  256   key expression text, NUL-terminated when shorter
//  278  u8    unique (1)        279  u8  0
//  280  u8    descending (1)    281  u8  0
//  282  256   condition text
//  538  10    tag name, upper case
//  548..1023  zero
//
// Tree page:
//    0            u16  key count n
//    2            u16 × (max + 1)  item offsets from the page start, in key order; the
//                      entries after n point at the free slots
//    2 × max + 4  (max + 1) item slots: u32 child page (0 none), u32 record, key bytes
// Items 0 .. n-1 hold the keys in order; item n holds only the rightmost child. A free page's
// item-0 child names the next free page.
#include "rdd/ntx.h"
#include "runtime/memory.h"
#include "lang/errors.h"
#include <string.h>

namespace xb {

static void Put16(uint8_t* p, uint16_t v) { p[0] = (uint8_t)v; p[1] = (uint8_t)(v >> 8); }
static void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = (uint8_t)(v >> (8 * i));
}

uint16_t NtxMaxKeys(uint16_t keyLength) {
    int per = (int)(1020 / (keyLength + 10u)) - 1;
    return (uint16_t)(per < 0 ? 0 : 2 * (per / 2));
}

// ---- pages ----------------------------------------------------------------------------------

void PgSetChild(uint8_t* p, int i, uint32_t child) { Put32(PgItem(p, i), child); }

void PgFormat(const NtxOrder* o, uint8_t* p) {
    memset(p, 0, kNtxPage);
    for (int i = 0; i <= o->maxKeys; ++i) Put16(p + 2 + 2 * i, (uint16_t)(NtxSlotBase(o) + i * o->itemSize));
}

void PgInsert(const NtxOrder* o, uint8_t* p, int i, uint32_t child, uint32_t record, const uint8_t* key) {
    uint16_t n = PgCount(p);
    uint16_t slot = PgOffset(p, n + 1);
    if (i == n) {
        // Appending: the key takes the rightmost item's slot, whose child moves on to the
        // free slot, so a page filled in order keeps its items in slot order.
        uint16_t right = slot;
        slot = PgOffset(p, n);
        memcpy(p + right, p + slot, 4);
    } else {
        memmove(p + 2 + 2 * (i + 1), p + 2 + 2 * i, 2u * (n + 1 - i));
        Put16(p + 2 + 2 * i, slot);
    }
    uint8_t* item = p + slot;
    Put32(item, child);
    Put32(item + 4, record);
    memcpy(item + 8, key, o->keyLength);
    Put16(p, (uint16_t)(n + 1));
}

void PgRemove(uint8_t* p, int i) {
    uint16_t n = PgCount(p);
    uint16_t slot = PgOffset(p, i);
    memmove(p + 2 + 2 * i, p + 2 + 2 * (i + 1), 2u * (n - i));
    Put16(p + 2 + 2 * n, slot);
    Put16(p, (uint16_t)(n - 1));
}

// A page is sound when its count fits, every item slot lies inside the page after the
// offset table and no two entries share a slot, and every child of items 0..n is 0 or a
// page offset inside the file.
static bool PageSound(const NtxOrder* o, const uint8_t* p) {
    uint16_t n = PgCount(p);
    if (n > o->maxKeys) return false;
    uint8_t seen[kNtxPage / 8] = {};
    for (int i = 0; i <= o->maxKeys; ++i) {
        uint16_t off = PgOffset(p, i);
        if (off < NtxSlotBase(o) || off + (uint32_t)o->itemSize > kNtxPage) return false;
        if (seen[off / 8] & (1 << (off % 8))) return false;
        seen[off / 8] |= (uint8_t)(1 << (off % 8));
    }
    for (int i = 0; i <= n; ++i) {
        uint32_t c = PgChild(p, i);
        if (c && (c % kNtxPage || c >= o->fileEnd)) return false;
    }
    return true;
}

// ---- the header -----------------------------------------------------------------------------

bool NtxHeaderSound(const uint8_t* h, int64_t fileSize) {
    uint16_t flags = ReadU16(h + NH_FLAGS), item = ReadU16(h + NH_ITEM_SIZE);
    uint16_t len = ReadU16(h + NH_KEY_LENGTH), max = ReadU16(h + NH_MAX_KEYS);
    uint32_t root = ReadU32(h + NH_ROOT), free = ReadU32(h + NH_FREE);
    if (!(flags & NTX_STANDARD)) return false;
    if (len == 0 || len > kNtxMaxKey || item != len + 8) return false;
    uint16_t formula = NtxMaxKeys(len);
    if (max < 2 || max > formula || max % 2 || ReadU16(h + NH_HALF_PAGE) != max / 2) return false;
    if (fileSize < (int64_t)kNtxPage) return false;
    if (root < kNtxPage || root % kNtxPage || root >= (uint64_t)fileSize) return false;
    if (free % kNtxPage || free >= (uint64_t)fileSize || (free && free < kNtxPage)) return false;
    if (ReadU16(h + NH_KEY_DEC) > 254) return false;
    return true;
}

void NtxTakeHeader(NtxOrder* o, const uint8_t* h) {
    o->flags = ReadU16(h + NH_FLAGS);
    o->version = ReadU16(h + NH_VERSION);
    o->root = ReadU32(h + NH_ROOT);
    o->firstFree = ReadU32(h + NH_FREE);
    o->itemSize = ReadU16(h + NH_ITEM_SIZE);
    o->keyLength = ReadU16(h + NH_KEY_LENGTH);
    o->keyDec = ReadU16(h + NH_KEY_DEC);
    o->maxKeys = ReadU16(h + NH_MAX_KEYS);
    o->halfPage = ReadU16(h + NH_HALF_PAGE);
    o->unique = h[NH_UNIQUE] == 1;
    o->descending = h[NH_DESCENDING] == 1;
    o->altLock = (o->flags & NTX_ALTLOCK) != 0;
    o->lockOffset = o->altLock ? kNtxLockOffsetAlt
                  : (o->flags & NTX_HIGHLOCK) ? kNtxLockOffsetHigh : kNtxLockOffset;
    memcpy(o->keyText, h + NH_KEY_TEXT, kNtxMaxText);
    o->keyText[kNtxMaxText] = 0;
    memcpy(o->condText, h + NH_COND_TEXT, kNtxMaxText);
    o->condText[kNtxMaxText] = 0;
}

void NtxMakeHeader(const NtxOrder* o, const char* keyText, const char* condText, uint8_t* h) {
    Put16(h + NH_FLAGS, (uint16_t)(NTX_STANDARD | o->flags |
                                   (o->hasCondition || o->descending ? NTX_SPECIAL : 0) |
                                   (o->restricted ? NTX_SPECIAL | NTX_RESTRICTED : 0)));
    Put16(h + NH_VERSION, o->version);
    Put32(h + NH_ROOT, kNtxPage);
    Put16(h + NH_ITEM_SIZE, o->itemSize);
    Put16(h + NH_KEY_LENGTH, o->keyLength);
    Put16(h + NH_KEY_DEC, o->keyDec);
    Put16(h + NH_MAX_KEYS, o->maxKeys);
    Put16(h + NH_HALF_PAGE, o->halfPage);
    memcpy(h + NH_KEY_TEXT, keyText, strlen(keyText));
    h[NH_UNIQUE] = (uint8_t)o->unique;
    h[NH_DESCENDING] = (uint8_t)o->descending;
    memcpy(h + NH_COND_TEXT, condText, strlen(condText));
    memcpy(h + NH_TAG, o->name, strlen(o->name));
}

// ---- the page cache -------------------------------------------------------------------------
// Pages read are kept (kNtxCachePages, written through); the subtree counts of rdd/ntx_tree.cpp
// are forgotten with every write, so they never outlive the pages they were taken from.

void NtxDropCounts(NtxOrder* o) {
    if (++o->countGen == 0 && o->counts) {   // wrapped: no slot may look valid again
        memset(o->counts, 0, sizeof(NtxCountSlot) * o->countSlots);
        o->countGen = 1;
    }
}

void NtxDropCache(NtxOrder* o) {
    NtxDropCounts(o);
    if (!o->cache) return;
    for (int i = 0; i < kNtxCachePages; ++i) o->cache[i].offset = 0;
}

// The cache slots, followed by the buffer of the pages read at once.
static void AllocCache(NtxOrder* o) {
    o->cache = (NtxCacheSlot*)AllocZeroed(sizeof(NtxCacheSlot) * kNtxCachePages + kNtxReadAhead * kNtxPage);
}

// The cache is direct-mapped by page number, so consecutive pages never evict each other.
static NtxCacheSlot* SlotFor(NtxOrder* o, uint32_t offset) {
    return &o->cache[offset / kNtxPage % kNtxCachePages];
}

// The slot of a cached page, or null.
static NtxCacheSlot* Cached(NtxOrder* o, uint32_t offset) {
    NtxCacheSlot* s = SlotFor(o, offset);
    return s->offset == offset ? s : nullptr;
}

static NtxCacheSlot* Remember(NtxOrder* o, uint32_t offset, const uint8_t* page) {
    NtxCacheSlot* s = SlotFor(o, offset);
    s->offset = offset;
    memcpy(s->bytes, page, kNtxPage);
    return s;
}

// Reads a page missing from the cache. A miss at the offset where the previous read of a leaf
// ended, or among the pages that read brought, is a walk in file order (the bulk build writes
// the leaves one after another, the pages above them in between): the pages that follow are
// read with it.
static const uint8_t* ReadMissing(NtxOrder* o, uint32_t offset) {
    uint32_t left = (o->fileEnd - offset) / kNtxPage;
    bool walk = o->readEnd && offset <= o->readEnd &&
                (uint64_t)offset + kNtxReadAhead * kNtxPage >= o->readEnd;
    uint32_t pages = !walk ? 1 : left < (uint32_t)kNtxReadAhead ? left : kNtxReadAhead;
    uint8_t* run = (uint8_t*)(o->cache + kNtxCachePages);
    int32_t got = FileReadAt(o->file, offset, run, pages * kNtxPage);
    if (got < (int32_t)kNtxPage || !PageSound(o, run)) return nullptr;
    pages = (uint32_t)got / kNtxPage;
    if (PgChild(run, 0) == 0) o->readEnd = offset + pages * kNtxPage;
    for (uint32_t i = 1; i < pages; ++i) {
        uint32_t at = offset + i * kNtxPage;
        const uint8_t* p = run + i * kNtxPage;
        if (!Cached(o, at) && PageSound(o, p)) Remember(o, at, p);
    }
    return Remember(o, offset, run)->bytes;
}

// A page that cannot be had: damage, or, in a read without the lock, a reason to read again
// under it (where the damage, if it is one, is met again).
static const uint8_t* Unsound(NtxOrder* o) {
    if (o->cacheOnly) o->missed = 1;
    else o->damaged = 1;
    return nullptr;
}

const uint8_t* NtxPeekPage(NtxOrder* o, uint32_t offset) {
    if (o->broken || offset < kNtxPage || offset % kNtxPage || offset >= o->fileEnd) return Unsound(o);
    if (!o->cache) AllocCache(o);
    if (o->cacheOnly) {   // once a page is missing, the read is over: nothing more is served
        NtxCacheSlot* s = o->missed ? nullptr : Cached(o, offset);
        o->missed = s == nullptr;
        return s ? s->bytes : nullptr;
    }
    if (NtxCacheSlot* s = Cached(o, offset)) return s->bytes;
    const uint8_t* page = ReadMissing(o, offset);
    return page ? page : Unsound(o);
}

bool NtxReadPage(NtxOrder* o, uint32_t offset, uint8_t* page) {
    const uint8_t* cached = NtxPeekPage(o, offset);
    if (!cached) return false;
    memcpy(page, cached, kNtxPage);
    return true;
}

// After a failed write the order's pages no longer match its table or its header (a key
// half changed, a build cut short, a header behind its pages): the header on disk gets root 0,
// which no open accepts, and nothing of the order is trusted here until it is built again.
// The mark is written as well as it can be; the failure is being reported anyway.
static void Abandon(NtxOrder* o) {
    uint8_t h[kNtxHeaderPrefix];
    Put16(h + NH_FLAGS, o->flags);
    Put16(h + NH_VERSION, ++o->version);
    Put32(h + NH_ROOT, 0);
    Put32(h + NH_FREE, 0);
    FileWriteAt(o->file, 0, h, sizeof h);
    NtxDropCache(o);
    NtxDropCounts(o);
    o->broken = 1;
    o->headerChanged = 0;
    o->depth = 0;
    o->curRecord = 0;
}

uint16_t NtxWriteError(WorkArea* a, NtxOrder* o) {
    int32_t os = FileError();
    Abandon(o);
    FileSetError(os);
    uint16_t r = AreaError(a, ErrorOf(GEN_WRITE, 1011).File(o->bag).Os(FileError()));
    return r == kBreak ? r : 1;
}

uint16_t NtxCorrupt(WorkArea* a, const char* bag) {
    uint16_t r = AreaError(a, ErrorOf(GEN_CORRUPTION, 1012).File(bag));
    return r == kBreak ? r : 1;
}

uint16_t NtxCheck(WorkArea* a, NtxOrder* o) {
    if (!o->damaged) return 0;
    o->damaged = 0;
    o->depth = 0;
    o->curRecord = 0;
    return NtxCorrupt(a, o->bag);
}

uint16_t NtxFault(WorkArea* a, NtxOrder* o) {
    o->damaged = 1;
    return NtxCheck(a, o);
}

uint16_t NtxWritePage(WorkArea* a, NtxOrder* o, uint32_t offset, const uint8_t* page) {
    NtxDropCounts(o);
    if (!o->cache) AllocCache(o);
    if (FileWriteAt(o->file, offset, page, kNtxPage) != (int32_t)kNtxPage) {
        NtxDropCache(o);
        return NtxWriteError(a, o);
    }
    Remember(o, offset, page);
    if (offset + kNtxPage > o->fileEnd) o->fileEnd = offset + kNtxPage;
    return 0;
}

uint16_t NtxNewPage(WorkArea* a, NtxOrder* o, uint32_t* offset) {
    uint8_t page[kNtxPage];
    if (o->firstFree) {
        uint8_t freePage[kNtxPage];
        // A free page holds no keys: only its item-0 child (the next free page) counts.
        if (FileReadAt(o->file, o->firstFree, freePage, kNtxPage) != (int32_t)kNtxPage)
            return NtxFault(a, o);
        uint16_t slot = ReadU16(freePage + 2);
        uint32_t next = slot + 4u <= kNtxPage ? ReadU32(freePage + slot) : 1;
        if (next % kNtxPage || next >= o->fileEnd || next == o->firstFree) return NtxFault(a, o);
        *offset = o->firstFree;
        o->firstFree = next;
    } else {
        *offset = o->fileEnd;
    }
    o->headerChanged = 1;
    PgFormat(o, page);
    return NtxWritePage(a, o, *offset, page);
}

uint16_t NtxFreePage(WorkArea* a, NtxOrder* o, uint32_t offset) {
    uint8_t page[kNtxPage];
    PgFormat(o, page);
    PgSetChild(page, 0, o->firstFree);
    uint16_t s = NtxWritePage(a, o, offset, page);
    if (s) return s;
    o->firstFree = offset;
    o->headerChanged = 1;
    return 0;
}

uint16_t NtxWritePrefix(WorkArea* a, NtxOrder* o) {
    uint8_t h[kNtxHeaderPrefix];
    Put16(h + NH_FLAGS, o->flags);
    Put16(h + NH_VERSION, o->version);
    Put32(h + NH_ROOT, o->root);
    Put32(h + NH_FREE, o->firstFree);
    NtxDropCounts(o);
    if (FileWriteAt(o->file, 0, h, sizeof h) != (int32_t)sizeof h) return NtxWriteError(a, o);
    o->headerChanged = 0;
    return 0;
}

uint16_t NtxWriteHeader(WorkArea* a, NtxOrder* o) {
    if (!o->headerChanged || o->shared || o->readOnly) return 0;
    o->version++;
    return NtxWritePrefix(a, o);
}

// ---- the order lock and reading without it -------------------------------------------------
//
// A read of a shared order without its lock takes only pages cached at the version the file
// holds (rdd/ntx.h). The file's version is read before each such read, but for a SKIP while
// the order is fresh:
//   - the version was found unchanged less than kNtxFreshLife (100 ms) ago, the age counted
//     from before that check;
//   - no order lock or unlock was taken in this process since, by any area (every write,
//     append and rebuild of an order holds its lock), nor a record or file lock, an unlock,
//     an append or a COMMIT of an area with orders: each moves the process's epoch on;
//   - no GOTO through the order since. GO TOP, GO BOTTOM, SEEK and the key numbers
//     (ORDKEYCOUNT, ORDKEYNO, ORDKEYGOTO) check the version themselves, every time.
// So a change another process made and unlocked is seen by the next SKIP at most 100 ms after
// it, the bound of the DBF read-ahead (rdd/dbf_record.cpp), and at once by everything else.
// A read still takes the cached pages of one version only: the mark changes how old what a
// walk sees may be, never its consistency.

static uint32_t s_epoch = 1;

void NtxStale() {
    if (++s_epoch == 0) s_epoch = 1;   // 0 is no mark
}

bool NtxBeginUnlocked(NtxOrder* o, bool skip) {
    if (!o->shared || o->lockDepth || o->broken || !o->cache) return false;
    uint64_t now = MonotonicMicros();
    if (!skip || o->freshEpoch != s_epoch || now - o->freshSince >= kNtxFreshLife) {
        uint8_t v[2];
        if (FileReadAt(o->file, NH_VERSION, v, sizeof v) != (int32_t)sizeof v || ReadU16(v) != o->version)
            return false;
        o->freshSince = now;
        o->freshEpoch = s_epoch;
    }
    o->cacheOnly = 1;
    o->missed = 0;
    return true;
}

bool NtxEndUnlocked(NtxOrder* o) {
    o->cacheOnly = 0;
    return !o->missed;
}

// Re-reads the header prefix under the lock: a new version drops every cached position.
static void Refresh(NtxOrder* o) {
    uint8_t h[NH_KEY_TEXT];   // the fixed fields before the texts
    if (FileReadAt(o->file, 0, h, sizeof h) != (int32_t)sizeof h) {
        o->broken = 1;
        return;
    }
    if (ReadU16(h + NH_VERSION) == o->version) return;
    o->version = ReadU16(h + NH_VERSION);
    o->root = ReadU32(h + NH_ROOT);
    o->firstFree = ReadU32(h + NH_FREE);
    int64_t size = FileSeek(o->file, 0, 2);
    o->fileEnd = size > 0 ? (uint32_t)(size - size % kNtxPage) : 0;
    // Another process rebuilt the order with other sizes: nothing of it can be read now.
    o->broken = ReadU16(h + NH_ITEM_SIZE) != o->itemSize ||
                ReadU16(h + NH_KEY_LENGTH) != o->keyLength ||
                ReadU16(h + NH_MAX_KEYS) != o->maxKeys || o->root < kNtxPage || o->root % kNtxPage ||
                o->root >= o->fileEnd || o->firstFree % kNtxPage || o->firstFree >= o->fileEnd;
    o->depth = 0;
    o->curRecord = 0;
    NtxDropCache(o);
}

uint16_t NtxLock(WorkArea* a, NtxOrder* o) {
    if (!o->shared) return 0;
    NtxStale();
    if (o->lockDepth == 0) {
        for (uint16_t tries = 1;; ++tries) {
            bool granted = false;
            for (int i = 0; i < 1000 && !granted; ++i) {
                granted = FileLock(o->file, o->lockOffset, 1, false);
                if (!granted) {
                    if (o->altLock) RddIdle();
                    LockRetryPause(1000);
                }
            }
            if (granted) break;
            int32_t os = FileError();
            uint16_t r = AreaError(a, ErrorOf(GEN_LOCK, os && os != FE_LOCK ? 1031 : 1035, EF_RETRY)
                                          .File(o->bag).Tries(tries).Os(os));
            if (r != 1) return r == kBreak ? r : 1;
        }
        Refresh(o);
    }
    o->lockDepth++;
    return 0;
}

void NtxUnlock(WorkArea* a, NtxOrder* o) {
    if (!o->shared || o->lockDepth == 0) return;
    NtxStale();
    if (--o->lockDepth) return;
    if (!FileLock(o->file, o->lockOffset, 1, true)) {
        int32_t os = FileError();
        AreaError(a, ErrorOf(GEN_LOCK, os ? 1034 : 1038).File(o->bag).Os(os));
    }
}

}  // namespace xb

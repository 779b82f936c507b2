// The NTX order driver ("DBFNTX", kind 1, the default driver): the DBF driver plus orders
// kept in NTX files, one B-tree of fixed-length keys and record numbers per file. This
// header holds the order record and the routines its source files share:
//   rdd/ntx_file.cpp   the file layout (header, pages, validation), page cache, order lock
//   rdd/ntx_tree.cpp   descent, next/previous key, insertion with splits, deletion, walks
//   rdd/ntx_build.cpp  key conversion and the bulk build through the sort facility
//   rdd/ntx.cpp        the method table, positioning, key maintenance, order lists, info
#pragma once
#include "rdd/dbf.h"
#include "runtime/opcodes.h"

namespace xb {

const uint32_t kNtxPage = 1024;
const uint32_t kNtxHeaderRead = 548;        // bytes of the header read at open
const uint32_t kNtxHeaderPrefix = 12;       // flags, version, root, first free
const int kNtxMaxKey = 256;
const int kNtxMaxText = 256;                // key and condition texts

// Offsets of the header's fields (the layout in rdd/ntx_file.cpp).
enum : uint32_t {
    NH_FLAGS = 0, NH_VERSION = 2, NH_ROOT = 4, NH_FREE = 8, NH_ITEM_SIZE = 12,
    NH_KEY_LENGTH = 14, NH_KEY_DEC = 16, NH_MAX_KEYS = 18, NH_HALF_PAGE = 20, NH_KEY_TEXT = 22,
    NH_UNIQUE = 278, NH_DESCENDING = 280, NH_COND_TEXT = 282, NH_TAG = 538,
};
const uint32_t kNtxTagLength = 10;
static_assert(NH_ITEM_SIZE == kNtxHeaderPrefix, "the prefix is flags, version, root, first free");
static_assert(NH_KEY_TEXT + kNtxMaxText == NH_UNIQUE, "the key text is 256 bytes");
static_assert(NH_COND_TEXT + kNtxMaxText == NH_TAG, "the condition text is 256 bytes");
static_assert(NH_TAG + kNtxTagLength == kNtxHeaderRead, "the header read at open ends with the tag");
const int kNtxMaxOrders = 15;
const int kNtxStackMax = 1023;
const int kNtxCachePages = 128;
const int kNtxReadAhead = 32;              // pages read at once by a walk in file order
const uint64_t kNtxLockOffset = 1000000000u;
const uint64_t kNtxLockOffsetHigh = 0xFFFFFFFFu;   // header bit 4
const uint64_t kNtxLockOffsetAlt = 2051;           // header bit 5

// Header flags.
enum : uint16_t {
    NTX_SPECIAL = 0x0001,      // condition, descending or restricted
    NTX_STANDARD = 0x0006,     // always set; one of them must be
    NTX_RESTRICTED = 0x0008,
    NTX_HIGHLOCK = 0x0010,
    NTX_ALTLOCK = 0x0020,
};

// Descent modes.
enum NtxMode { NTX_EXACT = 0, NTX_ATLEAST = 1, NTX_AFTER = 2, NTX_LAST = 3, NTX_FIRST = 4,
               NTX_ABOVE = 5 };   // ABOVE: the first key after the search key, as a result

struct NtxStackEntry { uint32_t page; uint16_t pos; uint16_t count; };

struct NtxCacheSlot { uint32_t offset; uint8_t bytes[kNtxPage]; };   // offset 0: empty

// The number of keys in the subtree under a page, indexed by page number; valid while gen
// equals the order's countGen (every page write, header write and dropped cache moves it on).
struct NtxCountSlot { uint32_t gen; uint32_t keys; };

struct NtxOrder {
    char bag[kMaxPath + 1];       // full path as opened, upper case (for ORDBAGOF)
    char path[kMaxPath + 1];      // the path as opened (for removal)
    FileHandle file;
    int32_t shared;
    int32_t readOnly;
    int32_t lockDepth;
    int32_t cacheOnly;            // read without the lock: only cached pages may be used
    int32_t missed;               // ... and one was not cached (the read is to be done again)
    uint64_t freshSince;          // the fresh mark: when the version was last found unchanged
    uint32_t freshEpoch;          // ... and the process's epoch then (0: no mark)
    int32_t broken;               // the header changed shape under us: no page is trusted
    int32_t damaged;              // a page met since the last check was not sound (NtxCheck)
    uint32_t root, firstFree, fileEnd;
    uint16_t flags, version;
    uint16_t itemSize, keyLength, keyDec, maxKeys, halfPage;
    int32_t unique, descending, restricted, hasCondition;
    int32_t keyField;             // index of the table field the key is, or -1
    int32_t headerChanged;
    Item* keyBlock;               // loose items; null when the key is a plain field
    Item* condBlock;
    Item* topScope;               // scope values (loose items), or null
    Item* bottomScope;
    uint32_t curRecord;           // the record whose key is in curKey (0: none)
    uint8_t curKey[kNtxMaxKey];
    uint8_t searchKey[kNtxMaxKey];
    uint8_t oldKey[kNtxMaxKey];   // the key the record had at BeginChange
    int32_t oldKeyHeld;
    uint32_t oldRecord;
    uint16_t depth;               // traversal stack depth, 0 = no valid position
    NtxStackEntry stack[kNtxStackMax];
    uint64_t lockOffset;
    int32_t altLock;
    char name[11];                // order name, upper case
    char keyText[kNtxMaxText + 1];
    char condText[kNtxMaxText + 1];
    NtxCacheSlot* cache;          // kNtxCachePages pages by page number, write-through, then
                                  // a buffer of kNtxReadAhead pages
    uint32_t readEnd;             // the file offset just after the last leaf read
    NtxCountSlot* counts;         // subtree key counts (countSlots entries), or null
    uint32_t countSlots;
    uint32_t countGen;
};

// The pending order condition of ORDCONDSET (one for the process).
struct NtxCondition {
    int32_t set;
    Item* condText;
    Item* condBlock;
    Item* whileBlock;
    Item* evalBlock;
    int32_t interval, start, next, record;
    int32_t rest, descending, restricted, all;
};
extern NtxCondition g_ntxCondition;
void NtxClearCondition();

// The parameters of OrderCreate.
struct OrderCreateParams {
    void* reserved;
    Item* bag;                    // copy of the bag name
    Item* tag;                    // upper-cased copy of the tag name, or null
    int32_t unique;
    Item* keyBlock;               // null: compiled from the key text
    Item* keyText;
};

// The methods inherited from the DBF driver.
extern RddMethods g_ntxSuper;

inline NtxOrder* NtxAt(WorkArea* a, int i) { return (NtxOrder*)Dbf(a)->orders[i]; }
int NtxCount(WorkArea* a);
inline NtxOrder* NtxControlling(WorkArea* a) {
    uint16_t n = Dbf(a)->order;
    return n ? NtxAt(a, n - 1) : nullptr;
}

// ---- file layout (rdd/ntx_file.cpp) -----------------------------------------------------

uint16_t NtxMaxKeys(uint16_t keyLength);
inline uint16_t NtxSlotBase(const NtxOrder* o) { return (uint16_t)(2 * o->maxKeys + 4); }
// Page field access (fields are little-endian, read as instruction operands are).
inline uint16_t PgCount(const uint8_t* p) { return ReadU16(p); }
inline uint16_t PgOffset(const uint8_t* p, int i) { return ReadU16(p + 2 + 2 * i); }
inline uint8_t* PgItem(uint8_t* p, int i) { return p + PgOffset(p, i); }
inline uint32_t PgChild(const uint8_t* p, int i) { return ReadU32(p + PgOffset(p, i)); }
inline uint32_t PgRecord(const uint8_t* p, int i) { return ReadU32(p + PgOffset(p, i) + 4); }
inline const uint8_t* PgKey(const uint8_t* p, int i) { return p + PgOffset(p, i) + 8; }
void PgSetChild(uint8_t* p, int i, uint32_t child);
void PgFormat(const NtxOrder* o, uint8_t* p);   // an empty page
// Inserts (child, record, key) at position i (the page must have room) / removes item i.
void PgInsert(const NtxOrder* o, uint8_t* p, int i, uint32_t child, uint32_t record, const uint8_t* key);
void PgRemove(uint8_t* p, int i);

// Checks a header as read (548 bytes) against a file of the given size.
bool NtxHeaderSound(const uint8_t* h, int64_t fileSize);
// Takes sizes, root, free list and flags from a sound header.
void NtxTakeHeader(NtxOrder* o, const uint8_t* h);
// The header page (kNtxPage bytes, zeroed) of an order being created from its record (flags,
// version, sizes, unique, descending, name) and its texts: the root is the page after it.
void NtxMakeHeader(const NtxOrder* o, const char* keyText, const char* condText, uint8_t* h);
// Reads a page (cached); false when it cannot be read or is not sound.
bool NtxReadPage(NtxOrder* o, uint32_t offset, uint8_t* page);
// The cached bytes of a page, read when needed (null as NtxReadPage fails): valid only until
// the next page read or write of the order.
const uint8_t* NtxPeekPage(NtxOrder* o, uint32_t offset);
// Writes a page; 0 or the raised write error's status.
uint16_t NtxWritePage(WorkArea* a, NtxOrder* o, uint32_t offset, const uint8_t* page);
void NtxDropCache(NtxOrder* o);   // the pages and the subtree counts
// Forgets every subtree count (the pages may have changed).
void NtxDropCounts(NtxOrder* o);
// A page for a new node: the head of the free list, else the file end.
uint16_t NtxNewPage(WorkArea* a, NtxOrder* o, uint32_t* offset);
// Puts a page at the head of the free list.
uint16_t NtxFreePage(WorkArea* a, NtxOrder* o, uint32_t offset);
// Writes the first 12 header bytes (flags, version, root, first free).
uint16_t NtxWritePrefix(WorkArea* a, NtxOrder* o);
// Header write of exclusive orders at flush and close.
uint16_t NtxWriteHeader(WorkArea* a, NtxOrder* o);
// The write error (24/1011) and the corruption error (32/1012) of an order.
uint16_t NtxWriteError(WorkArea* a, NtxOrder* o);
uint16_t NtxCorrupt(WorkArea* a, const char* bag);
// Damage met in the tree: every page access that finds an unsound page, a page outside the
// file, a cycle, a position beyond a page's keys or a descent too deep marks the order
// damaged, and gives "nothing found" to the routine that asked. The slot that ran the
// operation then raises the corruption error once: NtxCheck clears the mark and drops the
// position (0 when there was no damage); NtxFault marks and raises at once.
uint16_t NtxCheck(WorkArea* a, NtxOrder* o);
uint16_t NtxFault(WorkArea* a, NtxOrder* o);

// The order lock (shared orders only): 0 or the status of the declined lock error. On a
// version change the root, free list and file end are re-read and positions dropped.
uint16_t NtxLock(WorkArea* a, NtxOrder* o);
void NtxUnlock(WorkArea* a, NtxOrder* o);
// Reading a shared order without its lock. A writer changes pages, then the version, under
// the lock; so while the file still holds the version the cached pages were read at, no
// change has been completed since, and a read that takes only cached pages sees the tree as
// it was at that version. NtxBeginUnlocked answers whether the file's version is the one
// held (exclusive orders, and orders whose lock this process holds, answer false); from then
// on a page missing from the cache fails the read instead of being read from the file, and
// NtxEndUnlocked answers false when that happened: the caller puts its position back and
// reads again under the lock. skip: the read of a SKIP, which takes the version as last
// checked while the order is fresh (the contract in rdd/ntx_file.cpp); NtxDropFresh ends that
// for one order (a GOTO), NtxStale for every order of the process (a lock, unlock, write,
// append or COMMIT).
bool NtxBeginUnlocked(NtxOrder* o, bool skip);
bool NtxEndUnlocked(NtxOrder* o);
const uint64_t kNtxFreshLife = kDbfAheadLife;   // one bound for a shared table and its orders
inline void NtxDropFresh(NtxOrder* o) { o->freshEpoch = 0; }
void NtxStale();
// Holds the order lock for a scope; released on every path out.
struct NtxLockGuard {
    WorkArea* a;
    NtxOrder* o;
    uint16_t status;
    NtxLockGuard(WorkArea* area, NtxOrder* order) : a(area), o(order), status(NtxLock(area, order)) {}
    ~NtxLockGuard() { if (status == 0) NtxUnlock(a, o); }
    NtxLockGuard(const NtxLockGuard&) = delete;
    NtxLockGuard& operator=(const NtxLockGuard&) = delete;
};

// ---- the tree (rdd/ntx_tree.cpp) --------------------------------------------------------

int NtxCompare(const NtxOrder* o, const uint8_t* a, const uint8_t* b, uint32_t len);
// Descends from the root with the stack emptied; the record found (0: none), its key into
// curKey.
uint32_t NtxSeek(NtxOrder* o, const uint8_t* key, uint32_t len, NtxMode mode);
uint32_t NtxNext(NtxOrder* o);
uint32_t NtxPrev(NtxOrder* o);
// Positions on the entry of (key, record): 0 when it is not in the order.
uint32_t NtxLocate(NtxOrder* o, const uint8_t* key, uint32_t record);
// Inserts at the position NTX_AFTER left on the stack / deletes the entry on top of the
// stack. 0, 1 (a page could not be read: the corruption error was raised) or a status.
uint16_t NtxInsert(WorkArea* a, NtxOrder* o, const uint8_t* key, uint32_t record);
uint16_t NtxDelete(WorkArea* a, NtxOrder* o);
// Number of keys, and the 1-based position of the entry of (key, record) (0 when absent); the
// n-th entry's record (0 when fewer), positioned there. They descend with the subtree counts
// (remembered between calls); a tree whose counts cannot be taken is walked in key order.
// The Walk forms always walk (the reference answers).
uint32_t NtxKeyCount(NtxOrder* o);
uint32_t NtxKeyPosition(NtxOrder* o, const uint8_t* key, uint32_t record);
uint32_t NtxKeyAt(NtxOrder* o, uint32_t n);
uint32_t NtxWalkKeyCount(NtxOrder* o);
uint32_t NtxWalkKeyPosition(NtxOrder* o, uint32_t record);
uint32_t NtxWalkKeyAt(NtxOrder* o, uint32_t n);

// ---- keys and building (rdd/ntx_build.cpp) ----------------------------------------------

// Key bytes of a value (keyLength bytes into out); the significant length into *len.
// Fatal 1242 for a value of no key type.
void NtxKeyOfValue(const NtxOrder* o, const Item* v, uint8_t* out, uint32_t* len);
// The current record's key into out: 0, or the failure of its evaluation.
uint16_t NtxRecordKey(WorkArea* a, NtxOrder* o, uint8_t* out);
// Evaluates the condition on the current record: 0 and *ok, or the failure.
uint16_t NtxQualifies(WorkArea* a, NtxOrder* o, bool* ok);
// Builds the tree of an order whose file holds only its header: every qualifying record
// sorted and written bottom-up from offset 1024, then the 12-byte prefix.
// from: the record that was current when the operation began (a REST scope starts there).
uint16_t NtxBuild(WorkArea* a, NtxOrder* o, uint32_t from);
// The table field a key text names, or -1.
int32_t NtxKeyFieldOf(WorkArea* a, const char* text);

}  // namespace xb

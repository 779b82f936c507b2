// The DBFNTX driver's method table and module record: positioning through the controlling
// order (GoTop, GoBottom, SkipRaw, Seek), key maintenance when a changed record is written
// back, the order list (add, clear, focus, rebuild, create, condition) and order information,
// scopes, and the slots that append, close, flush, lock, pack and sort around the orders.
#include "rdd/ntx.h"
#include "runtime/memory.h"
#include "runtime/vm.h"
#include "lang/nation.h"
#include "lang/settings.h"
#include <string.h>

namespace xb {

// The inherited DBF methods, filled in by NtxGetFuncTable. The overrides here call through it to
// reach the table driver; calling the same slot through a->methods would enter the override again.
RddMethods g_ntxSuper;
// The condition for the next order to be created: NtxOrderCondSet fills it, NtxOrderCreate uses it
// and clears it. There is one for all work areas, and it owns the items it points to.
NtxCondition g_ntxCondition;

// Counts up to the first null, so the list must have no gaps: an order behind a gap would be
// neither maintained nor closed. Adding at the end and closing from the end keep it so.
int NtxCount(WorkArea* a) {
    int n = 0;
    while (n < kNtxMaxOrders && Dbf(a)->orders[n]) ++n;
    return n;
}

static Item* Keep(const Item* it) { return it ? NewLooseItem(it) : nullptr; }
// Takes the pointer by reference and nulls it, so dropping the same item twice does nothing the
// second time.
static void Drop(Item*& it) {
    if (it) ReleaseLooseItem(it);
    it = nullptr;
}

void NtxClearCondition() {
    NtxCondition& c = g_ntxCondition;
    // The items must be released before the assignment below, which overwrites the pointers to
    // them.
    Drop(c.condText);
    Drop(c.condBlock);
    Drop(c.whileBlock);
    Drop(c.evalBlock);
    c = NtxCondition{};
}

static uint16_t Failed(uint16_t raised) { return raised == kBreak ? kBreak : 1; }
static uint16_t WriteBack(WorkArea* a) { return a->methods->EndChange(a); }
// Positions the table on a record found through an order, keeping that order's stack.
static uint16_t Position(WorkArea* a, uint32_t record) { return g_ntxSuper.GoTo(a, record); }
// Goes to a record found through an order (keeping its stack when it is the controlling one).
// A read that met damage in the order found nothing: the area goes to the phantom record with
// both bof and eof set, so that no loop over the order, either way, keeps going, and the
// corruption error is raised.
static uint16_t Arrive(WorkArea* a, NtxOrder* o, uint32_t record) {
    bool damaged = o->damaged != 0;
    uint32_t to = damaged ? 0 : record;
    uint16_t s = o == NtxControlling(a) ? Position(a, to) : a->methods->GoTo(a, to);
    if (!damaged) return s;
    a->bof = a->eof = 1;
    uint16_t c = NtxCheck(a, o);
    return c ? c : s;
}

// A failure of a key or condition block: a BREAK unwinds, anything else is fatal.
static uint16_t BlockFailed(uint16_t s) {
    if (s == kBreak) return s;
    FatalError(1240);
}

// ---- scopes ---------------------------------------------------------------------------------

struct ScopeKey {
    // One end of a scope. When set is false that end is open and key and prefix have no meaning;
    // prefix is the number of key bytes that take part in comparisons.
    bool set;
    uint8_t key[kNtxMaxKey];
    uint32_t prefix;
};

// The key of a scope value (a block is evaluated each time the scope is used).
static uint16_t KeyOfScope(WorkArea* a, NtxOrder* o, Item* value, ScopeKey* k) {
    k->set = value != nullptr;
    if (!value) return 0;
    const Item* v = value;
    if (value->type == T_BLOCK) {
        uint16_t s = a->methods->EvalBlock(a, value);
        if (s) return s;
        v = a->result;
    }
    // A value of a type that cannot be a key leaves this end open instead of failing.
    if (!(IsString(v) || IsNumeric(v) || v->type == T_DATE || v->type == T_LOGICAL)) {
        k->set = false;
        return 0;
    }
    NtxKeyOfValue(o, v, k->key, &k->prefix);
    return 0;
}

static uint16_t Scopes(WorkArea* a, NtxOrder* o, ScopeKey* top, ScopeKey* bottom, bool* empty) {
    uint16_t s = KeyOfScope(a, o, o->topScope, top);
    if (!s) s = KeyOfScope(a, o, o->bottomScope, bottom);
    // Two scope keys are compared over the shorter of their lengths. With top "SMITH" and bottom
    // "SM" only two bytes count, they are equal, and the scope is not taken as empty.
    uint32_t n = top->prefix < bottom->prefix ? top->prefix : bottom->prefix;
    *empty = !s && top->set && bottom->set && NtxCompare(o, top->key, bottom->key, n) > 0;
    return s;
}

// ---- positioning ----------------------------------------------------------------------------

static uint16_t NtxGoTo(WorkArea* a, uint32_t n) {
    uint16_t s = WriteBack(a);
    if (s) return s;
    if (NtxOrder* o = NtxControlling(a)) {
        o->depth = 0;
        NtxDropFresh(o);
    }
    return g_ntxSuper.GoTo(a, n);
}

static uint16_t NtxGoToItem(WorkArea* a, Item* record) {
    if (!record || !IsNumeric(record)) return Failed(AreaError(a, ErrorOf(GEN_DATA_TYPE, 1020)));
    int32_t n = IntOf(record);
    return a->methods->GoTo(a, n < 0 ? 0 : (uint32_t)n);
}

// The first entry within the scopes, or 0.
static uint32_t FirstInScope(NtxOrder* o, const ScopeKey& top, const ScopeKey& bottom) {
    uint32_t r = top.set ? NtxSeek(o, top.key, top.prefix, NTX_ATLEAST)
                         : NtxSeek(o, nullptr, 0, NTX_FIRST);
    // The first entry at or above the top may already lie beyond the bottom; then nothing is
    // within the scopes.
    if (r && bottom.set && NtxCompare(o, o->curKey, bottom.key, bottom.prefix) > 0) r = 0;
    return r;
}

// The last entry within the scopes, or 0.
static uint32_t LastInScope(NtxOrder* o, const ScopeKey& top, const ScopeKey& bottom) {
    uint32_t r;
    if (bottom.set) {
        // The last entry within the bottom scope is the one before the first entry above it. With
        // keys A, B, B, D and bottom B the search lands on D and one step back gives the second B.
        // With bottom D nothing lies above, so the order's last entry is the answer.
        r = NtxSeek(o, bottom.key, bottom.prefix, NTX_ABOVE);
        r = r ? NtxPrev(o) : NtxSeek(o, nullptr, 0, NTX_LAST);
    } else {
        r = NtxSeek(o, nullptr, 0, NTX_LAST);
    }
    if (r && top.set && NtxCompare(o, o->curKey, top.key, top.prefix) < 0) r = 0;
    return r;
}

// ---- reading the tree -----------------------------------------------------------------------

// The position a read without the lock started from, put back when it is read again (with
// the damage mark: damage met on the way is met again under the lock if it is there).
struct Mark {
    uint16_t depth;
    int32_t damaged;
    uint32_t curRecord;
    NtxStackEntry stack[kNtxStackMax];
    uint8_t curKey[kNtxMaxKey];
};

static void Remember(const NtxOrder* o, Mark* m) {
    m->depth = o->depth;
    m->damaged = o->damaged;
    m->curRecord = o->curRecord;
    memcpy(m->stack, o->stack, sizeof(NtxStackEntry) * o->depth);
    memcpy(m->curKey, o->curKey, o->keyLength);
}

static void PutBack(NtxOrder* o, const Mark* m) {
    o->depth = m->depth;
    o->damaged = m->damaged;
    o->curRecord = m->curRecord;
    memcpy(o->stack, m->stack, sizeof(NtxStackEntry) * m->depth);
    memcpy(o->curKey, m->curKey, o->keyLength);
}

// Runs a read of the tree (it changes nothing but the order's position and current key, and
// evaluates nothing unless the lock's refresh dropped the position): from the cached pages
// without the lock when the file's version allows it, else, or when a page was missing, again
// from the same position under the lock. skip: the read of a SKIP, which may take the version
// as last checked while the order is fresh. 0, the read's status, or the declined lock's.
template <class Read> static uint16_t ReadTree(WorkArea* a, NtxOrder* o, bool skip, Read read) {
    if (NtxBeginUnlocked(o, skip)) {
        Mark m;
        Remember(o, &m);
        uint16_t s = read();
        if (NtxEndUnlocked(o)) return s;
        PutBack(o, &m);
    }
    NtxLockGuard lock(a, o);
    return lock.status ? lock.status : read();
}

// GO TOP and GO BOTTOM through the controlling order: the first or last entry within the
// scopes, then the filter in the direction away from that edge.
static uint16_t GoEdge(WorkArea* a, bool toBottom) {
    NtxOrder* o = NtxControlling(a);
    if (!o) return toBottom ? g_ntxSuper.GoBottom(a) : g_ntxSuper.GoTop(a);
    uint16_t s = WriteBack(a);
    if (s) return s;
    a->top = toBottom ? 0 : 1;
    a->bottom = toBottom ? 1 : 0;
    ScopeKey top, bottom;
    bool empty;
    if ((s = Scopes(a, o, &top, &bottom, &empty)) != 0) return s;
    uint32_t r = 0;
    if (!empty) {
        s = ReadTree(a, o, false, [&] {
            r = toBottom ? LastInScope(o, top, bottom) : FirstInScope(o, top, bottom);
            return (uint16_t)0;
        });
        if (s) return s;
    }
    if (!r) o->depth = 0;
    s = Arrive(a, o, r);
    return s ? s : a->methods->SkipFilter(a, toBottom ? -1 : 1);
}

static uint16_t NtxGoTop(WorkArea* a) { return GoEdge(a, false); }
static uint16_t NtxGoBottom(WorkArea* a) { return GoEdge(a, true); }

// Finds the entry of the current record; on failure the order's first entry (the answer).
// key: the record's key when it was taken before the read, else null: the current key when it
// is the record's, else evaluated here (under the lock, once its refresh dropped the position).
static uint32_t LocateCurrent(WorkArea* a, NtxOrder* o, const uint8_t* key, uint16_t* status) {
    DbfArea* d = Dbf(a);
    *status = 0;
    if (o->depth && o->curRecord == d->recordNo) return d->recordNo;
    uint8_t own[kNtxMaxKey];
    if (!key && o->curRecord == d->recordNo) {
        memcpy(own, o->curKey, o->keyLength);
        key = own;
    } else if (!key) {
        if ((*status = NtxRecordKey(a, o, own)) != 0) {
            *status = BlockFailed(*status);
            return 0;
        }
        key = own;
    }
    if (NtxLocate(o, key, d->recordNo)) return d->recordNo;
    return NtxSeek(o, nullptr, 0, NTX_FIRST);
}

static uint16_t NtxSkipRaw(WorkArea* a, int32_t n) {
    NtxOrder* o = NtxControlling(a);
    if (!o || n == 0) return g_ntxSuper.SkipRaw(a, n);
    uint16_t s = WriteBack(a);
    if (s) return s;
    bool empty = false;
    if (o->topScope || o->bottomScope) {
        ScopeKey top, bottom;
        if ((s = Scopes(a, o, &top, &bottom, &empty)) != 0) return s;
    }
    DbfArea* d = Dbf(a);
    if (empty || (!d->positioned && n > 0)) {
        o->depth = 0;
        return Position(a, 0);
    }
    // The key of a record the order has not positioned on is taken before the read, so that a
    // read done again does not evaluate it twice.
    uint8_t key[kNtxMaxKey];
    const uint8_t* taken = nullptr;
    if (d->positioned && o->curRecord != d->recordNo) {
        if ((s = NtxRecordKey(a, o, key)) != 0) return BlockFailed(s);
        taken = key;
    }
    uint32_t r = 0;
    s = ReadTree(a, o, true, [&] {
        int32_t left = n;
        uint16_t st = 0;
        if (d->positioned) {
            r = LocateCurrent(a, o, taken, &st);
            if (st) return st;
            if (r != d->recordNo && left > 0) --left;   // landing on the first entry was the step
        } else {
            r = NtxSeek(o, nullptr, 0, NTX_LAST);
            ++left;
        }
        for (; r && left > 0; --left) r = NtxNext(o);
        for (; r && left < 0; ++left) r = NtxPrev(o);
        return st;
    });
    return s ? s : Arrive(a, o, r);
}

static uint16_t NtxSeekSlot(WorkArea* a, uint16_t soft, Item* key, uint16_t last) {
    NtxOrder* o = NtxControlling(a);
    if (!o) return Failed(AreaError(a, ErrorOf(GEN_NO_ORDER, 1020)));
    uint16_t s = WriteBack(a);
    if (s) return s;
    uint32_t len;
    NtxKeyOfValue(o, key, o->searchKey, &len);
    uint32_t r = 0;
    s = ReadTree(a, o, false, [&] {
        r = 0;
        if (last) {   // the last of the equal keys: the one before the first greater key
            r = NtxSeek(o, o->searchKey, len, NTX_ABOVE);
            r = r ? NtxPrev(o) : NtxSeek(o, nullptr, 0, NTX_LAST);
            if (r && NtxCompare(o, o->curKey, o->searchKey, len) != 0) r = 0;
        }
        if (!r) r = NtxSeek(o, o->searchKey, len, soft ? NTX_ATLEAST : NTX_EXACT);
        return (uint16_t)0;
    });
    if (s || (s = Arrive(a, o, r)) != 0) return s;
    bool filtered = g_set.logical[SET_DELETED] || a->filterBlock;
    if (filtered && (s = a->methods->SkipFilter(a, 1)) != 0) return s;
    DbfArea* d = Dbf(a);
    bool found = false;
    if (d->positioned) {
        if (filtered || soft) {
            found = o->curRecord == d->recordNo && NtxCompare(o, o->searchKey, o->curKey, len) == 0;
            if (!found && !soft && (s = Position(a, 0)) != 0) return s;
        } else {
            found = true;
        }
    }
    a->found = found;
    a->bof = d->recordCount == 0;
    return 0;
}

// ---- key maintenance ------------------------------------------------------------------------

// Whether the entry of an appended record r under the key it was appended with (o->oldKey) is
// in a shared order already: another process may have built the order between the append and
// this write-back, reading the record as the append left it. The build sorts equal keys by
// record number and insertions go after the equal keys, so such an entry comes after every
// lower record's entry of that key and before only entries of records added after r: it is
// found stepping back from the last of the equal keys over records above r. On success the
// stack is on the entry.
static bool BuiltWith(NtxOrder* o, uint32_t r) {
    // For r = 7 and equal keys of records 3, 7 and 9, the search starts from 9 and steps back to
    // 7: present. With only 3 and 9 it steps from 9 to 3 and stops, since 3 is not above 7:
    // absent.
    uint32_t at = NtxSeek(o, o->oldKey, o->keyLength, NTX_ABOVE);
    at = at ? NtxPrev(o) : NtxSeek(o, nullptr, 0, NTX_LAST);
    while (at > r && NtxCompare(o, o->curKey, o->oldKey, o->keyLength) == 0) at = NtxPrev(o);
    return at == r && NtxCompare(o, o->curKey, o->oldKey, o->keyLength) == 0;
}

static uint16_t Maintain(WorkArea* a, NtxOrder* o, bool appended) {
    DbfArea* d = Dbf(a);
    uint32_t r = d->recordNo;
    // The version this process last saw, before the append: the lock re-reads it, and only
    // when it moved can another process have built the order since.
    uint16_t seen = o->version;
    NtxLockGuard lock(a, o);
    if (lock.status) return lock.status;
    if (o->broken) return NtxFault(a, o);
    bool ok;
    uint16_t s = NtxQualifies(a, o, &ok);
    if (s) return BlockFailed(s);
    uint8_t key[kNtxMaxKey];
    if ((s = NtxRecordKey(a, o, key)) != 0) return BlockFailed(s);
    bool changed = false, insert = false;
    if (appended) {
        bool built = o->shared && o->version != seen && o->oldKeyHeld && o->oldRecord == r && BuiltWith(o, r);
        if ((s = NtxCheck(a, o)) != 0) return s;
        if (built) {
            if (!ok || memcmp(o->oldKey, key, o->keyLength) != 0) {
                if ((s = NtxDelete(a, o)) != 0) return s;
            } else {
                appended = false;   // the entry is there already
            }
        }
    } else {
        const uint8_t* old = o->oldKeyHeld && o->oldRecord == r ? o->oldKey : key;
        changed = memcmp(old, key, o->keyLength) != 0;
        bool onEntry = !changed && o->depth && !o->hasCondition && o->curRecord == r &&
                       memcmp(o->curKey, old, o->keyLength) == 0;
        bool found = onEntry || NtxLocate(o, old, r) != 0;
        if ((s = NtxCheck(a, o)) != 0) return s;   // not "not found": the order is damaged
        if (found) {
            if (changed || !ok) {
                if ((s = NtxDelete(a, o)) != 0) return s;
                if (!ok) insert = false;
            }
        } else {
            if (!o->unique && !o->hasCondition && !o->restricted) {
                s = AreaError(a, ErrorOf(GEN_CORRUPTION, 1210, EF_DEFAULT).File(o->bag).Tries(1));
                if (s == kBreak) return s;
            }
            insert = ok;
        }
    }
    o->oldKeyHeld = 0;
    o->depth = 0;
    memcpy(o->curKey, key, o->keyLength);
    o->curRecord = r;
    if (!ok) o->headerChanged = 1;
    if ((appended || changed || insert) && ok) {
        bool present = o->unique && NtxSeek(o, key, o->keyLength, NTX_EXACT) != 0;
        if (!present) {
            NtxSeek(o, key, o->keyLength, NTX_AFTER);
            if ((s = NtxInsert(a, o, key, r)) != 0) return s;
        }
        o->depth = 0;
        memcpy(o->curKey, key, o->keyLength);
        o->curRecord = r;
        o->headerChanged = 1;
    }
    if (o->shared && o->headerChanged) {
        o->version++;
        return NtxWritePrefix(a, o);
    }
    return 0;
}

static uint16_t NtxBeginChange(WorkArea* a) {
    uint16_t s = g_ntxSuper.BeginChange(a);
    if (s) return s;
    DbfArea* d = Dbf(a);
    for (int i = 0; i < NtxCount(a); ++i) {
        NtxOrder* o = NtxAt(a, i);
        // The key held first is kept until the write-back. Taking it again during a second change
        // would store the key of an already altered record, and the entry in the tree could no
        // longer be found by it.
        if (o->oldKeyHeld && o->oldRecord == d->recordNo) continue;
        if ((s = NtxRecordKey(a, o, o->oldKey)) != 0) return BlockFailed(s);
        // Marked as held only after the key was built, so a failure cannot leave a half-made key
        // in use.
        o->oldKeyHeld = 1;
        o->oldRecord = d->recordNo;
    }
    return 0;
}

// A shared append remembers each order's key of the record as appended (what another process
// building the order before the write-back reads), for the maintenance at the write-back.
static uint16_t NtxAppend(WorkArea* a, uint16_t releaseLocks) {
    NtxStale();
    uint16_t s = g_ntxSuper.Append(a, releaseLocks);
    DbfArea* d = Dbf(a);
    if (s || !d->shared) return s;
    for (int i = 0; i < NtxCount(a); ++i) {
        NtxOrder* o = NtxAt(a, i);
        if ((s = NtxRecordKey(a, o, o->oldKey)) != 0) return BlockFailed(s);
        o->oldKeyHeld = 1;
        o->oldRecord = d->recordNo;
    }
    return 0;
}

// The record reaches the table before its keys reach the orders, so an order whose
// maintenance fails (a key block that raises) cannot lose it; a record that could not be
// written leaves the orders as they are.
static uint16_t NtxEndChange(WorkArea* a) {
    DbfArea* d = Dbf(a);
    bool changed = d->recordChanged && d->positioned, appended = d->appended != 0;
    uint16_t first = g_ntxSuper.EndChange(a);
    if (first || !changed) return first;
    for (int i = 0; i < NtxCount(a); ++i) {
        uint16_t s = Maintain(a, NtxAt(a, i), appended);
        if (s == kBreak) return s;
        if (s && !first) first = s;
    }
    return first;
}

// ---- opening and closing orders -------------------------------------------------------------

static void CloseOrder(WorkArea* a, NtxOrder* o) {
    // The header is written while the file is still open. This also closes orders whose creation
    // or opening stopped halfway, so any item may be null and the file may be kBadHandle.
    NtxWriteHeader(a, o);
    if (o->file != kBadHandle) FileClose(o->file);
    Drop(o->keyBlock);
    Drop(o->condBlock);
    Drop(o->topScope);
    Drop(o->bottomScope);
    FreeMemory(o->cache);
    FreeMemory(o->counts);
    FreeMemory(o);
}

static void CloseOrders(WorkArea* a) {
    DbfArea* d = Dbf(a);
    // Closing from the last to the first keeps the list without gaps at every step.
    for (int i = NtxCount(a); i-- > 0;) {
        CloseOrder(a, NtxAt(a, i));
        d->orders[i] = nullptr;
    }
    d->order = 0;
}

static uint16_t AccessFlags(const DbfArea* d) {
    // An order file follows its table: read-only when the table is, and opened exclusively unless
    // the table is shared.
    return (uint16_t)((d->readOnly ? FO_READ : FO_READWRITE) | (d->shared ? 0 : FO_EXCLUSIVE));
}

// The base name of a path, upper case, at most 10 characters.
static void BaseName(const char* path, char* out) {
    PathParts p;
    SplitPath(path, &p);
    int n = 0;
    // The output needs 11 bytes. A base name of customers2024 gives CUSTOMERS2.
    for (; p.name[n] && n < 10; ++n) out[n] = (char)UpperByte((uint8_t)p.name[n]);
    out[n] = 0;
}

static void UpperPath(const char* path, char* out) {
    size_t n = strlen(path);
    UpperCopy(out, path, n);
    out[n] = 0;
}

// Compiles a key or condition text into a loose block item; null when it does not compile.
static Item* CompileText(WorkArea* a, const char* text) {
    if (a->methods->Compile(a, text) != 0 || a->result->type != T_BLOCK) return nullptr;
    // The result has to be kept in an item of its own, since the area's next evaluation overwrites
    // a->result.
    return Keep(a->result);
}

// Checks the free list of a just opened order: page offsets inside the file, no cycle.
static bool FreeListSound(NtxOrder* o) {
    uint32_t at = o->firstFree, steps = 0, pages = o->fileEnd / kNtxPage;
    while (at) {
        if (at % kNtxPage || at >= o->fileEnd || ++steps > pages) return false;
        uint8_t page[kNtxPage];
        if (FileReadAt(o->file, at, page, kNtxPage) != (int32_t)kNtxPage) return false;
        uint16_t slot = (uint16_t)(page[2] | page[3] << 8);
        if (slot + 4u > kNtxPage) return false;
        at = (uint32_t)page[slot] | (uint32_t)page[slot + 1] << 8 | (uint32_t)page[slot + 2] << 16 |
             (uint32_t)page[slot + 3] << 24;
    }
    return true;
}

// Opens the file of an order and reads its header into a new order record; 0 and *out.
static uint16_t OpenOrder(WorkArea* a, const char* bag, NtxOrder** out) {
    DbfArea* d = Dbf(a);
    char name[kMaxPath + 1] = "";
    FileHandle h;
    // One descriptor for every retry: the search counts its tries.
    ErrorDescriptor e = ErrorOf(GEN_OPEN, 1003, EF_RETRY | EF_DEFAULT);
    for (;;) {
        h = FileOpenSearch(bag, ".ntx", (uint16_t)(FS_USEPATH | AccessFlags(d)), nullptr, &e, name);
        if (h != kBadHandle) break;
        uint16_t r = a->methods->Error(a, &e);
        if (r != 1) return Failed(r);
    }
    uint8_t header[kNtxHeaderRead];
    int64_t size = FileSeek(h, 0, 2);
    bool sound = size >= (int64_t)kNtxPage &&
                 FileReadAt(h, 0, header, sizeof header) == (int32_t)sizeof header &&
                 NtxHeaderSound(header, size);
    NtxOrder* o = (NtxOrder*)AllocZeroed(sizeof(NtxOrder));
    o->file = h;
    o->shared = d->shared;
    o->readOnly = d->readOnly;
    o->keyField = -1;
    memcpy(o->path, name, sizeof o->path);
    UpperPath(name, o->bag);
    if (sound) {
        NtxTakeHeader(o, header);
        o->fileEnd = (uint32_t)(size > 0xFFFFFC00ll ? 0xFFFFFC00ll : size - size % kNtxPage);
        uint8_t page[kNtxPage];
        sound = o->root < o->fileEnd && FreeListSound(o) && NtxReadPage(o, o->root, page);
    }
    if (sound) {
        o->keyField = NtxKeyFieldOf(a, o->keyText);
        if (o->keyField < 0) sound = (o->keyBlock = CompileText(a, o->keyText)) != nullptr;
    }
    if (sound && o->condText[0]) {
        o->hasCondition = 1;
        sound = (o->condBlock = CompileText(a, o->condText)) != nullptr;
    }
    if (!sound) {
        char shown[kMaxPath + 1];
        memcpy(shown, o->bag, sizeof shown);
        CloseOrder(a, o);
        return NtxCorrupt(a, shown);
    }
    char tag[kNtxTagLength + 1] = {};
    memcpy(tag, header + NH_TAG, kNtxTagLength);
    if (tag[0]) UpperPath(tag, o->name);
    else BaseName(name, o->name);
    *out = o;
    return 0;
}

static uint16_t NtxOrderListAdd(WorkArea* a, OrderParams* p) {
    uint16_t s = WriteBack(a);
    if (s) return s;
    const char* bag = p->bag && IsString(p->bag) ? StrData(p->bag) : "";
    int n = NtxCount(a);
    if (n == kNtxMaxOrders) return Failed(AreaError(a, ErrorOf(GEN_LIMIT, 1027).File(bag)));
    NtxOrder* o;
    if ((s = OpenOrder(a, bag, &o)) != 0) return s;
    Dbf(a)->orders[n] = o;
    if (n == 0) Dbf(a)->order = 1;
    return a->methods->GoTop(a);
}

static uint16_t NtxOrderListClear(WorkArea* a) {
    uint16_t s = WriteBack(a);
    if (s) return s;
    CloseOrders(a);
    return 0;
}

static void SetText(Item* out, const char* text) {
    if (out) NewStringFrom(text, (uint32_t)strlen(text), out);
}

// The order an OrderParams names: by name (last to first), by number (0 = controlling), or
// the controlling order when absent; its 1-based number into *number (0: none).
static NtxOrder* Selected(WorkArea* a, const OrderParams* p, int* number) {
    int n = NtxCount(a), pick = Dbf(a)->order;
    const Item* which = p ? p->order : nullptr;
    if (which && IsString(which)) {
        char name[kMaxName + 2];
        uint32_t len = StrLen(which);
        while (len && StrData(which)[len - 1] == ' ') --len;
        // Longer names are cut to fit the buffer. The comparison is made in upper case, and
        // trailing blanks have already been ignored.
        if (len > kMaxName) len = kMaxName;
        UpperCopy(name, StrData(which), len);
        name[len] = 0;
        pick = 0;
        // The search runs from the end, so of two orders with the same name the one added later is
        // chosen.
        for (int i = n; i-- > 0;)
            if (strcmp(NtxAt(a, i)->name, name) == 0) { pick = i + 1; break; }
    } else if (which && IsNumeric(which)) {
        int32_t v = IntOf(which);
        if (v != 0) pick = v;
    }
    if (pick < 1 || pick > n) pick = 0;
    *number = pick;
    return pick ? NtxAt(a, pick - 1) : nullptr;
}

static uint16_t NtxOrderSetFocus(WorkArea* a, OrderParams* p) {
    DbfArea* d = Dbf(a);
    NtxOrder* current = NtxControlling(a);
    // The name of the order in control so far is handed back first, and so also when the request
    // below changes nothing.
    SetText(p->value, current ? current->name : "");
    const Item* which = p->order;
    int target;
    if (which && IsString(which)) {
        uint32_t len = StrLen(which);
        while (len && StrData(which)[len - 1] == ' ') --len;
        // A blank name selects number 0, the table's record order. An unknown name or a number out
        // of range leaves the focus unchanged without an error.
        if (len == 0) target = 0;
        else if (!Selected(a, p, &target)) return 0;
    } else if (which && IsNumeric(which)) {
        target = IntOf(which);
        if (target < 0 || target > NtxCount(a)) return 0;
    } else {
        return 0;
    }
    if (target == d->order) return 0;
    uint16_t s = WriteBack(a);
    if (s) return s;
    // Changing the focus does not move the table. Both stacks are dropped, so the next skip looks
    // up the current record in the new order.
    if (current) current->depth = 0;
    d->order = (uint16_t)target;
    if (NtxOrder* o = NtxControlling(a)) o->depth = 0;
    return 0;
}

// Empties an order's file after its header page and builds it again under the order lock.
static uint16_t Rebuild(WorkArea* a, NtxOrder* o, uint32_t from) {
    NtxLockGuard lock(a, o);
    if (lock.status) return lock.status;
    if (FileWriteAt(o->file, kNtxPage, "", 0) != 0) return NtxWriteError(a, o);
    o->root = kNtxPage;
    o->firstFree = 0;
    o->fileEnd = kNtxPage;
    o->headerChanged = 1;
    o->broken = 0;
    o->version++;
    NtxDropCache(o);
    return NtxBuild(a, o, from);
}

static uint16_t NtxOrderListRebuild(WorkArea* a) {
    uint16_t s = WriteBack(a);
    if (s) return s;
    // Read once, so every build gets the same record number whatever record an earlier one left
    // current.
    uint32_t from = Dbf(a)->recordNo;
    for (int i = 0; i < NtxCount(a) && !s; ++i) s = Rebuild(a, NtxAt(a, i), from);
    // A condition that was set is discarded even when a rebuild failed, so it cannot affect an
    // order created later.
    NtxClearCondition();
    if (s) return s;
    return a->methods->GoTop(a);
}

// ORDCONDSET's arguments, read from the running built-in's frame.
static Item* CondArg(uint16_t n) { return n <= vm.argCount ? Dereference(vm.frame + n + 1) : nullptr; }

static uint16_t NtxOrderCondSet(WorkArea*) {
    // Each call replaces the whole condition; nothing is carried over from an earlier one.
    NtxClearCondition();
    NtxCondition& c = g_ntxCondition;
    // Reports whether the argument was numeric and stores negative values as 0, so -5 arrives as
    // 0. When it returns false the output keeps its default.
    auto num = [](Item* it, int32_t* out) {
        if (!it || !IsNumeric(it)) return false;
        int32_t v = IntOf(it);
        *out = v < 0 ? 0 : v;
        return true;
    };
    auto logical = [](Item* it) { return it && it->type == T_LOGICAL && it->u.i != 0; };
    Item* text = CondArg(1);
    Item* cond = CondArg(2);
    Item* whileBlock = CondArg(4);
    Item* evalBlock = CondArg(5);
    if (text && IsString(text)) { c.condText = Keep(text); c.set = 1; }
    if (cond && cond->type == T_BLOCK) { c.condBlock = Keep(cond); c.set = 1; }
    if (logical(CondArg(3))) { c.all = 1; c.set = 1; }
    if (whileBlock && whileBlock->type == T_BLOCK) c.whileBlock = Keep(whileBlock);
    if (evalBlock && evalBlock->type == T_BLOCK) { c.evalBlock = Keep(evalBlock); c.set = 1; }
    num(CondArg(6), &c.interval);
    num(CondArg(7), &c.start);
    int32_t next = 0, record = 0;
    if (num(CondArg(8), &next)) { c.next = next; c.set = 1; }
    if (num(CondArg(9), &record)) { c.record = record; c.set = 1; }
    if (logical(CondArg(10))) { c.rest = 1; c.set = 1; }
    if (logical(CondArg(11))) { c.descending = 1; c.set = 1; }
    // Marks an order meant to cover only part of the table. It decides when NtxOrderCreate closes
    // the other orders, goes into the file's flags, and tells Maintain that a missing entry is no
    // error.
    c.restricted = c.set && (c.all || c.whileBlock || c.next > 0 || c.record > 0 || c.rest);
    return 0;
}

// Opens the file of a new order: an existing file of a shared table is opened as it is (its
// old version and lock settings kept), anything else created.
static uint16_t CreateFile(WorkArea* a, const char* bag, NtxOrder* o, bool* existed, uint8_t* old) {
    DbfArea* d = Dbf(a);
    char name[kMaxPath + 1] = "";
    *existed = false;
    if (d->shared) {
        ErrorDescriptor e = {};
        o->file = FileOpenSearch(bag, ".ntx", FO_READWRITE, nullptr, &e, name);
        if (o->file != kBadHandle) {
            *existed = true;
            memset(old, 0, 4);
            if (FileReadAt(o->file, 0, old, 4) != 4) memset(old, 0, 4);
        }
    }
    // One descriptor for every retry: the search counts its failed tries, and a created file
    // that does not open again counts as one.
    ErrorDescriptor e = ErrorOf(GEN_CREATE, 1006, EF_RETRY | EF_DEFAULT);
    while (o->file == kBadHandle) {
        FileHandle h = FileOpenSearch(bag, ".ntx", FS_CREATE, nullptr, &e, name);
        if (h != kBadHandle) {
            FileClose(h);
            o->file = FileOpen(name, AccessFlags(d));
            if (o->file != kBadHandle) break;
            e.oscode = (uint16_t)FileError();
            e.filename = name;
            e.tries++;
        }
        uint16_t r = a->methods->Error(a, &e);
        if (r != 1) return Failed(r);
    }
    memcpy(o->path, name, sizeof o->path);
    UpperPath(name, o->bag);
    return 0;
}

static uint16_t NtxOrderCreate(WorkArea* a, OrderCreateParams* p) {
    DbfArea* d = Dbf(a);
    NtxCondition& c = g_ntxCondition;
    const char* bag = p->bag && IsString(p->bag) ? StrData(p->bag) : "";
    uint16_t s = WriteBack(a);
    if (s) return s;
    if (!c.restricted) CloseOrders(a);
    const char* keyText = p->keyText && IsString(p->keyText) ? StrData(p->keyText) : "";
    const char* condText = c.condText && IsString(c.condText) ? StrData(c.condText) : "";
    if (strlen(keyText) > (size_t)kNtxMaxText || strlen(condText) > (size_t)kNtxMaxText)
        return Failed(AreaError(a, ErrorOf(GEN_ARGUMENT, 1006).File(bag)));
    NtxOrder* o = (NtxOrder*)AllocZeroed(sizeof(NtxOrder));
    o->file = kBadHandle;
    o->shared = d->shared;
    o->keyField = NtxKeyFieldOf(a, keyText);
    o->keyBlock = p->keyBlock && p->keyBlock->type == T_BLOCK ? Keep(p->keyBlock) : CompileText(a, keyText);
    if (!o->keyBlock) {
        CloseOrder(a, o);
        return Failed(AreaError(a, ErrorOf(GEN_CORRUPTION, 1012).File(bag)));
    }
    o->hasCondition = c.condBlock != nullptr || condText[0];
    if (c.condBlock) o->condBlock = Keep(c.condBlock);
    else if (condText[0] && !(o->condBlock = CompileText(a, condText))) {
        CloseOrder(a, o);
        return Failed(AreaError(a, ErrorOf(GEN_CORRUPTION, 1012).File(bag)));
    }
    o->unique = p->unique != 0;
    o->descending = c.descending;
    o->restricted = c.restricted;
    // The key's type and size from the blank phantom record.
    uint32_t from = d->recordNo;
    if ((s = a->methods->GoTo(a, 0)) != 0 || (s = a->methods->EvalBlock(a, o->keyBlock)) != 0) {
        CloseOrder(a, o);
        return s == kBreak ? s : BlockFailed(s);
    }
    const Item* v = a->result;
    uint32_t len = 0, dec = 0;
    if (v->type == T_DATE) len = 8;
    else if (v->type == T_LOGICAL) len = 1;
    else if (IsString(v)) len = StrLen(v);
    else if (IsNumeric(v)) {
        len = v->width;
        if (v->type == T_DOUBLE) dec = v->dec > 254 ? 254 : v->dec;
    } else FatalError(1242);
    if (len > (uint32_t)kNtxMaxKey) len = kNtxMaxKey;
    if (len == 0) {
        CloseOrder(a, o);
        return Failed(AreaError(a, ErrorOf(GEN_DATA_WIDTH, 1026).File(bag)));
    }
    o->keyLength = (uint16_t)len;
    o->keyDec = (uint16_t)dec;
    o->itemSize = (uint16_t)(len + 8);
    o->maxKeys = NtxMaxKeys(o->keyLength);
    o->halfPage = (uint16_t)(o->maxKeys / 2);
    o->lockOffset = kNtxLockOffset;
    bool existed;
    uint8_t old[4];
    if ((s = CreateFile(a, bag, o, &existed, old)) != 0) {
        CloseOrder(a, o);
        return s;
    }
    uint16_t oldFlags = existed ? (uint16_t)(old[0] | old[1] << 8) : 0;
    if (existed && (oldFlags & NTX_STANDARD)) {
        o->flags = oldFlags & (NTX_HIGHLOCK | NTX_ALTLOCK);
        o->altLock = (o->flags & NTX_ALTLOCK) != 0;
        o->lockOffset = o->altLock ? kNtxLockOffsetAlt : (o->flags & NTX_HIGHLOCK) ? kNtxLockOffsetHigh : kNtxLockOffset;
    }
    memcpy(o->keyText, keyText, strlen(keyText) + 1);
    memcpy(o->condText, condText, strlen(condText) + 1);
    if (p->tag && IsString(p->tag) && StrLen(p->tag)) {
        uint32_t n = StrLen(p->tag) < 10 ? StrLen(p->tag) : 10;
        UpperCopy(o->name, StrData(p->tag), n);
        o->name[n] = 0;
    } else {
        BaseName(o->path, o->name);
    }
    o->root = kNtxPage;
    o->fileEnd = kNtxPage;
    {
        NtxLockGuard lock(a, o);
        if (lock.status) {
            CloseOrder(a, o);
            return lock.status;
        }
        // Under the lock: the version others hold + 1 (1 for a new file), never the same
        // again, so that every process with the order open drops what it read of it.
        uint8_t now[4] = {};
        bool readable = FileReadAt(o->file, 0, now, 4) == 4 && (now[0] & NTX_STANDARD);
        o->version = (uint16_t)((readable ? ReadU16(now + NH_VERSION) : 0) + 1);
        o->broken = 0;
        o->depth = 0;
        NtxDropCache(o);
        uint8_t h[kNtxPage] = {};
        NtxMakeHeader(o, keyText, condText, h);
        if (FileWriteAt(o->file, 0, "", 0) != 0 || FileWriteAt(o->file, 0, h, kNtxPage) != (int32_t)kNtxPage) {
            uint16_t os = (uint16_t)FileError();
            char path[kMaxPath + 1];
            memcpy(path, o->path, sizeof path);
            NtxUnlock(a, o);
            lock.status = 1;
            CloseOrder(a, o);
            FileDelete(path);
            return Failed(AreaError(a, ErrorOf(GEN_CREATE, 1006).File(bag).Os(os)));
        }
        o->flags = ReadU16(h + NH_FLAGS);
        s = NtxBuild(a, o, from);
    }
    CloseOrders(a);
    NtxClearCondition();
    if (s) {
        CloseOrder(a, o);
        return s;
    }
    d->orders[0] = o;
    d->order = 1;
    return a->methods->GoTop(a);
}

// ---- order information ----------------------------------------------------------------------

// Sets (value given) or clears a scope; the previous value is handed back in value.
static void ScopeInfo(Item*& scope, Item* value, bool set) {
    Item* previous = Push();   // keeps the old value reachable until it is handed back
    // The old value is saved before the scope is released, and goes back only at the end, because
    // value is both the new setting and the place for the answer.
    if (scope) *previous = *scope;
    else SetNil(previous);
    if (!set) {
        Drop(scope);
    } else if (value && value->type != T_NIL) {
        // A NIL or missing value leaves the scope as it was and only reports it.
        Drop(scope);
        scope = Keep(value);
    }
    if (value) *value = *previous;
    Pop();
}

static uint16_t NtxOrderInfo(WorkArea* a, uint16_t code, OrderParams* p) {
    Item* value = p ? p->value : nullptr;
    if (code == 8) { SetText(value, ".NTX"); return 0; }
    if (!a) { if (value) SetNil(value); return 0; }
    int number;
    NtxOrder* o = Selected(a, p, &number);
    DbfArea* d = Dbf(a);
    switch (code) {
        case 1: SetText(value, o ? o->condText : ""); return 0;
        case 2: SetText(value, o ? o->keyText : ""); return 0;
        case 5: SetText(value, o ? o->name : ""); return 0;
        case 6: if (value) SetInt(value, number); return 0;
        case 7: SetText(value, o ? o->bag : ""); return 0;
        case 3: case 26: {
            bool go = code == 3 && value && IsNumeric(value);
            uint32_t n = go ? (uint32_t)(IntOf(value) < 0 ? 0 : IntOf(value)) : 0;
            if (!o) {
                if (go) {
                    SetNil(value);
                    return a->methods->GoTo(a, n);
                }
                if (value) SetInt(value, 0);
                return 0;
            }
            uint16_t s = WriteBack(a);
            if (s) return s;
            ScopeKey top, bottom;
            bool empty;
            if ((s = Scopes(a, o, &top, &bottom, &empty)) != 0) return s;
            uint32_t answer = 0;
            if (go) {
                SetNil(value);
                if (!empty && n && (s = ReadTree(a, o, false, [&] {
                        answer = NtxKeyAt(o, n);
                        return (uint16_t)0;
                    })) != 0)
                    return s;
                if (o != NtxControlling(a) || !answer) o->depth = 0;
                return Arrive(a, o, answer);
            }
            uint8_t key[kNtxMaxKey];
            uint32_t record = d->recordNo;
            bool position = code == 3 && d->positioned && !empty && record <= d->recordCount;
            if (position && (s = NtxRecordKey(a, o, key)) != 0) return s;
            if ((code == 26 && !empty) || position) {
                s = ReadTree(a, o, false, [&] {
                    answer = code == 26 ? NtxKeyCount(o) : NtxKeyPosition(o, key, record);
                    return (uint16_t)0;
                });
                if (s) return s;
            }
            if (o->damaged) answer = 0;
            o->depth = 0;
            if (value) SetInt(value, (int32_t)answer);
            return NtxCheck(a, o);
        }
        case 39: case 40: case 41: case 42:
            if (!o) { if (value) SetNil(value); return 0; }
            ScopeInfo(code == 39 || code == 41 ? o->topScope : o->bottomScope, value, code <= 40);
            return 0;
        default:
            if (value) SetNil(value);
            return 0;
    }
}

// ---- slots around the orders ----------------------------------------------------------------

// A COMMIT, a lock and an unlock (an append too, above) make every order of the process check
// its version at its next read (the fresh mark of rdd/ntx_file.cpp).
static uint16_t NtxFlush(WorkArea* a) {
    NtxStale();
    uint16_t s = g_ntxSuper.Flush(a);
    for (int i = 0; i < NtxCount(a); ++i) {
        NtxOrder* o = NtxAt(a, i);
        uint16_t w = NtxWriteHeader(a, o);
        if (!s) s = w;
        FileFlush(o->file);
    }
    return s;
}

static uint16_t NtxLockSlot(WorkArea* a, LockParams* p) {
    NtxStale();
    return g_ntxSuper.Lock(a, p);
}

static uint16_t NtxUnLockSlot(WorkArea* a, uint32_t record) {
    NtxStale();
    return g_ntxSuper.UnLock(a, record);
}

static uint16_t NtxClose(WorkArea* a) {
    // Without a record buffer there is no changed record to write back.
    uint16_t s = Dbf(a)->buffer ? WriteBack(a) : 0;
    CloseOrders(a);   // even when the write-back failed
    uint16_t c = g_ntxSuper.Close(a);
    return s == kBreak ? s : c;
}

static uint16_t NtxDriverName(WorkArea*, char* buffer) {
    // Seven bytes include the terminating zero, so the caller's buffer must hold at least that
    // many.
    memcpy(buffer, "DBFNTX", 7);
    return 0;
}

static uint16_t NtxPack(WorkArea* a) {
    uint16_t s = g_ntxSuper.Pack(a);
    // Packing changes record numbers, which are part of every entry, so all orders are built again
    // once it succeeds.
    return s ? s : a->methods->OrderListRebuild(a);
}

static uint16_t NtxZap(WorkArea* a) {
    uint16_t s = g_ntxSuper.Zap(a);
    return s ? s : a->methods->OrderListRebuild(a);
}

static uint16_t NtxSort(WorkArea* a, SortParams* p) {
    DbfArea* d = Dbf(a);
    uint16_t order = d->order;
    // The controlling order is put aside so that the base method walks the table in record order.
    // It is restored even on failure, and its stack dropped because the table has moved.
    d->order = 0;
    uint16_t s = g_ntxSuper.Sort(a, p);
    d->order = order;
    if (NtxOrder* o = NtxControlling(a)) o->depth = 0;
    return s;
}

static uint16_t NtxResolveRelation(WorkArea* a) {
    DbfArea* d = Dbf(a);
    RelationNode* node = d->pending;
    if (!node || !NtxControlling(a)) return g_ntxSuper.ResolveRelation(a);
    // Taken off before anything is evaluated, so the moves made below do not find the same
    // relation still pending.
    d->pending = nullptr;
    uint16_t s = a->methods->EvalRelation(a, node);
    int16_t parentEof = 1;
    if (!s) s = node->parent->methods->Eof(node->parent, &parentEof);
    if (s == kBreak) return s;
    const Item* v = a->result;
    // If the parent is at its end, or the expression gives no usable key, the child goes to record
    // 0.
    if (s || parentEof || !(IsString(v) || IsNumeric(v) || v->type == T_DATE || v->type == T_LOGICAL))
        return a->methods->GoTo(a, 0);
    // The key is copied to the stack because evaluating blocks during the seek can overwrite
    // a->result. The seek is a hard one, so without a match the child also ends at record 0.
    Item* key = Push();
    *key = *v;
    s = a->methods->Seek(a, 0, key, 0);
    Pop();
    return s;
}

// ---- the table and the module record --------------------------------------------------------

static RddMethods Overrides() {
    RddMethods m = {};
    m.Append = NtxAppend;
    m.GoBottom = NtxGoBottom;
    m.GoTo = NtxGoTo;
    m.GoToItem = NtxGoToItem;
    m.GoTop = NtxGoTop;
    m.Seek = NtxSeekSlot;
    m.SkipRaw = NtxSkipRaw;
    m.Flush = NtxFlush;
    m.Lock = NtxLockSlot;
    m.UnLock = NtxUnLockSlot;
    m.EndChange = NtxEndChange;
    m.BeginChange = NtxBeginChange;
    m.Close = NtxClose;
    m.DriverName = NtxDriverName;
    m.Pack = NtxPack;
    m.Sort = NtxSort;
    m.Zap = NtxZap;
    m.ResolveRelation = NtxResolveRelation;
    m.OrderListAdd = NtxOrderListAdd;
    m.OrderListClear = NtxOrderListClear;
    m.OrderSetFocus = NtxOrderSetFocus;
    m.OrderListRebuild = NtxOrderListRebuild;
    m.OrderCondSet = NtxOrderCondSet;
    m.OrderCreate = NtxOrderCreate;
    m.OrderInfo = NtxOrderInfo;
    return m;
}

static uint16_t NtxGetFuncTable(int16_t* count, RddMethods* table) {
    static const RddMethods overrides = Overrides();
    // Combines the DBF driver's table with the overrides and fills g_ntxSuper, so this has to run
    // before any method above is called.
    return RddInheritTable("DBF", count, table, &g_ntxSuper, overrides);
}

static int32_t NtxWep(void*) {
    // Lets go of the DBF driver whose methods were inherited.
    RddReleaseByName("DBF");
    return 1;
}

static int32_t NtxEntry(int32_t, int32_t, int32_t, int32_t) { return 1; }

// The names begin with their length in octal: 6 for DBFNTX, 014 or 12 for GETFUNCTABLE, 3 for WEP.
// A renamed entry needs its length byte changed as well.
XB_DRIVER_MODULE(kNtxModule, "\006DBFNTX", NtxEntry, 2,
                 {{"\014GETFUNCTABLE", (void (*)())NtxGetFuncTable}, {"\003WEP", (void (*)())NtxWep}});

}  // namespace xb

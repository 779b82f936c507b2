// Keys of an order and the bulk build: converting C, N, D and L values into key bytes,
// the key and condition of the current record, and building a whole tree from the table's
// records through the sort facility with a bottom-up page writer.
#include "rdd/ntx.h"
#include "runtime/memory.h"
#include "runtime/sort.h"
#include "lang/dates.h"
#include "lang/nation.h"
#include "lang/errors.h"
#include <string.h>

namespace xb {

// ---- keys ---------------------------------------------------------------------------------

// Number text whose byte order is its numeric order: leading blanks become '0'; after a
// leading '-' (which becomes ',') every digit d becomes 92 - d.
static void NumericTransform(uint8_t* k, uint32_t n) {
    uint32_t i = 0;
    // In a width of 5, -12 goes from "  -12" to "00,+*": '1' (49) becomes 43 and '2' (50) becomes
    // 42. The ',' (44) sorts below '0' and larger digits give smaller bytes, so -12 lands before
    // -5, which is "000,'".
    for (; i < n && k[i] == ' '; ++i) k[i] = '0';
    if (i < n && k[i] == '-') {
        k[i] = ',';
        for (uint32_t j = i + 1; j < n; ++j)
            if (k[j] >= '0' && k[j] <= '9') k[j] = (uint8_t)(92 - k[j]);
    }
}

// The key is blank-padded to keyLength, but *len drops below keyLength only for a shorter string:
// "ABC" in a 10-byte key gives 3, so a caller can compare just the significant bytes.
void NtxKeyOfValue(const NtxOrder* o, const Item* v, uint8_t* out, uint32_t* len) {
    uint32_t kl = o->keyLength;
    memset(out, ' ', kl);
    *len = kl;
    if (IsString(v)) {
        uint32_t n = StrLen(v) < kl ? StrLen(v) : kl;
        memcpy(out, StrData(v), n);
        *len = n;
        return;
    }
    switch (v->type) {
        case T_INTEGER: case T_DOUBLE:
            DbfPutNumber(out, kl, o->keyDec, NumOf(v));
            NumericTransform(out, kl);
            return;
        case T_DATE: {
            char d[8];
            DateToKey(v->u.i, d);
            memcpy(out, d, kl < 8 ? kl : 8);
            return;
        }
        // 'F' is below 'T' in byte order, so false keys come first in an ascending order.
        case T_LOGICAL: out[0] = v->u.i ? 'T' : 'F'; return;
        default: FatalError(1242);
    }
}

// Three ways to the key, cheapest first: character and date fields straight from the record
// buffer, other plain fields through FieldRead, and everything else by evaluating the key block.
uint16_t NtxRecordKey(WorkArea* a, NtxOrder* o, uint8_t* out) {
    uint32_t len;
    if (o->keyField >= 0) {
        DbfArea* d = Dbf(a);
        const FieldDesc& f = a->fields[o->keyField];
        if (f.type == T_STRING || f.type == T_DATE) {
            uint16_t s = DbfReadIfNeeded(d);
            if (s) return s;
            const uint8_t* field = d->buffer + d->fieldOffsets[o->keyField];
            memset(out, ' ', o->keyLength);
            if (f.type == T_STRING) {
                memcpy(out, field, f.length < o->keyLength ? f.length : o->keyLength);
            } else {   // as the evaluated date would give it
                char k[8];
                DateToKey(DbfGetDate(field), k);
                memcpy(out, k, o->keyLength < 8 ? o->keyLength : 8);
            }
            return 0;
        }
        if (!o->keyBlock) {
            uint16_t s = FieldRead(a, (uint16_t)o->keyField);
            if (s) return s;
            // The field's value is on top of the evaluation stack, so the key must be taken before
            // Pop.
            NtxKeyOfValue(o, vm.top, out, &len);
            Pop();
            return 0;
        }
    }
    uint16_t s = a->methods->EvalBlock(a, o->keyBlock);
    if (s) return s;
    NtxKeyOfValue(o, a->result, out, &len);
    return 0;
}

uint16_t NtxQualifies(WorkArea* a, NtxOrder* o, bool* ok) {
    *ok = true;
    // An order without a compiled condition accepts every record; with one, a result that is not
    // logical counts as false.
    if (!o->hasCondition || !o->condBlock) return 0;
    uint16_t s = a->methods->EvalBlock(a, o->condBlock);
    if (s) return s;
    *ok = a->result->type == T_LOGICAL && a->result->u.i != 0;
    return 0;
}

int32_t NtxKeyFieldOf(WorkArea* a, const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    char name[kMaxName + 2];
    int n = 0;
    // At most kMaxName + 1 characters are taken, which with the terminator exactly fills name.
    for (; text[n] && n <= kMaxName; ++n) {
        uint8_t c = (uint8_t)text[n];
        bool ok = c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (n > 0 && c >= '0' && c <= '9');
        if (!ok) break;
        name[n] = (char)UpperByte(c);
    }
    name[n] = 0;
    const char* rest = text + n;
    while (*rest == ' ' || *rest == '\t') ++rest;
    // Only a bare name with blanks around it passes: "UPPER(NAME)" stops at the parenthesis and
    // gives -1, so it is evaluated as an expression.
    if (n == 0 || *rest) return -1;
    for (uint16_t i = 0; i < a->fieldCount; ++i)
        if (strcmp(a->fields[i].symbol->name, name) == 0) return i;
    return -1;
}

// ---- the bottom-up page writer -------------------------------------------------------------

namespace {

const int kLevels = 64;
const uint32_t kWriteRun = 64;   // pages written in one transfer

// The state of one build. level[0] is the leaf being filled and level[n] the open page n levels
// above it; a page gets its file offset only when Emit takes it, so children are always numbered
// before their parent.
struct Builder {
    WorkArea* a;
    NtxOrder* o;
    uint8_t level[kLevels][kNtxPage];
    int levels;
    uint32_t next;               // offset of the next page written
    uint8_t* run;                // pages not yet written, consecutive from runFirst
    uint32_t runCount, runFirst;
    uint32_t total, seen;        // entries sorted, entries visited
    uint8_t previous[kNtxMaxKey];
    bool hasPrevious;
    uint16_t status;
};

uint16_t FlushRun(Builder* b) {
    if (!b->runCount) return 0;
    uint32_t bytes = b->runCount * kNtxPage;
    if (FileWriteAt(b->o->file, b->runFirst, b->run, bytes) != (int32_t)bytes) return NtxWriteError(b->a, b->o);
    // Reset only after a complete write. After a failure the run stays full, and the status that
    // Emit checks first keeps another page from being copied past its end.
    b->runCount = 0;
    return 0;
}

// Writes a finished page at the next offset; answers that offset (0 after a failure).
uint32_t Emit(Builder* b, const uint8_t* page) {
    if (b->status) return 0;
    if (b->runCount == 0) b->runFirst = b->next;
    memcpy(b->run + b->runCount * kNtxPage, page, kNtxPage);
    if (++b->runCount == kWriteRun) b->status = FlushRun(b);
    // Offset 0 is the header page, so it can serve as the failure answer.
    uint32_t at = b->next;
    b->next += kNtxPage;
    return at;
}

void Open(Builder* b, int lvl) {
    while (b->levels <= lvl) PgFormat(b->o, b->level[b->levels++]);
}

// Entries arrive in key order, so each is appended. When the page is full, child becomes its
// rightmost child, the page is written, and the entry itself moves up with that page as its left
// child. With two keys per page, A B C writes leaf A B at 1024 and puts C in level 1 with child
// 1024.
void Add(Builder* b, int lvl, const uint8_t* key, uint32_t record, uint32_t child) {
    if (lvl >= kLevels) FatalError(4415);
    Open(b, lvl);
    uint8_t* p = b->level[lvl];
    int n = PgCount(p);
    if (n < b->o->maxKeys) {
        PgInsert(b->o, p, n, child, record, key);
        return;
    }
    PgSetChild(p, n, child);
    uint32_t at = Emit(b, p);
    PgFormat(b->o, p);
    Add(b, lvl + 1, key, record, at);
}

uint16_t Visit(void* ctx, const uint8_t* e) {
    Builder* b = (Builder*)ctx;
    NtxOrder* o = b->o;
    uint32_t record;
    memcpy(&record, e + o->keyLength, 4);
    bool last = ++b->seen == b->total;
    // Equal keys arrive in record number order, so a unique order keeps the entry with the lowest
    // number.
    if (o->unique && b->hasPrevious && Compare((const char*)b->previous, (const char*)e, o->keyLength, o->keyLength) == 0)
        return b->status;
    memcpy(b->previous, e, o->keyLength);
    b->hasPrevious = true;
    Open(b, 0);
    uint8_t* leaf = b->level[0];
    int n = PgCount(leaf);
    if (n == o->maxKeys && last) {
        // The last entry never starts a leaf alone above an empty one: the full leaf's last
        // key goes up and the last entry starts the new leaf.
        uint8_t key[kNtxMaxKey];
        // The key is copied out because PgFormat clears the leaf it lies in before Add uses it.
        memcpy(key, PgKey(leaf, n - 1), o->keyLength);
        uint32_t rec = PgRecord(leaf, n - 1);
        PgRemove(leaf, n - 1);
        uint32_t at = Emit(b, leaf);
        PgFormat(o, leaf);
        Add(b, 1, key, rec, at);
        PgInsert(o, leaf, 0, 0, record, e);
        return b->status;
    }
    Add(b, 0, e, record, 0);
    return b->status;
}

}  // namespace

uint16_t NtxBuild(WorkArea* a, NtxOrder* o, uint32_t from) {
    NtxCondition& c = g_ntxCondition;
    uint32_t count = 0;
    uint16_t s = a->methods->RecCount(a, &count);
    if (s) return s;
    Sorter sorter;
    uint16_t elem = (uint16_t)(o->keyLength + 4);
    if (SortInit(&sorter, elem, 2, 16384)) FatalError(4110);
    SortSetKey(&sorter, 0, 0, o->keyLength, o->descending ? SK_REVERSE : 0);
    // The record number is the second sort key and is not reversed, so equal keys stay in
    // ascending record order in descending orders too.
    SortSetKey(&sorter, 1, o->keyLength, 4, SK_INT32);
    // The records the pending condition's scope selects (every record without one).
    uint32_t first = 1, limit = count;
    if (c.set && c.record > 0) first = limit = (uint32_t)c.record;
    else if (c.set && c.rest) first = from;
    else if (c.start > 0) first = (uint32_t)c.start;
    uint32_t total = 0, done = 0;
    uint8_t key[kNtxMaxKey];
    // The test of r ends the loop at record 0, when the starting record is 0 or the counter wraps.
    for (uint32_t r = first; r && r <= limit && !s; ++r) {
        // done counts visited records, not qualifying ones: a next of 10 visits ten records even
        // if only three enter the order.
        if (c.set && c.next > 0 && done >= (uint32_t)c.next) break;
        if ((s = g_ntxSuper.GoTo(a, r)) != 0) break;
        ++done;
        if (c.whileBlock) {
            if ((s = a->methods->EvalBlock(a, c.whileBlock)) != 0) break;
            // Leaving here with s still 0 is a normal end: the tree is built from the entries
            // gathered so far.
            if (!(a->result->type == T_LOGICAL && a->result->u.i)) break;
        }
        bool ok;
        if ((s = NtxQualifies(a, o, &ok)) != 0) break;
        if (ok) {
            if ((s = NtxRecordKey(a, o, key)) != 0) break;
            uint16_t* n = SortLoadCount(&sorter);
            uint8_t* slot = SortLoadSlot(&sorter, *n);
            memcpy(slot, key, o->keyLength);
            memcpy(slot + o->keyLength, &r, 4);
            ++total;
            if (++*n == sorter.perPage && SortFlush(&sorter)) FatalError(4412);
        }
        // With an interval of 50 the block runs after the 50th, 100th and so on visited record.
        // Only a logical false stops the scan; a result of another type lets it go on.
        if (c.evalBlock && (c.interval <= 1 || done % (uint32_t)c.interval == 0)) {
            if ((s = a->methods->EvalBlock(a, c.evalBlock)) != 0) break;
            if (a->result->type == T_LOGICAL && !a->result->u.i) break;
        }
        RddIdle();
    }
    // A break leaves before any page is written, so the file still holds only its header.
    if (s == kBreak) {
        SortFree(&sorter);
        return s;
    }
    if (s) FatalError(1240);
    if (SortFlush(&sorter)) FatalError(4412);
    Builder* b = (Builder*)AllocZeroed(sizeof(Builder));
    b->a = a;
    b->o = o;
    b->next = kNtxPage;
    b->run = (uint8_t*)Alloc(kWriteRun * kNtxPage);
    b->total = total;
    // The builder writes to the file directly, not through NtxWritePage, so pages cached earlier
    // would no longer match it.
    NtxDropCache(o);
    // A walk cut short by a write error has set b->status and was already reported; only a failure
    // of the sort itself is fatal.
    if (SortWalk(&sorter, Visit, b) && !b->status) FatalError(4413);
    SortFree(&sorter);
    uint32_t below = 0;
    // With no entries, one empty leaf is still written, so that the root offset names a real page.
    if (b->levels == 0) Open(b, 0);
    // Closes the open pages from the leaf up, each taking the page just written as its rightmost
    // child; the last one written is the root. Continuing A B C with D as the last entry: leaf D
    // goes to 2048, then the page with C, holding children 1024 and 2048, to 3072 as the root.
    for (int l = 0; l < b->levels && !b->status; ++l) {
        uint8_t* p = b->level[l];
        PgSetChild(p, PgCount(p), below);
        below = Emit(b, p);
    }
    if (!b->status) b->status = FlushRun(b);
    s = b->status;
    o->fileEnd = b->next;
    o->root = below ? below : kNtxPage;
    o->firstFree = 0;
    FreeMemory(b->run);
    FreeMemory(b);
    o->depth = 0;
    o->curRecord = 0;
    if (s) return s;
    // The lock bits are carried over because the lock offset follows from them; the rest is worked
    // out anew. A descending order with NTX_HIGHLOCK gets 6 + 1 + 0x10 = 0x17.
    o->flags = (uint16_t)(NTX_STANDARD | (o->hasCondition || o->descending ? NTX_SPECIAL : 0) |
                          (o->restricted ? NTX_SPECIAL | NTX_RESTRICTED : 0) |
                          (o->flags & (NTX_HIGHLOCK | NTX_ALTLOCK)));
    // Written last, so the header names the new root only once its pages have been written.
    return NtxWritePrefix(a, o);
}

}  // namespace xb

// The work-area table and the current area, aliases, the open and close life cycle, the
// default (base) method table with the slots that are not driver-specific (field lists,
// skipping over filtered and deleted records, scope loops, relations, filters, error
// forwarding), and the helpers drivers use.
#include "rdd/workarea.h"
#include "runtime/vm.h"
#include "runtime/memory.h"
#include "lang/errors.h"
#include "lang/settings.h"
#include "lang/numtext.h"
#include "lang/macro.h"
#include <string.h>

namespace xb {

// Keeps up to 255 open tables and gives drivers a default implementation to build on. Every
// operation on an area goes through its method table, so a default method that calls another slot
// reaches the driver's override where there is one. OpenArea acquires a driver, allocates the area
// record and lets NewArea and Open or Create fill it. Close then takes the area out of relations,
// symbol chains and aliases before Release frees it. Filters, scopes and relation keys are code
// blocks whose value comes back in the area's single result Item, so each evaluation overwrites
// the last. Statuses are passed up unchanged unless a method maps them.
WorkArea* g_areas[kAreaCount];
uint16_t g_currentArea;

// ---- start and shut-down --------------------------------------------------------------------

static void CloseArea(uint16_t n, WorkArea* a) {
    // Close comes first because it still walks the fields and alias that Release frees. After
    // Release the pointer is only compared, not followed.
    a->methods->Close(a);
    a->methods->Release(a);
    if (g_areas[n] == a) SetAreaEntry(n, nullptr);   // a Release that failed early
}

// Each area is closed once: when the shut-down is entered again from inside a close (a fatal
// error there), this goes on with the next area and leaves the one that failed.
static void DatabaseShutdown() {
    // The walk starts at 1 because entry 0 is only a mirror of the current area.
    static uint16_t next = 1;
    while (next < kAreaCount) {
        uint16_t n = next++;
        if (WorkArea* a = g_areas[n]) CloseArea(n, a);
    }
    // This has to follow the closing loop, since Close and Release run through the drivers' method
    // tables.
    RddUnloadAll();   // a driver unloaded already is left as it is
    SelectArea(1);
}

// Called by the registry and by every open: the layer closes its tables at shut-down.
void DatabaseStarted() {
    // The flag is set once, so repeated opens add the shut-down hook a single time.
    static bool started;
    if (started) return;
    started = true;
    AddShutdownHook(0, DatabaseShutdown);
}

// ---- the table ---------------------------------------------------------------------------------

uint16_t SelectArea(uint16_t n) {
    if (n >= kAreaCount) FatalError(1101);
    if (n == 0) {
        // Stops at the first empty entry. With areas 1 and 2 in use n ends as 3; with all 255 in
        // use it ends as 256, which is fatal.
        for (n = 1; n < kAreaCount && g_areas[n]; n++) {}
        if (n == kAreaCount) FatalError(1101);
    }
    uint16_t previous = g_currentArea;
    g_currentArea = n;
    g_areas[0] = g_areas[n];
    return previous;
}

// Unlike SelectArea, this takes 0 literally and does not search for a free area, so a saved "none
// selected" state can be put back. Numbers of 256 and more become 0 and are not fatal.
void SetCurrentArea(uint16_t n) {
    if (n >= kAreaCount) n = 0;
    g_currentArea = n;
    g_areas[0] = n ? g_areas[n] : nullptr;
}

// Entry 0 cannot be set directly; it changes only as the mirror, which keeps CurrentArea in step
// with g_currentArea.
void SetAreaEntry(uint16_t n, WorkArea* a) {
    if (n == 0 || n >= kAreaCount) return;
    g_areas[n] = a;
    if (n == g_currentArea) g_areas[0] = a;
}

uint16_t AreaOfItem(const Item* it) {
    if (IsNumeric(it)) {
        int32_t v = IntOf(it);
        // A numeric 12 gives 12, while -1 and 256 both give 0.
        return v >= 0 && v < kAreaCount ? (uint16_t)v : 0;
    }
    if (!IsString(it)) return 0;
    const char* t = StrData(it);
    while (*t == ' ' || *t == '\t') t++;
    if (*t >= '0' && *t <= '9') {
        // The loop stops as soon as v reaches 256, so a long run of digits cannot overflow:
        // "99999" stops at 999 and gives 0. Text after the digits is ignored, so "12ab" gives 12.
        uint32_t v = 0;
        while (*t >= '0' && *t <= '9' && v < kAreaCount) v = v * 10 + (uint32_t)(*t++ - '0');
        return v < kAreaCount ? (uint16_t)v : 0;
    }
    DynamicSymbol* s = Intern(t);
    // The condition reads s->area afresh each time it is called, so a handler that opens the table
    // under this alias and then retries is noticed.
    if (RaiseUnresolved(s->name, true, [s] { return s->area != 0; }) == kBreak) return kBreak;
    return s->area < kAreaCount ? s->area : 0;
}

void CloseAllAreas() {
    for (uint16_t n = 1; n < kAreaCount; n++)
        if (WorkArea* a = g_areas[n]) CloseArea(n, a);
    SelectArea(1);
}

uint16_t CloseCurrentArea() {
    WorkArea* a = CurrentArea();
    if (!a) return 0;
    // When Close fails, Release is not run and the area stays in the table with its status
    // returned.
    uint16_t st = a->methods->Close(a);
    if (st) return st;
    return a->methods->Release(a);
}

// Errors raised through the Error slot that the handler did not answer with a retry; an open
// during which this count moves fails, whatever the driver reports.
static uint32_t s_unretried;

uint16_t OpenArea(const char* driver, OpenParams* params, Item* structure) {
    DatabaseStarted();
    // An open needs a real area number, because 0 cannot hold an entry in the table.
    if (g_currentArea == 0) SelectArea(0);
    uint16_t st = CloseCurrentArea();
    if (st) return st;
    const RddMethods* m = nullptr;
    st = RddAcquire(driver ? driver : RddDefault(), &m);
    if (st) return st;
    uint16_t size = 0;
    // No area exists yet, so the size is asked with a null area. A driver may answer more than
    // sizeof(WorkArea) to keep its own data behind the common part; a smaller answer is raised to
    // that minimum.
    m->AreaSize(nullptr, &size);
    if (size < sizeof(WorkArea)) size = sizeof(WorkArea);
    WorkArea* a = (WorkArea*)AllocZeroed(size);
    a->methods = m;
    // Remembers the error count before the driver runs. If it is 3 here and the handler answers
    // one error with the default, it becomes 4, and the open is undone below even if the driver
    // reported 0.
    uint32_t raised = s_unretried;
    st = m->NewArea(a);
    if (st) {
        // NewArea did not complete, so the record is taken apart by hand here and not through the
        // Release slot: the result Item if it was made, the memory, then the driver use.
        if (a->result) ReleaseLooseItem(a->result);
        FreeMemory(a);
        RddRelease(m);
        SetAreaEntry(g_currentArea, nullptr);
        return st;
    }
    // The open methods take the area number from the parameter block, and BaseOpen copies it into
    // the record.
    params->area = g_currentArea;
    if (structure) {
        // The field descriptors must exist before Create runs, because BaseOpen links them into
        // the symbol chains.
        st = m->CreateFields(a, structure);
        if (st == 0) st = m->Create(a, params);
    } else {
        st = m->Open(a, params);
    }
    if (st == 0 && s_unretried != raised) {
        m->Close(a);
        st = 1;
    }
    // In the default methods Release frees the record and gives back the use taken by RddAcquire,
    // so the area must not be touched after this.
    if (st) m->Release(a);
    return st;
}

// ---- helpers for drivers -------------------------------------------------------------------

uint16_t AreaError(WorkArea* a, ErrorDescriptor e) {
    // The descriptor was passed by value, so the caller's own copy keeps its file name.
    if (e.filename && !e.filename[0]) e.filename = nullptr;
    return a->methods->Error(a, &e);
}

uint16_t Unsupported(WorkArea* a) {
    uint16_t r = AreaError(a, ErrorOf(GEN_UNSUPPORTED, 0));
    // The handler's 0 (default) would read as success to a caller of the slot and 1 is already the
    // failure status, so everything but kBreak becomes 1.
    return r == kBreak ? r : 1;
}

void RddIdle() { IdleProcess(); }

// A symbol's chain can hold fields of the same name from several open tables, and the area number
// tells them apart.
FieldDesc* FieldOfSymbol(DynamicSymbol* s, uint16_t area) {
    for (FieldDesc* f = s->fields; f; f = f->next)
        if (f->area == area) return f;
    return nullptr;
}

uint16_t FieldRead(WorkArea* a, uint16_t index) {
    // The index is not checked here, so it must be below fieldCount.
    const FieldDesc* f = &a->fields[index];
    Item* v = Push();
    // The new stack slot gets a defined type before the overflow check and the driver calls below
    // run.
    v->type = T_NIL;
    StackOverflowCheck();
    switch (f->type) {
    case T_STRING:
        NewString(f->length, v);
        break;
    case T_STRING | T_MEMO: {
        // The descriptor does not give the size of a memo's contents, so the driver is asked for
        // the current length before the string is allocated.
        uint32_t len = 0;
        uint16_t st = a->methods->GetVarLen(a, index, &len);
        if (st) { Pop(); return st; }
        NewString(len, v);
        v->type |= T_MEMO;
        break;
    }
    case T_DOUBLE:
        // The number starts as 0 but already carries the field's width and decimals when GetValue
        // receives it.
        SetDouble(v, 0, f->length, f->dec);
        break;
    default:
        v->type = f->type;
        v->width = v->dec = 0;
        v->u.d = 0;
        break;
    }
    uint16_t st = a->methods->GetValue(a, index, v);
    if (st) Pop();
    return st;
}

uint16_t FieldWrite(WorkArea* a, uint16_t index) {
    // Takes the value from the top of the stack, where FieldRead leaves it, so a read from one
    // area followed by a write to another copies a field.
    uint16_t st = a->methods->PutValue(a, index, vm.top);
    if (st == 0) Pop();
    return st;
}

// " A_1 " is valid. "1A" fails on its first character, "A B" fails because text follows the blank,
// and an empty text fails because no letter or underscore is found.
bool ValidAlias(const char* t) {
    auto letter = [](unsigned char c) { return (c >= '@' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (blank(*t)) t++;
    if (!(*t == '_' || letter((unsigned char)*t))) return false;
    t++;
    while (*t == '_' || letter((unsigned char)*t) || (*t >= '0' && *t <= '9')) t++;
    while (blank(*t)) t++;
    return *t == 0;
}

// ---- pending event blocks --------------------------------------------------------------------

static Item* s_eventBlocks[kEventBlocks];

void TakeEventBlocks(Item* blocks[kEventBlocks]) {
    for (int i = 0; i < kEventBlocks; i++) {
        // Ownership moves with the pointer, so the slot is cleared to keep a later
        // SetPendingEventBlock from releasing an Item the driver now holds.
        blocks[i] = s_eventBlocks[i];
        s_eventBlocks[i] = nullptr;
    }
}

// DBEVENTBLOCKS(b1, ..., b8): a block argument becomes pending event block i, any other
// argument (or none) empties the slot.
void SetPendingEventBlock(int i, const Item* block) {
    // The slot owns its copy, so the old one is released before it is replaced. i must be 0 to 7.
    if (s_eventBlocks[i]) ReleaseLooseItem(s_eventBlocks[i]);
    s_eventBlocks[i] = block && block->type == T_BLOCK ? NewLooseItem(block) : nullptr;
}

// ---- loose-item copies owned by an area -----------------------------------------------------

static void Drop(Item*& it) {
    // Takes the pointer by reference and nulls it, so dropping the same member again does nothing.
    if (it) ReleaseLooseItem(it);
    it = nullptr;
}

static Item* Keep(const Item* it) { return it ? NewLooseItem(it) : nullptr; }

// Strict test: nil, numbers and all other non-logical values count as false. The filter test in
// BaseSkipFilter is looser and hides a record only on a logical false.
static bool IsTrue(const Item* it) { return it->type == T_LOGICAL && it->u.i != 0; }

// ---- default slots ----------------------------------------------------------------------------

// Unsupported slots, one instantiation per slot signature.
template <typename... A> static uint16_t U(WorkArea* a, A...) { return Unsupported(a); }

// The area keeps its flags as 32-bit values. Comparing with 0 before narrowing keeps a value such
// as 0x10000, whose low half is zero, from being lost.
static uint16_t BaseBof(WorkArea* a, int16_t* f) { *f = (int16_t)(a->bof != 0); return 0; }
static uint16_t BaseEof(WorkArea* a, int16_t* f) { *f = (int16_t)(a->eof != 0); return 0; }
static uint16_t BaseFound(WorkArea* a, int16_t* f) { *f = (int16_t)(a->found != 0); return 0; }

// Moves one visible record at a time, so hidden records do not count. For n = 3 the steps run with
// n = 3, 2, 1 and stop when n equals the direction; for n = -2 they run with -2, -1. Reaching
// either end, or a failing step, stops it early. A forward move ends with bof clear, a backward
// one with eof clear unless both flags are set.
static uint16_t BaseSkip(WorkArea* a, int32_t n) {
    const RddMethods* m = a->methods;
    // A skip of 0 goes straight to the driver and does not apply the filter.
    if (n == 0) return m->SkipRaw(a, 0);
    // SkipFilter reads these two flags to tell a plain skip from the settling phase of GoTop or
    // GoBottom, so they must be clear here.
    a->top = a->bottom = 0;
    int32_t d = n > 0 ? 1 : -1;
    uint16_t st;
    for (;;) {
        st = m->SkipRaw(a, d);
        if (st == 0) st = m->SkipFilter(a, d);
        if (a->bof || a->eof || n == d) break;
        n -= d;
        if (st) break;
    }
    // Both flags after moving backwards: no record is visible, and the area stays on the
    // phantom with eof set.
    if (d > 0) a->bof = 0;
    else if (!(a->bof && a->eof)) a->eof = 0;
    return st;
}

// Leaves records that the filter or SET DELETED hides, moving in direction d.
static uint16_t BaseSkipFilter(WorkArea* a, int32_t d) {
    const RddMethods* m = a->methods;
    // Taken at entry, so the decisions after the loop do not depend on what the slots called
    // meanwhile do to the flags.
    int32_t top = a->top, bottom = a->bottom;
    bool hideDeleted = g_set.logical[SET_DELETED] != 0;
    uint16_t st = 0;
    // With no filter and deleted records shown, nothing can be hidden, so the record is not
    // examined.
    if (!a->filterBlock && !hideDeleted) return 0;
    while (!a->bof && !a->eof) {
        bool rejected = false;
        if (a->filterBlock) {
            st = m->EvalBlock(a, a->filterBlock);
            if (st) break;
            // Only a logical false hides the record; a block that returns nil or a number leaves
            // it visible.
            rejected = a->result->type == T_LOGICAL && a->result->u.i == 0;
        }
        // The deletion mark is not asked for when the filter has already rejected the record.
        if (!rejected && hideDeleted) {
            int16_t del = 0;
            st = m->Deleted(a, &del);
            if (st) break;
            rejected = del != 0;
        }
        if (!rejected) break;
        st = m->SkipRaw(a, d);
        if (st) break;
        RddIdle();
    }
    if (st) return st;
    // Settling from the top and running off the end means no record is visible, so both flags are
    // set; the next branch does the same for the bottom.
    if (top && a->eof) a->bof = 1;
    else if (bottom && a->bof) a->eof = 1;
    else if (a->bof && d < 0) {
        // Backwards past the first visible record: settle on it. When no record is visible
        // GoTop leaves the phantom with eof set, and eof stays set.
        st = m->GoTop(a);
        // Set after GoTop so that the caller still learns the move went past the beginning,
        // although the area now stands on a visible record.
        a->bof = 1;
    }
    return st;
}

static uint16_t BaseAddField(WorkArea* a, FieldParams* p) {
    // Fields beyond the capacity are dropped while success is returned, so SetFieldCount must have
    // reserved enough entries first.
    if (a->fieldCount >= a->fieldCapacity) return 0;
    FieldDesc* f = &a->fields[a->fieldCount++];
    f->type = p->type;
    f->extType = p->extType;
    f->length = p->length;
    f->dec = p->dec;
    // Area 0 marks a descriptor that is not in a symbol chain yet; BaseOpen links it and BaseClose
    // tests for this.
    f->area = 0;
    f->symbol = Intern(p->name);
    f->next = nullptr;
    return 0;
}

static uint16_t BaseSetFieldCount(WorkArea* a, uint16_t n) {
    // The old array is freed with its descriptors, so this belongs before the open, while no
    // symbol chain points into it.
    if (a->fields) FreeMemory(a->fields);
    a->fields = n ? (FieldDesc*)AllocZeroed(SizeMul(n, sizeof(FieldDesc))) : nullptr;
    a->fieldCapacity = n;
    a->fieldCount = 0;
    return 0;
}

// Item type and extended type of a structure type letter (type 0 for unknown letters).
static void TypeOfLetter(char c, uint16_t* type, uint16_t* ext) {
    *ext = 0;
    // F and N are both doubles; only the extended type keeps them apart.
    switch (c) {
    case 'C': case 'c': *type = T_STRING; break;
    case 'D': case 'd': *type = T_DATE; break;
    case 'F': case 'f': *type = T_DOUBLE; *ext = 'F'; break;
    case 'L': case 'l': *type = T_LOGICAL; break;
    case 'M': case 'm': *type = T_STRING | T_MEMO; break;
    case 'N': case 'n': *type = T_DOUBLE; break;
    default: *type = 0; break;
    }
}

// Expects an array of {name, type, length, decimals} arrays. The first malformed entry ends it
// with status 1, and the fields added before it stay in the area. An empty array gives no fields
// and succeeds.
static uint16_t BaseCreateFields(WorkArea* a, Item* structure) {
    Item* s = structure && IsRef(structure) ? Dereference(structure) : structure;
    if (!s || !IsArray(s)) return 1;
    uint32_t n = ArrLen(s);
    // Field counts are 16 bits wide, so a larger structure is refused before the cast below could
    // cut it.
    if (n > 0xFFFF) return 1;
    uint16_t st = a->methods->SetFieldCount(a, (uint16_t)n);
    if (st) return st;
    for (uint32_t i = 1; i <= n; i++) {
        Item* e = ArrayElement(s, i);
        if (!e || !IsArray(e)) return 1;
        Item* name = ArrayElement(e, 1);
        Item* type = ArrayElement(e, 2);
        Item* len = ArrayElement(e, 3);
        Item* dec = ArrayElement(e, 4);
        if (!type || !IsString(type) || StrLen(type) == 0) return 1;
        if (!len || !IsNumeric(len) || !dec || !IsNumeric(dec)) return 1;
        if (!name || !IsString(name) || StrLen(name) == 0) return 1;
        FieldParams p = {};
        // The name is upper-cased in a local buffer and cut at kMaxName characters, leaving the
        // caller's array unchanged.
        char upper[kMaxName + 1];
        uint32_t k = 0;
        for (const char* c = StrData(name); *c && k < kMaxName; c++)
            upper[k++] = (*c >= 'a' && *c <= 'z') ? (char)(*c - 32) : *c;
        upper[k] = 0;
        p.name = upper;
        // Only the first character counts, so "Character" works like "C". An unknown letter is not
        // refused here and yields type 0.
        TypeOfLetter(StrData(type)[0], &p.type, &p.extType);
        p.length = (uint16_t)IntOf(len);
        p.dec = (uint16_t)IntOf(dec);
        st = a->methods->AddField(a, &p);
        if (st) return st;
    }
    return st;
}

static uint16_t BaseFieldCount(WorkArea* a, uint16_t* n) { *n = a->fieldCount; return 0; }

// Works from the Item type alone, so a field declared F is reported as N, and type 0 as U.
static char TypeLetter(const FieldDesc* f) {
    switch (f->type) {
    case T_DOUBLE: return 'N';
    case T_DATE: return 'D';
    case T_LOGICAL: return 'L';
    case T_STRING: return 'C';
    case T_STRING | T_MEMO: return 'M';
    default: return 'U';
    }
}

static uint16_t BaseFieldInfo(WorkArea* a, uint16_t n, uint16_t code, Item* out) {
    // Fields are counted from 1 here while the array starts at 0. Codes 1 to 4 follow the order of
    // a structure entry: name, type, length, decimals.
    if (n == 0 || n > a->fieldCount) return 1;
    const FieldDesc* f = &a->fields[n - 1];
    switch (code) {
    case 1: NewStringFrom(f->symbol->name, (uint32_t)strlen(f->symbol->name), out); return 0;
    case 2: { char c = TypeLetter(f); NewStringFrom(&c, 1, out); return 0; }
    case 3: SetInt(out, f->length); return 0;
    case 4: SetInt(out, f->dec); return 0;
    default: SetNil(out); return 1;
    }
}

static uint16_t BaseFieldName(WorkArea* a, uint16_t n, char* buf) {
    buf[0] = 0;
    if (n == 0 || n > a->fieldCount) return 1;
    // strncpy writes no terminator when the name has 10 or more characters, so the last byte is
    // set separately. Longer names come back cut to 10.
    strncpy(buf, a->fields[n - 1].symbol->name, 10);
    buf[10] = 0;
    return 0;
}

static uint16_t BaseRecordInfo(WorkArea* a, Item* record, uint16_t code, Item* out) {
    switch (code) {
    case 1: case 2: case 5: SetLogical(out, false); return 0;
    case 4: *out = *record; return 0;
    default: return Unsupported(a);
    }
}

static uint16_t BaseAliasName(WorkArea* a, char* buf) {
    // Without an alias the buffer is left untouched, so the caller should empty it beforehand.
    if (a->alias) strcpy(buf, a->alias->name);
    return 0;
}

static void Unlink(FieldDesc* f) {
    // Walks the addresses of the links, so removing the first descriptor needs no special case.
    for (FieldDesc** p = &f->symbol->fields; *p; p = &(*p)->next)
        if (*p == f) { *p = f->next; break; }
    f->next = nullptr;
    f->area = 0;
}

// The node must already be out of its parent's list, because nothing here repairs the links.
static void FreeNode(RelationNode* r) {
    Drop(r->key);
    Drop(r->text);
    FreeMemory(r);
}

static uint16_t BaseClose(WorkArea* a) {
    const RddMethods* m = a->methods;
    // These three go through the slots, so a driver's overrides also run during a close.
    m->ClearFilter(a);
    m->ClearRelations(a);
    m->ClearScopeInfo(a);
    // Other areas may still have relations into this one. parentCount says how many nodes remain
    // to be found, so the search ends once it reaches 0. The area's own list is skipped because
    // ClearRelations has dealt with it.
    for (int n = 1; a->parentCount && n < kAreaCount; n++) {
        WorkArea* p = g_areas[n];
        if (!p || p == a) continue;
        for (RelationNode** r = &p->relations; *r;) {
            RelationNode* node = *r;
            // r advances only past nodes that stay; after a removal it already refers to the next
            // node.
            if (node->child != a) { r = &node->next; continue; }
            *r = node->next;
            a->parentCount--;
            FreeNode(node);
        }
    }
    for (uint16_t i = 0; i < a->fieldCount; i++)
        if (a->fields[i].area) Unlink(&a->fields[i]);
    // The symbol is reset only if it still names this area, so an alias that now belongs to
    // another area is left alone.
    if (a->alias && a->alias->area == a->area) a->alias->area = 0;
    a->alias = nullptr;
    return 0;
}

static uint16_t AliasError(WorkArea* a, GenCode gencode, uint16_t subcode, const char* alias) {
    ErrorDescriptor d = ErrorOf(gencode, subcode, EF_DEFAULT, "DBCMD", alias);
    uint16_t r = a->methods->Error(a, &d);
    // As in Unsupported, a retry or default answer becomes 1, so a bad alias fails the open and is
    // not tried again.
    return r == kBreak ? r : 1;
}

// Serves both Open and Create. The field descriptors must be complete, as this puts each one at
// the head of its symbol's chain.
static uint16_t BaseOpen(WorkArea* a, OpenParams* p) {
    a->area = p->area;
    for (uint16_t i = 0; i < a->fieldCount; i++) {
        FieldDesc* f = &a->fields[i];
        f->area = a->area;
        f->next = f->symbol->fields;
        f->symbol->fields = f;
    }
    if (p->alias && p->alias[0]) {
        if (!ValidAlias(p->alias)) return AliasError(a, GEN_BAD_ALIAS, 1010, p->alias);
        char name[kMaxName + 1];
        const char* t = p->alias;
        while (*t == ' ' || *t == '\t') t++;
        size_t n = 0;
        // Copies up to the first blank, so "  CUST  " is registered as "CUST"; at most kMaxName
        // characters are kept.
        while (t[n] && t[n] != ' ' && t[n] != '\t' && n < kMaxName) { name[n] = t[n]; n++; }
        name[n] = 0;
        DynamicSymbol* s = Intern(name);
        // An alias belongs to one area at a time: a nonzero area number on the symbol means it is
        // taken.
        if (s->area != 0) return AliasError(a, GEN_ALIAS_IN_USE, 1011, p->alias);
        a->alias = s;
        s->area = a->area;
    }
    // The area enters the table last, once its alias has been accepted.
    SetAreaEntry(a->area, a);
    return 0;
}

static uint16_t BaseInfo(WorkArea* a, uint16_t code, Item* v) {
    switch (code) {
    case 1: case 2: SetLogical(v, false); return 0;
    case 22: {
        int32_t n = 0;
        for (RelationNode* r = a->relations; r; r = r->next) n++;
        SetInt(v, n);
        return 0;
    }
    case 26: SetLogical(v, a->bof != 0); return 0;
    case 27: SetLogical(v, a->eof != 0); return 0;
    case 28: {
        const Item* t = a->scope[kScopeForText];
        // The type is set to plain T_STRING so that no other type flag of the stored Item reaches
        // the caller.
        if (t && IsString(t)) { Item copy = *t; *v = copy; v->type = T_STRING; }
        else NewStringFrom("", 0, v);
        return 0;
    }
    case 29: SetLogical(v, a->found != 0); return 0;
    case 30: SetInt(v, a->fieldCount); return 0;
    case 33:
        if (a->alias) NewStringFrom(a->alias->name, (uint32_t)strlen(a->alias->name), v);
        else SetNil(v);
        return 0;
    case 102: SetDouble(v, 3.0, 0, SetDecimals()); return 0;
    default: SetNil(v); return 1;
    }
}

static uint16_t BaseNewArea(WorkArea* a) {
    // EvalBlock and Compile write through this pointer, so it must exist before either slot is
    // used.
    a->result = NewLooseItem();
    return 0;
}

static uint16_t BaseRelease(WorkArea* a) {
    if (a->fields) FreeMemory(a->fields);
    a->fields = nullptr;
    Drop(a->result);
    // Starts at 0 so that the mirror is cleared too when this is the current area.
    for (int n = 0; n < kAreaCount; n++)
        if (g_areas[n] == a) g_areas[n] = nullptr;
    // The method pointer is read before the record is freed. Once the use is given back the
    // driver's table may be gone, so no slot is called after this.
    RddRelease(a->methods);
    FreeMemory(a);
    return 0;
}

static uint16_t BaseAreaSize(WorkArea*, uint16_t* n) { *n = sizeof(WorkArea); return 0; }

// The scope loop of Evaluate and Transfer: action runs on each selected record.
template <typename F> static uint16_t ScopeLoop(WorkArea* a, ScopeParams* s, F action) {
    const RddMethods* m = a->methods;
    // The largest count stands for no limit. A record number takes precedence over a next count;
    // without either, the loop starts at the top unless a while block or a true rest asks to go on
    // from the current record.
    uint32_t count = 0xFFFFFFFFu;
    uint16_t st = 0;
    if (s->record && IsNumeric(s->record)) {
        int32_t r = IntOf(s->record);
        st = m->GoTo(a, r > 0 ? (uint32_t)r : 0);
        count = 1;
    } else if (s->next && IsNumeric(s->next)) {
        int32_t n = IntOf(s->next);
        // A count of zero or less selects nothing, and the loop is not entered.
        count = n > 0 ? (uint32_t)n : 0;
    } else if (!s->whileBlock && !(s->rest && IsTrue(s->rest))) {
        st = m->GoTop(a);
    }
    while (st == 0 && count > 0) {
        int16_t eof = 0;
        st = m->Eof(a, &eof);
        if (st || eof) break;
        if (s->whileBlock) {
            st = m->EvalBlock(a, s->whileBlock);
            // The first record that fails the while test ends the loop with status 0, whereas a
            // failed for test only passes over the record.
            if (st || !IsTrue(a->result)) break;
        }
        bool selected = true;
        if (s->forBlock) {
            st = m->EvalBlock(a, s->forBlock);
            if (st) break;
            selected = IsTrue(a->result);
        }
        if (selected) {
            st = action();
            if (st) break;
        }
        // Counts the records visited, not those selected: with a next count of 5 and a for block
        // true on two of them, the action runs twice.
        count--;
        RddIdle();
        // Also runs after the last counted record, so without hidden records a next count of 3
        // begun on record 10 ends on record 13.
        st = m->Skip(a, 1);
    }
    return st;
}

static uint16_t BaseEvaluate(WorkArea* a, Item* block, ScopeParams* s) {
    // The block's value is ignored; only a failing evaluation stops the loop.
    return ScopeLoop(a, s, [&] { return a->methods->EvalBlock(a, block); });
}

static uint16_t BaseTransfer(WorkArea* a, TransParams* t) {
    return ScopeLoop(a, &t->scope, [&] { return a->methods->TransferRecord(a, t); });
}

static uint16_t BaseTransferRecord(WorkArea* a, TransParams* t) {
    WorkArea* target = t->target;
    uint16_t st = target->methods->Append(target, 1);
    if (st) return st;
    for (uint16_t i = 0; i < t->pairCount; i++) {
        st = FieldRead(a, t->pairs[i].source);
        if (st) return st;
        st = FieldWrite(target, t->pairs[i].target);
        // FieldWrite leaves the value on the stack when it fails, so it is removed here. A failing
        // FieldRead has left nothing to remove.
        if (st) { Pop(); return st; }
    }
    int16_t del = 0;
    st = a->methods->Deleted(a, &del);
    // The deletion mark is not part of the field values, so it is carried over separately.
    if (st == 0 && del) st = target->methods->DeleteRec(target);
    return st;
}

static uint16_t BaseDetachParent(WorkArea* a, RelationNode*) {
    // The test keeps the unsigned count from wrapping from 0 to 65535.
    if (a->parentCount) a->parentCount--;
    return 0;
}
static uint16_t BaseAttachParent(WorkArea* a, RelationNode*) { a->parentCount++; return 0; }

static uint16_t BaseSyncChildren(WorkArea* a) {
    for (RelationNode* r = a->relations; r; r = r->next) {
        uint16_t st = r->child->methods->MarkChildPending(r->child, r);
        if (st) return st;
    }
    return 0;
}

static uint16_t BaseClearRelations(WorkArea* a) {
    while (RelationNode* r = a->relations) {
        // The node leaves the list before the child is told and the node is freed, so the list
        // does not hold a freed node at any point.
        a->relations = r->next;
        r->child->methods->DetachParent(r->child, r);
        FreeNode(r);
    }
    return 0;
}

static RelationNode* NthRelation(WorkArea* a, uint16_t n) {
    // 0 means the first relation. For n = 3 the loop's decrement gives 2, 1, 0 and moves twice,
    // reaching the third node; null comes back when there are fewer.
    if (n == 0) n = 1;
    RelationNode* r = a->relations;
    while (r && --n) r = r->next;
    return r;
}

static uint16_t BaseRelationArea(WorkArea* a, uint16_t n, uint16_t* area) {
    // *area keeps its value when there is no such relation, so the caller must preset it.
    if (RelationNode* r = NthRelation(a, n)) *area = r->child->area;
    return 0;
}

static uint16_t BaseEvalRelation(WorkArea* a, RelationNode* r) {
    WorkArea* p = r->parent;
    // The key is evaluated with the parent's area current and then copied to a, the child, which
    // has its own result Item.
    uint16_t st = p->methods->EvalBlock(p, r->key);
    if (st == 0) *a->result = *p->result;
    return st;
}

static uint16_t BaseRelationText(WorkArea* a, uint16_t n, Item* out) {
    RelationNode* r = NthRelation(a, n);
    if (r && r->text && IsString(r->text)) { *out = *r->text; out->type = T_STRING; }
    else NewStringFrom("", 0, out);
    return 0;
}

static uint16_t BaseSetRelation(WorkArea* a, RelationNode* p) {
    // p is only a parameter block. The node gets its own copies of key and text, so the caller
    // keeps ownership of its Items.
    RelationNode* r = (RelationNode*)AllocZeroed(sizeof(RelationNode));
    r->key = Keep(p->key);
    r->text = Keep(p->text);
    r->parent = p->parent ? p->parent : a;
    r->child = p->child;
    // Appended at the end so that relation numbers follow the order in which they were set.
    RelationNode** end = &a->relations;
    while (*end) end = &(*end)->next;
    *end = r;
    // The child's count rises here, and BaseClose relies on it to find this node when the child
    // closes first.
    return r->child->methods->AttachParent(r->child, r);
}

// Reports success without touching the parameters, where the other default order slots raise the
// unsupported error.
static uint16_t BaseOrderInfo(WorkArea*, uint16_t, OrderParams*) { return 0; }

static uint16_t BaseClearFilter(WorkArea* a) {
    Drop(a->filterBlock);
    Drop(a->filterText);
    return 0;
}

static uint16_t BaseClearScopeInfo(WorkArea* a) {
    // The loop variable is a reference, so Drop nulls the array entry itself.
    for (Item*& it : a->scope) Drop(it);
    return 0;
}

static uint16_t BaseFilterText(WorkArea* a, Item* out) {
    if (a->filterText && IsString(a->filterText)) { *out = *a->filterText; out->type = T_STRING; }
    else NewStringFrom("", 0, out);
    return 0;
}

static uint16_t BaseSetFilter(WorkArea* a, FilterParams* p) {
    // The old copies are released first, through the slot so that a driver's own clearing runs as
    // well.
    a->methods->ClearFilter(a);
    a->filterBlock = Keep(p->block);
    a->filterText = Keep(p->text);
    return 0;
}

static uint16_t BaseSetScopeInfo(WorkArea* a, ScopeParams* p) {
    a->methods->ClearScopeInfo(a);
    // Reads the block as an array of Item pointers, so its members must keep the order of the
    // kScope constants; the static_assert checks only the total size.
    Item** items = (Item**)p;
    for (int i = 0; i < kScopeItems; i++) a->scope[i] = Keep(items[i]);
    return 0;
}

// The Error method: raises the descriptor retryably, its subsystem the driver's name when none
// is given.
static uint16_t BaseRaise(WorkArea* a, ErrorDescriptor* d) {
    const char* saved = d->subsystem;
    char name[kMaxName + 2] = "???DRIVE";
    if (!d->subsystem) {
        // The default DriverName slot raises the unsupported error through Error, which would lead
        // back here without end, so it is recognised by its address and not called.
        if (a && a->methods->DriverName != DefaultMethods().DriverName) {
            char driver[kMaxName + 2] = "";
            if (a->methods->DriverName(a, driver) == 0 && driver[0]) strcpy(name, driver);
        }
        d->subsystem = name;
    }
    uint16_t r = RaiseRetryable(*d);
    // d->subsystem may point to the local name buffer, so the caller's value must be back before
    // this returns.
    d->subsystem = saved;
    // Only an answer of 1 is a retry; any other answer makes OpenArea treat a running open as
    // failed.
    if (r != 1) s_unretried++;
    return r;
}

static uint16_t BaseEvalBlock(WorkArea* a, Item* block) {
    uint16_t previous = g_currentArea;
    // The block's code sees this area as the current one. SetCurrentArea is used both ways because
    // the previous number may be 0, which SelectArea would take as a request for a free area.
    SetCurrentArea(a->area);
    uint16_t st = EvalCodeBlock(block);
    SetCurrentArea(previous);
    if (st) {
        // Clears the value of an earlier evaluation, so that it is not mistaken for the result of
        // this one.
        SetNil(a->result);
        return st;
    }
    *a->result = *ReturnItem();
    if (IsNumeric(a->result) && a->result->width == 0) NormaliseWidth(a->result);
    return 0;
}

// The text is compiled whole (no length limit) as the body of a block: "{||" text "}". The
// block goes into the result Item; 2 when the text does not compile.
static uint16_t BaseCompile(WorkArea* a, const char* text) {
    if (!text) FatalError(1254);
    return MacroCompileBlock(text, (uint32_t)strlen(text), a->result) ? 0 : 2;
}

static RddMethods MakeDefault() {
    // The table starts uninitialised, so every slot, reserved ones included, must be assigned
    // below before it is returned.
    RddMethods m;
    m.Bof = BaseBof;
    m.Eof = BaseEof;
    m.Found = BaseFound;
    m.GoBottom = U<>;
    m.GoTo = U<uint32_t>;
    m.GoToItem = U<Item*>;
    m.GoTop = U<>;
    m.Seek = U<uint16_t, Item*, uint16_t>;
    m.Skip = BaseSkip;
    m.SkipFilter = BaseSkipFilter;
    // SkipRaw, like GoTop, GoTo and Deleted, has no working default although BaseSkip and the
    // scope loop depend on it; a driver has to supply these.
    m.SkipRaw = U<int32_t>;
    m.AddField = BaseAddField;
    m.Append = U<uint16_t>;
    m.CreateFields = BaseCreateFields;
    m.DeleteRec = U<>;
    m.Deleted = U<int16_t*>;
    m.FieldCount = BaseFieldCount;
    m.reserved17 = U<>;
    m.FieldInfo = BaseFieldInfo;
    m.FieldName = BaseFieldName;
    m.Flush = U<>;
    m.GetRec = U<uint8_t**>;
    m.GetValue = U<uint16_t, Item*>;
    m.GetVarLen = U<uint16_t, uint32_t*>;
    m.EndChange = U<>;
    m.BeginChange = U<>;
    m.PutRec = U<const uint8_t*>;
    m.PutValue = U<uint16_t, Item*>;
    m.Recall = U<>;
    m.RecCount = U<uint32_t*>;
    m.RecordInfo = BaseRecordInfo;
    m.RecNo = U<Item*>;
    m.SetFieldCount = BaseSetFieldCount;
    m.AliasName = BaseAliasName;
    m.Close = BaseClose;
    // Create and Open share one method because the default work is the same: linking the fields
    // and registering alias and area.
    m.Create = BaseOpen;
    m.Info = BaseInfo;
    m.NewArea = BaseNewArea;
    m.Open = BaseOpen;
    m.Release = BaseRelease;
    m.AreaSize = BaseAreaSize;
    m.DriverName = U<char*>;
    m.Evaluate = BaseEvaluate;
    m.Pack = U<>;
    m.reserved44 = U<>;
    m.Sort = U<SortParams*>;
    m.Transfer = BaseTransfer;
    m.TransferRecord = BaseTransferRecord;
    m.Zap = U<>;
    m.DetachParent = BaseDetachParent;
    m.AttachParent = BaseAttachParent;
    m.MarkChildPending = U<RelationNode*>;
    m.SyncChildren = BaseSyncChildren;
    m.ClearRelations = BaseClearRelations;
    m.ResolveRelation = U<>;
    m.RelationArea = BaseRelationArea;
    m.EvalRelation = BaseEvalRelation;
    m.RelationText = BaseRelationText;
    m.SetRelation = BaseSetRelation;
    m.OrderListAdd = U<OrderParams*>;
    m.OrderListClear = U<>;
    m.reserved61 = U<>;
    m.OrderSetFocus = U<OrderParams*>;
    m.OrderListRebuild = U<>;
    m.OrderCondSet = U<>;
    m.OrderCreate = U<OrderCreateParams*>;
    m.OrderDestroy = U<OrderParams*>;
    m.OrderInfo = BaseOrderInfo;
    m.ClearFilter = BaseClearFilter;
    m.ClearScopeInfo = BaseClearScopeInfo;
    m.reserved70 = U<>;
    m.reserved71 = U<>;
    m.FilterText = BaseFilterText;
    m.reserved73 = U<>;
    m.SetFilter = BaseSetFilter;
    m.SetScopeInfo = BaseSetScopeInfo;
    m.reserved76 = U<>;
    m.reserved77 = U<>;
    m.Compile = BaseCompile;
    m.Error = BaseRaise;
    m.EvalBlock = BaseEvalBlock;
    m.reserved81 = U<>;
    m.Lock = U<LockParams*>;
    m.UnLock = U<uint32_t>;
    for (RddFn& f : m.reserved84) f = U<>;
    return m;
}

const RddMethods& DefaultMethods() {
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const RddMethods table = MakeDefault();
    return table;
}

}  // namespace xb

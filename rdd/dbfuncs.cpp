// The database built-in functions: opening and closing tables, drivers, positioning, fields,
// records, locks, work-area selection, filters, relations, event blocks and table creation.
// Each reads its arguments from the frame, takes the current area from entry 0, calls one
// slot of the area's method table and turns the outcome into its result.
#include "rdd/workarea.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "lang/errors.h"
#include "lang/settings.h"
#include "lang/numtext.h"
#include <stdio.h>
#include <string.h>

namespace xb {

// Gives programs named functions over the work areas, with the actual table work left to the
// driver behind the current area. A call comes in through the symbol table at the end, its
// arguments are checked by the small type tests, and the answer goes into the shared return item.
// Values that a driver fills or reads travel on the evaluation stack, so whatever is pushed has to
// be off it again on every path. A raised error either unwinds, seen as the status kBreak, or
// comes back from its handler, and then the function still has to supply an ordinary answer. The
// non-static Area functions keep the no-table answers in one place for the other callers.
void SetPendingEventBlock(int i, const Item* block);   // rdd/workarea.cpp

// ---- argument access ----------------------------------------------------------------------

// Parameter n dereferenced, or null when it was not passed.
static Item* Arg(uint16_t n) { return n <= vm.argCount ? Dereference(vm.frame + n + 1) : nullptr; }
// These tests accept the null that Arg gives for a parameter that was not passed, so callers can
// hand them Arg(n) directly. A missing parameter and an explicit NIL both count as not given.
static bool Given(const Item* it) { return it && it->type != T_NIL; }
static bool Text(const Item* it) { return it && IsString(it); }
static bool Number(const Item* it) { return it && IsNumeric(it); }
static bool Logical(const Item* it) { return it && it->type == T_LOGICAL; }
static bool Block(const Item* it) { return it && it->type == T_BLOCK; }

// Answers the break marker, or 0 once the handler has returned.
static uint16_t ArgumentError(uint16_t subcode) { return RaiseArgumentError("DBCMD", subcode, 0); }

// The current area; with none the work-area error is raised and null answered.
static WorkArea* Need() {
    WorkArea* a = CurrentArea();
    // The caller gets null whether the handler returned or a break is unwinding, so it must stop
    // in both cases without touching an area.
    if (!a) RaiseNoTableError("DBCMD", 2001);
    return a;
}

// Upper-cased copy of a driver name (letters a-z), cut at 58 characters.
static void DriverKey(const char* name, char* out) {
    int n = 0;
    // The bound is tested after the character is read and before it is stored, so out needs room
    // for kMaxName characters plus the terminator. Callers size their buffers kMaxName + 2.
    for (; name[n] && n < kMaxName; n++)
        out[n] = (name[n] >= 'a' && name[n] <= 'z') ? (char)(name[n] - 32) : name[n];
    out[n] = 0;
}

// A driver that programs may name: linked and registered.
static bool KnownDriver(const char* name) {
    char key[kMaxName + 2];
    DriverKey(name, key);
    // Both tests must hold: a module that is linked but was not registered is refused, and so is a
    // registered name without its module.
    return RddHasModule(key) && RddFind(key);
}

// Runs a slot that fills an Item on the stack and moves what it left into the return item
// (NIL when it left nothing or failed).
template <typename F> static void ReturnFromSlot(const Item* initial, F slot) {
    Item* v = Push();
    // An initial value lets a slot receive its input and leave its answer in the same Item. The
    // copy on the stack keeps the caller's own variable out of the driver's reach.
    if (initial) *v = *initial; else v->type = T_NIL;
    uint16_t st = slot(v);
    // On a break the return item is left untouched, while the temporary is still popped below.
    // Other failures overwrite it with an empty Item, so a half-filled answer is not passed on.
    if (st != kBreak) *ReturnItem() = st == 0 ? *vm.top : Item{};
    Pop();
}

// ---- opening, closing, drivers --------------------------------------------------------------

static void Native_DBUSEAREA() {
    SetNetErr(false);
    // A true first parameter moves to a free area before the close, so the table open until now
    // stays open. Otherwise the next line closes the table of the current area and the new one
    // takes its place.
    if (ParamLogical(1)) SelectArea(0);
    // The close comes before the driver and file checks, so a call refused by those checks has
    // already closed the current area.
    if (CloseCurrentArea()) return;
    Item* driver = Arg(2);
    char key[kMaxName + 2];
    const char* name = nullptr;
    // A driver text shorter than two characters is treated as not given: name stays null and
    // OpenArea is called without a driver name.
    if (Text(driver) && StrLen(driver) >= 2) {
        if (!KnownDriver(StrData(driver))) { ArgumentError(1015); return; }
        DriverKey(StrData(driver), key);
        name = key;
    }
    Item* file = Arg(3);
    if (!Text(file) || StrLen(file) == 0) { ArgumentError(1005); return; }
    Item* alias = Arg(4);
    Item* shared = Arg(5);
    Item* readOnly = Arg(6);
    OpenParams p = {};
    p.file = StrData(file);
    p.alias = Text(alias) ? StrData(alias) : nullptr;
    // An explicit logical wins over the setting. Without one the table is shared exactly when SET
    // EXCLUSIVE is off: a setting of 1 gives shared = false, 0 gives true.
    p.shared = Logical(shared) ? shared->u.i != 0 : g_set.logical[SET_EXCLUSIVE] == 0;
    p.readOnly = Logical(readOnly) && readOnly->u.i != 0;
    OpenArea(name, &p);
}

static void Native_DBCLOSECURRENT() { CloseCurrentArea(); }
static void Native_DBCLOSEALLAREAS() { CloseAllAreas(); }
static void Native_USED() { ReturnLogical(CurrentArea() != nullptr); }

static void Native_RDDREGISTER() {
    Item* name = Arg(1);
    // Registration mistakes end in fatal errors with their own codes instead of the argument error
    // used elsewhere. The length is tested before the module lookup, so an overlong name gives
    // 9003 even when no such module is linked.
    if (!Text(name) || StrLen(name) == 0) FatalError(9001);
    if (StrLen(name) > kMaxName) FatalError(9003);
    if (!RddHasModule(StrData(name))) FatalError(9002);
    RddRegister(StrData(name), (uint16_t)ParamLong(2));
}

static void Native_RDDSETDEFAULT() {
    // The setting is put in the return item before it can change, so the caller gets the previous
    // default. Without a text argument the function is a plain query.
    ReturnString(RddDefaultSetting());
    Item* name = Arg(1);
    if (!Text(name)) return;
    if (!RddHasModule(StrData(name))) { ArgumentError(1015); return; }
    RddSetDefault(StrData(name));
}

static void Native_RDDNAMES() {
    uint16_t kind = (uint16_t)ParamLong(1);
    // A kind of 0 is turned into 1, so 1 is the default kind for the list.
    if (kind == 0) kind = 1;
    const char* names[kMaxDrivers];
    int n = RddList(kind, names, kMaxDrivers);
    ReturnNewArray((uint32_t)n);
    for (int i = 0; i < n; i++) NewStringFrom(names[i], (uint32_t)strlen(names[i]), ArrData(ReturnItem()) + i);
}

static void Native_DBDRIVERNAME() {
    WorkArea* a = Need();
    if (!a) return;
    char name[kMaxName + 2] = "";
    // The name is returned only when the slot answers 0; after a failure the return item is not
    // written here.
    if (a->methods->DriverName(a, name) == 0) ReturnString(name);
}

// An Info answer of the current area, or of the default driver with no area (fatal 9005
// when the default driver cannot be acquired).
static void AreaOrDriverInfo(uint16_t code, bool order) {
    WorkArea* a = CurrentArea();
    const RddMethods* m = nullptr;
    // With no table open the default driver's method table is borrowed, and its slot is then
    // called with a null area. A driver must therefore be able to answer these codes without a
    // work area.
    if (!a && RddAcquire(RddDefault(), &m) != RDD_OK) FatalError(9005);
    const RddMethods* use = a ? a->methods : m;
    if (order) {
        ReturnFromSlot(nullptr, [&](Item* v) {
            OrderParams p = {nullptr, nullptr, v};
            return use->OrderInfo(a, code, &p);
        });
    } else {
        ReturnFromSlot(nullptr, [&](Item* v) { return use->Info(a, code, v); });
    }
    // m is set only on the path that acquired a driver, so the release matches the acquire. It
    // also runs after a failed slot or a break, because ReturnFromSlot comes back normally in
    // those cases.
    if (m) RddRelease(m);
}

static void Native_DBTABLEEXT() { AreaOrDriverInfo(9, false); }
static void Native_ORDBAGEXT() { AreaOrDriverInfo(8, true); }

// ---- positioning ----------------------------------------------------------------------------

static void Native_DBGOTOP() { if (WorkArea* a = Need()) a->methods->GoTop(a); }
static void Native_DBGOBOTTOM() { if (WorkArea* a = Need()) a->methods->GoBottom(a); }

static void Native_DBSKIP() {
    WorkArea* a = Need();
    if (!a) return;
    Item* n = Arg(1);
    // A missing or non-numeric count means one record forward. An explicit 0 or a negative number
    // is passed on as it is, so DBSKIP(-3) moves with -3.
    a->methods->Skip(a, Number(n) ? IntOf(n) : 1);
}

static void Native_DBGOTO() {
    WorkArea* a = Need();
    if (!a) return;
    // Exactly one argument is required, which also guarantees that Arg(1) is not null. The Item
    // goes to the driver unconverted, so the driver decides which types can identify a record.
    if (vm.argCount != 1) { ArgumentError(1003); return; }
    a->methods->GoToItem(a, Arg(1));
}

static void Native_DBSEEK() {
    WorkArea* a = Need();
    if (!a) return;
    Item* key = Arg(1);
    // The key must be text, a number, a date or a logical; a missing key is refused by the null
    // test before its type is read.
    if (!key || !(key->type & (T_STRING | M_NUMERIC | T_DATE | T_LOGICAL))) { ArgumentError(1001); return; }
    Item* soft = Arg(2);
    // SET SOFTSEEK is the starting value. A logical second parameter replaces it, a missing or NIL
    // one keeps it, and any other type raises an error and, if the handler returns, continues with
    // an exact seek.
    bool softSeek = g_set.logical[SET_SOFTSEEK] != 0;
    if (Logical(soft)) softSeek = soft->u.i != 0;
    else if (Given(soft)) {
        if (ArgumentError(1001) == kBreak) return;
        softSeek = false;
    }
    bool last = false;
    // The third parameter is looked at only when exactly three were passed. A wrong type raises an
    // error, and if the handler returns the search goes on with last = false.
    if (vm.argCount == 3) {
        Item* l = Arg(3);
        if (Logical(l)) last = l->u.i != 0;
        else if (Given(l) && ArgumentError(1001) == kBreak) return;
    }
    // The seek works on a copy because the next lines may change the type or width, and key may
    // point at the caller's own variable.
    Item* copy = Push();
    *copy = *key;
    // Every string variant is reduced to plain T_STRING, so the driver sees one string type. A
    // number without a width gets one here, before the driver receives it.
    if (IsString(copy)) copy->type = T_STRING;
    else if (IsNumeric(copy) && copy->width == 0) NormaliseWidth(copy);
    uint16_t st = a->methods->Seek(a, softSeek, copy, last);
    Pop();
    // The key copy is popped first, so the stack is level on the break path too. Any other status
    // goes on to Found, which decides the answer; found starts at 0 in case the slot writes
    // nothing.
    if (st == kBreak) return;
    int16_t found = 0;
    a->methods->Found(a, &found);
    ReturnLogical(found != 0);
}

// Flags and counts with their no-table answers (also the instructions' answers).
typedef uint16_t (*FlagSlot)(WorkArea*, int16_t*);

// A flag of the current area through one of its slots, or `none` without a table.
static bool AreaFlag(FlagSlot RddMethods::*slot, int16_t none) {
    WorkArea* a = CurrentArea();
    int16_t f = none;
    // The slot's status is not examined: f keeps the no-table answer unless the slot writes
    // another one.
    if (a) (a->methods->*slot)(a, &f);
    return f != 0;
}
// Without a table both BOF and EOF are true, so a loop that runs until EOF ends at once. FOUND and
// DELETED are false in that case.
bool AreaBof() { return AreaFlag(&RddMethods::Bof, 1); }
bool AreaEof() { return AreaFlag(&RddMethods::Eof, 1); }
bool AreaFound() { return AreaFlag(&RddMethods::Found, 0); }
bool AreaDeleted() { return AreaFlag(&RddMethods::Deleted, 0); }
int32_t AreaFieldCount() {
    WorkArea* a = CurrentArea();
    uint16_t n = 0;
    if (a) a->methods->FieldCount(a, &n);
    return n;
}
int32_t AreaRecCount() {
    WorkArea* a = CurrentArea();
    uint32_t n = 0;
    if (a) a->methods->RecCount(a, &n);
    return (int32_t)n;
}
// RECNO() into out: the slot's number, INTEGERs below 10,000,000 with width 7.
void AreaRecNo(Item* out) {
    WorkArea* a = CurrentArea();
    SetInt(out, 0, 7);
    if (!a) return;
    // A failed slot may have written part of an answer, so the 0 with width 7 is set again. For a
    // good answer, record 42 gets width 7 while 12345678 keeps the width the driver gave it.
    if (a->methods->RecNo(a, out) != 0) { SetInt(out, 0, 7); return; }
    if (out->type == T_INTEGER && out->u.i < 10000000) out->width = 7;
}
// Lock of the current area into the return item: granted or not; without a table the
// work-area error and .F. Nothing is written while a break unwinds.
static void ReturnLock(int32_t record, uint16_t method) {
    WorkArea* a = CurrentArea();
    if (!a) {
        if (RaiseNoTableError("DBCMD", 2001) != kBreak) ReturnLogical(0);
        return;
    }
    LockParams p = {record, method, 0};
    uint16_t st = a->methods->Lock(a, &p);
    // The lock counts as granted only if the slot succeeded and also set result. A status of 0
    // alone means that the request was carried out, not that the lock was obtained.
    if (st != kBreak) ReturnLogical(st == 0 && p.result != 0);
}

static void Native_BOF() { ReturnLogical(AreaBof()); }
static void Native_EOF() { ReturnLogical(AreaEof()); }
static void Native_FOUND() { ReturnLogical(AreaFound()); }
static void Native_DELETED() { ReturnLogical(AreaDeleted()); }
static void Native_RECNO() { AreaRecNo(ReturnItem()); }
static void Native_LASTREC() { ReturnLong(AreaRecCount()); }
static void Native_FCOUNT() { ReturnLong(AreaFieldCount()); }
static void Native_RLOCK() { ReturnLock(0, LOCK_RECORD); }
static void Native_FLOCK() { ReturnLock(0, LOCK_FILE); }

// ---- fields -----------------------------------------------------------------------------------

// FIELDNAME(n) into out: "" without a table or out of range.
void AreaFieldName(int32_t n, Item* out) {
    WorkArea* a = CurrentArea();
    char name[kMaxName + 2] = "";
    // The range is checked before the cast to 16 bits. Otherwise 65537 would become 1 and answer
    // with the name of the first field.
    if (a && n > 0 && n <= 0xFFFF) a->methods->FieldName(a, (uint16_t)n, name);
    NewStringFrom(name, (uint32_t)strlen(name), out);
}

static void Native_FIELDNAME() {
    Item* n = Arg(1);
    if (!Number(n)) {
        // After a break nothing more is written; if the handler returned, the answer is an empty
        // string.
        if (ArgumentError(1009) == kBreak) return;
        ReturnString("");
        return;
    }
    AreaFieldName(IntOf(n), ReturnItem());
}

static void Native_FIELDPOS() {
    // 0 is set first and serves as the answer for no table, a non-text argument, an unknown name
    // and a symbol that is no field of this table.
    ReturnLong(0);
    WorkArea* a = CurrentArea();
    Item* name = Arg(1);
    if (!a || !Text(name)) return;
    // Fields are compared by symbol pointer, not by text, so one lookup of the name is enough for
    // the whole scan. The loop index counts from 0 and the answer from 1.
    DynamicSymbol* s = FindSymbolTrimmed(StrData(name));
    if (!s) return;
    for (uint16_t i = 0; i < a->fieldCount; i++)
        if (a->fields[i].symbol == s) { ReturnLong(i + 1); return; }
}

static void Native_FIELDGET() {
    WorkArea* a = CurrentArea();
    Item* n = Arg(1);
    if (!a || !Number(n)) return;
    int32_t i = IntOf(n);
    // Programs number fields from 1 and FieldRead from 0, so FIELDGET(3) reads index 2. A position
    // outside the table ends the call without an error and without setting a result.
    if (i < 1 || i > a->fieldCount) return;
    // A successful FieldRead leaves the value on top of the stack, from where it is copied and
    // popped. After a failure there is nothing to pop.
    if (FieldRead(a, (uint16_t)(i - 1)) != 0) return;
    *ReturnItem() = *vm.top;
    Pop();
}

static void Native_FIELDSET() {
    WorkArea* a = CurrentArea();
    Item* n = Arg(1);
    Item* v = Arg(2);
    if (!a || !Number(n) || !v) return;
    int32_t i = IntOf(n);
    if (i < 1 || i > a->fieldCount) return;
    *Push() = *v;
    // FieldWrite takes its value from the stack. When it fails, the pushed copy is removed here;
    // the success path has no Pop of its own. The result is then the value as passed in, not as
    // read back from the field.
    if (FieldWrite(a, (uint16_t)(i - 1)) != 0) { Pop(); return; }
    *ReturnItem() = *v;
}

static void Native_DBFIELDPROP() {
    WorkArea* a = Need();
    if (!a) return;
    Item* code = Arg(1);
    Item* pos = Arg(2);
    if (!Number(code) || !Number(pos)) { ArgumentError(1031); return; }
    // The program passes the code first and the position second, while FieldInfo wants them the
    // other way round. The position counts from 1 here, unlike in FieldRead. The third parameter
    // goes in as the starting value of the answer.
    ReturnFromSlot(Arg(3), [&](Item* v) {
        return a->methods->FieldInfo(a, (uint16_t)IntOf(pos), (uint16_t)IntOf(code), v);
    });
}

// DBSTRUCT(): {name, type letter, length, decimals} per field of the current area.
static void Native_DBSTRUCT() {
    WorkArea* a = CurrentArea();
    // Without a table the count is 0 and the answer is an empty array, and the loops that use a
    // are not entered.
    uint16_t n = a ? a->fieldCount : 0;
    ReturnNewArray(n);
    for (uint16_t i = 1; i <= n; i++) {
        Item* row = ArrData(ReturnItem()) + (i - 1);
        NewArray(4, row);
        // The FieldInfo codes 1 to 4 match the order of the row's elements, so each slot call
        // writes straight into its place. For field 2, code 3 fills the third element of the
        // second row, the length.
        for (uint16_t code = 1; code <= 4; code++)
            a->methods->FieldInfo(a, i, code, ArrData(row) + (code - 1));
    }
}

// ---- records and the table ------------------------------------------------------------------

static void Native_DBADDRECORD() {
    // The network error flag is cleared before the table check, so after the call it does not
    // still show an earlier failure.
    SetNetErr(false);
    WorkArea* a = Need();
    if (!a) return;
    Item* release = Arg(1);
    // The slot gets 1 unless a logical parameter says otherwise; a parameter of another type is
    // ignored.
    a->methods->Append(a, Logical(release) ? release->u.i != 0 : 1);
}

static void Native_DBMARKDELETED() { if (WorkArea* a = Need()) a->methods->DeleteRec(a); }
static void Native_DBUNMARKDELETED() { if (WorkArea* a = Need()) a->methods->Recall(a); }
static void Native_DBPACKTABLE() { if (WorkArea* a = Need()) a->methods->Pack(a); }
static void Native_DBEMPTYTABLE() { if (WorkArea* a = Need()) a->methods->Zap(a); }
static void Native_DBFLUSH() { if (WorkArea* a = Need()) a->methods->Flush(a); }

static void Native_DBFLUSHALL() {
    // Area numbers start at 1, since 0 is how SelectArea is asked for a free area. The loop uses
    // the areas directly, so the current area does not change.
    for (int n = 1; n < kAreaCount; n++)
        if (WorkArea* a = g_areas[n]) a->methods->Flush(a);
}

static void Native_DBEVALUATE() {
    WorkArea* a = Need();
    if (!a) return;
    Item* block = Arg(1);
    if (!Block(block)) { ArgumentError(2019); return; }
    // The scope starts out all null, and a part is filled in only when its parameter has the right
    // type. A condition that is not a block is thus treated as absent, with no error. The pointers
    // refer to the caller's arguments, not to copies.
    ScopeParams s = {};
    if (Block(Arg(2))) s.forBlock = Arg(2);
    if (Block(Arg(3))) s.whileBlock = Arg(3);
    if (Number(Arg(4))) s.next = Arg(4);
    if (Number(Arg(5))) s.record = Arg(5);
    if (Logical(Arg(6))) s.rest = Arg(6);
    a->methods->Evaluate(a, block, &s);
}

static void Native_DBTABLEINFO() {
    WorkArea* a = Need();
    if (!a) return;
    Item* code = Arg(1);
    if (!Number(code)) { ArgumentError(1034); return; }
    ReturnFromSlot(Arg(2), [&](Item* v) { return a->methods->Info(a, (uint16_t)IntOf(code), v); });
}

// ---- locks --------------------------------------------------------------------------------------

static void Native_DBRECLOCK() {
    int32_t record = Number(Arg(1)) ? IntOf(Arg(1)) : 0;
    // A record number other than 0 asks for LOCK_ADD on that record, so DBRLOCK(12) sends 12 with
    // LOCK_ADD. No number, or 0, sends the same request as RLOCK.
    ReturnLock(record, record ? LOCK_ADD : LOCK_RECORD);
}

static void Native_DBLOCKEDRECORDS() {
    WorkArea* a = Need();
    if (!a) return;
    // Codes belong to their slot: this 8 goes to Info, while the 8 of ORDBAGEXT goes to OrderInfo.
    ReturnFromSlot(nullptr, [&](Item* v) { return a->methods->Info(a, 8, v); });
}

static void Native_DBRECUNLOCK() {
    WorkArea* a = Need();
    if (!a) return;
    a->methods->UnLock(a, Number(Arg(1)) ? (uint32_t)IntOf(Arg(1)) : 0);
}

static void Native_DBRELEASELOCK() {
    // The called function reads the same frame, so a record number passed to this one is honoured
    // too. The result is then set to NIL explicitly.
    Native_DBRECUNLOCK();
    SetNil(ReturnItem());
}

static void Native_DBUNLOCKALLAREAS() {
    for (int n = 1; n < kAreaCount; n++)
        if (WorkArea* a = g_areas[n]) a->methods->UnLock(a, 0);
}

// ---- work-area selection ------------------------------------------------------------------

// SELECT(c): the area stored in the alias symbol the text names, 0 when none.
int32_t AliasSelect(const Item* name) {
    if (!Text(name)) return 0;
    DynamicSymbol* s = FindSymbolTrimmed(StrData(name));
    // The area number is checked against the table size, so callers can index g_areas with the
    // answer. An unknown name gives 0.
    return s && s->area < kAreaCount ? s->area : 0;
}

static void Native_SELECT() {
    // The number of arguments decides, not their value: SELECT() gives the current area, while
    // SELECT(NIL) or a number goes through AliasSelect and gives 0.
    if (vm.argCount == 0) ReturnLong(g_currentArea);
    else ReturnLong(AliasSelect(Arg(1)));
}

static void Native_AREAALIAS() {
    int32_t n = Number(Arg(1)) ? IntOf(Arg(1)) : 0;
    // 0, a missing parameter and a non-number all mean the current area. A number out of range or
    // an area without a table gives an empty string.
    if (n == 0) n = g_currentArea;
    char name[kMaxName + 2] = "";
    if (n > 0 && n < kAreaCount) {
        if (WorkArea* a = g_areas[n]) a->methods->AliasName(a, name);
    }
    ReturnString(name);
}

static void Native_DBSWITCHAREA() {
    Item* area = Arg(1);
    if (!area) return;
    uint16_t n = AreaOfItem(area);
    if (n == 0xFFFF) return;
    // Selecting the area that is already current is skipped. 0 is tested separately because it
    // asks for a free area, a request that must go through even if g_currentArea is itself 0.
    if (n == 0 || n != g_currentArea) SelectArea(n);
}

// ---- filters and relations ------------------------------------------------------------------

static void Native_DBFILTERON() {
    WorkArea* a = Need();
    if (!a) return;
    Item* block = Arg(1);
    Item* text = Arg(2);
    // Parameters of the wrong type become null. If both do, the driver gets the same request as
    // from DBFILTEROFF.
    FilterParams p = {Block(block) ? block : nullptr, Text(text) ? text : nullptr};
    a->methods->SetFilter(a, &p);
}

static void Native_DBFILTEROFF() {
    WorkArea* a = Need();
    if (!a) return;
    FilterParams p = {nullptr, nullptr};
    a->methods->SetFilter(a, &p);
}

static void Native_DBFILTERTEXT() {
    WorkArea* a = CurrentArea();
    if (!a) { ReturnString(""); return; }
    ReturnFromSlot(nullptr, [&](Item* v) { return a->methods->FilterText(a, v); });
    // A slot that failed or left no text would otherwise give NIL; callers can count on a string.
    if (!IsString(ReturnItem())) ReturnString("");
}

// True when area `from` reaches area `to` through relations (parent to child).
static bool Reaches(WorkArea* from, WorkArea* to, uint8_t* seen) {
    if (from == to) return true;
    // Areas already visited are skipped, so a child shared by several parents is searched once and
    // the recursion cannot go deeper than the number of areas. The array must be all zero at the
    // first call.
    if (seen[from->area]) return false;
    seen[from->area] = 1;
    for (RelationNode* r = from->relations; r; r = r->next)
        if (Reaches(r->child, to, seen)) return true;
    return false;
}

static void Native_DBSETRELATION() {
    WorkArea* a = Need();
    if (!a) return;
    Item* target = Arg(1);
    uint16_t n = target ? AreaOfItem(target) : 0;
    if (n == 0xFFFF) return;
    Item* key = Arg(2);
    if (n == 0 || !g_areas[n] || !Block(key)) { ArgumentError(1004); return; }
    WorkArea* child = g_areas[n];
    uint8_t seen[kAreaCount] = {};
    // Relations must not form a loop. With 1 related to 2 and 2 to 3, a request from 3 to 1 has
    // child 1, which reaches 3 through 2, so error 1013 is raised. Relating an area to itself is
    // refused as well.
    if (child == a || Reaches(child, a, seen)) {
        ErrorDescriptor d = ErrorOf(GEN_ARGUMENT, 1013, EF_DEFAULT, "DBCMD", "DBSETRELATION");
        if (RaiseError(d, vm.frame + 2, vm.argCount) != kBreak) SetNil(ReturnItem());
        return;
    }
    Item* text = Arg(3);
    // This node lives only as long as the call, so a driver that keeps the relation needs a node
    // of its own.
    RelationNode p = {key, Text(text) ? text : nullptr, a, child, nullptr};
    // Once the relation is accepted, the parent skips 0 records, the usual xBase way to bring a
    // child into step without moving the parent.
    if (a->methods->SetRelation(a, &p) == 0) a->methods->Skip(a, 0);
}

static void Native_DBRELATIONSOFF() {
    if (WorkArea* a = CurrentArea()) a->methods->ClearRelations(a);
}

static void Native_DBRELATIONTEXT() {
    WorkArea* a = CurrentArea();
    if (!a) { ReturnString(""); return; }
    uint16_t n = (uint16_t)(Number(Arg(1)) ? IntOf(Arg(1)) : 0);
    ReturnFromSlot(nullptr, [&](Item* v) { return a->methods->RelationText(a, n, v); });
    if (!IsString(ReturnItem())) ReturnString("");
}

static void Native_DBRELATIONAREA() {
    WorkArea* a = CurrentArea();
    uint16_t area = 0;
    if (a) a->methods->RelationArea(a, (uint16_t)(Number(Arg(1)) ? IntOf(Arg(1)) : 0), &area);
    ReturnLong(area);
}

static void Native_DBEVENTBLOCKS() {
    // Parameter i + 1 goes to event i, and every event is set on each call: one whose parameter
    // was not passed receives null.
    for (int i = 0; i < kEventBlocks; i++) SetPendingEventBlock(i, Arg((uint16_t)(i + 1)));
}

// ---- DBCREATE -----------------------------------------------------------------------------------

// The widths a field type accepts.
struct TypeRule { char letter; uint32_t minLen, maxLen; bool decimals; };
// Letters are in upper case because CheckStructure raises the case before comparing. Both width
// limits are inclusive, and equal limits mean a fixed width.
static const TypeRule kTypeRules[] = {
    {'C', 1, 65535, false}, {'N', 1, 63, true}, {'F', 1, 63, true},
    {'D', 8, 8, false}, {'L', 1, 1, false}, {'M', 10, 10, false},
};

// Raises the structure error of DBCREATE: an argument error naming the field (or element).
// Answers the break marker, or 1 once the handler has returned.
static uint16_t StructureError(const char* field, const char* problem) {
    char text[120];
    if (field) snprintf(text, sizeof text, "Error de argumento: campo %s, %s", field, problem);
    else snprintf(text, sizeof text, "Error de argumento: %s", problem);
    ErrorDescriptor d = ErrorOf(GEN_ARGUMENT, 1014, EF_DEFAULT, "DBCMD", "DBCREATE").Text(text);
    // The answer is nonzero in both cases, so callers can test it as a plain failure and still
    // tell a break apart.
    return RaiseError(d, vm.frame + 2, vm.argCount) == kBreak ? kBreak : 1;
}

// Checks a structure array: 0 when it is valid, else the answer of StructureError after
// raising the error that names the field.
static uint16_t CheckStructure(Item* s) {
    if (!s || !IsArray(s) || ArrLen(s) == 0) return StructureError(nullptr, "la estructura no tiene campos");
    uint32_t n = ArrLen(s);
    if (n > 2046) return StructureError(nullptr, "demasiados campos");
    // The sum starts at 1 for the deletion mark that precedes the fields in an xBase record. A
    // single C field of 65535 passes its type rule but makes 65536 and is refused; 65534 is the
    // widest that fits.
    uint32_t record = 1;
    for (uint32_t i = 1; i <= n; i++) {
        char label[24];
        // Until the name has been read, errors identify the element by its number; from then on
        // they show the upper-case name.
        snprintf(label, sizeof label, "%lu", (unsigned long)i);
        Item* e = ArrayElement(s, i);
        if (!e || !IsArray(e) || ArrLen(e) < 4) return StructureError(label, "no es {nombre, tipo, longitud, decimales}");
        Item* name = Dereference(ArrayElement(e, 1));
        if (!IsString(name) || StrLen(name) == 0) return StructureError(label, "sin nombre");
        char upper[kMaxName + 2];
        DriverKey(StrData(name), upper);
        const char* shown = upper;
        if (StrLen(name) > 10) return StructureError(shown, "nombre de mas de 10 caracteres");
        bool ident = (upper[0] == '_' || (upper[0] >= 'A' && upper[0] <= 'Z'));
        // The loop is not entered when the first character is unsuitable. After a letter or
        // underscore, digits are allowed too.
        for (const char* c = upper + 1; ident && *c; c++)
            ident = *c == '_' || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (!ident) return StructureError(shown, "nombre no valido");
        // Names are compared in upper case, so Total and TOTAL are duplicates. Elements before i
        // have passed all the checks, which is why their names are read here without testing them
        // again.
        for (uint32_t j = 1; j < i; j++) {
            Item* other = Dereference(ArrayElement(Dereference(ArrayElement(s, j)), 1));
            char o[kMaxName + 2];
            DriverKey(StrData(other), o);
            if (strcmp(o, upper) == 0) return StructureError(shown, "nombre repetido");
        }
        Item* type = Dereference(ArrayElement(e, 2));
        Item* len = Dereference(ArrayElement(e, 3));
        Item* dec = Dereference(ArrayElement(e, 4));
        const TypeRule* rule = nullptr;
        if (IsString(type) && StrLen(type) > 0) {
            // Only the first letter of the type counts, in either case, so "Character" is accepted
            // as C.
            char c = StrData(type)[0];
            if (c >= 'a' && c <= 'z') c = (char)(c - 32);
            for (const TypeRule& r : kTypeRules)
                if (r.letter == c) rule = &r;
        }
        if (!rule) return StructureError(shown, "tipo desconocido");
        if (!IsNumeric(len) || !IsNumeric(dec)) return StructureError(shown, "longitud o decimales no numericos");
        double l = NumOf(len), d = NumOf(dec);
        // The range is tested first, so the cast in the last comparison sees only small values.
        // That comparison refuses fractions such as 10.5.
        if (l < rule->minLen || l > rule->maxLen || l != (double)(uint32_t)l)
            return StructureError(shown, "longitud no valida");
        // Zero decimals suit every type. Otherwise the type must allow them, and two places stay
        // free for a digit and the point: length 8 with 2 decimals passes, length 3 with 2 does
        // not, since 2 is more than 1.
        bool decOk = d == 0 || (rule->decimals && d == (double)(uint32_t)d && d > 0 && d <= l - 2 && d <= 15);
        if (!decOk) return StructureError(shown, "decimales no validos");
        record += (uint32_t)l;
        // Checking after each field keeps the sum far from overflow: it is at most 65535 before an
        // addition, and a field adds at most 65535.
        if (record > 0xFFFF) return StructureError(shown, "el registro supera 65.535 bytes");
    }
    return 0;
}

// DBCREATE(file, structure [, driver]): makes the table through the driver's Create in a
// free work area and closes it again; the current area is left as it was. Answers .T. when
// the table was made.
static void Native_DBCREATE() {
    // This sets .F. for the early returns. All the checks come before SelectArea, so a refused
    // call has not changed the selected area.
    ReturnLogical(0);
    Item* file = Arg(1);
    if (!Text(file) || StrLen(file) == 0) { ArgumentError(1005); return; }
    Item* driver = Arg(3);
    char key[kMaxName + 2];
    const char* name = nullptr;
    if (Text(driver) && StrLen(driver) >= 2) {
        if (!KnownDriver(StrData(driver))) { ArgumentError(1015); return; }
        DriverKey(StrData(driver), key);
        name = key;
    }
    Item* structure = Arg(2);
    if (uint16_t st = CheckStructure(structure)) {
        // The error handler has run since the first .F., so the answer is set again unless a break
        // is unwinding.
        if (st != kBreak) ReturnLogical(0);
        return;
    }
    uint16_t previous = g_currentArea;
    SelectArea(0);
    OpenParams p = {};
    p.file = StrData(file);
    p.shared = 0;
    p.readOnly = 0;
    // The structure argument is what makes this call create a table instead of opening one. The
    // access flags are fixed to exclusive and writable, whatever SET EXCLUSIVE says.
    uint16_t st = OpenArea(name, &p, structure);
    // The close acts on the current area, so it must come before the old selection is restored.
    // The restore itself runs after success, failure and break alike.
    if (st == 0) CloseCurrentArea();
    SetCurrentArea(previous);
    if (st != kBreak) ReturnLogical(st == 0);
}

// ---- the names ------------------------------------------------------------------------------

XB_SYMBOLS SymbolRecord kDatabaseNatives[] = {
    {},
    {"DBUSEAREA", 0, {Native_DBUSEAREA}},
    {"DBCLOSECURRENT", 0, {Native_DBCLOSECURRENT}},
    {"DBCLOSEAREA", 0, {Native_DBCLOSECURRENT}},
    {"DBCLOSEALLAREAS", 0, {Native_DBCLOSEALLAREAS}},
    {"DBCLOSEALL", 0, {Native_DBCLOSEALLAREAS}},
    {"USED", 0, {Native_USED}},
    {"RDDREGISTER", 0, {Native_RDDREGISTER}},
    {"RDDSETDEFAULT", 0, {Native_RDDSETDEFAULT}},
    {"RDDNAMES", 0, {Native_RDDNAMES}},
    {"DBDRIVERNAME", 0, {Native_DBDRIVERNAME}},
    {"DBTABLEEXT", 0, {Native_DBTABLEEXT}},
    {"ORDBAGEXT", 0, {Native_ORDBAGEXT}},
    {"DBGOTOP", 0, {Native_DBGOTOP}},
    {"DBGOBOTTOM", 0, {Native_DBGOBOTTOM}},
    {"DBSKIP", 0, {Native_DBSKIP}},
    {"DBGOTO", 0, {Native_DBGOTO}},
    {"DBSEEK", 0, {Native_DBSEEK}},
    {"BOF", 0, {Native_BOF}},
    {"EOF", 0, {Native_EOF}},
    {"FOUND", 0, {Native_FOUND}},
    {"DELETED", 0, {Native_DELETED}},
    {"RECNO", 0, {Native_RECNO}},
    {"LASTREC", 0, {Native_LASTREC}},
    {"RECCOUNT", 0, {Native_LASTREC}},
    {"FCOUNT", 0, {Native_FCOUNT}},
    {"RLOCK", 0, {Native_RLOCK}},
    {"FLOCK", 0, {Native_FLOCK}},
    {"FIELDNAME", 0, {Native_FIELDNAME}},
    {"FIELDPOS", 0, {Native_FIELDPOS}},
    {"FIELDGET", 0, {Native_FIELDGET}},
    {"FIELDSET", 0, {Native_FIELDSET}},
    {"FIELDPUT", 0, {Native_FIELDSET}},
    {"DBFIELDPROP", 0, {Native_DBFIELDPROP}},
    {"DBSTRUCT", 0, {Native_DBSTRUCT}},
    {"DBADDRECORD", 0, {Native_DBADDRECORD}},
    {"DBAPPEND", 0, {Native_DBADDRECORD}},
    {"DBMARKDELETED", 0, {Native_DBMARKDELETED}},
    {"DBDELETE", 0, {Native_DBMARKDELETED}},
    {"DBUNMARKDELETED", 0, {Native_DBUNMARKDELETED}},
    {"DBRECALL", 0, {Native_DBUNMARKDELETED}},
    {"DBPACKTABLE", 0, {Native_DBPACKTABLE}},
    {"DBEMPTYTABLE", 0, {Native_DBEMPTYTABLE}},
    {"DBFLUSH", 0, {Native_DBFLUSH}},
    {"DBCOMMIT", 0, {Native_DBFLUSH}},
    {"DBFLUSHALL", 0, {Native_DBFLUSHALL}},
    {"DBCOMMITALL", 0, {Native_DBFLUSHALL}},
    {"DBEVALUATE", 0, {Native_DBEVALUATE}},
    {"DBEVAL", 0, {Native_DBEVALUATE}},
    {"DBTABLEINFO", 0, {Native_DBTABLEINFO}},
    {"DBRECLOCK", 0, {Native_DBRECLOCK}},
    {"DBRLOCK", 0, {Native_DBRECLOCK}},
    {"DBLOCKEDRECORDS", 0, {Native_DBLOCKEDRECORDS}},
    {"DBRECUNLOCK", 0, {Native_DBRECUNLOCK}},
    {"DBRUNLOCK", 0, {Native_DBRECUNLOCK}},
    {"DBRELEASELOCK", 0, {Native_DBRELEASELOCK}},
    {"DBUNLOCK", 0, {Native_DBRELEASELOCK}},
    {"DBUNLOCKALLAREAS", 0, {Native_DBUNLOCKALLAREAS}},
    {"DBUNLOCKALL", 0, {Native_DBUNLOCKALLAREAS}},
    {"SELECT", 0, {Native_SELECT}},
    {"AREAALIAS", 0, {Native_AREAALIAS}},
    {"ALIAS", 0, {Native_AREAALIAS}},
    {"DBSWITCHAREA", 0, {Native_DBSWITCHAREA}},
    {"DBSELECTAREA", 0, {Native_DBSWITCHAREA}},
    {"DBFILTERON", 0, {Native_DBFILTERON}},
    {"DBSETFILTER", 0, {Native_DBFILTERON}},
    {"DBFILTEROFF", 0, {Native_DBFILTEROFF}},
    {"DBCLEARFILTER", 0, {Native_DBFILTEROFF}},
    {"DBFILTERTEXT", 0, {Native_DBFILTERTEXT}},
    {"DBFILTER", 0, {Native_DBFILTERTEXT}},
    {"DBSETRELATION", 0, {Native_DBSETRELATION}},
    {"DBRELATIONSOFF", 0, {Native_DBRELATIONSOFF}},
    {"DBCLEARRELATION", 0, {Native_DBRELATIONSOFF}},
    {"DBRELATIONTEXT", 0, {Native_DBRELATIONTEXT}},
    {"DBRELATION", 0, {Native_DBRELATIONTEXT}},
    {"DBRELATIONAREA", 0, {Native_DBRELATIONAREA}},
    {"DBRSELECT", 0, {Native_DBRELATIONAREA}},
    {"DBEVENTBLOCKS", 0, {Native_DBEVENTBLOCKS}},
    {"DBCREATE", 0, {Native_DBCREATE}},
};

}  // namespace xb

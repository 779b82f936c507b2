// The instructions through which p-code reaches work areas: field references by name (plain,
// aliased and the variable form that falls back to memvars), alias pushes, the aliased-
// expression area switch, and the inline database built-ins (BOF(), RECNO(), SELECT(), ...).
#include "rdd/workarea.h"
#include "runtime/vm.h"
#include "runtime/opcodes.h"
#include "runtime/memory.h"
#include "lang/errors.h"

namespace xb {

// rdd/dbfuncs.cpp: the answers shared with the built-ins called by name.
bool AreaBof();
bool AreaEof();
bool AreaFound();
bool AreaDeleted();
int32_t AreaFieldCount();
int32_t AreaRecCount();
void AreaRecNo(Item* out);
void AreaFieldName(int32_t n, Item* out);
int32_t AliasSelect(const Item* name);

// The operand is a 16-bit index into the symbol table. Reading it moves vm.pc past it, so the
// handlers, which decode their operand as an argument, have the program counter on the next
// instruction before a lookup can raise.
static inline DynamicSymbol* Sym16() {
    DynamicSymbol* s = vm.table[ReadU16(vm.pc)].u.sym;
    vm.pc += 2;
    return s;
}
// The operand is the symbol's address itself, four bytes wide, so it only works for symbols whose
// address fits in 32 bits.
static inline DynamicSymbol* SymAddr() {
    DynamicSymbol* s = (DynamicSymbol*)(uintptr_t)ReadU32(vm.pc);
    vm.pc += 4;
    return s;
}

// ---- lookups with their raises ----------------------------------------------------------------

// The lookups are made in line first; the raise (which looks again) only when they fail.
static FieldDesc* FieldOrRaise(DynamicSymbol* s, uint16_t area) {
    FieldDesc* f = FieldOfSymbol(s, area);
    // The lambda assigns f by reference, so a lookup that succeeds during the raise also supplies
    // the result returned below. A null result means the raise ended in a break, and callers turn
    // it into kBreak.
    auto found = [&] { return (f = FieldOfSymbol(s, area)) != nullptr; };
    if (!f && RaiseUnresolved(s->name, false, found)) return nullptr;
    return f;
}

// A descriptor names its area by number. An empty slot there means the descriptor has outlived its
// table, which is fatal and not a raise.
static WorkArea* AreaOfField(const FieldDesc* f) {
    WorkArea* a = g_areas[f->area];
    if (!a) FatalError(1101);
    return a;
}

// A failure already reported by the driver leaves NIL as the value; a break unwinds.
static uint16_t PushFieldValue(const FieldDesc* f) {
    WorkArea* a = AreaOfField(f);
    // The field number is the descriptor's offset in the area's own array, counted from 0: the
    // third field gives 2. On success nothing here moves vm.top; the push is left to FieldRead.
    uint16_t st = FieldRead(a, (uint16_t)(f - a->fields));
    if (st == 0) return 0;
    if (st == kBreak) return kBreak;
    (++vm.top)->type = T_NIL;
    return 0;
}

static uint16_t PopFieldValue(const FieldDesc* f) {
    WorkArea* a = AreaOfField(f);
    uint16_t st = FieldWrite(a, (uint16_t)(f - a->fields));
    if (st == 0) return 0;
    if (st == kBreak) return kBreak;
    // A failed write still consumes the value, so the code that follows finds the stack at the
    // same depth as after a good write.
    Pop();
    return 0;
}

// The area number an aliased field reference carries in its top Item.
static uint16_t AreaOperand(const Item* it) {
    if (it->type == T_ALIAS) return it->u.slot;
    if (it->type & M_NUMERIC) {
        int32_t n = IntOf(it);
        // Numbers outside 1 to kAreaCount - 1 become 0, so -3 and kAreaCount both give 0, as does
        // an item that is neither alias nor number.
        return n > 0 && n < kAreaCount ? (uint16_t)n : 0;
    }
    return 0;
}

// ---- field instructions ---------------------------------------------------------------------

static uint16_t PushField(DynamicSymbol* s) {
    FieldDesc* f = FieldOrRaise(s, g_currentArea);
    return f ? PushFieldValue(f) : kBreak;
}

static uint16_t PopField(DynamicSymbol* s) {
    FieldDesc* f = FieldOrRaise(s, g_currentArea);
    return f ? PopFieldValue(f) : kBreak;
}

static uint16_t PushAliasField(DynamicSymbol* s) {
    // The area is taken out of the alias item before the item is popped. The pop waits until the
    // lookup has succeeded, and the field's value then takes the alias's place.
    uint16_t area = AreaOperand(vm.top);
    FieldDesc* f = FieldOrRaise(s, area);
    if (!f) return kBreak;
    Pop();
    return PushFieldValue(f);
}

// The alias lies on top of the value to store, so it must be popped first to leave that value on
// top for the write.
static uint16_t PopAliasField(DynamicSymbol* s) {
    uint16_t area = AreaOperand(vm.top);
    FieldDesc* f = FieldOrRaise(s, area);
    if (!f) return kBreak;
    Pop();
    return PopFieldValue(f);
}

static uint16_t PushAlias(DynamicSymbol* s) {
    // Area 0 in the symbol means that no area has this alias at present. The test is repeated
    // during the raise, so an error handler that opens the table lets the push go on.
    if (s->area == 0 && RaiseUnresolved(s->name, true, [&] { return s->area != 0; }))
        return kBreak;
    Item* it = ++vm.top;
    it->type = T_ALIAS;
    it->width = it->dec = 0;
    // The whole integer is cleared before the narrower slot is stored over it; the other way round
    // would wipe out the area number.
    it->u.i = 0;
    it->u.slot = s->area;
    return 0;
}

// A field of the current area by that name, else the memvar, else the no-variable raise.
static uint16_t PushVariable(DynamicSymbol* s) {
    FieldDesc* f = FieldOfSymbol(s, g_currentArea);
    // Either outcome ends the raise: a field found on the second look is left in f and still wins
    // over a memvar.
    if (!f && !s->memvar && RaiseUnresolved(s->name, false, [&] {
            return (f = FieldOfSymbol(s, g_currentArea)) != nullptr || s->memvar != 0;
        }))
        return kBreak;
    if (f) return PushFieldValue(f);
    // A memvar can hold a reference, so the item it leads to is copied, not the reference.
    Item* v = MemvarSlot(s->memvar);
    *++vm.top = *Dereference(v);
    return 0;
}

// Each instruction comes in two forms that share one worker: the plain one takes a table index,
// the one ending in P a symbol address.
static uint16_t op_POPFIELD() { return PopField(Sym16()); }
static uint16_t op_POPFIELDP() { return PopField(SymAddr()); }
static uint16_t op_PUSHFIELD() { return PushField(Sym16()); }
static uint16_t op_PUSHFIELDP() { return PushField(SymAddr()); }
static uint16_t op_POPALIASFIELD() { return PopAliasField(Sym16()); }
static uint16_t op_POPALIASFIELDP() { return PopAliasField(SymAddr()); }
static uint16_t op_PUSHALIASFIELD() { return PushAliasField(Sym16()); }
static uint16_t op_PUSHALIASFIELDP() { return PushAliasField(SymAddr()); }
static uint16_t op_PUSHALIAS() { return PushAlias(Sym16()); }
static uint16_t op_PUSHALIASP() { return PushAlias(SymAddr()); }
static uint16_t op_PUSHVARIABLE() { return PushVariable(Sym16()); }
static uint16_t op_PUSHVARIABLEP() { return PushVariable(SymAddr()); }

// ---- aliased expressions ----------------------------------------------------------------------

static uint16_t op_AREASELECT() {
    Item* v = vm.top;
    int32_t area = 0;
    if (v->type == T_ALIAS) area = v->u.slot;
    else if (v->type & M_NUMERIC) area = IntOf(v);
    else if (IsString(v)) area = AliasSelect(v);
    // An area out of range, like an operand of any other type, selects 0.
    if (area < 0 || area >= kAreaCount) area = 0;
    uint16_t previous = SelectArea((uint16_t)area);
    // The previous area's number replaces the operand in its own stack slot, where op_AREARESTORE
    // looks for it. Nested aliased expressions therefore each keep their own.
    SetInt(v, previous);
    return 0;
}

static uint16_t op_AREARESTORE() {
    // The expression must have left exactly one value above the saved number. With 3 and "abc" on
    // the stack, area 3 becomes current and "abc" moves down into the slot that held the 3.
    Item* saved = vm.top - 1;
    SetCurrentArea((uint16_t)IntOf(saved));
    *saved = *vm.top;
    Pop();
    return 0;
}

// ---- inline database built-ins ------------------------------------------------------------

static uint16_t op_F_BOF() { SetLogical(++vm.top, AreaBof()); return 0; }
static uint16_t op_F_EOF() { SetLogical(++vm.top, AreaEof()); return 0; }
static uint16_t op_F_FOUND() { SetLogical(++vm.top, AreaFound()); return 0; }
static uint16_t op_F_DELETED() { SetLogical(++vm.top, AreaDeleted()); return 0; }
static uint16_t op_F_FCOUNT() { SetInt(++vm.top, AreaFieldCount()); return 0; }
static uint16_t op_F_LASTREC() { SetInt(++vm.top, AreaRecCount()); return 0; }
static uint16_t op_F_SELECT0() { SetInt(++vm.top, g_currentArea); return 0; }
// The argument's slot is reused for the answer, so the stack depth does not change, while SELECT()
// without an argument pushes a new item.
static uint16_t op_F_SELECT1() { SetInt(vm.top, AliasSelect(vm.top)); return 0; }

static uint16_t op_F_RECNO() {
    Item* v = ++vm.top;
    // The slot above the old top still holds leftovers, so it becomes a valid NIL before AreaRecNo
    // is handed it.
    v->type = T_NIL;
    AreaRecNo(v);
    return 0;
}

// A non-numeric field number is an argument error; the result is "" after it.
static uint16_t op_F_FIELDNAME() {
    Item* v = vm.top;
    if (!(v->type & M_NUMERIC)) {
        ErrorDescriptor d = ErrorOf(GEN_ARGUMENT, 1009, EF_DEFAULT, "DBCMD", "FIELDNAME");
        if (RaiseError(d, v, 1) == kBreak) return kBreak;
        ReturnItem()->type = T_NIL;
        NewStringFrom("", 0, v);
        return 0;
    }
    // The same item is argument and result; the number is read out before the call can overwrite
    // it.
    AreaFieldName(IntOf(v), v);
    return 0;
}

// RLOCK() and FLOCK(): without a table the work-area error, then .F.
static uint16_t LockOp(uint16_t method, const char* name) {
    WorkArea* a = CurrentArea();
    bool granted = false;
    if (!a) {
        ErrorDescriptor d = ErrorOf(GEN_NO_TABLE, 2001, EF_DEFAULT, "DBCMD", name);
        if (RaiseRetryable(d) == kBreak) return kBreak;
        ReturnItem()->type = T_NIL;
    } else {
        // The result starts at 0, and the lock counts as granted only when the driver returns 0
        // and has set it. Any failure other than a break therefore answers .F.
        LockParams p = {0, method, 0};
        uint16_t st = a->methods->Lock(a, &p);
        if (st == kBreak) return kBreak;
        granted = st == 0 && p.result != 0;
    }
    SetLogical(++vm.top, granted);
    return 0;
}

static uint16_t op_F_RLOCK() { return LockOp(LOCK_RECORD, "RLOCK"); }
static uint16_t op_F_FLOCK() { return LockOp(LOCK_FILE, "FLOCK"); }

const OpEntry kFieldOps[] = {
    {OP_POPFIELD, op_POPFIELD}, {OP_POPFIELDP, op_POPFIELDP},
    {OP_PUSHFIELD, op_PUSHFIELD}, {OP_PUSHFIELDP, op_PUSHFIELDP},
    {OP_POPALIASFIELD, op_POPALIASFIELD}, {OP_POPALIASFIELDP, op_POPALIASFIELDP},
    {OP_PUSHALIASFIELD, op_PUSHALIASFIELD}, {OP_PUSHALIASFIELDP, op_PUSHALIASFIELDP},
    {OP_PUSHALIAS, op_PUSHALIAS}, {OP_PUSHALIASP, op_PUSHALIASP},
    {OP_PUSHVARIABLE, op_PUSHVARIABLE}, {OP_PUSHVARIABLEP, op_PUSHVARIABLEP},
    {OP_AREASELECT, op_AREASELECT}, {OP_AREARESTORE, op_AREARESTORE},
    {OP_F_BOF, op_F_BOF}, {OP_F_DELETED, op_F_DELETED}, {OP_F_EOF, op_F_EOF},
    {OP_F_FCOUNT, op_F_FCOUNT}, {OP_F_FIELDNAME, op_F_FIELDNAME}, {OP_F_FLOCK, op_F_FLOCK},
    {OP_F_FOUND, op_F_FOUND}, {OP_F_SELECT0, op_F_SELECT0}, {OP_F_SELECT1, op_F_SELECT1},
    {OP_F_LASTREC, op_F_LASTREC}, {OP_F_RLOCK, op_F_RLOCK}, {OP_F_RECNO, op_F_RECNO},
};
// The count follows the table, so a new row needs no change here.
const int kFieldOpCount = sizeof kFieldOps / sizeof kFieldOps[0];

}  // namespace xb

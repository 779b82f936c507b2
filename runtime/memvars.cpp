// Memory variables: the memvar table with PUBLIC slots from the bottom and PRIVATE slots from
// the top, the PRIVATE stack that restores shadowed names when their frame returns, and the
// instructions that declare, read and assign memvars.
#include "runtime/vm.h"
#include "runtime/opcodes.h"
#include "runtime/memory.h"
#include "runtime/raise.h"

namespace xb {

// Slot numbers run from 1 to this count and fit 16 bits, so a 0 in a symbol's memvar field is free
// to mean that the name has no variable.
const uint32_t kMemvarSlots = 65535;

// One record for each DeclarePrivate call, the newest last. A previous of 0 says the name had no
// variable, and writing it back makes the name undeclared again.
struct PrivateRecord {
    uint16_t previous;      // the slot the name had before
    Item* frame;            // frame item of the declaring frame
    DynamicSymbol* sym;
};

static Item* s_table;           // slot n is s_table[n - 1]
static PrivateRecord* s_privates;
static uint32_t s_privateCount;
static uint32_t s_publicCount;
static uint32_t s_nextPrivate;  // next free PRIVATE slot, counting down from 65535

// Both declaring routines call this before they touch a slot, so the first declaration builds the
// table and resets the counters. The free slots are those from s_publicCount + 1 to s_nextPrivate.
static void EnsureTable() {
    if (s_table) return;
    s_table = (Item*)AllocZeroed(SizeMul(kMemvarSlots, sizeof(Item)));
    s_privates = (PrivateRecord*)Alloc(SizeMul(kMemvarSlots, sizeof(PrivateRecord)));
    s_privateCount = 0;
    s_publicCount = 0;
    s_nextPrivate = kMemvarSlots;
}

Item* MemvarSlot(uint16_t slot) { return s_table + (slot - 1); }

// A name that already has a slot, PUBLIC or PRIVATE, keeps it with its value. A new one starts as
// a false LOGICAL, except g_symDralven, which starts true.
void DeclarePublic(DynamicSymbol* s) {
    EnsureTable();
    if (s->memvar) return;
    if (s_publicCount + 1 > s_nextPrivate) FatalError(669);
    s->memvar = (uint16_t)++s_publicCount;
    SetLogical(MemvarSlot(s->memvar), s == g_symDralven);
}

// Always takes a new slot, even for a name this frame has declared before: a first PRIVATE gets
// 65535, the next 65534.
void DeclarePrivate(DynamicSymbol* s) {
    EnsureTable();
    if (s_nextPrivate <= s_publicCount || s_privateCount >= kMemvarSlots) FatalError(669);
    vm.flags |= FF_PRIVATES;
    // The record must be written before the symbol gets its new slot, or the shadowed slot number
    // would be lost.
    s_privates[s_privateCount++] = {s->memvar, vm.frame, s};
    s->memvar = (uint16_t)s_nextPrivate--;
    // A slot given back by ReleasePrivates still holds its old value, so it is cleared here.
    MemvarSlot(s->memvar)->type = T_NIL;
}

// Unwinds the running frame's records newest first, which the slot arithmetic relies on. With one
// name declared twice, in 65535 and then 65534, the first step restores 65535 and the second the
// slot from before both.
void ReleasePrivates() {
    while (s_privateCount && s_privates[s_privateCount - 1].frame == vm.frame) {
        PrivateRecord& r = s_privates[--s_privateCount];
        s_nextPrivate = r.sym->memvar;
        r.sym->memvar = r.previous;
    }
    vm.flags &= (uint16_t)~FF_PRIVATES;
}

// Hands the newest run of records owned by `from` over to `to`, so they are released with that
// frame instead. The flag goes into the saved flags of `to`; its saved line is written back
// unchanged.
void AdoptPrivates(Item* from, Item* to) {
    bool any = false;
    for (uint32_t i = s_privateCount; i-- > 0 && s_privates[i].frame == from;) {
        s_privates[i].frame = to;
        any = true;
    }
    if (any) SaveFlagsAndLine(to, SavedFlags(to) | FF_PRIVATES, SavedLine(to));
}

void ClearMemvars() {
    if (!s_table) return;
    for (uint32_t i = 0; i < kMemvarSlots; i++) s_table[i].type = T_NIL;
}

// The null table makes a later declaration build a new one, and turns ClearMemvars and
// MarkMemvarRoots into no-ops until then.
void ReleaseMemvars() {
    FreeMemory(s_table);
    FreeMemory(s_privates);
    s_table = nullptr;
    s_privates = nullptr;
}

// Only the slots in use are marked. The gap between the two ranges can hold stale values of
// released PRIVATEs, which must not be kept alive.
void MarkMemvarRoots(void (*mark)(Item*)) {
    if (!s_table) return;
    for (uint32_t i = 1; i <= s_publicCount; i++) mark(MemvarSlot((uint16_t)i));
    for (uint32_t i = kMemvarSlots; i > s_nextPrivate; i--) mark(MemvarSlot((uint16_t)i));
}

// ---- instructions -------------------------------------------------------------------------

static inline DynamicSymbol* Sym16() { DynamicSymbol* s = vm.table[ReadU16(vm.pc)].u.sym; vm.pc += 2; return s; }
// The operand is the symbol's own 32-bit address, where Sym16 reads an index into vm.table.
static inline DynamicSymbol* SymAddr() { DynamicSymbol* s = (DynamicSymbol*)(uintptr_t)ReadU32(vm.pc); vm.pc += 4; return s; }

// The lambda tells RaiseUnresolved whether the name has gained a slot meanwhile. On kBreak nothing
// is pushed.
static uint16_t PushMemvar(DynamicSymbol* s) {
    if (!s->memvar && RaiseUnresolved(s->name, false, [s] { return s->memvar != 0; }) == kBreak)
        return kBreak;
    Item* v = MemvarSlot(s->memvar);
    *++vm.top = *((v->type & M_REF) ? Dereference(v) : v);
    return 0;
}

static uint16_t PushMemvarRef(DynamicSymbol* s) {
    if (!s->memvar && RaiseUnresolved(s->name, false, [s] { return s->memvar != 0; }) == kBreak)
        return kBreak;
    Item* v = MemvarSlot(s->memvar);
    Item* r = ++vm.top;
    // A slot that already holds a reference is copied as it is, so the result does not become a
    // reference to a reference.
    if (v->type & M_REF) *r = *v;
    else { r->type = T_MEMVARREF; r->u.slot = s->memvar; }
    return 0;
}

// Assigning to an undeclared name makes it a PRIVATE of the running frame. DeclarePrivate leaves
// the stack alone, so the value is still on top for StoreTop.
static uint16_t PopMemvar(DynamicSymbol* s) {
    if (!s->memvar) DeclarePrivate(s);
    StoreTop(MemvarSlot(s->memvar));
    return 0;
}

static uint16_t op_PUSHMEMVAR() { return PushMemvar(Sym16()); }
static uint16_t op_PUSHMEMVARP() { return PushMemvar(SymAddr()); }
static uint16_t op_PUSHMEMVARREF() { return PushMemvarRef(Sym16()); }
static uint16_t op_PUSHMEMVARREFP() { return PushMemvarRef(SymAddr()); }
static uint16_t op_POPMEMVAR() { return PopMemvar(Sym16()); }
static uint16_t op_POPMEMVARP() { return PopMemvar(SymAddr()); }

// PUBLIC n / PRIVATE n: declares the n SYMBOL Items on top, first pushed first, and pops them.
static uint16_t DeclareNames(void (*declare)(DynamicSymbol*)) {
    uint16_t n = ReadU16(vm.pc);
    vm.pc += 2;
    // With n = 3 this is vm.top - 2. With n = 0 it is one above the top, and the final assignment
    // leaves vm.top where it was.
    Item* first = vm.top - n + 1;
    for (uint16_t i = 0; i < n; i++) declare(first[i].u.sym);
    vm.top = first - 1;
    return 0;
}

static uint16_t op_PUBLIC() { return DeclareNames(DeclarePublic); }
static uint16_t op_PRIVATE() { return DeclareNames(DeclarePrivate); }

// Declares all n names as PRIVATEs, then fills them from the last to the first, popping one symbol
// each time. Name k takes the Item at vm.frame + k + 1. For a name listed twice both stores reach
// its newest slot, and the earlier position wins because it is stored last.
static uint16_t op_PARAMETERS() {
    uint16_t n = ReadU16(vm.pc);
    vm.pc += 2;
    Item* first = vm.top - n + 1;
    for (uint16_t i = 0; i < n; i++) DeclarePrivate(first[i].u.sym);
    for (uint16_t k = n; k >= 1; k--) {
        DynamicSymbol* s = first[k - 1].u.sym;
        StoreItem(MemvarSlot(s->memvar), vm.frame + k + 1);
        vm.top--;
    }
    return 0;
}

const OpEntry kVarOps[] = {
    {OP_PUSHMEMVAR, op_PUSHMEMVAR}, {OP_PUSHMEMVARP, op_PUSHMEMVARP},
    {OP_PUSHMEMVARREF, op_PUSHMEMVARREF}, {OP_PUSHMEMVARREFP, op_PUSHMEMVARREFP},
    {OP_POPMEMVAR, op_POPMEMVAR}, {OP_POPMEMVARP, op_POPMEMVARP},
    {OP_PUBLIC, op_PUBLIC}, {OP_PRIVATE, op_PRIVATE}, {OP_PARAMETERS, op_PARAMETERS},
};
const int kVarOpCount = sizeof kVarOps / sizeof kVarOps[0];

}  // namespace xb

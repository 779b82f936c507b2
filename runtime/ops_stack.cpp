// Instructions that move values: constants, locals and statics, array literals and element
// access, the return item and the self slot.
#include "runtime/vm.h"
#include "runtime/opcodes.h"
#include "runtime/memory.h"
#include "runtime/raise.h"

namespace xb {

// Expects vm.pc just past the opcode and leaves it past the two-byte operand, so a handler calls
// it once per operand.
static inline uint16_t Operand16() { uint16_t v = ReadU16(vm.pc); vm.pc += 2; return v; }
// Resolves a reference before pushing, so the stack receives the value. The source pointer is
// taken before vm.top moves, which lets DUP pass vm.top itself.
static inline void PushCopy(Item* src) {
    if (src->type & M_REF) src = Dereference(src);
    *++vm.top = *src;
}
// A reference to a variable: its own reference when it holds one (references never nest).
static inline void PushRefTo(Item* var) {
    Item* v = ++vm.top;
    if (var->type & M_REF) *v = *var;
    else { v->type = T_ITEMREF; v->u.ref = var; }
}

// ---- constants ----------------------------------------------------------------------------

static uint16_t op_PUSHINT() { SetInt(++vm.top, ReadI16(vm.pc)); vm.pc += 2; return 0; }
// Unsigned counterpart of PUSHINT: the bytes FF FF push 65535 here and -1 there.
static uint16_t op_PUSHWORD() { SetInt(++vm.top, ReadU16(vm.pc)); vm.pc += 2; return 0; }
static uint16_t op_ZERO() { SetInt(++vm.top, 0); return 0; }
static uint16_t op_ONE() { SetInt(++vm.top, 1); return 0; }
static uint16_t op_TRUE() { SetLogical(++vm.top, true); return 0; }
static uint16_t op_FALSE() { SetLogical(++vm.top, false); return 0; }
static uint16_t op_PUSHNIL() { (++vm.top)->type = T_NIL; return 0; }

// The operand is ten bytes: two single bytes handed to SetDouble, then the eight-byte double.
// memcpy is used because p-code gives no alignment guarantee for a double.
static uint16_t op_PUSHDOUBLE() {
    double d;
    memcpy(&d, vm.pc + 2, sizeof d);
    SetDouble(++vm.top, d, vm.pc[0], vm.pc[1]);
    vm.pc += 10;
    return 0;
}

// The constant string of a literal is made once between collections and shared by its
// pushes: its text is the p-code's own, and a value made since the last collection is alive.
// The cache holds its values weakly (remembering the collection count), so it keeps nothing
// alive. Literals of macro code are copied every time.
struct LiteralSlot {
    // Address of the literal's length byte in the p-code; null in a slot not yet filled, so such a
    // slot never matches.
    const uint8_t* at;
    // CollectionCount() when the slot was filled; once the count moves on, item may be dead and
    // must not be used.
    uint32_t collections;
    Item item;
};
static LiteralSlot s_literals[256];

static uint16_t op_PUSHSTR() {
    const uint8_t* at = vm.pc;
    uint8_t n = at[0];
    const char* bytes = (const char*)at + 1;
    // Skips the length byte, n text bytes and one byte more: a 3-character literal advances vm.pc
    // by 5.
    vm.pc += 2 + n;
    Item* v = ++vm.top;
    // The slot already belongs to the stack while the string is being made, so it holds NIL rather
    // than leftover bits until then.
    v->type = T_NIL;
    if (vm.flags & FF_COPYLIT) {
        NewStringFrom(bytes, n, v);
        return 0;
    }
    // Direct-mapped: an address ending in 0x1234 gives slot 26 (0x91A & 255). Neighbouring
    // addresses and those 512 bytes apart share a slot, hence the full address comparison below; a
    // newer literal simply replaces the older one.
    LiteralSlot& slot = s_literals[((uintptr_t)at >> 1) & 255];
    if (slot.at == at && slot.collections == CollectionCount()) {
        *v = slot.item;
        return 0;
    }
    NewConstantString(bytes, n, v);
    slot.at = at;
    // Read after the string is made, so a collection during its creation does not make the new
    // entry look stale.
    slot.collections = CollectionCount();
    slot.item = *v;
    return 0;
}

static uint16_t op_NULLSTR() {
    Item* v = ++vm.top;
    v->type = T_NIL;
    NewConstantString("", 0, v);
    return 0;
}

static uint16_t op_PUSHPCOUNT() { SetInt(++vm.top, vm.argCount); return 0; }

// ---- locals and statics -------------------------------------------------------------------

static uint16_t op_PUSHLOCAL() { PushCopy(vm.frame + Operand16() + 1); return 0; }
// Operand 0 addresses frame + 1, the self slot that PUSHSELF reads; operand 1 is the Item after
// it.
static uint16_t op_PUSHLOCALREF() { PushRefTo(vm.frame + Operand16() + 1); return 0; }
static uint16_t op_POPLOCAL() { StoreTop(vm.frame + Operand16() + 1); return 0; }
// Static numbers start at 1, so operand 1 is the Item at vm.staticsBase itself. STATICSBASE must
// have set that base for the running code first.
static uint16_t op_PUSHSTATIC() { PushCopy(vm.staticsBase + Operand16() - 1); return 0; }
static uint16_t op_PUSHSTATICREF() { PushRefTo(vm.staticsBase + Operand16() - 1); return 0; }
static uint16_t op_POPSTATIC() { StoreTop(vm.staticsBase + Operand16() - 1); return 0; }

// The count comes from the stack and the symbol from the operand; the symbol's area field, passed
// by address, is what STATICSBASE later reads.
static uint16_t op_STATICSALLOC() {
    DynamicSymbol* s = vm.table[ReadU16(vm.pc)].u.sym;
    vm.pc += 2;
    uint16_t n = (uint16_t)IntOf(vm.top--);
    TakeStatics(n, &s->area);
    return 0;
}

static uint16_t op_STATICSBASE() {
    DynamicSymbol* s = vm.table[ReadU16(vm.pc)].u.sym;
    vm.pc += 2;
    // area counts backwards from the pool's end: an area of 5 puts the base five Items below
    // vm.poolEnd.
    vm.staticsBase = vm.poolEnd - s->area;
    return 0;
}

// ---- stack shape --------------------------------------------------------------------------

static uint16_t op_POP() { --vm.top; return 0; }
static uint16_t op_DUP() { PushCopy(vm.top); return 0; }
// Moves the value rather than copying it: the return item is left NIL and no longer refers to what
// was pushed.
static uint16_t op_PUSHRET() { *++vm.top = *ReturnItem(); ReturnItem()->type = T_NIL; return 0; }
static uint16_t op_POPRET() { StoreTop(ReturnItem()); return 0; }

static uint16_t op_PUSHSELF() {
    Item* v = ++vm.top;
    *v = *Dereference(vm.frame + 1);
    // The marks go on the pushed copy only; the self slot in the frame stays as it was.
    if (v->type & T_ARRAY) {
        v->u.obj.selfAccess = 1;
        v->u.obj.lookupClass = v->u.hdr->classHandle;
    }
    return 0;
}

// ---- arrays -------------------------------------------------------------------------------

static uint16_t op_ARRAYGEN() {
    uint16_t n = ReadU16(vm.pc);
    Item tmp;
    tmp.type = T_NIL;
    NewArray(n, ReturnItem());
    tmp = *ReturnItem();
    Item* elems = ArrData(&tmp);
    // With n = 3 this is vm.top - 2, the first element pushed. With n = 0 it is vm.top + 1, so the
    // empty array takes a new slot; either way one Item replaces the n elements.
    Item* first = vm.top - n + 1;
    for (uint16_t i = 0; i < n; i++) StoreItem(elems + i, first + i);
    vm.top = first;
    *vm.top = tmp;
    // The array now lives on the stack, so the return item gives up its hold on it.
    ReturnItem()->type = T_NIL;
    vm.pc += 2;
    return 0;
}

// Takes n dimension sizes from the stack, first dimension deepest, and leaves the array in the
// place of the first.
static uint16_t op_ARRAYDIM() {
    uint16_t n = ReadU16(vm.pc);
    Item* first = vm.top - n + 1;
    NewArrayDims(first, n, ReturnItem());
    vm.top = first;
    *vm.top = *ReturnItem();
    ReturnItem()->type = T_NIL;
    vm.pc += 2;
    return 0;
}

// Index as an integer; false when the Item is not numeric.
static inline bool IndexOf(const Item* it, int64_t* out) {
    if (it->type & T_INTEGER) { *out = it->u.i; return true; }
    if (it->type & T_DOUBLE) { *out = (int64_t)TruncToInt(it->u.d); return true; }
    return false;
}

// Expects the array below the index and replaces both with the element. The error returns leave
// both operands in place, as RaiseOperandError needs them on the stack.
static uint16_t op_ARRAYGET() {
    Item* a = vm.top - 1;
    if (a->type & M_REF) a = Dereference(a);
    int64_t i;
    if (!(a->type & T_ARRAY) || !IndexOf(vm.top, &i)) return BaseError(GEN_ARGUMENT, 1068, EW_SUBSTITUTE | Operands(2), EOP_ARRAY_ACCESS);
    if (i == 0) return BaseError(GEN_RANGE, 1132, EW_SUBSTITUTE | EW_RETRY | Operands(2), EOP_ARRAY_ACCESS);
    // Unlike index 0, an index outside the array allows neither retry nor substitution. Index 5 on
    // 3 elements leaves the integer 5 in the index slot and returns the error.
    if (i < 0 || i > ArrLen(a)) { SetInt(vm.top, (int32_t)i); return BaseError(GEN_RANGE, 1132, 0, EOP_ARRAY_ACCESS); }
    Item* e = ArrData(a) + (i - 1);
    // The element's value is about to be used (concatenated, compared): fetch it meanwhile.
    if (e->type & M_HEAP) __builtin_prefetch(e->u.hdr);
    vm.top--;
    *vm.top = *e;
    return 0;
}

// Stack order is value, array, index from the bottom up. All three are dropped on success and
// nothing is pushed; an error leaves them there.
static uint16_t op_ARRAYPUT() {
    Item* a = vm.top - 1;
    if (a->type & M_REF) a = Dereference(a);
    int64_t i;
    if (!(a->type & T_ARRAY) || !IndexOf(vm.top, &i)) return BaseError(GEN_ARGUMENT, 1069, Operands(3), EOP_ARRAY_ASSIGN);
    if (i == 0) return BaseError(GEN_RANGE, 1133, EW_RETRY | Operands(3), EOP_ARRAY_ASSIGN);
    if (i < 0 || i > ArrLen(a)) { SetInt(vm.top, (int32_t)i); return BaseError(GEN_RANGE, 1133, 0, EOP_ARRAY_ASSIGN); }
    StoreItem(ArrData(a) + (i - 1), vm.top - 2);
    vm.top -= 3;
    return 0;
}

// The index is in the p-code, so only the array is on the stack and the element overwrites it.
// Being unsigned, the index needs no negative check, and vm.pc passes it only on success.
static uint16_t op_ARRAYGETN() {
    Item* a = vm.top;
    if (a->type & M_REF) a = Dereference(a);
    if (!(a->type & T_ARRAY)) return BaseError(GEN_ARGUMENT, 1068, EW_SUBSTITUTE | Operands(1), EOP_ARRAY_ACCESS);
    uint16_t i = ReadU16(vm.pc);
    if (i == 0 || i > ArrLen(a)) return BaseError(GEN_RANGE, 1132, 0, EOP_ARRAY_ACCESS);
    vm.pc += 2;
    *vm.top = ArrData(a)[i - 1];
    return 0;
}

static uint16_t op_ARRAYPUTN() {
    Item* a = vm.top;
    if (a->type & M_REF) a = Dereference(a);
    if (!(a->type & T_ARRAY)) return BaseError(GEN_ARGUMENT, 1069, Operands(2), EOP_ARRAY_ASSIGN);
    uint16_t i = ReadU16(vm.pc);
    if (i == 0 || i > ArrLen(a)) return BaseError(GEN_RANGE, 1133, 0, EOP_ARRAY_ASSIGN);
    vm.pc += 2;
    // The value lies below the array, the reverse of what a pop order of array last might suggest;
    // both are dropped after the store.
    StoreItem(ArrData(a) + (i - 1), vm.top - 1);
    vm.top -= 2;
    return 0;
}

// Pairs each opcode with its handler. A handler returns 0 when done, or the error word from
// BaseError; a new instruction needs an entry here as well as a function.
const OpEntry kStackOps[] = {
    {OP_PUSHINT, op_PUSHINT}, {OP_PUSHWORD, op_PUSHWORD}, {OP_ZERO, op_ZERO}, {OP_ONE, op_ONE},
    {OP_TRUE, op_TRUE}, {OP_FALSE, op_FALSE}, {OP_PUSHNIL, op_PUSHNIL},
    {OP_PUSHDOUBLE, op_PUSHDOUBLE}, {OP_PUSHSTR, op_PUSHSTR}, {OP_NULLSTR, op_NULLSTR},
    {OP_PUSHPCOUNT, op_PUSHPCOUNT}, {OP_PUSHLOCAL, op_PUSHLOCAL},
    {OP_PUSHLOCALREF, op_PUSHLOCALREF}, {OP_POPLOCAL, op_POPLOCAL},
    {OP_PUSHSTATIC, op_PUSHSTATIC}, {OP_PUSHSTATICREF, op_PUSHSTATICREF},
    {OP_POPSTATIC, op_POPSTATIC}, {OP_STATICSALLOC, op_STATICSALLOC},
    {OP_STATICSBASE, op_STATICSBASE}, {OP_POP, op_POP}, {OP_DUP, op_DUP},
    {OP_PUSHRET, op_PUSHRET}, {OP_POPRET, op_POPRET}, {OP_PUSHSELF, op_PUSHSELF},
    {OP_ARRAYGEN, op_ARRAYGEN}, {OP_ARRAYDIM, op_ARRAYDIM}, {OP_ARRAYGET, op_ARRAYGET},
    {OP_ARRAYPUT, op_ARRAYPUT}, {OP_ARRAYGETN, op_ARRAYGETN}, {OP_ARRAYPUTN, op_ARRAYPUTN},
};
const int kStackOpCount = sizeof kStackOps / sizeof kStackOps[0];

}  // namespace xb

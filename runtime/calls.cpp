// Calls: the call sequence shared by DO, FUNC, SEND and EVAL and by native callers, the
// function prologue, code blocks with their live and detached locals, and frame walking
// (PROCNAME, PROCLINE).
#include "runtime/vm.h"
#include "runtime/send.h"
#include "runtime/opcodes.h"
#include "runtime/memory.h"
#include "runtime/platform.h"
#include "runtime/check.h"
#include "runtime/raise.h"
#include <stdio.h>
#include <string.h>

namespace xb {

// Runs calls on the evaluation stack, where a caller pushes a symbol, a self item and n arguments,
// and the symbol's slot becomes the frame. The call instructions and the native wrappers meet in
// Call, which enters the frame, runs the target, leaves the frame and places the result. A block
// remembers the frame it was made in and reaches that frame's locals through vm.homeFrame, or
// through a shared array once the frame has returned. The walking functions follow the same frames
// outward to report names and lines.
static MessageLookup s_lookup;
static ClassNameFn s_className;
void SetMessageLookup(MessageLookup fn) { s_lookup = fn; }
void SetClassNameHook(ClassNameFn fn) { s_className = fn; }

// DO and FUNC run the symbol's entry, SEND a handler found for the receiver, and EVAL the block in
// the self slot.
enum CallKind { CK_DO, CK_FUNC, CK_SEND, CK_EVAL };

// The type is not tested here, so the caller must already know that the item holds a block.
static inline BlockBody* BodyOf(const Item* block) { return (BlockBody*)block->u.hdr->data; }

// ---- block evaluation ---------------------------------------------------------------------

static void EvalBlock() {
    Item* self = vm.frame + 1;
    if (self->type != T_BLOCK) { RaiseMessageError(); return; }
    BlockBody* b = BodyOf(self);
    SetRunningSymbol(vm.frame, b->creator);
    vm.staticsBase = b->staticsBase;
    vm.localCount = b->localCount;
    // The body keeps a pointer, the VM a 16-bit index from vm.base. PUSHBLOCK may store vm.base +
    // kDetached, which this comparison turns back into kDetached.
    uint32_t home = (uint32_t)(b->homeFrame - vm.base);
    vm.homeFrame = home >= kDetached ? kDetached : (uint16_t)home;
    uint16_t r;
    if (b->flags & BB_OWNCODE) {
        uint16_t saved = vm.flags;
        // Blocks made while this code runs must copy theirs, because it lies in a buffer the
        // collector frees together with this block.
        vm.flags |= FF_COPYLIT;
        r = Execute(b->code, g_symbolArea);
        vm.flags = saved;
    } else {
        // The flag on the shared array tells that the home frame has returned and its stack slots
        // may be in other use. The block switches to the array for this run and, through its body,
        // for later ones.
        if (vm.homeFrame != kDetached && (b->detached.type & T_ARRAY) &&
            (b->detached.u.hdr->flags & VH_DETACHED)) {
            vm.homeFrame = kDetached;
            b->homeFrame = vm.base + kDetached;
        }
        // The eval frame's own slot carries the array, where DetachedArray and DETACHLOCALS look
        // for it.
        if (vm.homeFrame == kDetached && (b->detached.type & T_ARRAY)) {
            vm.frame->type = T_ARRAY;
            vm.frame->u.hdr = b->detached.u.hdr;
        }
        r = Execute(b->code, b->table);
    }
    if (r == 0) *ReturnItem() = *vm.top;
    vm.top--;
}

// The frame returns: its locals move into the detached-locals array its blocks share.
void DetachFrameLocals(Item* frame) {
    // The frame's slot must already hold the array from DETACHLOCALS. Local 1, at frame + 2, goes
    // to element 0; references are followed, so the array receives the values themselves.
    ValueHeader* h = frame->u.hdr;
    h->flags |= VH_DETACHED;
    Item* elems = (Item*)h->data;
    for (uint32_t i = 1; i <= h->length; i++) {
        Item* slot = frame + i + 1;
        elems[i - 1] = *((slot->type & M_REF) ? Dereference(slot) : slot);
    }
}

// ---- the call sequence --------------------------------------------------------------------

static inline __attribute__((always_inline)) uint16_t Call(uint16_t n, CallKind kind, Entry chosen = nullptr) {
    // A callee that sets no result thus returns NIL, not a value left by an earlier call.
    ReturnItem()->type = T_NIL;
    Item* savedStatics = vm.staticsBase;
    uint16_t savedHome = vm.homeFrame;

    // Frame indexes are 16 bits, and every call nests the native stack once more: runaway
    // recursion ends with the evaluation-stack report before either runs out.
    Item* frame = vm.top - n - 1;
    if (frame - vm.base >= 0xFFFF || (char*)__builtin_frame_address(0) < g_nativeStackFloor)
        FatalError(667);
    Item* caller = EnterFrame(frame, n, 0);

    if (kind == CK_EVAL) {
        EvalBlock();
    } else {
        Entry e = chosen;   // a send's handler the sender's lookup chose already
        DynamicSymbol* s = frame->u.sym;
        if (!e && kind == CK_SEND) {
            e = s_lookup ? s_lookup(frame + 1, s) : nullptr;
            if (!e) RaiseMessageError();
        } else if (!e) {
            // An undefined function is reported instead of called. A kBreak answer starts
            // unwinding; after another answer the call ends as if the function had returned.
            e = s->entry;
            if (!e && RaiseUndefinedFunction(s) == kBreak) vm.unwind = kBreak;
        }
        if (e) {
            e();
            // Whatever the callee ran (p-code, a native, a method handler running p-code in
            // this frame), it returns with its own frame running and its self slot kept.
            XB_ASSERT(vm.frame == frame && vm.top > frame);
        }
    }

    LeaveFrame(frame, caller, kind != CK_EVAL);
    // Put back on breaks too, since an evaluated block installs its own statics base and home
    // frame.
    vm.staticsBase = savedStatics;
    vm.homeFrame = savedHome;

    // DO drops the slot and keeps the value in the return item. The other kinds move the value
    // into the slot; on a break the slot gets no result but must still be popped.
    if (kind == CK_DO) {
        vm.top--;
    } else if (vm.unwind != kBreak) {
        *frame = *ReturnItem();
        ReturnItem()->type = T_NIL;
    }
    return vm.unwind;
}

// The operand is consumed before the call, so vm.pc is already past it when the frame is entered.
static uint16_t op_DO() { uint16_t n = ReadU16(vm.pc); vm.pc += 2; return Call(n, CK_DO); }
static uint16_t op_FUNC() { uint16_t n = ReadU16(vm.pc); vm.pc += 2; return Call(n, CK_FUNC); }
static uint16_t op_SEND() { uint16_t n = ReadU16(vm.pc); vm.pc += 2; return Call(n, CK_SEND); }
static uint16_t op_EVAL() { uint16_t n = ReadU16(vm.pc); vm.pc += 2; return Call(n, CK_EVAL); }

uint16_t CallDo(uint16_t n) { return Call(n, CK_DO); }
// Unlike CallSend, this leaves the result on the stack for the caller to pop. A null handler falls
// back on the ordinary lookup.
uint16_t SendWith(uint16_t n, Entry handler) { return Call(n, CK_SEND, handler); }

// Moves the result to the return item and pops its slot, so nothing the native caller pushed
// remains. On a break the slot is popped unread.
uint16_t CallSend(uint16_t n) {
    uint16_t r = Call(n, CK_SEND);
    if (r != kBreak) *ReturnItem() = *vm.top;
    vm.top--;
    return r;
}

uint16_t CallEval(uint16_t n) {
    uint16_t r = Call(n, CK_EVAL);
    if (r != kBreak) *ReturnItem() = *vm.top;
    vm.top--;
    return r;
}

// The block is dereferenced because EvalBlock accepts only the exact type T_BLOCK. It is the self
// item and not counted as an argument, hence the 0.
uint16_t EvalCodeBlock(Item* block) {
    SetSymbol(++vm.top, g_symEval);
    *++vm.top = *Dereference(block);
    return CallEval(0);
}

uint16_t EvalCodeBlock(Item* block, Item* arg) {
    SetSymbol(++vm.top, g_symEval);
    *++vm.top = *Dereference(block);
    *++vm.top = *arg;
    return CallEval(1);
}

// The entry stub of a compiled function, byte for byte (the assembler's and the runner's):
//     subl $4,%esp; pushl $table; pushl $pcode; call xb_Execute; addl $12,%esp; ret
bool PcodeOfEntry(Entry e, const uint8_t** code, SymbolRecord** table) {
    static const uint8_t kHead[] = {0x83, 0xEC, 0x04, 0x68};
    static const uint8_t kTail[] = {0x83, 0xC4, 0x0C, 0xC3};
    const uint8_t* s = (const uint8_t*)(uintptr_t)e;
    if (!s || memcmp(s, kHead, 4) != 0 || s[8] != 0x68 || s[13] != 0xE8 ||
        memcmp(s + 18, kTail, 4) != 0)
        return false;
    uint32_t t, p, rel;
    memcpy(&t, s + 4, 4);
    memcpy(&p, s + 9, 4);
    memcpy(&rel, s + 14, 4);
    // The displacement counts from the byte after the call, s + 18, and 32-bit wrapping covers
    // backward calls. The outputs are written only once this matches.
    if ((uint32_t)((uint32_t)(uintptr_t)(s + 18) + rel) != (uint32_t)(uintptr_t)&xb_Execute)
        return false;
    *code = (const uint8_t*)(uintptr_t)p;
    *table = (SymbolRecord*)(uintptr_t)t;
    return true;
}

// ---- prologue and symbols -----------------------------------------------------------------

static uint16_t op_FRAME() {
    uint8_t p = vm.pc[0], l = vm.pc[1];
    vm.pc += 2;
    vm.localCount = (uint8_t)(p + l);
    // Surplus arguments are dropped and absent ones become NIL, so locals start at a fixed slot.
    // With p = 3, l = 2 and one argument, two NILs complete the parameters and two more make the
    // locals.
    if (vm.argCount > p) vm.top -= vm.argCount - p;
    else
        for (int i = vm.argCount; i < p; i++) (++vm.top)->type = T_NIL;
    for (int i = 0; i < l; i++) (++vm.top)->type = T_NIL;
    // One check covers the at most 510 pushes: the stack block has slack beyond its limit.
    StackOverflowCheck();
    return 0;
}

// A symbol operand is either a 16-bit index into vm.table or, in the P forms, the symbol's 32-bit
// address.
static inline DynamicSymbol* Sym16() { DynamicSymbol* s = vm.table[ReadU16(vm.pc)].u.sym; vm.pc += 2; return s; }
static inline DynamicSymbol* SymAddr() { DynamicSymbol* s = (DynamicSymbol*)(uintptr_t)ReadU32(vm.pc); vm.pc += 4; return s; }

static uint16_t op_PUSHSYM() { SetSymbol(++vm.top, Sym16()); return 0; }
// The NIL fills the self slot that Call expects below the first argument.
static uint16_t op_PUSHSYMNIL() { SetSymbol(++vm.top, Sym16()); (++vm.top)->type = T_NIL; return 0; }
static uint16_t op_PUSHSYMP() { SetSymbol(++vm.top, SymAddr()); return 0; }
static uint16_t op_PUSHSYMNILP() { SetSymbol(++vm.top, SymAddr()); (++vm.top)->type = T_NIL; return 0; }

// ---- code blocks --------------------------------------------------------------------------

static uint16_t op_PUSHBLOCK() {
    uint16_t n = ReadU16(vm.pc);
    const uint8_t* code = vm.pc + 2;
    Item* v = ++vm.top;
    // The slot must be a valid item before the allocation, since a collection marks the stack.
    v->type = T_NIL;
    ValueHeader* h = NewBlockValue(sizeof(BlockBody), v);
    BlockBody* b = (BlockBody*)h->data;
    if (vm.flags & FF_COPYLIT) {
        uint8_t* copy = (uint8_t*)Alloc(n);
        memcpy(copy, code, n);
        b->code = copy;
        b->flags = BB_OWNCODE;
    } else {
        b->code = code;
        b->flags = BB_MODULE;
    }
    Item* self = vm.frame + 1;
    // A nested block takes over the outer block's home and local count, so both address the same
    // function's locals and not the eval frame's slots.
    if (self->type == T_BLOCK) {
        b->homeFrame = vm.base + vm.homeFrame;
        b->localCount = BodyOf(self)->localCount;
    } else {
        b->homeFrame = vm.frame;
        b->localCount = vm.localCount;
    }
    b->staticsBase = vm.staticsBase;
    b->table = vm.table;
    b->creator = RunningSymbol(vm.frame);
    // The collector inspects this field and marks any array in it.
    b->detached.type = T_NIL;
    vm.pc += 2 + n;
    return 0;
}

static uint16_t op_DETACHLOCALS() {
    Item* target = vm.frame;
    uint8_t count = vm.localCount;
    Item* self = vm.frame + 1;
    // With a live home the array goes into the home frame's slot, where later blocks of that frame
    // find and share it.
    if (self->type == T_BLOCK && vm.homeFrame != kDetached) {
        target = vm.base + vm.homeFrame;
        count = BodyOf(self)->localCount;
    }
    if (!(target->type & T_ARRAY)) {
        Item* tmp = ++vm.top;     // rooted while it is made
        tmp->type = T_NIL;
        NewArray(count, tmp);
        target->type = T_ARRAY;
        target->u.hdr = tmp->u.hdr;
        vm.top--;
    }
    // The temporary is popped, so the top item is again the block being prepared.
    BlockBody* b = BodyOf(vm.top);
    b->detached.type = T_ARRAY;
    b->detached.u.hdr = target->u.hdr;
    return 0;
}

static inline Item* DetachedArray() { return vm.frame; }

// Locals count from 1. With home index 40 and i = 3 the live slot is vm.base + 44; detached, it is
// element 2.
static uint16_t op_PUSHOUTERLOCAL() {
    uint16_t i = ReadU16(vm.pc);
    if (vm.homeFrame != kDetached) {
        Item* slot = vm.base + vm.homeFrame + i + 1;
        *++vm.top = *((slot->type & M_REF) ? Dereference(slot) : slot);
    } else {
        // On an error vm.pc stays at the operand. Subcode 1132 is 1000 + (2 << 6 | 4), from
        // GEN_RANGE and EOP_ARRAY_ACCESS.
        Item* a = DetachedArray();
        if (!(a->type & T_ARRAY) || i == 0 || i > ArrLen(a)) return BaseError(GEN_RANGE, 1132, 0, EOP_ARRAY_ACCESS);
        *++vm.top = ArrData(a)[i - 1];
    }
    vm.pc += 2;
    return 0;
}

static uint16_t op_POPOUTERLOCAL() {
    uint16_t i = ReadU16(vm.pc);
    if (vm.homeFrame != kDetached) {
        StoreTop(vm.base + vm.homeFrame + i + 1);
    } else {
        Item* a = DetachedArray();
        if (!(a->type & T_ARRAY) || i == 0 || i > ArrLen(a)) return BaseError(GEN_RANGE, 1133, 0, EOP_ARRAY_ASSIGN);
        StoreTop(ArrData(a) + (i - 1));
    }
    vm.pc += 2;
    return 0;
}

static uint16_t op_PUSHOUTERLOCALREF() {
    uint16_t i = ReadU16(vm.pc);
    vm.pc += 2;
    Item* v = ++vm.top;
    if (vm.homeFrame == kDetached) { v->type = T_NIL; return 0; }
    Item* slot = vm.base + vm.homeFrame + i + 1;
    // An existing reference is copied as it is, which keeps references one step deep, as the
    // collector's marking relies on.
    if (slot->type & M_REF) *v = *slot;
    else { v->type = T_ITEMREF; v->u.ref = slot; }
    return 0;
}

// ---- frame walking ------------------------------------------------------------------------

Item* FrameAt(uint16_t level) {
    Item* f = vm.frame;
    if (f == vm.base) return nullptr;
    // The running frame's line and flags live in vm; storing them lets SavedLine read this frame
    // like an outer one.
    if (level == 0) SaveFlagsAndLine(f, vm.flags, vm.line);
    for (uint16_t i = 0; i < level; i++) {
        f = CallerOf(f);
        if (f == vm.base) return nullptr;
    }
    return f;
}

// Needs a buffer of 130 bytes. For a symbol MAIN it writes (b)MAIN in a block, obj:MAIN for an
// array of class 0, and plain MAIN otherwise.
int FrameName(Item* frame, char* buf) {
    const DynamicSymbol* running = RunningSymbol(frame);
    const char* name = running ? running->name : "";
    Item* self = frame + 1;
    if (self->type == T_BLOCK) return snprintf(buf, 130, "(b)%s", name);
    if (self->type & T_ARRAY) {
        uint16_t cls = self->u.hdr->classHandle;
        const char* cn = cls == 0 ? "obj" : s_className ? s_className(cls) : "";
        return snprintf(buf, 130, "%s:%s", cn, name);
    }
    return snprintf(buf, 130, "%s", name);
}

uint16_t FrameLine(Item* frame, uint16_t level) {
    return level == 0 && frame == vm.frame ? vm.line : SavedLine(frame);
}

static uint16_t LevelArg() {
    if (vm.argCount < 1) return 0;
    return (uint16_t)IntOf(Dereference(vm.frame + 2));
}

static void Native_PROCNAME() {
    // The native has a frame of its own, so level 0 means one frame further out. Without such a
    // frame the length is 0 and the name is empty.
    Item* f = FrameAt((uint16_t)(LevelArg() + 1));
    char buf[140];
    int n = f ? FrameName(f, buf) : 0;
    NewStringFrom(buf, (uint32_t)n, ReturnItem());
}

static void Native_PROCLINE() {
    Item* f = FrameAt((uint16_t)(LevelArg() + 1));
    SetInt(ReturnItem(), f ? SavedLine(f) : 0, 0);
}

XB_SYMBOLS SymbolRecord kCallNatives[] = {
    {}, {"PROCNAME", 0, {Native_PROCNAME}}, {"PROCLINE", 0, {Native_PROCLINE}},
};

// Handlers answer 0 to go on, otherwise an error word from BaseError or the vm.unwind value from
// Call.
const OpEntry kCallOps[] = {
    {OP_DO, op_DO}, {OP_FUNC, op_FUNC}, {OP_SEND, op_SEND}, {OP_EVAL, op_EVAL},
    {OP_FRAME, op_FRAME}, {OP_PUSHSYM, op_PUSHSYM}, {OP_PUSHSYMNIL, op_PUSHSYMNIL},
    {OP_PUSHSYMP, op_PUSHSYMP}, {OP_PUSHSYMNILP, op_PUSHSYMNILP},
    {OP_PUSHBLOCK, op_PUSHBLOCK}, {OP_DETACHLOCALS, op_DETACHLOCALS},
    {OP_PUSHOUTERLOCAL, op_PUSHOUTERLOCAL}, {OP_POPOUTERLOCAL, op_POPOUTERLOCAL},
    {OP_PUSHOUTERLOCALREF, op_PUSHOUTERLOCALREF},
};
const int kCallOpCount = sizeof kCallOps / sizeof kCallOps[0];

}  // namespace xb

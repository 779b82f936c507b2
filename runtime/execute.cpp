// The interpreter loop: threaded dispatch with in-place fast paths (message sends through the
// send lines among them) in front of two instruction tables, the handling of instruction
// results (error words and BREAK unwinding), and the jump and marker instructions.
#include "runtime/vm.h"
#include "runtime/arith.h"
#include "runtime/opcodes.h"
#include "runtime/send.h"
#include "runtime/sequence.h"
#include "runtime/memory.h"
#include "runtime/platform.h"
#include "runtime/check.h"
#include "runtime/raise.h"
#include <stdio.h>
#include <string.h>

namespace xb {

// ---- dispatch tables ----------------------------------------------------------------------

static uint16_t op_Invalid();
static OpFn s_ops1[126];          // codes 0..125
static OpFn s_ops2[256 - 126];    // codes 126..255

void InstallOpcode(uint8_t code, OpFn fn) {
    if (code < 126) s_ops1[code] = fn; else s_ops2[code - 126] = fn;
}

bool OpcodeInstalled(uint8_t code) {
    return (code < 126 ? s_ops1[code] : s_ops2[code - 126]) != op_Invalid;
}

bool ObjectSystemStarted() { return OpcodeInstalled(OP_NOP3); }

void InitDispatch() {
    for (OpFn& f : s_ops1) f = op_Invalid;
    for (OpFn& f : s_ops2) f = op_Invalid;
    struct Group { const OpEntry* e; int n; };
    const Group groups[] = {
        {kStackOps, kStackOpCount}, {kFlowOps, kFlowOpCount}, {kScopeOps, kScopeOpCount}, {kArithOps, kArithOpCount},
        {kCallOps, kCallOpCount}, {kVarOps, kVarOpCount}, {kBuiltinOps, kBuiltinOpCount},
        {kNumberOps, kNumberOpCount}, {kDateOps, kDateOpCount}, {kFieldOps, kFieldOpCount},
    };
    for (const Group& g : groups)
        for (int i = 0; i < g.n; i++) InstallOpcode(g.e[i].code, g.e[i].fn);
}

static uint16_t op_Invalid() {
    char buf[40];
    snprintf(buf, sizeof buf, "_0ERR() %lX", (unsigned long)vm.pc[-1]);
    ErrorWrite(buf);
    FatalError(999);
}

// Operand sizes by kind, from the instruction table.
enum Kind : uint8_t { K_NONE, K_STR, K_BYTE, K_DBL, K_SYM, K_SYMADDR, K_REL, K_FWD, K_U16, K_I16, K_BLOCK, K_FRAME };
static const uint8_t* KindTable() {
    static uint8_t kinds[256];
    static bool built;
    if (!built) {
#define OP(code, name, kind) kinds[code] = K_##kind;
#include "runtime/opcodes.def"
#undef OP
        built = true;
    }
    return kinds;
}

uint32_t OperandSize(uint8_t code, const uint8_t* p) {
    switch (KindTable()[code]) {
    case K_NONE: return 0;
    case K_STR: return 2u + p[0];
    case K_BYTE: return 1;
    case K_DBL: return 10;
    case K_SYMADDR: return 4;
    case K_BLOCK: return 2u + ReadU16(p);
    default: return 2;   // SYM, REL, FWD, U16, I16, FRAME
    }
}

// ---- the loop -----------------------------------------------------------------------------

// Answers 0 to continue, or the break marker to leave this invocation.
static uint16_t HandleResult(uint16_t code) {
    if (vm.flags & FF_NOERRORS) return kBreak;
    if (code != kBreak) {
        uint16_t r = RaiseOperandError(code);
        if (r == 0) {                       // substituted: continue after the instruction
            vm.pc += OperandSize(vm.pc[-1], vm.pc);
            return 0;
        }
        if (r == 1) { vm.pc--; return 0; }  // retry the same instruction
        code = kBreak;
    }
    vm.unwind = code;
    if (const uint8_t* recover = RecoverSequence(vm.depth)) {
        vm.pc = recover;
        vm.unwind = 0;
        return 0;
    }
    return kBreak;
}

// The object system's side of message sends (see SetSendLookup) and the lines it filled.
static SendLookup s_sendLookup;
void SetSendLookup(SendLookup fn) { s_sendLookup = fn; }
SendLine g_sendLines[kSendLines];

// Each SEND instruction remembers the send line it used last, found by the instruction's
// address: its place is known before the receiver's class is read, so the two loads do not
// wait for each other. A site copies its line from the table above and is emptied with it.
struct SendSite {
    const uint8_t* ip;
    SendLine line;
};
const int kSiteBits = 9;
static SendSite s_sites[1 << kSiteBits];
static inline SendSite& SiteOf(const uint8_t* ip) {
    return s_sites[((uint32_t)(uintptr_t)ip * 0x9E3779B1u) >> (32 - kSiteBits)];
}

void ForgetSendLines() {
    memset(g_sendLines, 0, sizeof g_sendLines);
    memset(s_sites, 0, sizeof s_sites);
}

// Methods in p-code that a send line names run inside the sender's invocation of the loop:
// the call sequence builds their frame as for any call, and what the invocation a stub
// would have entered keeps (the caller's program counter, module table, statics base,
// home frame and WITH OBJECT mark) goes into a record here. The interpreter depth still
// counts one level per call, so sequences and unwinding see the same levels. When the
// records run out, sends take the call through the handler.
struct MethodCall {
    const uint8_t* pc;
    SymbolRecord* table;
    Item* staticsBase;
    uint16_t homeFrame;
    uint8_t answerSelf;
    int withMark;
};
const int kMethodCalls = 1024;
static MethodCall s_calls[kMethodCalls];
static int s_callTop;

// Threaded dispatch: every instruction with an in-place form has a label in the table, all
// other codes go to the label that calls the instruction routine.
#define XB_FAST_OPS(X)                                                                     \
    X(PUSHLOCAL) X(POPLOCAL) X(PUSHINT) X(PUSHDOUBLE) X(ZERO) X(ONE) X(PUSHNIL) X(POP)    \
    X(JUMP) X(JUMPFALSE) X(JUMPTRUE) X(LINE) X(INC) X(DEC) X(PUSHSYM) X(PUSHSELF)         \
    X(PUSHSYMNIL) X(LT) X(LE) X(GT) X(GE) X(EQ) X(NE) X(EXACTEQ) X(PLUS) X(MINUS) X(MULT) \
    X(MOD) X(ARRAYGET) X(ARRAYPUT) X(FRAME) X(POPRET) X(ENDPROC) X(ENDBLOCK) X(SEND)      \
    X(LOOPPOLL)

extern "C" uint16_t xb_Execute(const uint8_t* pc, SymbolRecord* table) {
    static const void* s_labels[256];
    if (__builtin_expect(!s_labels[0], 0)) {
        for (const void*& l : s_labels) l = &&op_routine;
#define XB_LABEL(name) s_labels[OP_##name] = &&op_##name;
        XB_FAST_OPS(XB_LABEL)
#undef XB_LABEL
    }
    const uint8_t* savedPc = vm.pc;
    SymbolRecord* savedTable = vm.table;
    vm.pc = pc;
    vm.table = table;
    vm.depth++;
    StackOverflowCheck();
    vm.flags |= FF_PCODE;
    uint8_t savedRunning = vm.running;
    vm.running = 1;
    int withMark = g_withTop;
    const int callMark = s_callTop;   // method calls above it run in this invocation
    uint16_t result = 0, r;
    // The program counter and the stack top live in registers while the simplest forms of
    // the most frequent instructions run in place; anything else (and every other form of
    // those instructions) goes through the instruction tables with the state written back.
    const uint8_t* ip = vm.pc;
    Item* sp = vm.top;
    // A send answered in place builds no frame: it still meets the limits the call
    // sequence checks (16-bit frame indexes, the native stack floor of this invocation).
    // Below the native stack floor no frame passes the limit.
    const Item* frameLimit =
        (char*)__builtin_frame_address(0) < g_nativeStackFloor ? vm.base : vm.base + 0xFFFF;
    // After every instruction, in place or not, the stack top is at or above the running
    // frame's item: nothing pops what the call sequence put below its operands.
#define NEXT                                                                               \
    do {                                                                                   \
        XB_ASSERT(sp >= vm.frame);                                                         \
        goto *s_labels[*ip++];                                                             \
    } while (0)
    NEXT;

op_PUSHLOCAL: {
    Item* v = vm.frame + ReadU16(ip) + 1;
    if (v->type & M_REF) goto op_routine;
    ip += 2;
    *++sp = *v;
    NEXT;
}
op_POPLOCAL: {
    Item* v = vm.frame + ReadU16(ip) + 1;
    if ((v->type & M_REF) || (sp->type & (T_MEMO | T_DOUBLE))) goto op_routine;
    ip += 2;
    *v = *sp--;
    NEXT;
}
op_PUSHINT: PutInt(++sp, ReadI16(ip)); ip += 2; NEXT;
op_PUSHDOUBLE: {
    double d;
    memcpy(&d, ip + 2, sizeof d);
    SetDouble(++sp, d, ip[0], ip[1]);
    ip += 10;
    NEXT;
}
op_ZERO: PutInt(++sp, 0); NEXT;
op_ONE: PutInt(++sp, 1); NEXT;
op_PUSHNIL: (++sp)->type = T_NIL; NEXT;
op_POP: --sp; NEXT;
op_JUMP: ip += 2 + ReadI16(ip); NEXT;
op_JUMPFALSE:
    if (sp->type != T_LOGICAL) goto op_routine;
    ip += (sp--)->u.i ? 2 : 2 + ReadI16(ip);
    NEXT;
op_JUMPTRUE:
    if (sp->type != T_LOGICAL) goto op_routine;
    ip += (sp--)->u.i ? 2 + ReadI16(ip) : 2;
    NEXT;
op_LINE: vm.line = ReadU16(ip); ip += 2; NEXT;
op_INC:
    if (sp->type != T_INTEGER || sp->u.i == INT32_MAX) goto op_routine;
    AddToInt(sp, 1);
    NEXT;
op_DEC:
    if (sp->type != T_INTEGER || sp->u.i == INT32_MIN) goto op_routine;
    AddToInt(sp, -1);
    NEXT;
op_PUSHSYM:
    SetSymbol(++sp, vm.table[ReadU16(ip)].u.sym);
    ip += 2;
    NEXT;
op_PUSHSELF: {
    Item* self = vm.frame + 1;
    if (self->type & M_REF) goto op_routine;
    if (self->type & T_ARRAY) PutObject(++sp, self, 1, self->u.hdr->classHandle);
    else *++sp = *self;
    NEXT;
}
op_PUSHSYMNIL:
    SetSymbol(++sp, vm.table[ReadU16(ip)].u.sym);
    (++sp)->type = T_NIL;
    ip += 2;
    NEXT;
#define NUM_RELATION(name, cond)                                                       \
op_##name:                                                                             \
    if (sp[-1].type == T_INTEGER && sp->type == T_INTEGER) {                           \
        sp--;                                                                          \
        SetLogical(sp, sp[0].u.i cond sp[1].u.i);                                      \
        NEXT;                                                                          \
    }                                                                                  \
    if (!PlainNumbers(sp - 1, sp)) goto op_routine;                                    \
    sp--;                                                                              \
    SetLogical(sp, CompareNumbers(sp, sp + 1) cond 0);                                 \
    NEXT;
    NUM_RELATION(LT, <)
    NUM_RELATION(LE, <=)
    NUM_RELATION(GT, >)
    NUM_RELATION(GE, >=)
    NUM_RELATION(EQ, ==)
    NUM_RELATION(NE, !=)
    NUM_RELATION(EXACTEQ, ==)
#undef NUM_RELATION
op_PLUS: {
    if (sp[-1].type == T_INTEGER && sp->type == T_INTEGER) {
        int64_t v = (int64_t)sp[-1].u.i + sp->u.i;
        if (v >= INT32_MAX || v < INT32_MIN) goto op_routine;
        AddToInt(sp - 1, sp->u.i);
    } else if (PlainNumbers(sp - 1, sp)) {
        AddNumbers(sp - 1, sp);
    } else {
        goto op_routine;
    }
    sp--;
    NEXT;
}
op_MINUS: {
    if (sp[-1].type == T_INTEGER && sp->type == T_INTEGER) {
        int64_t v = (int64_t)sp[-1].u.i - sp->u.i;
        if (v <= INT32_MIN || v > INT32_MAX) goto op_routine;
        AddToInt(sp - 1, (int32_t)(0u - (uint32_t)sp->u.i));
    } else if (PlainNumbers(sp - 1, sp)) {
        SubtractNumbers(sp - 1, sp);
    } else {
        goto op_routine;
    }
    sp--;
    NEXT;
}
op_MULT:
    if (!PlainNumbers(sp - 1, sp)) goto op_routine;
    MultiplyNumbers(sp - 1, sp);
    sp--;
    NEXT;
op_MOD:
    if (sp[-1].type != T_INTEGER || sp->type != T_INTEGER || sp->u.i == 0) goto op_routine;
    ModIntegers(sp - 1, sp->u.i);
    sp--;
    NEXT;
// Element access with an index in range; anything else (a reference, an index that is not
// a number or out of range) takes the routine and its errors.
op_ARRAYGET: {
    if (!(sp[-1].type & T_ARRAY) || !(sp->type & (T_INTEGER | T_DOUBLE))) goto op_routine;
    int32_t i = sp->type == T_INTEGER ? sp->u.i : TruncToInt(sp->u.d);
    if (i < 1 || (uint32_t)i > ArrLen(sp - 1)) goto op_routine;
    Item* e = ArrData(sp - 1) + (i - 1);
    // The element's value is about to be used (concatenated, compared): fetch it meanwhile.
    if (e->type & M_HEAP) __builtin_prefetch(e->u.hdr);
    *--sp = *e;
    NEXT;
}
op_ARRAYPUT: {
    if (!(sp[-1].type & T_ARRAY) || !(sp->type & (T_INTEGER | T_DOUBLE))) goto op_routine;
    int32_t i = sp->type == T_INTEGER ? sp->u.i : TruncToInt(sp->u.d);
    if (i < 1 || (uint32_t)i > ArrLen(sp - 1)) goto op_routine;
    StoreItem(ArrData(sp - 1) + (i - 1), sp - 2);
    sp -= 3;
    NEXT;
}
op_FRAME: {
    uint8_t p = ip[0], l = ip[1];
    if (vm.argCount != p) goto op_routine;
    ip += 2;
    vm.localCount = (uint8_t)(p + l);
    for (int i = 0; i < l; i++) (++sp)->type = T_NIL;
    if (sp > vm.limit) { vm.top = sp; StackExhausted(); }
    NEXT;
}
op_POPRET:
    if (sp->type & (T_MEMO | T_DOUBLE)) goto op_routine;
    *vm.base = *sp--;
    NEXT;
op_SEND: {
    // Sends to objects: a send line answers most of them at once (an instance variable in
    // place, anything else by a call to the handler it holds); otherwise the object system
    // is asked, and it answers in place or chooses the handler. Any other receiver, and any
    // send at the stack limits or while unwinding, takes the instruction routine.
    uint16_t n = ReadU16(ip);
    Item* frame = sp - n - 1;
    if (!(frame[1].type & T_ARRAY) || vm.unwind || frame >= frameLimit)
        goto op_routine;
    Entry handler;
    {
        SendSite& site = SiteOf(ip);
        ValueHeader* h = frame[1].u.hdr;
        uint16_t cls = h->classHandle;
        // An object Item whose lookup class is its own class starts its search there,
        // whether it is SELF or not.
        if (frame[1].u.obj.lookupClass != cls) goto send_ask;
        const SendLine* lp = &site.line;
        if (site.ip != ip || lp->msg != frame->u.sym || lp->cls != cls) {
            lp = &SendLineOf(cls, frame->u.sym);
            if (lp->msg != frame->u.sym || lp->cls != cls) goto send_ask;
            site.ip = ip;
            site.line = *lp;
        }
        const SendLine& l = *lp;
        handler = l.handler;
        if (l.kind == SEND_METHOD) {
            if (s_callTop == kMethodCalls) goto send_call;
            // The call sequence (the flags Execute sets included), then what the method's
            // handler and Execute do on entry.
            s_calls[s_callTop++] = {ip + 2, vm.table, vm.staticsBase, vm.homeFrame, l.answerSelf,
                                    g_withTop};
            EnterFrame(frame, n, FF_PCODE);
            vm.base->type = T_NIL;
            PutObject(frame + 1, frame + 1, frame[1].u.obj.selfAccess, l.owner);
            vm.depth++;
            vm.table = l.table;
            ip = l.code;
            if (sp > vm.limit || vm.poolPtr < vm.poolBase) { vm.top = sp; StackExhausted(); }
            NEXT;
        }
        if (l.kind == SEND_CALL) goto send_call;
        if (l.index >= h->length) goto send_ask;
        Item* var = (Item*)h->data + l.index;
        if (var->type & M_REF) goto send_ask;
        if (l.kind == SEND_GET) {
            PutItemBits(frame, ItemBits(var));
        } else {
            // SEND_SET of a value the store rule leaves as it is
            if (n == 0 || (frame[2].type & (M_REF | T_MEMO | T_DOUBLE))) goto send_ask;
            ItemWords bits = ItemBits(frame + 2);
            PutItemBits(var, bits);
            PutItemBits(frame, bits);
        }
        vm.base->type = T_NIL;
        sp = frame;
        ip += 2;
        NEXT;
    }
send_ask:
    if (!s_sendLookup) goto op_routine;
    vm.pc = ip;
    vm.top = sp;
    handler = s_sendLookup(frame, n);
    if (!handler) {
        sp = frame;
        ip += 2;
        NEXT;
    }
send_call:
    vm.pc = ip + 2;
    vm.top = sp;
    r = SendWith(n, handler);
    goto routine_done;
}
op_LOOPPOLL:
    vm.pc = ip;
    vm.top = sp;
    RunIdleHandlers();
    if (!vm.running) goto done;
    ip = vm.pc;
    sp = vm.top;
    NEXT;
op_ENDPROC:
op_ENDBLOCK:
    vm.pc = ip;
    vm.top = sp;
    goto done;
op_routine: {
    uint8_t code = ip[-1];
    vm.pc = ip;
    vm.top = sp;
    r = code < 126 ? s_ops1[code]() : s_ops2[code - 126]();
}
routine_done:
    if (r && (r = HandleResult(r)) != 0) { result = r; goto done; }
    if (!vm.running) goto done;
    ip = vm.pc;
    sp = vm.top;
    NEXT;
#undef NEXT
done:
    // Sequences opened by this invocation (or method call) and not closed (a RETURN inside
    // BEGIN SEQUENCE) end with it, as do its WITH OBJECT slots.
    if (g_seqTop > 0) CloseSequences(vm.depth);
    if (s_callTop > callMark) {
        // A method call returns: what its handler does after the implementation, then the
        // return sequence. Its invocation's own result is not the call's: vm.unwind is.
        const MethodCall& c = s_calls[--s_callTop];
        if (g_withTop > c.withMark) CloseWithSlots(c.withMark);
        vm.depth--;
        Item* frame = vm.frame;
        Item* self = frame + 1;
        if (!self->u.obj.selfAccess) PutObject(self, self, 0, self->u.hdr->classHandle);
        if (c.answerSelf && vm.unwind != kBreak) PutPlain(vm.base, self);
        LeaveFrame(frame, CallerOf(frame), true);
        vm.staticsBase = c.staticsBase;
        vm.homeFrame = c.homeFrame;
        vm.table = c.table;
        vm.pc = c.pc;
        vm.running = 1;
        result = 0;
        r = vm.unwind;
        if (r != kBreak) {
            *frame = *vm.base;
            vm.base->type = T_NIL;
        }
        goto routine_done;
    }
    if (g_withTop > withMark) CloseWithSlots(withMark);
    vm.pc = savedPc;
    vm.table = savedTable;
    vm.running = savedRunning;
    vm.depth--;
    return result;
}

static uint16_t op_ENDPROC() { vm.running = 0; return 0; }

// ---- jumps and markers --------------------------------------------------------------------

static inline void Jump() { vm.pc += 2 + ReadI16(vm.pc); }

static uint16_t op_JUMP() { Jump(); return 0; }
static uint16_t op_DEBUGSKIP() { vm.flags |= FF_DEBUGSKIP; Jump(); return 0; }

static uint16_t op_JUMPFALSE() {
    if (vm.top->type != T_LOGICAL) return BaseError(GEN_ARGUMENT, 1066, Operands(1), EOP_CONDITIONAL);
    if (vm.top--->u.i) vm.pc += 2; else Jump();
    return 0;
}

static uint16_t op_JUMPTRUE() {
    if (vm.top->type != T_LOGICAL) return BaseError(GEN_ARGUMENT, 1066, Operands(1), EOP_CONDITIONAL);
    if (vm.top--->u.i) Jump(); else vm.pc += 2;
    return 0;
}

static uint16_t op_JUMPFALSEKEEP() {
    if (vm.top->type != T_LOGICAL) return BaseError(GEN_ARGUMENT, 1066, Operands(1), EOP_CONDITIONAL);
    if (vm.top->u.i) { vm.top--; vm.pc += 2; } else Jump();
    return 0;
}

static uint16_t op_JUMPTRUEKEEP() {
    if (vm.top->type != T_LOGICAL) return BaseError(GEN_ARGUMENT, 1066, Operands(1), EOP_CONDITIONAL);
    if (vm.top->u.i) Jump(); else { vm.top--; vm.pc += 2; }
    return 0;
}

// v n: a DOUBLE below the top is truncated to INTEGER; two INTEGERs are compared and popped.
static uint16_t op_JUMPNEINT() {
    Item* v = vm.top - 1;
    if (v->type == T_DOUBLE) SetInt(v, TruncToInt(v->u.d), v->width);
    if (v->type != T_INTEGER || !(vm.top->type & M_NUMERIC))
        return BaseError(GEN_ARGUMENT, 1070, EW_SUBSTITUTE | Operands(2), EOP_EXACT_EQUAL);
    bool differ = v->u.i != IntOf(vm.top);
    vm.top -= 2;
    if (differ) Jump(); else vm.pc += 2;
    return 0;
}

static uint16_t op_LINE() { vm.line = ReadU16(vm.pc); vm.pc += 2; return 0; }
static uint16_t op_NOP() { return 0; }

static uint16_t op_BREAK() {
    *ReturnItem() = *vm.top--;
    return kBreak;
}

const OpEntry kFlowOps[] = {
    {OP_ENDPROC, op_ENDPROC}, {OP_ENDBLOCK, op_ENDPROC}, {OP_JUMP, op_JUMP}, {OP_DEBUGSKIP, op_DEBUGSKIP},
    {OP_JUMPFALSE, op_JUMPFALSE}, {OP_JUMPTRUE, op_JUMPTRUE},
    {OP_JUMPFALSEKEEP, op_JUMPFALSEKEEP}, {OP_JUMPTRUEKEEP, op_JUMPTRUEKEEP},
    {OP_JUMPNEINT, op_JUMPNEINT}, {OP_LINE, op_LINE}, {OP_NOP, op_NOP}, {OP_NOP2, op_NOP},
    {OP_BREAK, op_BREAK},
};
const int kFlowOpCount = sizeof kFlowOps / sizeof kFlowOps[0];

}  // namespace xb

// The inline functions called by name (through &name(...), DO &c and macro symbols): one native
// per row of runtime/inline.def that has no native of its own, and EVAL. Each runs the row's
// instruction on its arguments through the interpreter, so results, raised errors and the
// answers of the error block (substitute, retry, BREAK) are those of the inline call.
// Missing arguments are NIL and arguments beyond the most the function takes are not passed.
#include "runtime/inline.h"
#include "runtime/opcodes.h"
#include "runtime/vm.h"

namespace xb {

// Runs `op` on the call's first `n` arguments (NIL where an argument is missing) and leaves
// the value in the return item. A FRAME function reads the frame of the function that called
// it; the caller's suppression of errors (TYPE) holds for the instruction as it would inline.
static void RunByName(uint8_t op, uint8_t n, InlineKind kind) {
    Item* self = vm.frame;
    Item* caller = CallerOf(self);
    const uint16_t callerFlags = caller != vm.base ? SavedFlags(caller) : 0;
    vm.flags |= callerFlags & FF_NOERRORS;
    if (kind == IK_SUPER && !ObjectSystemStarted()) op = OP_PUSHSELF;   // no class: SUPER is SELF

    uint8_t code[3 * 3 + 2];   // three PUSHLOCALs at most, the instruction, ENDPROC
    uint32_t k = 0;
    for (uint8_t i = 1; i <= n; i++) {
        if (i > vm.argCount) { code[k++] = OP_PUSHNIL; continue; }
        code[k++] = OP_PUSHLOCAL;
        code[k++] = i;
        code[k++] = 0;
    }
    code[k++] = op;
    code[k++] = OP_ENDPROC;

    const uint16_t argCount = vm.argCount;
    const bool frame = kind == IK_FRAME || kind == IK_SUPER;
    if (frame) {
        vm.frame = caller;
        vm.argCount = SavedArgCount(caller);   // as saved when it made the call
    }
    const uint16_t st = Execute(code, SymbolAreaStart());
    vm.frame = self;
    vm.argCount = argCount;
    if (st == kBreak) {
        vm.unwind = kBreak;
        return;
    }
    *ReturnItem() = *vm.top--;
}

static uint8_t ArgumentsFor(uint8_t fewest, uint8_t most) {
    return vm.argCount < fewest ? fewest : vm.argCount > most ? most : (uint8_t)vm.argCount;
}

#define XB_BYNAME_RUN(name, fewest, most, opcode, kind)                                    \
    static void ByName_##name() {                                                          \
        const uint8_t n = ArgumentsFor(fewest, most);                                      \
        RunByName((uint8_t)(OP_##opcode + n - fewest), n, kind);                           \
    }
#define XB_BYNAME_FRAME XB_BYNAME_RUN
#define XB_BYNAME_SUPER XB_BYNAME_RUN
#define XB_BYNAME_OWN(name, fewest, most, opcode, kind)
#define XB_BYNAME_NONE(name, fewest, most, opcode, kind)
#define XB_INLINE(name, shortest, fewest, most, opcode, kind) \
    XB_BYNAME_##kind(name, fewest, most, opcode, IK_##kind)
#include "runtime/inline.def"
#undef XB_INLINE

// EVAL(b, ...) by name: the arguments pass as they came (references stay references).
static void ByName_EVAL() {
    const uint16_t n = vm.argCount ? vm.argCount : 1;
    SetSymbol(++vm.top, g_symEval);
    Item* block = ++vm.top;
    block->type = T_NIL;
    if (vm.argCount) *block = *Dereference(vm.frame + 2);
    for (uint16_t i = 2; i <= n; i++) *++vm.top = vm.frame[i + 1];
    StackOverflowCheck();
    if (CallEval((uint16_t)(n - 1)) == kBreak) vm.unwind = kBreak;
}

#define XB_RECORD_RUN(name) {#name, 0, {ByName_##name}},
#define XB_RECORD_FRAME XB_RECORD_RUN
#define XB_RECORD_SUPER XB_RECORD_RUN
#define XB_RECORD_OWN(name)
#define XB_RECORD_NONE(name)
XB_SYMBOLS SymbolRecord kInlineNatives[] = {
    {},
#define XB_INLINE(name, shortest, fewest, most, opcode, kind) XB_RECORD_##kind(name)
#include "runtime/inline.def"
#undef XB_INLINE
    {"EVAL", 0, {ByName_EVAL}},
};

}  // namespace xb

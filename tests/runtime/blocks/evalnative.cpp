// Test-only natives that evaluate code blocks from native code, as event handlers and error
// handlers do: EVALONE(b [, x]) through EvalCodeBlock (x passed as it arrives, so @v stays a
// reference), EVALALL(b, ...) through the pushers and CallEval. Both pass the break marker on
// at once and leave the block's value as their result.
#include "runtime/extend.h"

namespace xb {

static void Native_EVALONE() {
    Item* block = ParamItem(1, 0xFFFF);
    Item* arg = ParamItem(2, 0xFFFF);
    if (!block) return;
    if (arg) EvalCodeBlock(block, arg);
    else EvalCodeBlock(block);
}

static void Native_EVALALL() {
    if (vm.argCount < 1) return;
    uint16_t n = (uint16_t)(vm.argCount - 1);
    PushSymbol(g_symEval);
    for (uint16_t i = 1; i <= vm.argCount; i++) PushItem(vm.frame + i + 1);
    CallEval(n);
}

XB_SYMBOLS SymbolRecord kEvalNatives[] = {
    {}, {"EVALONE", 0, {Native_EVALONE}}, {"EVALALL", 0, {Native_EVALALL}},
};

}  // namespace xb

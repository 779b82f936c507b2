// Native built-ins of the runtime core that are called by name: ARRAY(), AADD(), and
// the diagnostic boxes that native code shows for its internal failures.
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "lang/display.h"
#include "lang/errors.h"
#include <stdio.h>

namespace xb {

// ARRAY(n1 [, n2 ...]): an array of n1 elements, each an array of the remaining dimensions.
static void Native_ARRAY() {
    Item* dims = vm.frame + 2;
    for (uint16_t i = 0; i < vm.argCount; i++)
        if (dims[i].type & M_REF) dims[i] = *Dereference(dims + i);
    NewArrayDims(dims, vm.argCount, ReturnItem());
}

// AADD(a, v) called by name: as the inline instruction, v appended to a and answered.
static void Native_AADD() {
    Item* a = Dereference(vm.frame + 2);
    if (vm.argCount < 2 || !(a->type & T_ARRAY)) {
        RaiseError(ErrorOf(GEN_ARGUMENT, 1123, EF_SUBSTITUTE, "BASE", "AADD"), vm.frame + 2, vm.argCount);
        return;
    }
    Item* v = Dereference(vm.frame + 3);
    ResizeArray(a, 1);
    StoreItem(ArrData(a) + (ArrLen(a) - 1), v);
    *ReturnItem() = *v;
}

XB_SYMBOLS SymbolRecord kBuiltinNatives[] = {
    {}, {"ARRAY", 0, {Native_ARRAY}}, {"AADD", 0, {Native_AADD}},
};

// ---- diagnostic boxes ------------------------------------------------------------------------

const unsigned kTaskModal = 0x2000;
static char s_diag[64];

static void Diag(const char* caption) { ShowBox(s_diag, caption, kTaskModal); }

void szMsg(const char* text) { ShowBox(text ? text : "", "szMsg", kTaskModal); }
void lMsg(int32_t v) { snprintf(s_diag, sizeof s_diag, "%ld", (long)v); Diag("lMsg"); }
void hMsg(uint32_t v) { snprintf(s_diag, sizeof s_diag, "%lX", (unsigned long)v); Diag("hMsg"); }
void pMsg(const void* p) { snprintf(s_diag, sizeof s_diag, "%p", p); Diag("pMsg"); }

// As STR(v, 30, decimals): decimals at most 29, none when not positive.
void dMsg(double v, int decimals) {
    int d = decimals > 0 ? (decimals < 29 ? decimals : 29) : 0;
    FormatNumberText(v, 30, d, s_diag, sizeof s_diag);
    Diag("dMsg");
}

}  // namespace xb

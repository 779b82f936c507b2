// Test helper: AREACOMPILE(cText) asks the current work area's driver to compile a text
// (the Compile slot) and answers the block it leaves in the area's result, or the status
// number when the slot fails.
#include "rdd/workarea.h"
#include "runtime/vm.h"
#include <string.h>

namespace xb {

static void Native_AREACOMPILE() {
    WorkArea* a = CurrentArea();
    Item* text = vm.argCount ? Dereference(vm.frame + 2) : nullptr;
    if (!a || !text || !IsString(text)) return;
    uint16_t st = a->methods->Compile(a, StrData(text));
    if (st) SetInt(ReturnItem(), st, 0);
    else *ReturnItem() = *a->result;
}

XB_SYMBOLS SymbolRecord kMacroTestNatives[] = {{}, {"AREACOMPILE", 0, {Native_AREACOMPILE}}};

}  // namespace xb

// Fuzz target: the macro compiler and its runner over text from bytes. The text is compiled
// in each mode (value, store, TYPE, block) and its code freed; then, with errors suppressed
// as TYPE() does, it is run for its value, run as an assignment target, and its TYPE() is
// taken, inside a call frame of a native function and with a table open in area 1 so that
// field names and aliases have something to meet.
#include "tests/fuzz/fuzzsupport.h"
#include "lang/macro.h"
#include "runtime/memory.h"
#include "runtime/symbols.h"
#include "runtime/vm.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

using namespace xb;

// Text that names REPLICATE or SPACE (or an abbreviation) is compiled but not run: a count
// of a few billion asks for more memory than a 32-bit process has, which ends the process by
// design (fatal out-of-memory) and would be taken for a crash here.
static bool Runnable(const uint8_t* data, size_t size) {
    static const char* const kHeavy[] = {"REPL", "SPAC"};
    for (const char* word : kHeavy)
        for (size_t i = 0; i + 4 <= size; ++i)
            if (strncasecmp((const char*)data + i, word, 4) == 0) return false;
    return true;
}

static const uint8_t* g_text;
static uint32_t g_length;
static DynamicSymbol* g_run;   // FUZZRUN: callable only from the harness, never from the text

// Runs code compiled in `mode` with errors suppressed; the stack is left as it was.
static void RunSuppressed(MacroMode mode, bool pushTarget) {
    uint32_t size = 0;
    uint8_t* code = MacroCompile((const char*)g_text, g_length, mode, &size);
    if (!code) return;
    Item* top = vm.top;
    uint16_t flags = vm.flags;
    vm.flags |= FF_NOERRORS;
    if (pushTarget) SetInt(Push(), 42);
    MacroRun(code);
    vm.flags = flags;
    fuzz::Settle(top);
}

static void Native_FUZZRUN() {
    g_run->entry = nullptr;
    RunSuppressed(MC_VALUE, false);
    RunSuppressed(MC_STORE, true);
    Item* top = vm.top;
    Item* text = Push();
    NewStringFrom((const char*)g_text, g_length, text);
    OpType();
    fuzz::Settle(top);
    ReturnItem()->type = T_NIL;
}

XB_SYMBOLS SymbolRecord kFuzzNatives[] = {{}, {"FUZZRUN", 0, {Native_FUZZRUN}}};

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    fuzz::Init((*argv)[0]);
    WorkArea* a = fuzz::Create(fuzz::Table("DBF"), fuzz::Path("f.dbf"), "NAME,C,10,0;NUM,N,8,2;BORN,D,8,0");
    if (!a) {
        fprintf(stderr, "fuzz: the table could not be made\n");
        abort();
    }
    a->methods->Append(a, 1);
    fuzz::PutText(a, 0, "first");
    fuzz::PutNumber(a, 1, -1.5);
    g_run = FindSymbol("FUZZRUN");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    for (MacroMode mode : {MC_VALUE, MC_STORE, MC_TYPE, MC_BLOCK}) {
        uint32_t n = 0;
        if (uint8_t* code = MacroCompile((const char*)data, (uint32_t)size, mode, &n)) MacroFree(code);
    }
    if (!Runnable(data, size)) return 0;
    g_text = data;
    g_length = (uint32_t)size;
    Item* top = vm.top;
    g_run->entry = Native_FUZZRUN;
    SetSymbol(Push(), g_run);
    SetNil(Push());
    CallDo(0);
    fuzz::Settle(top);
    static uint32_t runs;
    if (++runs % 256 == 0) CollectGarbage(true);
    return 0;
}

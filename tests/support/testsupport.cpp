// Helpers linked into test programs only: a date from its day number, an INTEGER of any
// value, the allocator's byte count, a forced collection, and (Windows) a box routine that never waits: console boxes go
// to standard output, every other box to standard error.
#include "runtime/vm.h"
#include "runtime/memory.h"
#include "lang/errors.h"
#include <stdio.h>

namespace xb {

static void Native_TESTDATE() {
    SetDate(ReturnItem(), vm.argCount ? IntOf(Dereference(vm.frame + 2)) : 0);
}

// The argument's value as an INTEGER (numbers beyond 16 bits cannot be pushed as one).
static void Native_TESTINT() { SetInt(ReturnItem(), vm.argCount ? IntOf(Dereference(vm.frame + 2)) : 0, 0); }

static void Native_TESTMEM() { SetInt(ReturnItem(), (int32_t)AllocatedBytes(), 0); }
static void Native_TESTGC() { CollectGarbage(true); }

XB_SYMBOLS SymbolRecord kTestNatives[] = {
    {}, {"TESTDATE", 0, {Native_TESTDATE}}, {"TESTMEM", 0, {Native_TESTMEM}},
    {"TESTGC", 0, {Native_TESTGC}}, {"TESTINT", 0, {Native_TESTINT}},
};

#if defined(_WIN32)
static int TestBox(const char* text, const char* caption, unsigned) {
    FILE* f = caption[0] == 'Q' && caption[1] == 'O' ? stdout : stderr;
    fputs(text, f);
    if (f == stderr) fputc('\n', f);
    fflush(f);
    return 1;
}
static struct InstallTestBox { InstallTestBox() { SetBoxRoutine(TestBox); } } s_installTestBox;
#endif

}  // namespace xb

// Console output built-ins: QOUT and QQOUT write their arguments to the console, OUTERR to the
// error output channel, each argument as its display text separated by one blank.
#include "lang/display.h"
#include "lang/errors.h"
#include "runtime/vm.h"
#include "runtime/memory.h"

namespace xb {

void ConsoleWrite(const char* text, uint32_t length);   // platform piece
void ConsoleNewLine();

typedef void (*Sink)(const char*, uint32_t);

static void WriteArguments(Sink sink) {
    for (uint16_t i = 1; i <= vm.argCount; i++) {
        if (i > 1) sink(" ", 1);
        DisplayText t;
        MakeDisplayText(Dereference(vm.frame + i + 1), true, &t);
        sink(t.text, t.length);
    }
}

static void ErrorSink(const char* text, uint32_t length) { ErrorWrite(text, length); }

static void Native_QOUT() {
    ConsoleNewLine();
    WriteArguments(ConsoleWrite);
    IdleProcess();
}

static void Native_QQOUT() {
    WriteArguments(ConsoleWrite);
    IdleProcess();
}

// The error channel takes the whole line at once, so a report shows as one text.
static void Native_OUTERR() {
    uint32_t total = 0;
    DisplayText t;
    for (uint16_t i = 1; i <= vm.argCount; i++) {
        MakeDisplayText(Dereference(vm.frame + i + 1), true, &t);
        total = SizeAdd(SizeAdd(total, t.length), 1);
    }
    char* line = (char*)Alloc(SizeAdd(total, 1));
    uint32_t used = 0;
    for (uint16_t i = 1; i <= vm.argCount; i++) {
        if (i > 1) line[used++] = ' ';
        MakeDisplayText(Dereference(vm.frame + i + 1), true, &t);
        memcpy(line + used, t.text, t.length);
        used += t.length;
    }
    ErrorSink(line, used);
    FreeMemory(line);
}

XB_SYMBOLS SymbolRecord kConsoleNatives[] = {
    {}, {"QOUT", 0, {Native_QOUT}}, {"QQOUT", 0, {Native_QQOUT}}, {"OUTERR", 0, {Native_OUTERR}},
};

}  // namespace xb

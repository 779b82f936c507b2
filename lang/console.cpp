// Console output built-ins: QOUT and QQOUT write their arguments to the console, OUTERR to the
// error output channel, each argument as its display text separated by one blank; and when
// console output is handed over (at once on a terminal, within about a second otherwise).
#include "lang/console.h"
#include "lang/display.h"
#include "lang/errors.h"
#include "lang/files.h"
#include "lang/outroute.h"
#include "runtime/vm.h"
#include "runtime/memory.h"
#include <string.h>

namespace xb {

void ConsoleWrite(const char* text, uint32_t length);   // platform pieces
void ConsoleNewLine();
void ConsoleHandOver();
bool ConsoleIsTerminal();

// ---- handing output over --------------------------------------------------------------------

// A terminal gets each call's output at once. Otherwise output is held in the buffer of the
// platform piece and handed over when a write or the idle processing finds it older than
// kHoldMicros; the idle processing looks at the clock only every kPollsPerLook calls.
const uint64_t kHoldMicros = 1000000;
const uint32_t kPollsPerLook = 256;

static int8_t s_terminal = -1;   // not known before the first output
static bool s_held;
static uint64_t s_heldSince;
static uint32_t s_polls;

void ConsoleFlush() {
    if (!s_held) return;
    s_held = false;
    ConsoleHandOver();
}

static void HandOverWhenOld() {
    if (MonotonicMicros() - s_heldSince >= kHoldMicros) ConsoleFlush();
}

static void ConsoleIdle() {
    if (s_held && ++s_polls % kPollsPerLook == 0) HandOverWhenOld();
}

static void Written() {
    if (s_terminal < 0) {
        s_terminal = ConsoleIsTerminal();
        if (!s_terminal) AddIdleHandler(ConsoleIdle, 0x2000);
    }
    if (s_terminal) {
        ConsoleHandOver();
    } else if (!s_held) {
        s_held = true;
        s_heldSince = MonotonicMicros();
    } else {
        HandOverWhenOld();
    }
}

// ---- the built-ins --------------------------------------------------------------------------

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
    OutputNewLine();
    WriteArguments(OutputWrite);
    Written();
    IdleProcess();
}

static void Native_QQOUT() {
    WriteArguments(OutputWrite);
    Written();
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

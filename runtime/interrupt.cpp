// Termination requests from outside the program (signals on Linux, console events on
// Windows). The platform handler only records a request; the idle processing acts on it at
// the first safe point, a loop poll with nothing but p-code in the call chain (never inside a
// native routine such as an index build or a pack), by setting the request's exit code as
// ERRORLEVEL and running the ordinary shut-down. A second request ends the process at once,
// whether the first was acted on yet or not.
#include "runtime/vm.h"
#include "runtime/platform.h"
#include <signal.h>

namespace xb {

static volatile sig_atomic_t s_requested;   // exit code of the request; 0 = none
static volatile sig_atomic_t s_terminating; // the shut-down has begun

bool RecordTerminationRequest(int exitCode) {
    if (s_requested) return false;
    s_requested = exitCode;
    return true;
}

void TerminationBegins() { s_terminating = 1; }

// True when every call from the main procedure to the running one is p-code: the request
// may end the program there as a QUIT in that code would.
static bool OnlyPcodeRuns() {
    if (!(vm.flags & FF_PCODE)) return false;
    for (Item* f = CallerOf(vm.frame); f != vm.base; f = CallerOf(f))
        if (!(SavedFlags(f) & FF_PCODE)) return false;
    return true;
}

static void InterruptIdle() {
    if (!s_requested || s_terminating || vm.frame == vm.base || !OnlyPcodeRuns()) return;
    g_errorLevel = s_requested;
    ShutDown(0);
}

void InterruptInit() {
    InstallInterruptHandlers();
    AddIdleHandler(InterruptIdle, 0x2000);
}

}  // namespace xb

// Boxes of the Windows runner: console output, which the Windows runtime shows as boxes
// captioned "QOUT", goes to standard output instead; every other box (error reports, the
// program's own) stays a real window, for the tests' probe to answer.
//
// The runtime shows each piece of a QOUT line as a box of its own and marks no line break.
// A QOUT call ends with the idle processing, so the runner starts a line (as the console
// does: the break before the text) at the first piece QOUT writes after the idle handlers
// ran, and QQOUT pieces continue the line. Lines end in LF alone, so one expected output
// serves the Linux runner and this one.
#include "runtime/raise.h"
#include "runtime/vm.h"
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>

namespace xb {

static BoxFn s_windowBox;
static bool s_idleAdded;
static bool s_callEnded = true;

static void CallEnded() { s_callEnded = true; }

static int RunnerBox(const char* text, const char* caption, unsigned flags) {
    if (strcmp(caption, "QOUT") != 0) return s_windowBox(text, caption, flags);
    if (!s_idleAdded) {
        AddIdleHandler(CallEnded, 0x2000);
        s_idleAdded = true;
    }
    bool qout = vm.frame && vm.frame->type == T_SYMBOL && strcmp(vm.frame->u.sym->name, "QOUT") == 0;
    if (qout && s_callEnded) fputc('\n', stdout);
    s_callEnded = false;
    fputs(text, stdout);
    fflush(stdout);
    return 1;
}

static struct InstallRunnerBox {
    InstallRunnerBox() {
        s_windowBox = SetBoxRoutine(RunnerBox);
        _setmode(_fileno(stdout), _O_BINARY);   // the lines end as on Linux: one LF
    }
} s_installRunnerBox;

}  // namespace xb

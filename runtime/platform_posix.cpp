// POSIX services of the runtime core: the processor-fault handler on an alternate signal
// stack, the termination signals, the native stack budget, the command line and process exit.
#include "runtime/vm.h"
#include "runtime/platform.h"
#include "runtime/raise.h"
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

namespace xb {

static void OnFault(int) {
    WriteFaultReport();
    fflush(stdout);
    _exit(1);
}

void InstallFaultHandler() {
    static char altStack[64 * 1024];
    stack_t ss = {};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    sigaltstack(&ss, nullptr);
    struct sigaction sa = {};
    sa.sa_handler = OnFault;
    sa.sa_flags = SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGSEGV, &sa, nullptr);
    sigaction(SIGBUS, &sa, nullptr);
    sigaction(SIGILL, &sa, nullptr);
}

// SIGINT, SIGTERM and SIGHUP ask for the ordinary shut-down with exit code 128 + the signal
// (runtime/interrupt.cpp acts on the request); a second one ends the process at once. The
// handler touches nothing but the request flag.
static void OnTerminate(int sig) {
    if (!RecordTerminationRequest(128 + sig)) _exit(128 + sig);
}

void InstallInterruptHandlers() {
    struct sigaction sa = {};
    sa.sa_handler = OnTerminate;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    static const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int sig : kSignals) sigaction(sig, &sa, nullptr);
}

char* NativeStackFloor() {
    char* here = (char*)__builtin_frame_address(0);
    struct rlimit rl;
    size_t size = 8u << 20;
    if (getrlimit(RLIMIT_STACK, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) size = rl.rlim_cur;
    if (size > (256u << 20)) size = 256u << 20;
    size_t margin = 256u << 10;
    return size > 2 * margin ? here - (size - margin) : here - size / 2;
}

// There is no raw command line here: the arguments are joined with single spaces and split
// again by the same rule as on Windows.
const char* RawCommandLine(int argc, char** argv) {
    static char* line;
    size_t n = 1;
    for (int i = 0; i < argc; i++) n += strlen(argv[i]) + 1;
    line = (char*)realloc(line, n);
    line[0] = 0;
    for (int i = 0; i < argc; i++) {
        if (i) strcat(line, " ");
        strcat(line, argv[i]);
    }
    return line;
}

void ExitProcessNow(int code) {
    fflush(stdout);
    exit(code);
}

}  // namespace xb

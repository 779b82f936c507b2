// Win32 services of the runtime core: the unhandled-exception filter, the native stack budget,
// the command line and process exit.
#include "runtime/vm.h"
#include "lang/errors.h"
#include <windows.h>
#include <stdio.h>

namespace xb {

void WriteFaultReport();

static LONG WINAPI OnFault(EXCEPTION_POINTERS*) {
    WriteFaultReport();
    return EXCEPTION_EXECUTE_HANDLER;
}

void InstallFaultHandler() { SetUnhandledExceptionFilter(OnFault); }

// The lowest native stack address the interpreter may reach before it reports exhaustion:
// the bottom of the reserved stack plus room for the guard pages and the report.
char* NativeStackFloor() {
    char* here = (char*)__builtin_frame_address(0);
    MEMORY_BASIC_INFORMATION mbi;
    if (!VirtualQuery(here, &mbi, sizeof mbi)) return here - (512u << 10);
    return (char*)mbi.AllocationBase + (256u << 10);
}

const char* RawCommandLine(int, char**) { return GetCommandLineA(); }

void ExitProcessNow(int code) {
    fflush(stdout);
    ExitProcess((UINT)code);
}

}  // namespace xb

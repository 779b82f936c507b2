// Win32 services of the runtime core: the unhandled-exception filter, the console control
// events, the native stack budget, the command line and process exit.
#include "runtime/vm.h"
#include "runtime/platform.h"
#include "runtime/raise.h"
#include <windows.h>
#include <stdio.h>

namespace xb {

static LONG WINAPI OnFault(EXCEPTION_POINTERS*) {
    WriteFaultReport();
    return EXCEPTION_EXECUTE_HANDLER;
}

void InstallFaultHandler() { SetUnhandledExceptionFilter(OnFault); }

// Every console control event asks for the ordinary shut-down with exit code
// STATUS_CONTROL_C_EXIT (runtime/interrupt.cpp acts on the request); a second one ends the
// process at once. The handler runs on a thread of its own and touches nothing but the
// request flag. After a close, log-off or shut-down event the system ends the process when the
// handler returns, so the handler waits there for the shut-down to end it.

static BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (!RecordTerminationRequest((int)STATUS_CONTROL_C_EXIT))
        TerminateProcess(GetCurrentProcess(), (UINT)STATUS_CONTROL_C_EXIT);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        Sleep(INFINITE);
    return TRUE;
}

void InstallInterruptHandlers() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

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

// The runtime core's platform pieces, each defined once in a _posix.cpp and once in a
// _win32.cpp file: the raw heap beneath the allocator, the fault and termination handlers,
// the native stack budget, the command line and process exit.
#pragma once
#include <stdint.h>

namespace xb {

// ---- the heap beneath the allocator (heap_posix.cpp / heap_win32.cpp) ----------------------
// Raw storage without tracking; the allocation calls answer null on failure.
bool PlatformHeapOpen();     // creates the private heap; false when it cannot be created
void PlatformHeapClose();
void* PlatformAlloc(uint32_t bytes);
void* PlatformRealloc(void* p, uint32_t bytes);
void PlatformFree(void* p);
// A run of zeroed pages for the small-block slabs, aligned to 64 KB (bytes is a multiple of
// 64 KB), outside the heap; null on failure.
void* PlatformAllocPages(uint32_t bytes);
void PlatformFreePages(void* p, uint32_t bytes);
// Pages of such a run whose contents are no longer needed go back to the system, the
// addresses staying reserved; PlatformReusePages makes them usable again, zeroed (false when
// the system cannot give the memory back).
void PlatformDiscardPages(void* p, uint32_t bytes);
bool PlatformReusePages(void* p, uint32_t bytes);
// Gives the free pages inside the heap back to the system (after the collector released many
// large blocks at once).
void PlatformHeapTrim();

// ---- the process (platform_posix.cpp / platform_win32.cpp) --------------------------------
// A processor fault writes the fault report (runtime/fault.cpp) and ends the process.
void InstallFaultHandler();
void WriteFaultReport();
// Termination requests from outside the program reach RecordTerminationRequest
// (runtime/interrupt.cpp); when it answers false, a request was pending already and the
// process ends at once.
void InstallInterruptHandlers();
bool RecordTerminationRequest(int exitCode);
// The lowest native stack address the interpreter may reach before it reports exhaustion;
// start-up measures it into g_nativeStackFloor, which the call paths and the macro compiler
// check.
char* NativeStackFloor();
extern char* g_nativeStackFloor;
// The command line as one text, split by start-up.
const char* RawCommandLine(int argc, char** argv);
[[noreturn]] void ExitProcessNow(int code);

}  // namespace xb

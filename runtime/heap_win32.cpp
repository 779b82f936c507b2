// The platform heap of the Windows build: one growable private Win32 heap (4,096 bytes
// initially, no maximum, serialised access).
#include "runtime/platform.h"
#include <windows.h>

namespace xb {

namespace {
HANDLE g_heap = nullptr;

// Allocations made before start-up creates the heap (static initialisers) open it on demand.
HANDLE Heap() {
    if (!g_heap) g_heap = ::HeapCreate(0, 4096, 0);
    return g_heap;
}
}  // namespace

bool PlatformHeapOpen() { return Heap() != nullptr; }

void PlatformHeapClose() {
    if (g_heap) ::HeapDestroy(g_heap);
    g_heap = nullptr;
}

// Coalesces the free blocks and decommits the large free runs.
void PlatformHeapTrim() {
    if (g_heap) ::HeapCompact(g_heap, 0);
}

void* PlatformAlloc(uint32_t bytes) {
    HANDLE h = Heap();
    return h ? ::HeapAlloc(h, 0, bytes) : nullptr;
}

void* PlatformRealloc(void* p, uint32_t bytes) { return ::HeapReAlloc(Heap(), 0, p, bytes); }

void PlatformFree(void* p) { ::HeapFree(Heap(), 0, p); }

// Reserved and committed at once; the allocation granularity of 64 KB gives the alignment.
void* PlatformAllocPages(uint32_t bytes) {
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void PlatformFreePages(void* p, uint32_t bytes) {
    (void)bytes;
    ::VirtualFree(p, 0, MEM_RELEASE);
}

// Decommitted, the range staying reserved; committed again when reused.
void PlatformDiscardPages(void* p, uint32_t bytes) { ::VirtualFree(p, bytes, MEM_DECOMMIT); }

bool PlatformReusePages(void* p, uint32_t bytes) {
    return ::VirtualAlloc(p, bytes, MEM_COMMIT, PAGE_READWRITE) != nullptr;
}

}  // namespace xb

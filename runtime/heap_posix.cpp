// The platform heap of the native build: the C library allocator stands in for the private heap.
#include "runtime/memory.h"
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>

namespace xb {

bool PlatformHeapOpen() { return true; }
void PlatformHeapClose() {}
void* PlatformAlloc(uint32_t bytes) { return malloc(bytes ? bytes : 1); }
void* PlatformRealloc(void* p, uint32_t bytes) { return realloc(p, bytes ? bytes : 1); }
void PlatformFree(void* p) { free(p); }

// The run is mapped with 64 KB to spare and trimmed to the alignment. Its pages are faulted
// in at once: the slabs are carved from it at once, and one populating map costs far less
// than a fault for every page.
void* PlatformAllocPages(uint32_t bytes) {
    const uintptr_t align = 65536;
    size_t span = (size_t)bytes + align;
    char* raw = (char*)mmap(nullptr, span, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (raw == (char*)MAP_FAILED) return nullptr;
    char* p = (char*)(((uintptr_t)raw + align - 1) & ~(align - 1));
    char* end = p + bytes;
    if (p > raw) munmap(raw, (size_t)(p - raw));
    if (raw + span > end) munmap(end, (size_t)(raw + span - end));
    return p;
}

void PlatformFreePages(void* p, uint32_t bytes) { munmap(p, bytes); }

}  // namespace xb

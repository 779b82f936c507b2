// The platform heap of the native build: the C library allocator stands in for the private heap.
#include "runtime/platform.h"
#include <stdint.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/mman.h>

namespace xb {

// The C library keeps up to 64 MB free at the top of its heap instead of giving it back at
// once: the collector frees large blocks in batches that the next requests take again. A
// collection that released many gives the free pages back itself (PlatformHeapTrim).
bool PlatformHeapOpen() {
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 4 << 20);
    return true;
}
void PlatformHeapClose() {}
// The free runs inside the heap go back too, not only its top (the next growth takes its
// padding again, which stays untouched until used).
void PlatformHeapTrim() { malloc_trim(0); }
void* PlatformAlloc(uint32_t bytes) { return malloc(bytes ? bytes : 1); }
void* PlatformRealloc(void* p, uint32_t bytes) { return realloc(p, bytes ? bytes : 1); }
void PlatformFree(void* p) { free(p); }

// The run is mapped with 64 KB to spare and trimmed to the alignment; then its pages are
// faulted in at once (the slabs are carved from it at once, and one populating call costs far
// less than a fault for every page). Where the kernel cannot populate, the pages fault in as
// they are touched.
void* PlatformAllocPages(uint32_t bytes) {
    const uintptr_t align = 65536;
    size_t span = (size_t)bytes + align;
    char* raw = (char*)mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                            -1, 0);
    if (raw == (char*)MAP_FAILED) return nullptr;
    char* p = (char*)(((uintptr_t)raw + align - 1) & ~(align - 1));
    char* end = p + bytes;
    if (p > raw) munmap(raw, (size_t)(p - raw));
    if (raw + span > end) munmap(end, (size_t)(raw + span - end));
    madvise(p, bytes, MADV_POPULATE_WRITE);
    return p;
}

void PlatformFreePages(void* p, uint32_t bytes) { munmap(p, bytes); }

// The pages are dropped at once (the resident size falls now, not under memory pressure) and
// faulted in again by one call when they are reused.
void PlatformDiscardPages(void* p, uint32_t bytes) { madvise(p, bytes, MADV_DONTNEED); }

bool PlatformReusePages(void* p, uint32_t bytes) {
    madvise(p, bytes, MADV_POPULATE_WRITE);
    return true;
}

}  // namespace xb

// The platform heap of the native build: the C library allocator stands in for the private heap.
#include "runtime/memory.h"
#include <stdlib.h>

namespace xb {

bool PlatformHeapOpen() { return true; }
void PlatformHeapClose() {}
void* PlatformAlloc(uint32_t bytes) { return malloc(bytes ? bytes : 1); }
void* PlatformRealloc(void* p, uint32_t bytes) { return realloc(p, bytes ? bytes : 1); }
void PlatformFree(void* p) { free(p); }

}  // namespace xb

// Fuzz target: the PDF writer's bitmap decoder. The first two bytes (little-endian) are the
// length of the header part (its masks and colour table included), which follows; the rest
// is the pixel data. Each part is copied into a buffer of exactly its size, so a read past
// either is caught. A decoded image must hold three samples for each of its pixels, every
// one of which is read.
#include "print/dib.h"
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <vector>

using namespace xb;

static volatile uint32_t g_sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t n = (size_t)(data[0] | data[1] << 8);
    if (n > size - 2) n = size - 2;
    std::vector<uint8_t> info(data + 2, data + 2 + n), bits(data + 2 + n, data + size);
    DibPixels px;
    DibResult r = DecodeDib(info.empty() ? nullptr : info.data(), info.size(),
                            bits.empty() ? nullptr : bits.data(), bits.size(), &px);
    if (r != DibResult::kDecoded) return 0;
    if (px.width <= 0 || px.height <= 0 ||
        px.rgb.size() != (uint64_t)px.width * (uint64_t)px.height * 3) {
        fprintf(stderr, "fuzz: %d x %d image with %zu samples\n", px.width, px.height,
                px.rgb.size());
        abort();
    }
    uint32_t sum = 0;
    for (unsigned char c : px.rgb) sum += c;
    g_sink = g_sink + sum;
    return 0;
}

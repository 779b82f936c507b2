// Fuzz target: icon and bitmap files from bytes. Each input is parsed as an icon file (for
// the 32 x 32 and 16 x 16 sizes) and as a bitmap file; whatever a parser accepts is read in
// full, every byte it says belongs to the image (header, colour table, bits, mask rows), so
// the sanitizers see any part that lies outside the input.
#include "print/imagefile.h"
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

using namespace xb;

static volatile uint32_t g_sink;

static void Touch(const uint8_t* p, uint64_t n) {
    uint32_t sum = 0;
    for (uint64_t i = 0; i < n; i++) sum += p[i];
    g_sink = g_sink + sum;
}

static void ReadDib(const DibImage& d) {
    Touch(d.info, (uint64_t)d.headerSize + d.maskBytes + (uint64_t)d.colors * d.entrySize);
    for (uint32_t i = 0; i < d.colors; i++) g_sink = g_sink + DibColor(d, i);
    Touch(d.bits, d.bitsSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so a read one past its end is caught.
    std::vector<uint8_t> bytes(data, data + size);
    const uint8_t* p = bytes.empty() ? nullptr : bytes.data();
    for (int want : {32, 16}) {
        IconImage icon;
        if (p && ParseIconFile(p, size, want, want, &icon)) {
            ReadDib(icon.color);
            Touch(icon.mask, (uint64_t)icon.maskStride * (uint32_t)icon.color.height);
            const std::vector<uint8_t> rows = IconMaskRows(icon, 2);
            Touch(rows.data(), rows.size());
        }
    }
    DibImage bitmap;
    if (p && ParseBitmapFile(p, size, &bitmap)) ReadDib(bitmap);
    return 0;
}

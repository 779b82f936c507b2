// Decoding device-independent bitmaps into PDF image samples (see dib.h).
#include "print/dib.h"
#include <string.h>

namespace xb {

// Turns a header block and a separate block of pixel rows into packed R, G, B samples in a single
// pass. DecodeDib first reads the header, then settles the masks or colour table and checks the
// sizes, and only then writes to the result, so a refused bitmap leaves the caller's DibPixels
// untouched. Fields are assembled byte by byte as little-endian values, which makes the alignment
// of the input irrelevant. Channel scales masked fields for the 16 and 32 bit depths.
static uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
static uint32_t U32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

enum : uint32_t {
    kCoreHeader = 12, kInfoHeader = 40, kMaskedHeader = 52,   // the last holds its masks
    kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kJpeg = 4, kPng = 5,
};

// One channel of a bit-field pixel, scaled to 8 bits.
struct Channel {
    // With the mask 0x7C00, shift becomes 10 and max 31, so a field value of 16 gives 16 * 255 /
    // 31 = 131 and 31 gives 255.
    uint32_t mask = 0, shift = 0, max = 0;
    explicit Channel(uint32_t m) : mask(m) {
        // A zero mask must leave here, since the shift loop would never meet a set bit; max stays
        // 0 and Of answers 0.
        if (!m) return;
        while (!(m & 1)) { m >>= 1; shift++; }
        max = m;   // contiguous or not, the largest value the field holds
    }
    uint8_t Of(uint32_t pixel) const {
        if (!max) return 0;
        // The product is taken in 64 bits because a wide mask times 255 would overflow 32.
        return (uint8_t)((uint64_t)((pixel & mask) >> shift) * 255 / max);
    }
};

DibResult DecodeDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize,
                    DibPixels* out) {
    if (!info || infoSize < 4) return DibResult::kBad;
    const uint32_t headerSize = U32(info);
    // Every fixed header field read below lies within the 12 or 40 bytes guaranteed here.
    if (headerSize > infoSize || (headerSize != kCoreHeader && headerSize < kInfoHeader))
        return DibResult::kBad;
    int32_t width, height;
    uint16_t planes, bpp;
    uint32_t compression = kRgb, used = 0, entrySize = 4;
    if (headerSize == kCoreHeader) {
        width = U16(info + 4);
        height = (int16_t)U16(info + 6);
        planes = U16(info + 8);
        bpp = U16(info + 10);
        entrySize = 3;
    } else {
        width = (int32_t)U32(info + 4);
        height = (int32_t)U32(info + 8);
        planes = U16(info + 12);
        bpp = U16(info + 14);
        compression = U32(info + 16);
        used = U32(info + 32);
    }
    if (compression == kRle8 || compression == kRle4 || compression == kJpeg ||
        compression == kPng)
        return DibResult::kUndecoded;
    if (compression != kRgb && compression != kBitFields) return DibResult::kBad;
    // INT32_MIN is refused because its negation below would overflow.
    if (planes != 1 || width <= 0 || height == 0 || height == INT32_MIN) return DibResult::kBad;
    const bool topDown = height < 0;
    const uint32_t rows = (uint32_t)(topDown ? -height : height);
    if ((uint64_t)width * rows > kDibMaxPixels) return DibResult::kBad;

    // Bit masks: in the longer headers, after a 40-byte one, or the depth's defaults.
    uint32_t masks[3] = {0, 0, 0};
    size_t tableAt = headerSize;
    if (compression == kBitFields) {
        if (bpp != 16 && bpp != 32) return DibResult::kBad;
        // Headers of 52 bytes or more hold the masks at offset 40; after a 40-byte header they
        // occupy bytes 40 to 51, which moves tableAt to 52.
        size_t at = headerSize >= kMaskedHeader ? kInfoHeader : headerSize;
        if (at + 12 > infoSize) return DibResult::kBad;
        for (int i = 0; i < 3; i++) masks[i] = U32(info + at + 4 * i);
        if (headerSize < kMaskedHeader) tableAt += 12;
    } else if (bpp == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bpp == 32) {
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }

    // Colour table of the indexed depths: the stated count, else the full one.
    uint32_t colors = 0;
    switch (bpp) {
    case 1: case 4: case 8:
        colors = used ? used : 1u << bpp;
        // Capping the count at the depth's range also bounds the table size computed next.
        if (colors > (1u << bpp)) return DibResult::kBad;
        if (tableAt + (uint64_t)colors * entrySize > infoSize) return DibResult::kBad;
        break;
    case 16: case 24: case 32: break;
    default: return DibResult::kBad;
    }

    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits take 15 bytes, so the stride is
    // 16.
    const uint64_t stride = ((uint64_t)width * bpp + 31) / 32 * 4;
    if (!bits || stride * rows > bitsSize) return DibResult::kBad;

    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    out->width = width;
    out->height = (int32_t)rows;
    // The zero fill supplies the black that out-of-table indexes keep.
    out->rgb.assign((size_t)width * rows * 3, '\0');
    uint8_t* dst = (uint8_t*)&out->rgb[0];
    const uint8_t* table = info + tableAt;
    for (uint32_t r = 0; r < rows; r++) {
        // Output row r is the r-th row from the bottom.
        const uint8_t* row = bits + stride * (topDown ? rows - 1 - r : r);
        for (int32_t x = 0; x < width; x++, dst += 3) {
            switch (bpp) {
            case 24:
                dst[0] = row[3 * x + 2], dst[1] = row[3 * x + 1], dst[2] = row[3 * x];
                break;
            case 16: case 32: {
                uint32_t p = bpp == 16 ? U16(row + 2 * x) : U32(row + 4 * x);
                dst[0] = red.Of(p), dst[1] = green.Of(p), dst[2] = blue.Of(p);
                break;
            }
            default: {
                uint32_t perByte = 8 / bpp;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                uint32_t shift = (perByte - 1 - x % perByte) * bpp;
                uint32_t index = (row[x / perByte] >> shift) & ((1u << bpp) - 1);
                if (index < colors) {   // an index past the table is black
                    const uint8_t* e = table + index * entrySize;
                    dst[0] = e[2], dst[1] = e[1], dst[2] = e[0];
                }
            }
            }
        }
    }
    return DibResult::kDecoded;
}

}  // namespace xb

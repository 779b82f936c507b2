// Validating and taking apart icon and bitmap files (print/imagefile.h). Sizes are computed
// in 64 bits, so no stated width, height or count can wrap a check.
#include "print/imagefile.h"
#include <string.h>

namespace xb {

// Checks icon and bitmap files and describes the image found in them by pointers into the caller's
// bytes, which must outlive the result. ParseIconFile and ParseBitmapFile check their own file
// header, let ParseHeader fill a DibImage up to the colour table, and then place the pixel rows
// themselves. The result is written out only after the last check, so a refused file leaves the
// caller's structure as it was. DibColor and IconMaskRows check nothing and need a result that a
// parser accepted.
static uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
// Each byte is widened before the shift, since a top byte of 0x80 or more would overflow a signed
// int.
static uint32_t U32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// Rounds the bits up to whole units of align bytes: 10 pixels at 24 bits are 240 bits, which is 8
// units of 32, or 32 bytes. An align of 0 would divide by zero.
uint64_t RowBytes(uint64_t width, uint32_t bitsPerPixel, uint32_t align) {
    const uint64_t bits = width * bitsPerPixel, unit = (uint64_t)align * 8;
    return (bits + unit - 1) / unit * align;
}

static bool KnownDepth(uint16_t bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// The colour table size: the stated count of used colours, else the full table of a depth
// up to 8 bits; a stated count beyond what the depth can index (or beyond 256) is refused.
static bool TableColors(uint32_t used, uint16_t bpp, uint32_t* colors) {
    // For 4 bits full is 16: a stated 0 gives 16 entries, 10 gives 10, and 17 is refused. A 24-bit
    // image stating 0 has no table.
    const uint32_t full = bpp <= 8 ? 1u << bpp : 256;
    if (used > full) return false;
    *colors = used ? used : (bpp <= 8 ? full : 0);
    return true;
}

// Reads the header at info (avail bytes up to the end of its container) into dib, up to
// and including the colour table; the bits are the caller's to place.
static bool ParseHeader(const uint8_t* info, uint64_t avail, DibImage* dib) {
    if (avail < 4) return false;
    DibImage d;
    d.info = info;
    d.headerSize = U32(info);
    uint16_t planes;
    uint32_t used = 0;
    if (d.headerSize == kCoreHeaderSize) {
        // The fields below reach up to byte 12, and so far only the first 4 bytes are known to
        // exist.
        if (avail < kCoreHeaderSize) return false;
        d.width = U16(info + 4);
        d.height = U16(info + 6);
        planes = U16(info + 8);
        d.bitsPerPixel = U16(info + 10);
        d.entrySize = 3;
        if (d.bitsPerPixel == 16 || d.bitsPerPixel == 32) return false;
    } else {
        // Once this passes, at least 40 bytes are there, which covers each field read below.
        if (d.headerSize < kInfoHeaderSize || d.headerSize > avail) return false;
        d.width = (int32_t)U32(info + 4);
        d.height = (int32_t)U32(info + 8);
        planes = U16(info + 12);
        d.bitsPerPixel = U16(info + 14);
        d.compression = U32(info + 16);
        used = U32(info + 32);
        d.entrySize = 4;
    }
    // INT32_MIN is refused because it has no positive counterpart in 32 bits.
    if (planes != 1 || !KnownDepth(d.bitsPerPixel) || d.width <= 0 || d.height == 0 ||
        d.height == INT32_MIN)
        return false;
    switch (d.compression) {
        case 0: break;
        // Run-length rows exist only for their own depth and only bottom-up, so a negative height
        // is refused here.
        case 1: if (d.bitsPerPixel != 8 || d.height < 0) return false; break;
        case 2: if (d.bitsPerPixel != 4 || d.height < 0) return false; break;
        case 3:
            if (d.bitsPerPixel != 16 && d.bitsPerPixel != 32) return false;
            // Only the 40-byte header is followed by three separate 4-byte masks; longer headers
            // contain them, so nothing is added for those.
            if (d.headerSize == kInfoHeaderSize) d.maskBytes = 12;
            break;
        default: return false;
    }
    if (!TableColors(used, d.bitsPerPixel, &d.colors)) return false;
    if ((uint64_t)d.headerSize + d.maskBytes + (uint64_t)d.colors * d.entrySize > avail)
        return false;
    *dib = d;
    return true;
}

// Offset from info to the first byte after the colour table. A 40-byte header with 256 four-byte
// entries gives 40 + 1024 = 1064.
static uint32_t TableEnd(const DibImage& d) {
    return d.headerSize + d.maskBytes + d.colors * d.entrySize;
}

bool ParseIconFile(const uint8_t* data, size_t size, int wantWidth, int wantHeight,
                   IconImage* out) {
    if (size < kIconDirectorySize || U16(data) != 0 || U16(data + 2) != 1) return false;
    const uint32_t count = U16(data + 4);
    if (count == 0 || kIconDirectorySize + (uint64_t)count * kIconEntrySize > size) return false;
    // Count is at least 1, so entry is set when the loop ends: at the first match, or at the last
    // entry if none matched.
    const uint8_t* entry = nullptr;
    for (uint32_t i = 0; i < count; i++) {
        entry = data + kIconDirectorySize + i * kIconEntrySize;
        const int w = entry[0] ? entry[0] : 256, h = entry[1] ? entry[1] : 256;
        if (w == wantWidth && h == wantHeight) break;
    }
    const uint32_t bytes = U32(entry + 8), offset = U32(entry + 12);
    if ((uint64_t)offset + bytes > size) return false;
    IconImage icon;
    DibImage& d = icon.color;
    // The header is limited to the entry's own bytes, not the whole file. The height must be even
    // because it counts colour and mask rows together.
    if (!ParseHeader(data + offset, bytes, &d) || d.headerSize == kCoreHeaderSize ||
        d.compression != 0 || d.height < 0 || d.height % 2)
        return false;
    d.height /= 2;
    const uint64_t colorBytes = RowBytes((uint32_t)d.width, d.bitsPerPixel) * (uint32_t)d.height;
    icon.maskStride = (uint32_t)RowBytes((uint32_t)d.width, 1);
    const uint64_t maskBytes = (uint64_t)icon.maskStride * (uint32_t)d.height;
    // A 32x32 icon of 4 bits needs 104 bytes of header and table, 512 of colour and 128 of mask,
    // so 744 in all.
    if (TableEnd(d) + colorBytes + maskBytes > bytes) return false;
    d.bits = d.info + TableEnd(d);
    d.bitsSize = (uint32_t)colorBytes;
    icon.mask = d.bits + colorBytes;
    *out = icon;
    return true;
}

bool ParseBitmapFile(const uint8_t* data, size_t size, DibImage* out) {
    if (size < kBitmapFileHeaderSize || data[0] != 'B' || data[1] != 'M') return false;
    const uint32_t bitsAt = U32(data + 10);
    DibImage d;
    if (!ParseHeader(data + kBitmapFileHeaderSize, size - kBitmapFileHeaderSize, &d))
        return false;
    if (bitsAt < kBitmapFileHeaderSize + (uint64_t)TableEnd(d) || bitsAt > size) return false;
    const uint64_t avail = size - bitsAt;
    uint64_t need;
    // The length of encoded rows cannot be worked out from the width, so the stated size is needed
    // and 0 is refused. These compressions come only from headers of 40 bytes or more, so offset
    // 20 is readable.
    if (d.compression == 1 || d.compression == 2) {
        need = U32(d.info + 20);   // the encoded size the header states
        if (need == 0) return false;
    } else {
        const uint64_t rows = d.height < 0 ? (uint64_t)-(int64_t)d.height : (uint64_t)d.height;
        // A row is under 2^33 bytes and there are under 2^31 rows, so the product fits in 64 bits.
        need = RowBytes((uint32_t)d.width, d.bitsPerPixel) * rows;
    }
    if (need > avail) return false;
    d.bits = data + bitsAt;
    d.bitsSize = (uint32_t)need;
    *out = d;
    return true;
}

// Entries are stored blue, green, red: the bytes 10 20 30 (hex) give 0x00102030. The index is not
// checked.
uint32_t DibColor(const DibImage& dib, uint32_t i) {
    const uint8_t* e = dib.info + dib.headerSize + dib.maskBytes + i * dib.entrySize;
    return (uint32_t)e[2] | (uint32_t)e[1] << 8 | (uint32_t)e[0] << 16;
}

std::vector<uint8_t> IconMaskRows(const IconImage& icon, uint32_t align) {
    const uint32_t rows = (uint32_t)icon.color.height;
    const uint32_t stride = (uint32_t)RowBytes((uint32_t)icon.color.width, 1, align);
    // Only the bytes that hold pixels are copied, as the two paddings may differ. A 20-pixel row
    // copies 3 bytes, and with align 2 its fourth stays zero.
    const uint32_t used = (uint32_t)RowBytes((uint32_t)icon.color.width, 1, 1);
    std::vector<uint8_t> out((size_t)stride * rows, 0);
    for (uint32_t r = 0; r < rows; r++)
        memcpy(&out[(size_t)r * stride], icon.mask + (size_t)(rows - 1 - r) * icon.maskStride, used);
    return out;
}

}  // namespace xb

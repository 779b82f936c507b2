// Device-independent bitmaps as an enhanced metafile carries them (a header with its masks
// and colour table, and the pixel rows, each in its own byte range), decoded into the
// samples of a PDF image: R, G, B bytes, rows unpadded, the bottom row first (the order of
// a bottom-up bitmap, which the image's placement turns upright; top-down bitmaps are
// reordered to it). Plain 1, 4 and 8 bits with a colour table, 16 bits (5-5-5 or bit
// fields), 24 and 32 bits (bit fields or B, G, R, unused). Every size and count is checked
// against the bytes given.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>

namespace xb {

enum class DibResult {
    kDecoded,       // samples made
    kUndecoded,     // a well-formed bitmap of a form not decoded (RLE, JPEG, PNG)
    kBad,           // sizes, counts or depth that do not fit
};

struct DibPixels {
    int32_t width = 0, height = 0;   // height positive
    std::string rgb;                 // width * height * 3 bytes
};

// Images above this many pixels are refused (a 32-bit process holds their samples).
const uint64_t kDibMaxPixels = 64u * 1024 * 1024;

DibResult DecodeDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize,
                    DibPixels* out);

}  // namespace xb

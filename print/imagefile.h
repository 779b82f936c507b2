// Icon (.ico) and bitmap (.bmp) files, read by our own code: every count, size and offset a
// file states is checked against the bytes it has before anything is taken from it, so a
// damaged file is refused (the graphics object then stays empty) and is never read past.
// The results point into the caller's bytes; Win32 builds the images from them
// (print/graphic_win32.cpp).
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <vector>

namespace xb {

// Fixed parts of the two file forms.
enum : uint32_t {
    kIconDirectorySize = 6,   // reserved, type (1 = icon), entry count: three 16-bit words
    kIconEntrySize = 16,      // width, height, colours, reserved, planes, bits, size, offset
    kBitmapFileHeaderSize = 14,   // "BM", file size, two reserved words, offset of the bits
    kCoreHeaderSize = 12,     // the old header form: 16-bit sizes, 3-byte colour entries
    kInfoHeaderSize = 40,     // the header form icons use; longer bitmap headers extend it
};

// A device-independent bitmap inside a file: the header with its colour table (the block
// the DIB functions take), and the pixel rows.
struct DibImage {
    const uint8_t* info = nullptr;   // the header, then the bit masks and the colour table
    uint32_t headerSize = 0;         // kCoreHeaderSize or >= kInfoHeaderSize
    uint32_t maskBytes = 0;          // the three bit masks after a 40-byte header, or 0
    uint32_t colors = 0;             // colour table entries
    uint32_t entrySize = 0;          // 3 for the core form, else 4
    int32_t width = 0;
    int32_t height = 0;              // negative: rows top-down
    uint16_t bitsPerPixel = 0;
    uint32_t compression = 0;        // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
    const uint8_t* bits = nullptr;
    uint32_t bitsSize = 0;           // bytes of the pixel rows
};

// The image of an icon file chosen for one size: its colour part (the header's height,
// which counts colour and mask rows, already halved) and the mask rows after it.
struct IconImage {
    DibImage color;
    const uint8_t* mask = nullptr;   // bottom-up, each row padded to 32 bits
    uint32_t maskStride = 0;
};

// Bytes of one row of width pixels at bpp bits, padded to align bytes.
uint64_t RowBytes(uint64_t width, uint32_t bitsPerPixel, uint32_t align = 4);

// The first directory entry of wantWidth x wantHeight (a stated 0 is 256), else the last
// entry; false when the directory or the chosen image does not fit the file or is not a
// plain (uncompressed) 1, 4, 8, 16, 24 or 32-bit image with its mask.
bool ParseIconFile(const uint8_t* data, size_t size, int wantWidth, int wantHeight,
                   IconImage* out);

// A bitmap file: false when the header, its colour table or the bits do not fit the file
// or the bits do not start at or after the table (the file header's offset).
bool ParseBitmapFile(const uint8_t* data, size_t size, DibImage* out);

// Colour table entry i of an image as 0x00BBGGRR (i < colors).
uint32_t DibColor(const DibImage& dib, uint32_t i);

// The mask rows of an icon top-down, each padded to align bytes (2 for the monochrome
// device-dependent form CreateIcon takes).
std::vector<uint8_t> IconMaskRows(const IconImage& icon, uint32_t align);

}  // namespace xb

// Bitmap decoding for PDF images: a 2 x 2 picture (red, green / blue, white, top row first)
// in every depth, bottom-up and top-down, must give the same samples, bottom row first;
// damaged headers and short pixel data are refused, compressed forms are left undecoded.
#include "../unit.h"
#include "print/dib.h"
#include <string.h>
#include <string>
#include <vector>

using namespace xb;

namespace {

typedef std::vector<uint8_t> Bytes;
void Put32(Bytes& b, size_t at, uint32_t v) { for (int i = 0; i < 4; i++) b[at + i] = (uint8_t)(v >> 8 * i); }
void Put16(Bytes& b, size_t at, uint16_t v) { b[at] = (uint8_t)v, b[at + 1] = (uint8_t)(v >> 8); }

Bytes Header(int32_t h, uint16_t bpp, uint32_t compression, uint32_t extra) {
    Bytes b(40 + extra, 0);
    Put32(b, 0, 40), Put32(b, 4, 2), Put32(b, 8, (uint32_t)h), Put16(b, 12, 1), Put16(b, 14, bpp);
    Put32(b, 16, compression);
    return b;
}

// Pixels of the picture: colour index per position (row 0 = top).
const uint32_t kColors[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};   // 0xRRGGBB
const char kWant[] = "\x00\x00\xFF\xFF\xFF\xFF" "\xFF\x00\x00\x00\xFF\x00";   // bottom row first

// Rows of a depth, in stored order for the sign of h.
Bytes Rows(uint16_t bpp, int32_t h, bool fields) {
    size_t stride = ((2 * bpp + 31) / 32) * 4;
    Bytes bits(stride * 2, 0);
    for (int r = 0; r < 2; r++) {
        int top = h < 0 ? r : 1 - r;   // picture row stored at r
        uint8_t* row = &bits[stride * r];
        for (int x = 0; x < 2; x++) {
            uint32_t i = top * 2 + x, c = kColors[i];
            uint8_t R = c >> 16, G = (c >> 8) & 0xFF, B = c & 0xFF;
            switch (bpp) {
            case 1: case 4: case 8: {
                int per = 8 / bpp;
                row[x / per] |= (uint8_t)(i << ((per - 1 - x % per) * bpp));
                break;
            }
            case 16: {
                uint16_t p = fields ? (uint16_t)((R >> 3) << 11 | (G >> 2) << 5 | (B >> 3))
                                    : (uint16_t)((R >> 3) << 10 | (G >> 3) << 5 | (B >> 3));
                row[2 * x] = (uint8_t)p, row[2 * x + 1] = (uint8_t)(p >> 8);
                break;
            }
            case 24: row[3 * x] = B, row[3 * x + 1] = G, row[3 * x + 2] = R; break;
            case 32: row[4 * x] = B, row[4 * x + 1] = G, row[4 * x + 2] = R; break;
            }
        }
    }
    return bits;
}

Bytes Info(uint16_t bpp, int32_t h, bool fields) {
    if (bpp <= 8) {
        // 1 bpp holds indexes 0-1 only: the test's 4 colours need 2 bits, so 1 bpp is
        // checked apart.
        Bytes b = Header(h, bpp, 0, 4u << bpp);
        for (uint32_t i = 0; i < 4 && i < (1u << bpp); i++) Put32(b, 40 + 4 * i, kColors[i]);
        return b;
    }
    if (fields) {
        Bytes b = Header(h, bpp, 3, 12);
        const uint32_t m16[3] = {0xF800, 0x07E0, 0x001F}, m32[3] = {0xFF0000, 0xFF00, 0xFF};
        for (int i = 0; i < 3; i++) Put32(b, 40 + 4 * i, bpp == 16 ? m16[i] : m32[i]);
        return b;
    }
    return Header(h, bpp, 0, 0);
}

}  // namespace

int main() {
    const struct { uint16_t bpp; bool fields; } depths[] = {
        {4, false}, {8, false}, {16, false}, {16, true}, {24, false}, {32, false}, {32, true},
    };
    for (auto& d : depths)
        for (int32_t h : {2, -2}) {
            Bytes info = Info(d.bpp, h, d.fields), bits = Rows(d.bpp, h, d.fields);
            DibPixels px;
            CHECK(DecodeDib(info.data(), info.size(), bits.data(), bits.size(), &px) == DibResult::kDecoded);
            CHECK_EQ(px.width, 2);
            CHECK_EQ(px.height, 2);
            if (px.rgb.size() == 12 && memcmp(px.rgb.data(), kWant, 12) != 0)
                fprintf(stderr, "depth %u fields %d height %d: samples differ\n", d.bpp, d.fields, h);
            CHECK(px.rgb.size() == 12 && memcmp(px.rgb.data(), kWant, 12) == 0);
            // One byte short of the rows: refused.
            CHECK(DecodeDib(info.data(), info.size(), bits.data(), bits.size() - 1, &px) == DibResult::kBad);
        }
    {   // 1 bpp: black and white pixels through its two-entry table, an index past a short table black
        Bytes info = Header(1, 1, 0, 8);
        Put32(info, 40, 0x000000), Put32(info, 44, 0xFFFFFF);
        Bytes bits = {0x40, 0, 0, 0};   // pixels 0, 1
        DibPixels px;
        CHECK(DecodeDib(info.data(), info.size(), bits.data(), bits.size(), &px) == DibResult::kDecoded);
        CHECK(px.rgb == std::string("\0\0\0\xFF\xFF\xFF", 6));
        Bytes small = Header(1, 4, 0, 4);
        Put32(small, 32, 1), Put32(small, 40, 0xFFFFFF);   // one colour
        Bytes four = {0x01, 0, 0, 0};                      // indexes 0, 1
        CHECK(DecodeDib(small.data(), small.size(), four.data(), four.size(), &px) == DibResult::kDecoded);
        CHECK(px.rgb == std::string("\xFF\xFF\xFF\0\0\0", 6));
    }
    // Headers that do not hold together, and the compressed forms.
    const struct { uint32_t offset, value; DibResult want; } cases[] = {
        {0, 39, DibResult::kBad},            // header size
        {0, 400, DibResult::kBad},           // header past the bytes
        {4, 0, DibResult::kBad},             // width 0
        {4, 0x80000000u, DibResult::kBad},   // negative width
        {8, 0, DibResult::kBad},             // height 0
        {4, 0x10000, DibResult::kBad},       // 65536 x 65536 pixels
        {14, 7, DibResult::kBad},            // depth
        {32, 300, DibResult::kBad},          // colour count over 256
        {16, 1, DibResult::kUndecoded},      // RLE8
        {16, 4, DibResult::kUndecoded},      // JPEG
        {16, 5, DibResult::kUndecoded},      // PNG
        {16, 9, DibResult::kBad},            // unknown compression
    };
    for (auto& c : cases) {
        Bytes info = Info(8, 2, false), bits = Rows(8, 2, false);
        if (c.offset == 4 && c.value == 0x10000) Put32(info, 8, 0x10000);
        if (c.offset == 14) Put16(info, 14, (uint16_t)c.value);
        else Put32(info, c.offset, c.value);
        DibPixels px;
        CHECK(DecodeDib(info.data(), info.size(), bits.data(), bits.size(), &px) == c.want);
    }
    return unit::Result();
}

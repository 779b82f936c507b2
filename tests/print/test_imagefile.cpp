// Tests of the icon and bitmap file parsers and the colour coding: the entry chosen for a
// size, the parts found in valid files of each header form, and a table of damaged files
// (counts, sizes and offsets beyond the file, bits inside the colour table, unknown forms),
// each refused; every truncation of a valid file is refused too, which under the sanitizer
// tree also shows that nothing is read past the bytes given.
#include "../unit.h"
#include "print/color.h"
#include "print/imagefile.h"
#include <string.h>
#include <functional>
#include <string>
#include <vector>

using namespace xb;

namespace {

typedef std::vector<uint8_t> Bytes;

// Writes little-endian over two bytes that must already exist. Higher bits of v are dropped:
// 0x12345 would be stored as 0x2345.
void Put16(Bytes& b, size_t at, uint32_t v) { b[at] = (uint8_t)v; b[at + 1] = (uint8_t)(v >> 8); }
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = (uint8_t)(v >> (8 * i));
}
void Add16(Bytes& b, uint32_t v) { b.resize(b.size() + 2); Put16(b, b.size() - 2, v); }
void Add32(Bytes& b, uint32_t v) { b.resize(b.size() + 4); Put32(b, b.size() - 4, v); }

// A 40-byte header.
Bytes InfoHeader(int32_t w, int32_t h, uint16_t bpp, uint32_t compression = 0, uint32_t used = 0,
                 uint32_t imageSize = 0) {
    // The damage tables patch these fields by offset: width 4, height 8, planes 12, depth 14,
    // compression 16, image size 20, used colours 32. Adding or reordering a field here would make
    // those patches hit something else.
    Bytes b;
    Add32(b, 40); Add32(b, (uint32_t)w); Add32(b, (uint32_t)h); Add16(b, 1); Add16(b, bpp);
    Add32(b, compression); Add32(b, imageSize); Add32(b, 0); Add32(b, 0); Add32(b, used);
    Add32(b, 0);
    return b;
}

// The image of an icon entry: header (height doubled), colour table, colour rows whose
// bytes count up from colorSeed, mask rows whose first byte is the row number.
Bytes IconDib(int w, int h, uint16_t bpp, uint8_t colorSeed) {
    // For 32 x 32 at 4 bits this gives 40 header bytes, 64 of colour table, 512 of colour rows and
    // 128 of mask, 744 in all. The height is doubled because an icon's header counts colour and
    // mask rows together.
    Bytes b = InfoHeader(w, 2 * h, bpp);
    const uint32_t colors = bpp <= 8 ? 1u << bpp : 0;
    for (uint32_t i = 0; i < colors; i++) Add32(b, i * 0x010101);
    const size_t color = (size_t)RowBytes(w, bpp) * h;
    for (size_t i = 0; i < color; i++) b.push_back((uint8_t)(colorSeed + i));
    const size_t stride = (size_t)RowBytes(w, 1);
    // The row number and the 0xAA filler let a test see both the row order and which bytes of a
    // row were kept.
    for (int r = 0; r < h; r++)
        for (size_t i = 0; i < stride; i++) b.push_back(i == 0 ? (uint8_t)r : 0xAA);
    return b;
}

struct Entry { int w, h; uint16_t bpp; };

// The directory takes 6 bytes plus 16 an entry, so a one-entry file has its image at 22. Entry 0
// keeps its image size at 14 and its offset at 18, the places the damage cases overwrite.
Bytes IconFile(const std::vector<Entry>& entries) {
    Bytes b;
    Add16(b, 0); Add16(b, 1); Add16(b, (uint32_t)entries.size());
    std::vector<Bytes> images;
    size_t at = 6 + 16 * entries.size();
    for (size_t i = 0; i < entries.size(); i++) {
        const Entry& e = entries[i];
        // Colour rows start at 0x10 in the first image, 0x20 in the second and 0x30 in the third,
        // so one byte tells which image was picked.
        images.push_back(IconDib(e.w, e.h, e.bpp, (uint8_t)(0x10 * (i + 1))));
        // Directory sizes are single bytes: 256 & 0xFF is stored as 0.
        b.push_back((uint8_t)(e.w & 0xFF)); b.push_back((uint8_t)(e.h & 0xFF));
        b.push_back(0); b.push_back(0); Add16(b, 1); Add16(b, e.bpp);
        Add32(b, (uint32_t)images.back().size()); Add32(b, (uint32_t)at);
        at += images.back().size();
    }
    // The images must follow in the order in which their offsets were summed above.
    for (const Bytes& img : images) b.insert(b.end(), img.begin(), img.end());
    return b;
}

// A bitmap file: header, then the block given (header, masks, table), then the bits.
Bytes BitmapFile(const Bytes& info, size_t bitsBytes, uint32_t gap = 0) {
    Bytes b = {'B', 'M'};
    // The file size stays 0, yet files built here are expected to parse, so acceptance must not
    // depend on it. The third value, at offset 10, says where the bits start.
    Add32(b, 0); Add32(b, 0); Add32(b, (uint32_t)(14 + info.size() + gap));
    b.insert(b.end(), info.begin(), info.end());
    // The filler differs from the first bitmap byte, which is 0, so a parser that ignored the
    // stated offset would return 0xEE.
    b.resize(b.size() + gap, 0xEE);
    for (size_t i = 0; i < bitsBytes; i++) b.push_back((uint8_t)i);
    return b;
}

Bytes Bitmap8(int w, int h) {
    Bytes info = InfoHeader(w, h, 8);
    for (uint32_t i = 0; i < 256; i++) Add32(info, i << 16 | (255 - i) << 8 | 7);   // B,G,R,0
    return BitmapFile(info, (size_t)RowBytes(w, 8) * h);
}

// The pointers in the result lead into b, so a caller that reads colour or mask bytes must keep b
// alive. One number serves as wanted width and height.
bool Icon(const Bytes& b, IconImage* out = nullptr, int want = 32) {
    IconImage tmp;
    return ParseIconFile(b.data(), b.size(), want, want, out ? out : &tmp);
}
bool Bitmap(const Bytes& b, DibImage* out = nullptr) {
    DibImage tmp;
    return ParseBitmapFile(b.data(), b.size(), out ? out : &tmp);
}

void TestIconChoice() {
    const Bytes file = IconFile({{16, 16, 4}, {32, 32, 8}, {48, 48, 24}});
    IconImage img;
    CHECK(Icon(file, &img, 32));
    CHECK_EQ(img.color.width, 32);
    CHECK_EQ(img.color.height, 32);                 // the header's 64 rows halved
    CHECK_EQ(img.color.bitsPerPixel, 8);
    CHECK_EQ(img.color.colors, 256u);
    CHECK_EQ(img.color.bits[0], 0x20);              // the second image's colour rows
    CHECK_EQ(img.color.bitsSize, 32u * 32);
    CHECK_EQ(img.maskStride, 4u);
    // The mask follows the 1024 colour bytes directly: 32 pixels of one byte need no row padding.
    CHECK(img.mask == img.color.bits + 32 * 32);
    CHECK(Icon(file, &img, 16));
    CHECK_EQ(img.color.bitsPerPixel, 4);
    CHECK_EQ(img.color.colors, 16u);
    CHECK(Icon(file, &img, 64));                    // no match: the last entry
    CHECK_EQ(img.color.width, 48);
    CHECK_EQ(img.color.colors, 0u);
    // A stated width and height of 0 is 256.
    Bytes big = IconFile({{256, 256, 1}});
    CHECK(ParseIconFile(big.data(), big.size(), 256, 256, &img));
    CHECK_EQ(img.color.width, 256);
}

void TestIconMask() {
    // 16 wide: 4 bytes a row in the file, 2 in the form CreateIcon takes; rows reversed.
    IconImage img;
    const Bytes file = IconFile({{16, 3, 4}});
    CHECK(Icon(file, &img, 16));
    // The file rows are 0, 1 and 2, each followed by three 0xAA bytes. A stride of 2 keeps the
    // first two bytes of a row, and the last row comes out first.
    const Bytes rows = IconMaskRows(img, 2);
    CHECK_EQ(rows.size(), 6u);
    const uint8_t expect[6] = {2, 0xAA, 1, 0xAA, 0, 0xAA};
    CHECK(memcmp(rows.data(), expect, 6) == 0);
    CHECK_EQ(IconMaskRows(img, 4).size(), 12u);
}

void TestBitmapForms() {
    DibImage d;
    const Bytes b8 = Bitmap8(100, 50);
    CHECK(Bitmap(b8, &d));
    CHECK_EQ(d.width, 100);
    CHECK_EQ(d.height, 50);
    CHECK_EQ(d.colors, 256u);
    CHECK_EQ(d.entrySize, 4u);
    CHECK_EQ(d.bitsSize, 100u * 50);
    CHECK(d.info == b8.data() + 14);
    CHECK(d.bits == b8.data() + 14 + 40 + 1024);
    CHECK_EQ(DibColor(d, 1), 1u | 254u << 8 | 7u << 16);   // stored blue, green, red

    // The core form: 16-bit sizes, 3-byte entries.
    Bytes core;
    Add32(core, 12); Add16(core, 3); Add16(core, 2); Add16(core, 1); Add16(core, 1);
    core.insert(core.end(), {1, 2, 3, 4, 5, 6});
    // Three 1-bit pixels fit in one byte, padded to 4, so two rows take 8 bytes.
    const Bytes coreFile = BitmapFile(core, 8);
    CHECK(Bitmap(coreFile, &d));
    CHECK_EQ(d.colors, 2u);
    CHECK_EQ(d.entrySize, 3u);
    // Entry 1 is the bytes 4, 5, 6, stored blue, green, red; the result has red in the low byte,
    // hence 6 first.
    CHECK_EQ(DibColor(d, 1), 6u | 5u << 8 | 4u << 16);

    // Top-down rows, bit masks after a 40-byte header, a gap before the bits, RLE8.
    CHECK(Bitmap(BitmapFile(InfoHeader(4, -3, 24), 36), &d));
    CHECK_EQ(d.bitsSize, 36u);
    Bytes fields = InfoHeader(2, 2, 16, 3);
    for (uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) Add32(fields, m);
    const Bytes fieldsFile = BitmapFile(fields, 8, 6);
    CHECK(Bitmap(fieldsFile, &d));
    CHECK_EQ(d.maskBytes, 12u);
    CHECK_EQ(d.bits[0], 0);                          // the gap is skipped
    // For RLE the byte count comes from the header's image size, 10, not from 8 rows of 8 bytes.
    Bytes rle = InfoHeader(8, 8, 8, 1, 2, 10);
    Add32(rle, 0); Add32(rle, 0xFFFFFF);
    CHECK(Bitmap(BitmapFile(rle, 10), &d));
    CHECK_EQ(d.bitsSize, 10u);
}

typedef std::function<void(Bytes&)> Damage;
struct Case { const char* what; Damage damage; };

void TestDamagedIcons() {
    const Bytes good = IconFile({{32, 32, 4}});
    CHECK(Icon(good));
    const size_t img = 6 + 16;
    // Offsets with img patch the image's header, the others the directory. Some values lie just
    // past a limit: 616 bytes leave out the 128 of mask, 63 rows cannot be halved, 17 colours
    // exceed the 16 of 4 bits.
    const Case cases[] = {
        {"type 2 (cursor)", [](Bytes& b) { Put16(b, 2, 2); }},
        {"reserved word set", [](Bytes& b) { Put16(b, 0, 1); }},
        {"no entries", [](Bytes& b) { Put16(b, 4, 0); }},
        {"more entries than the file holds", [](Bytes& b) { Put16(b, 4, 60000); }},
        {"image beyond the file", [](Bytes& b) { Put32(b, 18, (uint32_t)b.size()); }},
        {"offset wrapping", [](Bytes& b) { Put32(b, 18, 0xFFFFFFF0); }},
        {"size wrapping", [](Bytes& b) { Put32(b, 14, 0xFFFFFFF0); }},
        {"size without the mask", [](Bytes& b) { Put32(b, 14, 40 + 64 + 16 * 32); }},
        {"core header", [=](Bytes& b) { Put32(b, img, 12); }},
        {"header longer than the image", [=](Bytes& b) { Put32(b, img, 100000); }},
        {"odd height", [=](Bytes& b) { Put32(b, img + 8, 63); }},
        {"height beyond the image", [=](Bytes& b) { Put32(b, img + 8, 0x7FFFFFFE); }},
        {"width beyond the image", [=](Bytes& b) { Put32(b, img + 4, 0x7FFFFFFF); }},
        {"negative width", [=](Bytes& b) { Put32(b, img + 4, 0xFFFFFFE0); }},
        {"negative height", [=](Bytes& b) { Put32(b, img + 8, (uint32_t)-64); }},
        {"3 bits per pixel", [=](Bytes& b) { Put16(b, img + 14, 3); }},
        {"two planes", [=](Bytes& b) { Put16(b, img + 12, 2); }},
        {"compressed", [=](Bytes& b) { Put32(b, img + 16, 1); }},
        {"more used colours than the depth has", [=](Bytes& b) { Put32(b, img + 32, 17); }},
        {"image stored as PNG", [=](Bytes& b) { memcpy(&b[img], "\x89PNG", 4); }},
    };
    // Damage goes into a fresh copy, so one case cannot cause the refusal of the next.
    for (const Case& c : cases) {
        Bytes b = good;
        c.damage(b);
        if (Icon(b)) unit::Fail(__FILE__, __LINE__, c.what);
    }
    // Size 0 is included, where data() may be a null pointer.
    for (size_t n = 0; n < good.size(); n++) {
        Bytes b(good.begin(), good.begin() + n);
        if (Icon(b)) unit::FailEq(__FILE__, __LINE__, "truncated icon accepted", "size", n, good.size());
    }
}

void TestDamagedBitmaps() {
    // Ten pixels pad to 12 bytes a row, so the bits are 48 bytes starting at 1078. Five rows would
    // need 60, and an RLE size of 49 is one byte too many.
    const Bytes good = Bitmap8(10, 4);
    CHECK(Bitmap(good));
    const size_t h = 14;
    const Case cases[] = {
        {"no signature", [](Bytes& b) { b[0] = 'X'; }},
        {"bits inside the colour table", [](Bytes& b) { Put32(b, 10, 14 + 40 + 100); }},
        {"bits before the header", [](Bytes& b) { Put32(b, 10, 2); }},
        {"bits beyond the file", [](Bytes& b) { Put32(b, 10, (uint32_t)b.size() + 1); }},
        {"bits offset wrapping", [](Bytes& b) { Put32(b, 10, 0xFFFFFFFF); }},
        {"fewer rows than stated", [=](Bytes& b) { Put32(b, h + 8, 5); }},
        {"wide rows", [=](Bytes& b) { Put32(b, h + 4, 0x7FFFFFFF); }},
        {"header size 20", [=](Bytes& b) { Put32(b, h, 20); }},
        {"header longer than the file", [=](Bytes& b) { Put32(b, h, 0xFFFFFFFF); }},
        {"zero width", [=](Bytes& b) { Put32(b, h + 4, 0); }},
        {"zero height", [=](Bytes& b) { Put32(b, h + 8, 0); }},
        {"most negative height", [=](Bytes& b) { Put32(b, h + 8, 0x80000000); }},
        {"used colours beyond 256", [=](Bytes& b) { Put32(b, h + 32, 257); }},
        {"unknown compression", [=](Bytes& b) { Put32(b, h + 16, 4); }},
        {"RLE8 at 24 bits", [=](Bytes& b) { Put32(b, h + 16, 1); Put16(b, h + 14, 24); }},
        {"RLE8 without a size", [=](Bytes& b) { Put32(b, h + 16, 1); }},
        {"RLE8 longer than the file", [=](Bytes& b) { Put32(b, h + 16, 1); Put32(b, h + 20, 49); }},
        {"RLE8 top-down", [=](Bytes& b) { Put32(b, h + 16, 1); Put32(b, h + 20, 8);
                                          // Eight bytes do fit in the file, so the negative height
                                          // is what must be refused: run-length data is stored
                                          // bottom-up.
                                          Put32(b, h + 8, (uint32_t)-4); }},
        {"bit fields at 8 bits", [=](Bytes& b) { Put32(b, h + 16, 3); }},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        c.damage(b);
        if (Bitmap(b)) unit::Fail(__FILE__, __LINE__, c.what);
    }
    for (size_t n = 0; n < good.size(); n++) {
        Bytes b(good.begin(), good.begin() + n);
        if (Bitmap(b)) unit::FailEq(__FILE__, __LINE__, "truncated bitmap accepted", "size", n, good.size());
    }
}

// The tag in the top byte must be gone from the resolved colour: index 8 leaves here as 0xAB000008
// and is expected as 8.
uint32_t FakeSystem(int index) { return 0xAB000000u | (uint32_t)index; }

void TestColorCoding() {
    // A negative colour c names system colour -c - 1, so -9 gives index 8, while index -1 marks a
    // plain colour. Plain colours lose their top byte too: 0x12345678 becomes 0x00345678.
    struct { int32_t colour; int index; uint32_t rgb; } cases[] = {
        {0x00FF8040, -1, 0x00FF8040}, {0, -1, 0}, {0x12345678, -1, 0x00345678},
        {-1, 0, 0}, {-9, 8, 8}, {-16, 15, 15},
    };
    for (auto& c : cases) {
        CHECK_EQ(SystemColorIndex(c.colour), c.index);
        CHECK_EQ(ResolveColorWith(c.colour, FakeSystem), c.rgb);
    }
}

}  // namespace

int main() {
    TestIconChoice();
    TestIconMask();
    TestBitmapForms();
    TestDamagedIcons();
    TestDamagedBitmaps();
    TestColorCoding();
    return unit::Result();
}

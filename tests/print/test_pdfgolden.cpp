// The PDF writer's output against files written out here by hand, in every tree (under Wine
// in the Windows one): the empty document byte for byte (its date given), its offsets counted
// from the texts; then one page of hand-built records, one per handler and per rule of the
// drawing (pen operands and dashes, B, S for a hollow brush, f for a null pen, n for both,
// the line from the current point, the ellipse's start and first arc, SAVEDC, the world
// transform's origin, RESTOREDC -2 changing nothing and -1 restoring, stock objects, text
// as q clip BT Tf with one Td and Tj per byte and the escapes, a record whose offsets point
// past it and an unknown one, both skipped) whose inflated content stream must equal the
// operators worked out from the rules; and images of each DIB depth, top-down too, whose
// inflated samples must be the colours put in, rows from the bottom.
#include "../unit.h"
#include "print/emfrecords.h"
#include "print/pdfdoc.h"
#include <stdio.h>
#include <string.h>
#include <zlib.h>
#include <string>
#include <vector>

using namespace xb;

namespace {

std::string ReadAll(const char* path) {
    std::string s;
    FILE* f = fopen(path, "rb");
    if (!f) return s;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    fclose(f);
    return s;
}

typedef std::vector<uint8_t> Bytes;
Bytes Rec(uint32_t type, std::vector<int32_t> values) {
    Bytes b(8 + 4 * values.size());
    uint32_t size = (uint32_t)b.size();
    memcpy(&b[0], &type, 4), memcpy(&b[4], &size, 4);
    if (!values.empty()) memcpy(&b[8], values.data(), 4 * values.size());
    return b;
}

// The bytes of each stream of a file (after "stream\r\n", inflated when it has a Filter).
std::vector<std::string> Streams(const std::string& pdf) {
    std::vector<std::string> out;
    size_t at = 0;
    while ((at = pdf.find("stream\r\n", at)) != std::string::npos) {
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) { at += 8; continue; }
        size_t dict = pdf.rfind("<<", at);
        size_t len = pdf.find("/Length ", dict);
        long n = strtol(pdf.c_str() + len + 8, nullptr, 10);
        std::string data = pdf.substr(at + 8, (size_t)n);
        if (pdf.find("/Filter /FlateDecode", dict) < at) {
            std::string plain(1 << 22, '\0');
            uLongf size = (uLongf)plain.size();
            CHECK_EQ(uncompress((Bytef*)&plain[0], &size, (const Bytef*)data.data(), (uLong)data.size()), Z_OK);
            plain.resize(size);
            data = plain;
        }
        out.push_back(data);
        at += 8 + (size_t)n;
    }
    return out;
}

bool Same(const std::string& got, const std::string& want) {
    if (got == want) return true;
    size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) i++;
    fprintf(stderr, "differs at %u:\n--- got\n%s\n--- want\n%s\n", (unsigned)i,
            got.substr(i > 40 ? i - 40 : 0, 200).c_str(), want.substr(i > 40 ? i - 40 : 0, 200).c_str());
    return false;
}

void EmptyDocument() {
    PdfDoc doc("Prueba", "20240102030405", nullptr);
    doc.SetFileName("golden-empty.pdf");
    CHECK(doc.Finish());
    const char* objects[] = {
        "<<\r\n/Type /Catalog\r\n/Pages 3 0 R\r\n>>",
        "<<\r\n/Producer (Prueba)\r\n/CreationDate (D:20240102030405)\r\n>>",
        "<<\r\n/Type /Pages\r\n/Kids [4 0 R ]\r\n/Count 1\r\n>>",
        "<<\r\n/Type /Page\r\n/Parent 3 0 R\r\n/MediaBox [0 0 595 842 ]\r\n/Resources 5 0 R\r\n"
        "/Contents [6 0 R ]\r\n>>",
        "<<\r\n/Font <<\r\n>>\r\n/XObject <<\r\n>>\r\n/ProcSet [/PDF /Text /ImageC ]\r\n>>",
        "<<\r\n/Length 0\r\n>>\r\nstream\r\n\r\nendstream",
    };
    std::string want = "%PDF-1.4\r\n";
    std::vector<size_t> offsets;
    for (int i = 0; i < 6; i++) {
        offsets.push_back(want.size());
        want += std::to_string(i + 1) + " 0 obj\r\n" + objects[i] + "\r\nendobj\r\n";
    }
    const size_t xref = want.size();
    want += "xref\r\n0 7\r\n0000000000 65535 f\r\n";
    for (size_t o : offsets) {
        char line[32];
        snprintf(line, sizeof line, "%010u 00000 n\r\n", (unsigned)o);
        want += line;
    }
    want += "trailer\r\n<<\r\n/Root 1 0 R\r\n/Info 2 0 R\r\n/Size 7\r\n>>\r\nstartxref\r\n" +
            std::to_string(xref) + "\r\n%%EOF\r\n";
    CHECK(Same(ReadAll("golden-empty.pdf"), want));
}

Bytes Text(int32_t x, int32_t y, const char* text, int32_t advance) {
    emf::ExtTextOut t;
    memset(&t, 0, sizeof t);
    uint32_t n = (uint32_t)strlen(text);
    uint32_t strBytes = 4 * ((2 * n + 3) / 4);
    t.emr = {emf::kExtTextOutW, (uint32_t)sizeof t + strBytes + 4 * n};
    t.bounds = {x, y, x + (int32_t)n * advance, y + 400};
    t.text.reference = {x, y};
    t.text.chars = n, t.text.offString = sizeof t, t.text.offDx = sizeof t + strBytes;
    Bytes b(t.emr.size, 0);
    memcpy(&b[0], &t, sizeof t);
    for (uint32_t i = 0; i < n; i++) {
        b[sizeof t + 2 * i] = (uint8_t)text[i];
        memcpy(&b[t.text.offDx + 4 * i], &advance, 4);
    }
    return b;
}

Bytes Font(uint32_t index, int32_t height, int32_t weight, const char* face) {
    emf::CreateFont f;
    memset(&f, 0, sizeof f);
    f.emr = {emf::kExtCreateFontIndirectW, sizeof f};
    f.handle = index, f.font.height = height, f.font.weight = weight;
    for (int i = 0; face[i]; i++) f.font.faceName[i] = (uint8_t)face[i];
    Bytes b(sizeof f);
    memcpy(&b[0], &f, sizeof f);
    return b;
}

// The content of one A4 portrait page (842 points high; 2048 units are 72 points).
void Drawing() {
    PdfDoc doc("Prueba", "20240102030405", nullptr);
    doc.SetFileName("golden-page.pdf");
    doc.AddPage(kPdfA4, 0);
    const std::vector<Bytes> records = {
        Rec(emf::kHeader, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}),
        Rec(emf::kCreateBrushIndirect, {1, 0, 0x0000FF, 0}),     // red
        Rec(emf::kCreatePen, {2, 1, 56, 0, 0x00FF00}),           // green, dashed, 56 units
        Font(3, -400, 700, "Arial"),                              // 14 points, bold
        Rec(emf::kSelectObject, {1}),
        Rec(emf::kRectangle, {0, 0, 2048, 1024}),                // black pen 1 unit, red: B
        Rec(emf::kSelectObject, {(int32_t)0x80000005}),           // hollow brush: S
        Rec(emf::kRectangle, {0, 0, 2048, 1024}),
        Rec(emf::kSelectObject, {(int32_t)0x80000008}),           // null pen and hollow: n
        Rec(emf::kRectangle, {0, 0, 2048, 1024}),
        Rec(emf::kSelectObject, {(int32_t)0x80000000}),           // white brush, null pen: f
        Rec(emf::kRectangle, {0, 0, 2048, 1024}),
        Rec(emf::kSelectObject, {2}),
        Rec(emf::kMoveToEx, {100, 100}),
        Rec(emf::kLineTo, {2048, 100}),                           // from the current point
        Rec(emf::kSaveDC, {}),
        Rec(emf::kModifyWorldTransform, {0, 0, 0, 0, 0x44800000 /* 1024.0f */, 0, 4}),
        Rec(emf::kRestoreDC, {-2}),                               // nothing
        Rec(emf::kEllipse, {0, 0, 2048, 2048}),                   // centre 1024 + 1024
        Rec(emf::kRestoreDC, {-1}),
        Rec(emf::kSelectObject, {(int32_t)0x80000007}),           // black pen
        Rec(emf::kSelectObject, {3}),
        Text(2048, 4096, "(a)\t", 230),
        Rec(emf::kExtTextOutW, std::vector<int32_t>(17, 0x7FFFFFFF)),   // offsets past it
        Rec(9999, {1, 2, 3}),                                            // unknown
        Rec(emf::kSelectObject, {4}),                                    // an empty entry
        Rec(emf::kSelectObject, {99}),                                   // past the table
    };
    for (const Bytes& r : records) CHECK_EQ(doc.Record(r.data(), r.size()), 1);
    CHECK(doc.Finish());
    const std::string pen1 = "0.0000 0.0000 0.0000 RG\r\n0.0352 w\r\n[] 0 d\r\n";
    const std::string green = "0.0000 1.0000 0.0000 RG\r\n1.9688 w\r\n[4 4] 0 d\r\n";
    const std::string box = "0.0000 842.0000 72.0000 -36.0000 re\r\n";
    const std::string want =
        pen1 + "1.0000 0.0000 0.0000 rg\r\n" + box + "B\r\n" +
        pen1 + "0.0000 0.0000 0.0000 rg\r\n" + box + "S\r\n" +
        "0.0000 0.0000 0.0000 RG\r\n0.0352 w\r\n\r\n0.0000 0.0000 0.0000 rg\r\n" + box + "n\r\n" +
        "0.0000 0.0000 0.0000 RG\r\n0.0352 w\r\n\r\n1.0000 1.0000 1.0000 rg\r\n" + box + "f\r\n" +
        green + "3.5156 838.4844 m\r\n72.0000 838.4844 l\r\nS\r\n" +
        // The ellipse: centre (72, 806) points, the origin 1024 units (36 points) moved,
        // radii 36, k 36 = 19.8823; the box's top above its bottom makes ry negative, so the
        // arcs run from the right downward first.
        green + "1.0000 1.0000 1.0000 rg\r\n108.0000 806.0000 m\r\n"
        "108.0000 786.1177 91.8823 770.0000 72.0000 770.0000 c\r\n"
        "52.1177 770.0000 36.0000 786.1177 36.0000 806.0000 c\r\n"
        "36.0000 825.8823 52.1177 842.0000 72.0000 842.0000 c\r\n"
        "91.8823 842.0000 108.0000 825.8823 108.0000 806.0000 c\r\nB\r\n" +
        // Text: no clip option, so the bounds with 0.06 of the size below; 14 points; the
        // first byte at (72, 842 - 14 - 144 + 1), then 230 units (8.0859 points) each.
        "q\r\n72.0000 698.0000 32.3438 -14.9025 re\r\nW\r\nn\r\n0.0000 0.0000 0.0000 rg\r\n"
        "BT\r\n/F0 14 Tf\r\n72.0000 685.0000 Td\r\n(\\() Tj\r\n8.0859 0.0000 Td\r\n(a) Tj\r\n"
        "8.0859 0.0000 Td\r\n(\\)) Tj\r\n8.0859 0.0000 Td\r\n(\\t) Tj\r\nET\r\nQ\r\n";
    std::vector<std::string> streams = Streams(ReadAll("golden-page.pdf"));
    CHECK_EQ(streams.size(), 1u);
    if (!streams.empty()) CHECK(Same(streams[0], want));
    const std::string pdf = ReadAll("golden-page.pdf");
    CHECK(pdf.find("/BaseFont /Arial#20Bold") != std::string::npos);
    CHECK(pdf.find("/Font <<\r\n/F0 7 0 R\r\n>>") != std::string::npos);
}

// A DIB of w x 2 pixels: header (40 bytes, then the colour table or masks) and rows.
Bytes Stretch(const Bytes& info, const Bytes& bits) {
    emf::StretchBlt s;
    memset(&s, 0, sizeof s);
    s.emr = {emf::kStretchBlt, (uint32_t)(sizeof s + info.size() + bits.size())};
    s.bounds = {0, 0, 2048, 2048};
    s.offBmi = sizeof s, s.cbBmi = (uint32_t)info.size();
    s.offBits = (uint32_t)(sizeof s + info.size()), s.cbBits = (uint32_t)bits.size();
    Bytes b(sizeof s);
    memcpy(&b[0], &s, sizeof s);
    b.insert(b.end(), info.begin(), info.end());
    b.insert(b.end(), bits.begin(), bits.end());
    return b;
}

// tail: the colour table (its entries counted as the used colours) or nothing.
Bytes Header(int32_t w, int32_t h, uint16_t bpp, uint32_t compression, Bytes tail) {
    Bytes b(40, 0);
    int32_t v[3] = {40, w, h};
    memcpy(&b[0], v, 12);
    uint32_t used = (uint32_t)tail.size() / 4;
    memcpy(&b[32], &used, 4);
    uint16_t planes = 1;
    memcpy(&b[12], &planes, 2), memcpy(&b[14], &bpp, 2), memcpy(&b[16], &compression, 4);
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

void Images() {
    // Every image is 2 x 2: bottom row red, blue; top row green, white (bottom-up order).
    const std::string rgb = std::string("\xFF\x00\x00\x00\x00\xFF\x00\xFF\x00\xFF\xFF\xFF", 12);
    const Bytes table = {0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0};  // r b g w
    struct Case { const char* name; Bytes info, bits; };
    const Case cases[] = {
        {"1 bit", Header(2, 2, 1, 0, {0, 0, 255, 0, 255, 255, 255, 0}), {0x40, 0, 0, 0, 0x40, 0, 0, 0}},
        {"4 bits", Header(2, 2, 4, 0, table), {0x01, 0, 0, 0, 0x23, 0, 0, 0}},
        {"8 bits", Header(2, 2, 8, 0, table), {0, 1, 0, 0, 2, 3, 0, 0}},
        {"16 bits", Header(2, 2, 16, 0, {}), {0x00, 0x7C, 0x1F, 0x00, 0xE0, 0x03, 0xFF, 0x7F}},
        {"24 bits", Header(2, 2, 24, 0, {}), {0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0}},
        {"32 bits", Header(2, 2, 32, 0, {}), {0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0}},
        {"top-down", Header(2, -2, 24, 0, {}), {0, 255, 0, 255, 255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PdfDoc doc("Prueba", "20240102030405", nullptr);
        doc.SetFileName("golden-image.pdf");
        doc.AddPage(kPdfA4, 0);
        Bytes r = Stretch(c.info, c.bits);
        CHECK_EQ(doc.Record(r.data(), r.size()), 1);
        CHECK(doc.Finish());
        std::vector<std::string> s = Streams(ReadAll("golden-image.pdf"));
        if (s.size() != 2) fprintf(stderr, "image %s: %u streams\n", c.name, (unsigned)s.size());
        CHECK_EQ(s.size(), 2u);
        if (s.size() != 2) continue;
        CHECK(Same(s[0], "q\r\n72.0000 0.0000 0.0000 -72.0000 0.0000 842.0000 cm\r\n/I0 Do\r\nQ\r\n"));
        std::string want = rgb;
        if (strcmp(c.name, "1 bit") == 0)   // bottom row red, white; top row red, white
            want = std::string("\xFF\x00\x00\xFF\xFF\xFF\xFF\x00\x00\xFF\xFF\xFF", 12);
        if (s[1] != want) fprintf(stderr, "image %s: samples differ\n", c.name);
        CHECK(s[1] == want);
    }
}

}  // namespace

int main() {
    EmptyDocument();
    Drawing();
    Images();
    return unit::Result();
}

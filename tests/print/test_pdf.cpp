// The PDF writer end to end: records built here the way a recorded page holds them, turned
// into a file that qpdf must pass and whose text pdftotext must read back; the operators of
// each handler in the decompressed content; the empty document; a font from Liberation Sans
// subset and checked by fontTools; the other faces of Liberation (Serif, Mono, the bold and
// italic ones) and DejaVu Sans subset alike, their metrics read, each kept character's outline
// and advance checked against the original by fontTools; writing into a missing folder or
// onto a folder answers false and leaves the old file. The external tools are those
// scripts/install-deps installs.
#include "../unit.h"
#include "print/emfrecords.h"
#include "print/pdfansi.h"
#include "print/pdfdoc.h"
#include "lang/files.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <string>
#include <vector>

using namespace xb;

namespace {

// This file must be installed: without it Describe answers false and the subset check has no
// original to compare with.
const char* kSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// A file that cannot be opened gives an empty string, the same as an empty file, so callers notice
// it through their checks on the content.
std::string ReadAll(const std::string& path) {
    std::string s;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return s;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    fclose(f);
    return s;
}

// Answers the status of system(), 0 when the command succeeded. The text goes through the shell,
// so names and scripts in it need shell quoting.
int Run(const std::string& command) { return system(command.c_str()); }

// Fonts from the Liberation files: every face is Liberation Sans here.
class FileFonts : public PdfFontSource {
public:
    // Name, weight and slant are ignored, so the bold Arial of Drawing embeds the regular
    // outlines. The program is read first because the metrics are taken from it; a missing or
    // unreadable font answers false.
    bool Describe(const std::string&, bool, bool, PdfFontInfo* out) override {
        out->program = ReadAll(kSans);
        return !out->program.empty() &&
               ReadTrueTypeMetrics((const uint8_t*)out->program.data(), out->program.size(),
                                   AnsiChars(), &out->metrics);
    }
};

// A record: the type, the size, then the 32-bit values.
typedef std::vector<uint8_t> Bytes;
// The size counts the 8 header bytes too: one value makes a 12-byte record. Values are copied in
// the host's byte order, so a little-endian machine is assumed.
Bytes Rec(uint32_t type, std::vector<int32_t> values) {
    Bytes b(8 + 4 * values.size());
    uint32_t size = (uint32_t)b.size();
    memcpy(&b[0], &type, 4), memcpy(&b[4], &size, 4);
    // Without values, as for kSaveDC, b ends at 8 bytes and &b[8] would lie past its end.
    if (!values.empty()) memcpy(&b[8], values.data(), 4 * values.size());
    return b;
}

Bytes Font(uint32_t index, int32_t height, int32_t weight, const char* face, uint8_t underline = 0) {
    emf::CreateFont f;
    memset(&f, 0, sizeof f);
    f.emr = {emf::kExtCreateFontIndirectW, sizeof f};
    f.handle = index, f.font.height = height, f.font.weight = weight, f.font.underline = underline;
    // Each byte widens to one 16-bit unit. The memset supplies the closing zero, so face must be
    // shorter than faceName.
    for (int i = 0; face[i]; i++) f.font.faceName[i] = (uint8_t)face[i];
    Bytes b(sizeof f);
    memcpy(&b[0], &f, sizeof f);
    return b;
}

Bytes TextOut(int32_t x, int32_t y, const char* text, int32_t advance, uint32_t options = 0) {
    emf::ExtTextOut t;
    memset(&t, 0, sizeof t);
    uint32_t n = (uint32_t)strlen(text);
    // Text takes 2 bytes a character, rounded up to a multiple of 4 to keep the advances aligned,
    // then 4 bytes of advance each. "(a)\t" needs 8 + 16 bytes after the structure, "Page 2" 12 +
    // 24.
    uint32_t size = sizeof t + 4 * ((2 * n + 3) / 4) + 4 * n;
    t.emr = {emf::kExtTextOutW, size};
    t.bounds = {x, y, x + (int32_t)n * advance, y + 400};
    t.text.reference = {x, y};
    t.text.chars = n, t.text.offString = sizeof t, t.text.options = options;
    t.text.clip = t.bounds;
    t.text.offDx = sizeof t + 4 * ((2 * n + 3) / 4);
    Bytes b(size, 0);
    memcpy(&b[0], &t, sizeof t);
    for (uint32_t i = 0; i < n; i++) {
        // Only the low byte of the 16-bit unit is written; the high one is already 0 in b.
        b[sizeof t + 2 * i] = (uint8_t)text[i];
        memcpy(&b[t.text.offDx + 4 * i], &advance, 4);
    }
    return b;
}

// A 2 x 1 24-bit image: red, then blue.
Bytes Image(int32_t left, int32_t top) {
    emf::StretchBlt s;
    memset(&s, 0, sizeof s);
    const uint32_t bmi = 40, bits = 8;
    s.emr = {emf::kStretchBlt, (uint32_t)sizeof s + bmi + bits};
    s.bounds = {left, top, left + 2048, top + 1024};
    // Offsets count from the start of the record: the structure, then the 40-byte bitmap header,
    // then 8 bytes of pixels.
    s.offBmi = sizeof s, s.cbBmi = bmi, s.offBits = sizeof s + bmi, s.cbBits = bits;
    Bytes b(s.emr.size, 0);
    memcpy(&b[0], &s, sizeof s);
    // The fourth value packs two 16-bit fields: 1 plane in the low half, 0x18 = 24 bits per pixel
    // in the high half. The rest of the header stays 0, which means uncompressed.
    int32_t header[4] = {40, 2, 1, 0x00180001};
    memcpy(&b[sizeof s], header, 16);
    // Blue is stored first, so 0, 0, 255 is red. The last two bytes pad the 6-byte row to 8.
    const uint8_t px[8] = {0, 0, 255, 255, 0, 0, 0, 0};
    memcpy(&b[sizeof s + bmi], px, 8);
    return b;
}

std::string Decompressed(const std::string& pdf) {
    std::string q = pdf + ".qdf";
    // The qdf form has plain streams, so operators can be searched as text. qpdf's status is
    // non-zero for warnings too, so a file it merely had to repair fails here.
    CHECK_EQ(Run("qpdf --qdf --object-streams=disable '" + pdf + "' '" + q + "'"), 0);
    return ReadAll(q);
}

bool Has(const std::string& text, const char* part) {
    bool found = text.find(part) != std::string::npos;
    if (!found) fprintf(stderr, "missing: %s\n", part);
    return found;
}

void EmptyDocument() {
    // A null font source will do, as no text is drawn. No page is added either, yet the file must
    // hold one, portrait A4.
    PdfDoc doc("Producer", "20240102030405", nullptr);
    doc.SetFileName("empty.pdf");
    CHECK(doc.Finish());
    std::string pdf = ReadAll("empty.pdf");
    CHECK(pdf.compare(0, 10, "%PDF-1.4\r\n") == 0);
    CHECK(Has(pdf, "/MediaBox [0 0 595 842 ]"));
    CHECK(Has(pdf, "/CreationDate (D:20240102030405)"));
    CHECK(Has(pdf, "trailer\r\n<<\r\n/Root 1 0 R\r\n/Info 2 0 R\r\n/Size 7\r\n>>"));
    // Seven entries are the free object 0 and objects 1 to 6. Object 1 starts at offset 10, right
    // behind the 10 bytes of the version line.
    CHECK(Has(pdf, "xref\r\n0 7\r\n0000000000 65535 f\r\n0000000010 00000 n\r\n"));
    CHECK(pdf.find("/Filter") == std::string::npos);   // the empty content stream is plain
    CHECK_EQ(Run("qpdf --check empty.pdf >/dev/null"), 0);
}

void Drawing() {
    FileFonts fonts;
    // Declared before doc, which receives its address, so that it is destroyed after doc.
    PdfDoc doc("Producer", "20240102030405", &fonts);
    doc.SetInfo("Title", "Drawing");
    doc.SetFileName("drawing.pdf");
    doc.AddPage(kPdfA4, 1);   // landscape
    // 2048 units make 72 points, so 1024 gives 36 and 100 gives 3.5156. PDF counts y upwards on a
    // page 595 points high, so y = 100 becomes 591.4844. The numbers expected below follow from
    // this.
    std::vector<Bytes> page = {
        Rec(emf::kHeader, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}),   // 4 handles
        Rec(emf::kSelectObject, {(int32_t)0x80000007}),   // black pen
        Rec(emf::kCreateBrushIndirect, {1, 0, 0x0000FF, 0}),
        Rec(emf::kCreatePen, {2, 1, 56, 0, 0x00FF00}),
        Rec(emf::kCreateBrushIndirect, {99, 0, 0, 0}),    // index past the table: ignored
        Font(3, -400, 700, "Arial"),
        Rec(emf::kSelectObject, {1}),
        Rec(emf::kRectangle, {0, 0, 2048, 1024}),
        Rec(emf::kSelectObject, {(int32_t)0x80000005}),   // hollow brush
        Rec(emf::kEllipse, {0, 0, 2048, 2048}),
        Rec(emf::kSelectObject, {2}),
        Rec(emf::kMoveToEx, {100, 100}),
        Rec(emf::kLineTo, {2048, 100}),
        Rec(emf::kSaveDC, {}),
        Rec(emf::kModifyWorldTransform, {0, 0, 0, 0, 0x44800000 /* 1024.0f */, 0, 4}),
        Rec(emf::kRestoreDC, {-2}),                       // changes nothing
        Rec(emf::kRectangle, {0, 0, 2048, 1024}),
        Rec(emf::kRestoreDC, {-1}),
        Rec(emf::kSelectObject, {3}),
        TextOut(2048, 4096, "(a)\t", 230),
        Image(4096, 4096),
        Rec(emf::kExtTextOutW, std::vector<int32_t>(17, 0x7FFFFFFF)),   // offsets past the record
        Rec(9999, {1, 2, 3}),                                          // unknown record
    };
    // Ignored records, such as the unknown type and the one with offsets past its end, must answer
    // 1 like the good ones.
    for (Bytes& r : page) CHECK_EQ(doc.Record(r.data(), r.size()), 1);
    doc.AddPage(kPdfA4, 0);
    // Index 3 was created on the first page and is not created again, so the object table has to
    // outlive AddPage.
    Bytes again = Rec(emf::kSelectObject, {3});
    doc.Record(again.data(), again.size());
    Bytes text = TextOut(2048, 2048, "Page 2", 230);
    doc.Record(text.data(), text.size());
    CHECK(doc.Finish());
    CHECK_EQ(Run("qpdf --check drawing.pdf >/dev/null"), 0);
    CHECK_EQ(Run("pdftotext drawing.pdf drawing.txt"), 0);
    std::string text2;   // blanks that the spacing of single characters brings dropped
    for (char c : ReadAll("drawing.txt"))
        if (c != ' ') text2 += c;
    CHECK(Has(text2, "(a)"));
    CHECK(Has(text2, "Page2"));
    std::string q = Decompressed("drawing.pdf");
    // Dictionaries are looked up in the file as written, since qpdf lays them out anew; page
    // operators are looked up in q.
    std::string raw = ReadAll("drawing.pdf");
    CHECK(Has(raw, "/MediaBox [0 0 842 595 ]"));
    // A blank in a PDF name is written #20; Bold comes from the weight of 700.
    CHECK(Has(raw, "/BaseFont /Arial#20Bold"));
    CHECK(Has(raw, "/Length1 "));
    // The stock black pen is one unit wide, 0.0352 point. Brush colour 0x0000FF has red in its low
    // byte, hence 1 0 0 rg. B fills and strokes.
    CHECK(Has(q, "0.0000 0.0000 0.0000 RG\n0.0352 w\n[] 0 d\n1.0000 0.0000 0.0000 rg\n"
                 "0.0000 595.0000 72.0000 -36.0000 re\nB\n"));
    // This is the ellipse's rightmost point, (2048, 1024) in units: 595 - 36 = 559.
    CHECK(Has(q, "72.0000 559.0000 m\n"));          // the ellipse's start, stroked only
    CHECK(Has(q, "c\nS\n"));
    // The pen is 56 units wide, 56 * 72 / 2048 = 1.9688 points, and its style 1 comes out as the
    // dash pattern [4 4].
    CHECK(Has(q, "0.0000 1.0000 0.0000 RG\n1.9688 w\n[4 4] 0 d\n3.5156 591.4844 m\n"
                 "72.0000 591.4844 l\nS\n"));
    // The 36-point shift must survive the RestoreDC of -2, as only one state was saved. The size
    // stays 72 x 36 although the record's scale terms are 0, so only its offsets count.
    CHECK(Has(q, "36.0000 595.0000 72.0000 -36.0000 re\n"));   // the origin moved by 1024
    // A height of 400 units is 14.0625 points, written as 14.
    CHECK(Has(q, "BT\n/F0 14 Tf\n"));
    // Characters go out one by one, each moved on by 230 * 72 / 2048 = 8.0859 points. Brackets
    // inside a PDF string are escaped.
    CHECK(Has(q, "(\\() Tj\n8.0859 0.0000 Td\n(a) Tj\n"));
    CHECK(Has(q, "(\\)) Tj\n8.0859 0.0000 Td\n(\\t) Tj\nET\nQ\n"));
    CHECK(Has(q, "/I0 Do"));
    // 2048 x 1024 units give 72 x 36 points; the corner at 4096 units is x = 144 and y = 595 - 144
    // = 451.
    CHECK(Has(q, "72.0000 0.0000 0.0000 -36.0000 144.0000 451.0000 cm\n"));
    // Both pages list the font.
    size_t first = q.find("/F0 "), second = q.find("/F0 ", first + 1);
    CHECK(first != std::string::npos && second != std::string::npos);
    // The subset: tables, glyph count, map and checksums by fontTools.
    CHECK_EQ(Run("/usr/bin/python3 -c \"\n"
                 "import io, sys, re\n"
                 "from fontTools.ttLib import TTFont\n"
                 "import pypdf\n"
                 "r = pypdf.PdfReader('drawing.pdf')\n"
                 "f = r.pages[0]['/Resources']['/Font']['/F0'].get_object()\n"
                 "assert len(f['/Widths']) == 224, 'widths'\n"
                 "s = f['/FontDescriptor']['/FontFile2'].get_object()\n"
                 "data = s.get_data()\n"
                 "assert s['/Length1'] == len(data), 'Length1'\n"
                 "assert len(data) < 40000, len(data)\n"
                 "sub = TTFont(io.BytesIO(data), checkChecksums=2)\n"
                 "full = TTFont('" + std::string(kSans) + "')\n"
                 "assert sorted(sub.keys()) == ['GlyphOrder', 'OS/2', 'cmap', 'glyf', 'head', 'hhea', 'hmtx', 'loca', 'maxp', 'name', 'post'], sorted(sub.keys())\n"
                 "cs, cf = sub.getBestCmap(), full.getBestCmap()\n"
                 "gs, gf = sub['glyf'], full['glyf']\n"
                 "for b in range(32, 256):\n"
                 "    u = ord(bytes([b]).decode('cp1252', 'ignore') or chr(b))\n"
                 "    if u not in cf: continue\n"
                 "    a, o = gs[cs[u]], gf[cf[u]]\n"
                 "    a.expand(sub['glyf']); o.expand(full['glyf'])\n"
                 "    assert a.numberOfContours == o.numberOfContours, hex(u)\n"
                 "    if o.numberOfContours > 0: assert list(a.coordinates) == list(o.coordinates), hex(u)\n"
                 "    assert sub['hmtx'][cs[u]] == full['hmtx'][cf[u]], hex(u)\n"
                 "print('subset', len(data), 'bytes', sub['maxp'].numGlyphs, 'glyphs')\n"
                 "\""), 0);
}

// A face of the system's fonts: the file, whether it is of fixed pitch and italic.
struct Face { const char* file; bool fixed, italic; };
const Face kFaces[] = {
    {"liberation/LiberationSans-Bold.ttf", false, false},
    {"liberation/LiberationSans-Italic.ttf", false, true},
    {"liberation/LiberationSans-BoldItalic.ttf", false, true},
    {"liberation/LiberationSerif-Regular.ttf", false, false},
    {"liberation/LiberationSerif-Bold.ttf", false, false},
    {"liberation/LiberationSerif-Italic.ttf", false, true},
    {"liberation/LiberationSerif-BoldItalic.ttf", false, true},
    {"liberation/LiberationMono-Regular.ttf", true, false},
    {"liberation/LiberationMono-Bold.ttf", true, false},
    {"liberation/LiberationMono-Italic.ttf", true, true},
    {"liberation/LiberationMono-BoldItalic.ttf", true, true},
    {"dejavu/DejaVuSans.ttf", false, false},
    {"dejavu/DejaVuSans-Bold.ttf", false, false},
};

// Each face: its metrics as the descriptor takes them, its subset for the 224 characters,
// then fontTools over every subset at once (checksums, tables, per character of the
// original's map the same outline and advance, and no warning: glyph data ends with its
// points).
void Faces() {
    // Collects ('original', 'subset') tuples as the body of a Python list, where the trailing
    // comma is allowed.
    std::string pairs;
    for (const Face& face : kFaces) {
        const std::string path = std::string("/usr/share/fonts/truetype/") + face.file;
        const std::string font = ReadAll(path);
        CHECK(!font.empty());
        if (font.empty()) continue;
        const uint8_t* bytes = (const uint8_t*)font.data();
        TtfMetrics m;
        CHECK(ReadTrueTypeMetrics(bytes, font.size(), AnsiChars(), &m));
        CHECK(m.fixedPitch == face.fixed);
        CHECK((m.italicAngle != 0) == face.italic);
        // The widths start at character 32, so 'A' is at index 33. Descent is negative because it
        // is measured below the baseline.
        CHECK(!m.symbol && m.ascent > 0 && m.descent < 0 && m.widths['A' - 32] > 0);
        std::string subset;
        CHECK(SubsetTrueType(bytes, font.size(), AnsiChars(), 224, &subset));
        CHECK(subset.size() < font.size() / 4);
        // Entries of kFaces need a slash, or strrchr gives null, and distinct file names, since
        // the subsets are written side by side in the current folder.
        const char* name = strrchr(face.file, '/') + 1;
        FILE* f = fopen(name, "wb");
        CHECK(f && fwrite(subset.data(), 1, subset.size(), f) == subset.size());
        // Closing flushes the subset to disk before Python opens it.
        if (f) fclose(f);
        pairs += "('" + path + "', '" + name + "'), ";
    }
    // getCoordinates also resolves composite glyphs, which the check in Drawing passes over
    // because their contour count is negative. Of the horizontal metrics only the advance is
    // compared here.
    CHECK_EQ(Run("/usr/bin/python3 -c \"\n"
                 "import logging\n"
                 "from fontTools.ttLib import TTFont\n"
                 "warned = []\n"
                 "class Warned(logging.Handler):\n"
                 "    def emit(self, record): warned.append(record.getMessage())\n"
                 "logging.getLogger('fontTools').addHandler(Warned(logging.WARNING))\n"
                 "for path, name in [" + pairs + "]:\n"
                 "    sub = TTFont(name, checkChecksums=2)\n"
                 "    full = TTFont(path)\n"
                 "    assert sorted(sub.keys()) == ['GlyphOrder', 'OS/2', 'cmap', 'glyf', 'head', 'hhea', 'hmtx', 'loca', 'maxp', 'name', 'post'], (name, sorted(sub.keys()))\n"
                 "    cs, cf = sub.getBestCmap(), full.getBestCmap()\n"
                 "    gs, gf = sub['glyf'], full['glyf']\n"
                 "    for b in range(32, 256):\n"
                 "        u = ord(bytes([b]).decode('cp1252', 'ignore') or chr(b))\n"
                 "        if u not in cf: continue\n"
                 "        a, o = gs[cs[u]], gf[cf[u]]\n"
                 "        ca, _, _ = a.getCoordinates(gs)\n"
                 "        co, _, _ = o.getCoordinates(gf)\n"
                 "        assert list(ca) == list(co), (name, hex(u))\n"
                 "        assert sub['hmtx'][cs[u]][0] == full['hmtx'][cf[u]][0], (name, hex(u))\n"
                 "    assert sub['post'].isFixedPitch == full['post'].isFixedPitch, name\n"
                 "    assert sub['post'].italicAngle == full['post'].italicAngle, name\n"
                 "    assert not warned, (name, warned[:3])\n"
                 "\""), 0);
}

void FailedWrites() {
    FILE* f = fopen("old.pdf", "wb");
    fputs("old", f);
    fclose(f);
    // The result is ignored, since a folder left by an earlier run serves as well.
    mkdir("folder.pdf", 0755);
    // The first name has no parent folder; the second is itself a folder, which a file cannot
    // replace.
    for (const char* name : {"missing/dir/new.pdf", "folder.pdf"}) {
        PdfDoc doc("Producer", "20240102030405", nullptr);
        doc.SetFileName(name);
        CHECK(!doc.Finish());
    }
    // A failed write must not leave its temporary file beside the target.
    CHECK(!FileExists("folder.pdf.tmp~"));
    PdfDoc doc("Producer", "20240102030405", nullptr);
    doc.SetFileName("old.pdf");
    // Replacing an existing file has to succeed, and its three old bytes must be gone.
    CHECK(doc.Finish());
    CHECK(ReadAll("old.pdf").compare(0, 8, "%PDF-1.4") == 0);
}

}  // namespace

int main() {
    EmptyDocument();
    Drawing();
    Faces();
    FailedWrites();
    return unit::Result();
}

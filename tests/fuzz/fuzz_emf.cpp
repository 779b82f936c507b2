// Fuzz target: the PDF writer's record handler over enhanced-metafile records from bytes.
// Four bytes choose the pages' size (index, orientation, and for the custom index 0 its
// width and height in steps of 20 mm); the rest is a run of records, each in a buffer of
// exactly its stated size (or of what is left, when it states more), so a read past a
// record's end is caught. A header record starts a new page, as each page's metafile does.
// The fonts the records select are described from Liberation Sans, cut at start-up to the
// characters the writer keeps (so each input's subsetting stays quick), whose program the
// writer subsets again. The document is then written to a file, which must succeed and begin as
// a PDF does.
#include "tests/fuzz/fuzzsupport.h"
#include "print/emfrecords.h"
#include "print/pdfansi.h"
#include "print/pdfdoc.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

using namespace xb;

namespace {

std::string g_font;   // Liberation Sans's subset, empty when the machine lacks the font
std::string g_pdf;

class FuzzFonts : public PdfFontSource {
public:
    bool Describe(const std::string&, bool, bool, PdfFontInfo* out) override {
        if (g_font.empty()) return false;
        out->program = g_font;
        return ReadTrueTypeMetrics((const uint8_t*)g_font.data(), g_font.size(), AnsiChars(),
                                   &out->metrics);
    }
};

uint32_t U32(const uint8_t* p) { uint32_t v; memcpy(&v, p, 4); return v; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    fuzz::Init((*argv)[0]);
    const std::string full =
        fuzz::ReadFile("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    if (!full.empty() &&
        !SubsetTrueType((const uint8_t*)full.data(), full.size(), AnsiChars(), 224, &g_font)) {
        fprintf(stderr, "fuzz: Liberation Sans could not be subset\n");
        abort();
    }
    g_pdf = fuzz::Path("page.pdf");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const int index = data[0] % 32, orientation = data[1] & 1;
    const double widthMm = 20.0 * data[2], heightMm = 20.0 * data[3];
    FuzzFonts fonts;
    PdfDoc doc("fuzz", "20240102030405", &fonts);
    doc.SetFileName(g_pdf.c_str());
    std::vector<uint8_t> record;
    for (size_t at = 4; at + 8 <= size;) {
        const uint32_t type = U32(data + at), stated = U32(data + at + 4);
        const size_t left = size - at, n = stated < left ? stated : left;
        if (type == emf::kHeader) doc.AddPage(index, orientation, widthMm, heightMm);
        record.assign(data + at, data + at + n);
        if (doc.Record(record.data(), record.size()) != 1) abort();
        if (stated < 8 || stated > left) break;
        at += stated;
    }
    if (!doc.Finish()) {
        fprintf(stderr, "fuzz: the document could not be written\n");
        abort();
    }
    if (fuzz::ReadFile(g_pdf).compare(0, 9, "%PDF-1.4\r") != 0) {
        fprintf(stderr, "fuzz: the file written is no PDF\n");
        abort();
    }
    return 0;
}

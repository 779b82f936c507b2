// Fuzz target: the TrueType reader and subsetter over font bytes. The input is read for the
// writer's metrics and subset for the 224 characters of the PDF text; a subset the
// subsetter makes must itself be a font it accepts, with the same metrics and the same
// width for every character, and subsetting it again must give it back unchanged.
#include "print/pdfansi.h"
#include "print/ttfsubset.h"
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

using namespace xb;

static void Fail(const char* what) {
    fprintf(stderr, "fuzz: the subset %s\n", what);
    abort();
}

// The first metric that differs, or null.
static const char* OtherMetric(const TtfMetrics& a, const TtfMetrics& b) {
    const struct { const char* name; bool same; } checks[] = {
        {"box", memcmp(a.box, b.box, sizeof a.box) == 0},
        {"ascent", a.ascent == b.ascent},
        {"descent", a.descent == b.descent},
        {"italic angle", a.italicAngle == b.italicAngle},
        {"pitch", a.fixedPitch == b.fixedPitch},
        {"symbol map", a.symbol == b.symbol},
        {"widths", memcmp(a.widths, b.widths, sizeof a.widths) == 0},
    };
    for (const auto& c : checks)
        if (!c.same) return c.name;
    return nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so a read one past its end is caught.
    std::vector<uint8_t> bytes(data, data + size);
    const uint8_t* font = bytes.empty() ? nullptr : bytes.data();
    TtfMetrics metrics;
    const bool read = ReadTrueTypeMetrics(font, size, AnsiChars(), &metrics);
    std::string subset;
    if (!SubsetTrueType(font, size, AnsiChars(), 224, &subset)) return 0;
    if (!read) Fail("came from a font whose metrics were refused");
    std::vector<uint8_t> again(subset.begin(), subset.end());
    TtfMetrics kept;
    if (!ReadTrueTypeMetrics(again.data(), again.size(), AnsiChars(), &kept))
        Fail("is refused by the metrics reader");
    if (const char* other = OtherMetric(metrics, kept)) {
        fprintf(stderr, "fuzz: the subset's metrics differ from its font's: %s\n", other);
        abort();
    }
    std::string twice;
    if (!SubsetTrueType(again.data(), again.size(), AnsiChars(), 224, &twice))
        Fail("is refused by the subsetter");
    if (twice != subset) Fail("changes when subset again");
    return 0;
}

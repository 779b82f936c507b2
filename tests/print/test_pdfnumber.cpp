// The PDF writer's number text against the runtime's number-to-text conversion: a table of
// values around the rounding of the fourth decimal, signs, zero and large magnitudes.
#include "../unit.h"
#include "print/pdfnumber.h"
#include "lang/numtext.h"
#include <stdio.h>
#include <string.h>

using namespace xb;

int main() {
    const double values[] = {
        0, -0.0, 0.00004, 0.00005, -0.00005, 0.00015, 1.99995, -1.99995, 56.69291338, -3.5,
        0.3333333, 2.0 / 3, 595.0, 842.0 / 28.444444, 100000.12345, -2147483646.99999,
        2147483648.5, 1e12 + 0.25, 12.34565, 0.99999, 123.45675,
    };
    for (double v : values) {
        char mine[kPdfNumberMax + 1], ref[kPdfNumberMax + 1];
        uint32_t n = PdfReal(v, mine);
        FormatNumber(v, kPdfNumberMax, 4, ref);
        const char* p = ref;
        while (*p == ' ') p++;
        if (strcmp(mine, p) != 0 || n != strlen(mine))
            fprintf(stderr, "%.10g: %s, conversion %s\n", v, mine, p);
        CHECK(strcmp(mine, p) == 0);
    }
    {   // too wide for the conversion: zero rather than asterisks in a content stream
        char t[kPdfNumberMax + 1];
        PdfReal(1e20, t);
        CHECK(strcmp(t, "0.0000") == 0);
    }
    const struct { int32_t n; const char* text; } ints[] = {
        {0, "0"}, {-1, "-1"}, {65535, "65535"}, {-2147483647 - 1, "-2147483648"},
    };
    for (auto& c : ints) {
        char t[kPdfNumberMax + 1];
        PdfInteger(c.n, t);
        CHECK(strcmp(t, c.text) == 0);
    }
    return unit::Result();
}

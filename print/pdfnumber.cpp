// Number text of the PDF writer (see pdfnumber.h).
#include "print/pdfnumber.h"
#include "lang/numtext.h"
#include <math.h>
#include <string.h>

namespace xb {

// Digits come out lowest first into a scratch buffer and are reversed into place; PdfInteger and
// PdfReal put sign, point and NUL around them and answer the length without the NUL.
static uint32_t Digits(uint32_t v, char* out) {
    char tmp[12];
    uint32_t n = 0;
    do { tmp[n++] = (char)('0' + v % 10); v /= 10; } while (v);
    for (uint32_t i = 0; i < n; i++) out[i] = tmp[n - 1 - i];
    return n;
}

uint32_t PdfInteger(int32_t n, char* out) {
    uint32_t len = 0;
    uint32_t v = (uint32_t)n;
    // Negated as unsigned because the magnitude of -2147483648 does not fit int32_t.
    if (n < 0) { out[len++] = '-'; v = 0u - v; }
    len += Digits(v, out + len);
    out[len] = 0;
    return len;
}

uint32_t PdfReal(double x, char* out) {
    const uint32_t kWidth = kPdfNumberMax;
    double a = fabs(x);
    // The negated test sends NaN this way too.
    if (!(a < 2147483647.0)) {
        // Beyond the integer path: the conversion itself, its blanks dropped.
        char text[kWidth + 1];
        FormatNumber(x, kWidth, 4, text);
        if (text[0] == '*') { memcpy(out, "0.0000", 7); return 6; }
        const char* p = text;
        while (*p == ' ') p++;
        uint32_t len = (uint32_t)strlen(p);
        memcpy(out, p, len + 1);
        return len;
    }
    // The steps of FormatNumber for four decimals.
    double ip = floor(a);
    double f = (a * 100000.0 - ip * 100000.0) / 10;
    double fi = floor(f);
    if (f - fi >= 0.5) fi += 1;
    uint32_t whole = (uint32_t)ip, frac = (uint32_t)fi;
    // Rounding can carry: 1.99996 gives frac 10000 and is written as 2.0000.
    if (frac > 9999) { whole += 1; frac = 0; }
    uint32_t len = 0;
    // Tested after rounding, so -0.00001 writes "0.0000" without a sign.
    if (x < 0 && (whole || frac)) out[len++] = '-';
    len += Digits(whole, out + len);
    out[len++] = '.';
    for (int i = 3; i >= 0; i--) { out[len + i] = (char)('0' + frac % 10); frac /= 10; }
    len += 4;
    out[len] = 0;
    return len;
}

}  // namespace xb

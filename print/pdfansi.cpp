// The ANSI code page of the PDF text (see pdfansi.h).
#include "print/pdfansi.h"

namespace xb {

// Unicode of 0x80-0x9F; the five undefined codes stand for themselves.
static const uint16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

static uint16_t UnicodeOf(uint8_t b) { return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b; }

uint8_t AnsiFromUnicode(uint16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return (uint8_t)c;
    for (int i = 0; i < 32; i++)
        if (kHigh[i] == c) return (uint8_t)(0x80 + i);
    return '?';
}

const TtfChar* AnsiChars() {
    static TtfChar chars[224];
    static bool made = false;
    if (!made) {
        for (int i = 0; i < 224; i++) chars[i] = {(uint8_t)(32 + i), UnicodeOf((uint8_t)(32 + i))};
        made = true;
    }
    return chars;
}

}  // namespace xb

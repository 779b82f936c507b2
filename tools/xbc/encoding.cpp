// Text encodings: the Windows-1252 table, the decision of a source's encoding and its
// conversion to the code page, and the conversion of console text to UTF-8.
#include "encoding.h"
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <fstream>
#include <sstream>

namespace xbc {

// The table is indexed by byte minus 0x80 and serves both directions: ByteOf searches it for a
// character, and kUtf8 is built from it for console text. ReadSource loads a file and hands it to
// SourceTo1252, which first decides on the whole text whether it is UTF-8 and only then converts
// it in a second pass. Both passes rely on Decode to accept or refuse each sequence.
const uint16_t kCp1252High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,   // 0xA0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,   // 0xB0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,   // 0xC0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,   // 0xD0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,   // 0xE0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,   // 0xF0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

namespace {

const char kBom[] = "\xEF\xBB\xBF";

// The character of the UTF-8 sequence at p (n bytes left) and its length, or 0 when the
// bytes are no valid sequence (overlong forms, surrogates and values past U+10FFFF included).
size_t Decode(const unsigned char* p, size_t n, uint32_t* c) {
    // mask picks the marker bits of the first byte and lead is the value they must have; min is
    // the smallest character that needs this length, so anything below it is an overlong form.
    struct Form { unsigned char mask, lead; size_t len; uint32_t min; };
    static const Form kForms[] = {
        {0x80, 0x00, 1, 0}, {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000},
    };
    for (const Form& f : kForms) {
        if ((p[0] & f.mask) != f.lead) continue;
        // Checked before the following bytes are read, so a sequence cut off by the end of the
        // text is refused without reading past it.
        if (n < f.len) return 0;
        // Keeps the payload bits of the first byte. For C3 A9 that is 3, and the loop makes it 3
        // << 6 | 0x29 = 0xE9.
        uint32_t v = p[0] & ~f.mask & 0xFF;
        for (size_t k = 1; k < f.len; ++k) {
            if ((p[k] & 0xC0) != 0x80) return 0;
            v = v << 6 | (p[k] & 0x3F);
        }
        if (v < f.min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
        *c = v;
        return f.len;
    }
    // Reached for a first byte of 0x80-0xBF, which can only continue a sequence, and for
    // 0xF8-0xFF.
    return 0;
}

// The Windows-1252 byte of a character, or -1 when the code page has none.
int ByteOf(uint32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    // Only the first 32 entries differ from Latin-1, which the test above has dealt with. U+20AC
    // is entry 0 and gives 0x80; U+0080 is not in the table and gives -1.
    for (int k = 0; k < 32; ++k)
        if (kCp1252High[k] == c) return 0x80 + k;
    return -1;
}

// False for plain ASCII as well as for invalid UTF-8, since in both cases the bytes can stay as
// they are. A Windows-1252 E9 followed by a letter fails here, because E9 announces two
// continuation bytes.
bool ValidUtf8WithHighBytes(const std::string& s) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    bool high = false;
    uint32_t c;
    for (size_t i = 0; i < s.size();) {
        if (p[i] < 0x80) { ++i; continue; }
        const size_t len = Decode(p + i, s.size() - i, &c);
        if (!len) return false;
        high = true;
        i += len;
    }
    return high;
}

// One UTF-8 sequence per byte 0x80-0xFF, made from the table once.
struct Utf8Table {
    unsigned char len[128];
    char bytes[128][3];
    Utf8Table() {
        for (int k = 0; k < 128; ++k) {
            const uint32_t c = kCp1252High[k];
            // Entries lie between 0x81 and 0x2122, so two or three bytes are enough. 0x20AC
            // becomes E2 82 AC.
            if (c < 0x800) {
                len[k] = 2;
                bytes[k][0] = char(0xC0 | c >> 6);
                bytes[k][1] = char(0x80 | (c & 0x3F));
            } else {
                len[k] = 3;
                bytes[k][0] = char(0xE0 | c >> 12);
                bytes[k][1] = char(0x80 | (c >> 6 & 0x3F));
                bytes[k][2] = char(0x80 | (c & 0x3F));
            }
        }
    }
};
const Utf8Table kUtf8;

}  // namespace

bool SourceTo1252(const std::string& name, std::string* text, std::string* error) {
    const std::string& s = *text;
    // A text shorter than three bytes compares unequal, so it never counts as marked.
    const bool bom = s.compare(0, 3, kBom) == 0;
    if (!bom && !ValidUtf8WithHighBytes(s)) return true;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    // Built aside because s is *text itself, which must stay unchanged when a later character
    // fails.
    std::string out;
    out.reserve(s.size());
    int line = 1, col = 1;
    auto where = [&] { return name + ":" + std::to_string(line) + ":" + std::to_string(col) + ": "; };
    for (size_t i = bom ? 3 : 0; i < s.size();) {
        uint32_t c = p[i];
        size_t len = 1;
        if (c >= 0x80) len = Decode(p + i, s.size() - i, &c);
        // Only text with the mark can get here; unmarked text has passed ValidUtf8WithHighBytes as
        // a whole.
        if (!len) {
            *error = where() + "invalid UTF-8 in a file that begins with the UTF-8 mark";
            return false;
        }
        const int b = ByteOf(c);
        if (b < 0) {
            char code[16];
            snprintf(code, sizeof code, "U+%04X", unsigned(c));
            *error = where() + "character " + code + " \"" + s.substr(i, len) +
                     "\" has no Windows-1252 code";
            return false;
        }
        out += char(b);
        i += len;
        // i moves by bytes but col by characters, and the skipped mark is not counted.
        if (c == '\n') { ++line; col = 1; }
        else ++col;
    }
    *text = std::move(out);
    return true;
}

bool ReadSource(const std::string& path, std::string* text, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot read: " + strerror(errno);
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    *text = s.str();
    return SourceTo1252(path, text, error);
}

size_t Utf8From1252(const char* s, size_t n, char* out) {
    char* o = out;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) { *o++ = char(b); continue; }
        const unsigned char k = b - 0x80;
        // Copies three bytes even for a two-byte sequence; the spare one is overwritten by the
        // next character or lies past the returned length. This is why out needs 3 * n bytes even
        // when the result is shorter.
        memcpy(o, kUtf8.bytes[k], 3);
        o += kUtf8.len[k];
    }
    return size_t(o - out);
}

}  // namespace xbc

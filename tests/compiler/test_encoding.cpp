// The source encodings on their own: every Windows-1252 byte through UTF-8 and back, the
// decision between UTF-8 and Windows-1252 at malformed sequences, and the place of the
// errors in characters.
#include "tools/xbc/encoding.h"
#include "tests/unit.h"
#include <string.h>
#include <string>

namespace {

std::string Utf8(const std::string& s) {
    std::string out(3 * s.size(), '\0');
    out.resize(xbc::Utf8From1252(s.data(), s.size(), &out[0]));
    return out;
}

void RoundTrip() {
    std::string all;
    for (int b = 1; b < 256; ++b) all += char(b);
    std::string text = Utf8(all), error;
    CHECK(xbc::SourceTo1252("t.prg", &text, &error));
    CHECK(text == all);
    CHECK(Utf8("\x80\x82\x9F\xA0\xFF") == "\xE2\x82\xAC\xE2\x80\x9A\xC5\xB8\xC2\xA0\xC3\xBF");
    CHECK(Utf8("\x81\x8D") == "\xC2\x81\xC2\x8D");   // unassigned: the C1 control of that number
}

// Text that is no valid UTF-8 stays as it is (Windows-1252); valid UTF-8 and text after the
// mark are converted.
void Decisions() {
    struct Case { const char* in; const char* out; } cases[] = {
        {"\xC0\xAF", "\xC0\xAF"},                   // overlong form of '/'
        {"\xED\xA0\x80", "\xED\xA0\x80"},           // a surrogate
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},   // past U+10FFFF
        {"a\xC3", "a\xC3"},                         // cut short at the end
        {"\xC3\xB1 \xF1", "\xC3\xB1 \xF1"},         // UTF-8 and a Windows-1252 byte mixed
        {"Se\xC3\xB1or \xE2\x82\xAC", "Se\xF1or \x80"},
        {"\xEF\xBB\xBFplain", "plain"},              // the mark alone is dropped
        {"no high bytes", "no high bytes"},
    };
    for (const Case& c : cases) {
        std::string text = c.in, error;
        CHECK(xbc::SourceTo1252("t.prg", &text, &error));
        if (text != c.out) fprintf(stderr, "for \"%s\" got \"%s\"\n", c.in, text.c_str());
        CHECK(text == c.out);
    }
}

void Errors() {
    struct Case { const char* in; const char* message; } cases[] = {
        {"a\n\xC3\xB1\xC3\xB1\xF0\x9F\x98\x80", "t.prg:2:3: character U+1F600 \"\xF0\x9F\x98\x80\" has no Windows-1252 code"},
        {"\xE2\x82\xAC\xCE\xA9", "t.prg:1:2: character U+03A9 \"\xCE\xA9\" has no Windows-1252 code"},
        {"\xEF\xBB\xBF\r\nx\xF1", "t.prg:2:2: invalid UTF-8 in a file that begins with the UTF-8 mark"},
        {"\xEF\xBB\xBF\xC3", "t.prg:1:1: invalid UTF-8 in a file that begins with the UTF-8 mark"},
    };
    for (const Case& c : cases) {
        std::string text = c.in, error;
        CHECK(!xbc::SourceTo1252("t.prg", &text, &error));
        if (error != c.message) fprintf(stderr, "got: %s\n", error.c_str());
        CHECK(error == c.message);
        CHECK(text == c.in);
    }
}

}  // namespace

int main() {
    RoundTrip();
    Decisions();
    Errors();
    return unit::Result();
}

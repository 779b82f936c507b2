// Tests of number text: fixed-width formatting (rounding, signs, overflow into asterisks,
// exact digits of large values), parsing, decimal rounding and the picture engine.
#include "../unit.h"
#include "lang/numtext.h"
#include "lang/dates.h"
#include "lang/settings.h"
#include "lang/errors.h"
#include "runtime/memory.h"
#include "runtime/vm.h"
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <string>

using namespace xb;

namespace {

// Answers 1 at once and shows nothing. Once main has installed it, a box raised by the code under
// test can't hold up an unattended run.
int QuietBox(const char*, const char*, unsigned) { return 1; }

// The buffer starts out full of 0x7F bytes, so the zero expected at out[w] can only come from
// FormatNumber itself; a buffer of zeros would hide a missing terminator. Width 0 is valid and
// gives an empty text.
std::string Format(double x, uint32_t w, uint32_t d) {
    std::string out(w + 1, '\x7F');
    uint32_t n = FormatNumber(x, w, d, &out[0]);
    CHECK_EQ(n, w);
    CHECK_EQ(out[w], 0);     // exactly width characters and the NUL, nothing beyond
    out.resize(w);
    return out;
}

void TestFormatNumber() {
    struct Case { double x; uint32_t w, d; const char* text; };
    // Halves round away from zero: 0.125 gives 0.13 and -1.5 gives -2. 9.995 has no exact binary
    // form, yet must come out as 10.00. The zero before the point counts in the width, so 0.5 with
    // one decimal needs three characters and fills width 2 with asterisks.
    const Case cases[] = {
        {3.14159, 6, 2, "  3.14"}, {3.14159, 3, 2, "***"}, {1234567, 5, 0, "*****"},
        {-0.5, 5, 1, " -0.5"}, {2.999, 5, 2, " 3.00"}, {0.125, 5, 2, " 0.13"},
        {9.995, 5, 2, "10.00"}, {-1.5, 3, 0, " -2"}, {0.5, 2, 1, "**"}, {0, 3, 0, "  0"},
        {-0.001, 5, 2, " 0.00"},          // no sign when nothing but zeros is shown
        {-5, 10, 0, "        -5"}, {-5, 2, 0, "-5"}, {-5, 1, 0, "*"}, {7, 0, 0, ""},
        {1e20, 22, 0, " 100000000000000000000"}, {1180591620717411303424.0, 22, 0,
         "1180591620717411303424"},
        {1606938044258990275541962092341162602522202993782792835301376.0, 61, 0,
         "1606938044258990275541962092341162602522202993782792835301376"},
        {-12.5, 8, 3, " -12.500"},
    };
    for (const Case& c : cases) CHECK_TEXT(Format(c.x, c.w, c.d), c.text);

    // Nothing is ever written outside the result: huge decimals, integer parts of 64 digits
    // and more, and non-finite values give asterisks of the requested width.
    CHECK_TEXT(Format(5, 70, 62), std::string(70 - 64, ' ') + "5." + std::string(62, '0'));
    // One decimal more than the case above makes 1 + 1 + 63 = 65 characters, and the answer is
    // asterisks although width 70 would hold them.
    CHECK_TEXT(Format(5, 70, 63), std::string(70, '*'));
    CHECK_TEXT(Format(5, 200, 40000), std::string(200, '*'));
    // 1e63 has 64 integer digits; the 61-digit value in the table is still printed in full.
    CHECK_TEXT(Format(1e63, 80, 0), std::string(80, '*'));
    CHECK_TEXT(Format(-1e300, 30, 2), std::string(30, '*'));
    // log(0.0) yields minus infinity.
    CHECK_TEXT(Format(log(0.0), 10, 2), std::string(10, '*'));
    CHECK_TEXT(Format(NAN, 4, 0), "****");
    CHECK_TEXT(Format(1e50, 20, 20), std::string(20, '*'));   // 51 + 21 characters
    // A width above 64 is no obstacle when the number itself is short: 94 blanks and 6 characters
    // make 100.
    std::string wide = Format(123.25, 100, 2);
    CHECK_TEXT(wide, std::string(94, ' ') + "123.25");
}

void TestParseNumber() {
    struct Case { const char* text; double value; };
    // Leading blanks and tabs are skipped and a minus must touch its number. A plus sign isn't
    // accepted, an exponent isn't read ("1e5" is 1), and a second point ends the number.
    const Case cases[] = {
        {" 12", 12}, {"-12.50", -12.5}, {"1.5 ab", 1.5}, {"+5", 0}, {"\t-3", -3}, {"abc", 0},
        {"12.3.4", 12.3}, {"-.5", -0.5}, {"", 0}, {"007", 7}, {"1e5", 1}, {"- 5", 0},
    };
    // The comparison is exact, so parsing must give the very double the compiler makes of the
    // literal.
    for (const Case& c : cases) CHECK(ParseNumber(c.text, (uint32_t)strlen(c.text)) == c.value);
    std::string digits(63, '1');
    CHECK(ParseNumber(digits.c_str(), 63) > 1e61);
    digits += '1';
    // With 64 digits the answer is 0, not the value of the first 63.
    CHECK(ParseNumber(digits.c_str(), 64) == 0);
    CHECK(ParseNumber("12345", 2) == 12);     // the length bounds the scan
}

void TestRoundDecimal() {
    struct Case { double x; int32_t d; double value; };
    // A negative count rounds to the left of the point: 1250 with -2 gives 1300. Extreme counts
    // must neither overflow nor give NaN: -400 leaves 0, and 400 returns the value unchanged.
    // 4503599627370497 is 2^52 + 1, where doubles have no fraction left; adding 0.5 to it would
    // already move it to the next even number.
    const Case cases[] = {
        {2.5, 0, 3}, {-2.5, 0, -3}, {1234, -2, 1200}, {1250, -2, 1300}, {-1250, -2, -1300},
        {1.2345, 2, 1.23}, {0.5, 0, 1}, {-0.4, 0, 0}, {123.456, -1, 120}, {2.675, 1, 2.7},
        {0, 5, 0}, {5, -400, 0}, {-5, -2147483647 - 1, 0},
        {3.14159, 400, 3.14159}, {3.14159, 2147483647, 3.14159}, {1e300, 2, 1e300},
        {4503599627370497.0, 0, 4503599627370497.0}, {1e20, -3, 1e20},
    };
    for (const Case& c : cases) {
        double r = RoundDecimal(c.x, c.d);
        if (r != c.value) {
            // Seventeen significant digits tell any two doubles apart, so a miss in the last bit
            // shows in the message.
            fprintf(stderr, "RoundDecimal(%.17g, %d) = %.17g, want %.17g\n", c.x, c.d, r, c.value);
            ++unit::Failures();
        }
    }
    // NaN differs from itself, so the != test of the table can't check it.
    CHECK(isnan(RoundDecimal(NAN, 2)));
    CHECK(isinf(RoundDecimal(INFINITY, 2)));
}

// ---- pictures -------------------------------------------------------------------------------

Item Int(int32_t v) { Item it; SetInt(&it, v); return it; }
Item Dbl(double v, uint16_t w, uint16_t d) { Item it; SetDouble(&it, v, w, d); return it; }
Item Log(bool v) { Item it; SetLogical(&it, v); return it; }
Item Date(int32_t jdn) { Item it; SetDate(&it, jdn); return it; }
Item Str(const char* s) {     // rooted on the stack for the rest of the run
    Item* it = Push();
    // The slot is a valid NIL item before NewStringFrom runs, so it holds no leftover type while
    // the string is being made.
    it->type = T_NIL;
    NewStringFrom(s, (uint32_t)strlen(s), it);
    return *it;
}

// Returns a copy of the text, because the buffer TransformValue hands back belongs to the caller
// and is released here with FreeMemory. A null picture is passed with length 0, as strlen can't
// take it.
std::string Transform(const Item& v, const char* picture) {
    char* text;
    uint32_t n = TransformValue(&v, picture, picture ? (uint32_t)strlen(picture) : 0, &text);
    std::string s(text, n);
    CHECK_EQ(text[n], 0);
    FreeMemory(text);
    return s;
}

void TestTransform() {
    const int32_t kJan24 = 2460334;    // 24 January 2024
    struct Case { Item v; const char* picture; const char* text; };
    // Without @R a literal in the picture uses up a character of the value: "1234" under "99-99"
    // loses its 3 to the dash and gives "12-4". The opening parenthesis of @( takes the first
    // template position, so "999" leaves two digits and -123 overflows.
    const Case cases[] = {
        // numbers with templates
        {Dbl(1234.5, 6, 1), "9,999.99", "1,234.50"}, {Dbl(1234.5, 6, 1), "@E 9,999.99", "1.234,50"},
        {Int(5), "9,999", "    5"}, {Int(-1234), "9,999,999", "   -1,234"},
        {Int(-123456), "9,999,999", " -123,456"}, {Int(1234567), "9,999,999", "1,234,567"},
        {Dbl(12.345, 6, 3), "9.99", "*.**"}, {Int(5), "***9", "***5"}, {Int(5), "$999", "$  5"},
        {Int(5), "999 kg", "  5 kg"}, {Dbl(0.5, 3, 1), ".99", ".50"},
        {Dbl(0.999, 5, 3), ".99", ".**"},        // rounds up to 1: no digit is dropped
        // picture functions on numbers
        {Int(-5), "@( 999", "( 5)"}, {Int(-5), "@) 999", " (5)"}, {Int(-5), "@X 999", "  5 DB"},
        {Int(5), "@C 999", "  5 CR"}, {Int(-5), "@C 999", " -5"}, {Int(0), "@Z 999", "   "},
        {Int(-123), "@( 999", "(**)"}, {Int(-123), "@) 999", "(**)"},   // filled templates
        {Int(-5), "@(", "(        5)"}, {Int(5), "@B 999", "5  "}, {Int(-5), "@(B 999", "(5) "},
        {Dbl(1234.5, 6, 1), "@E", "1234,5"}, {Dbl(12.5, 0, 1), nullptr, "        12.5"},
        {Int(42), "@S14", "        42    "},
        // logicals
        {Log(true), "Y", "Y"}, {Log(false), "Y", "N"}, {Log(true), nullptr, "T"},
        {Log(false), "L", "F"}, {Log(true), "@Z", " "},
        // dates under the format MM/DD/YY
        {Date(kJan24), nullptr, "01/24/24"}, {Date(kJan24), "@E", "24/01/24"},
        {Date(0), nullptr, "  /  /  "}, {Date(kJan24), "@Z", "        "},
        // character values
        {Str("1234"), "@R 99-99", "12-34"}, {Str("1234"), "99-99", "12-4"},
        {Str("hello"), "@!", "HELLO"}, {Str("hello"), "!XX", "Hel"}, {Str("ab"), "@S5", "ab   "},
        {Str("  ab"), "@B", "ab  "}, {Str("abc"), "@Z", "   "}, {Str("sty"), "YYY", "YYY"},
        {Str("nox"), "YYY", "NNN"}, {Str("abcdef"), "@R XX", "ab"},
        {Str("abc"), "@! X", "A"},
    };
    for (const Case& c : cases) CHECK_TEXT(Transform(c.v, c.picture), c.text);

    // SET FIXED: every number gets SET DECIMALS decimals, integers too.
    g_set.logical[SET_FIXED] = 1;
    // The integer keeps its default width of 10 and gains the point and two decimals, 13
    // characters in all.
    CHECK_TEXT(Transform(Int(5), nullptr), "         5.00");
    CHECK_TEXT(Transform(Dbl(3.14159, 7, 5), nullptr), "3.14");   // 7 - (5 + 1) + 3
    // The setting is global, and the @S check below expects an integer without decimals.
    g_set.logical[SET_FIXED] = 0;

    // The result grows with long values; nothing is cut at the working width of 64.
    std::string longText(300, 'x');
    CHECK_TEXT(Transform(Str(longText.c_str()), "@!"), std::string(300, 'X'));
    // The requested size is cut to 65535 characters: the number in its width of 10, then blanks.
    CHECK_TEXT(Transform(Int(1), "@S999999999"), std::string(9, ' ') + "1" + std::string(65535 - 10, ' '));
}

}  // namespace

// The box routine goes in first, so it is in place for the start-up calls as well. Heap and stack
// must be ready before TestTransform, whose table pushes and allocates strings while it is being
// initialised.
int main() {
    SetBoxRoutine(QuietBox);
    HeapCreate();
    StackInit();
    SettingsInit();
    DatesInit();
    TestFormatNumber();
    TestParseNumber();
    TestRoundDecimal();
    TestTransform();
    return unit::Result();
}

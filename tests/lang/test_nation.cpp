// Tests of the national tables: case mapping, character classes and collation.
// Byte values are Windows-1252 (0xD1 N-tilde, 0xF1 n-tilde, 0xE1 a-acute, ...).
#include "../unit.h"
#include "lang/nation.h"
#include <string.h>

using namespace xb;

namespace {

void TestCaseMapping() {
    struct Pair { uint8_t from, upper, lower; };
    const Pair pairs[] = {
        {'a', 'A', 'a'}, {'z', 'Z', 'z'}, {'A', 'A', 'a'}, {'{', '{', '{'}, {'@', '@', '@'},
        {0xF1, 0xD1, 0xF1}, {0xD1, 0xD1, 0xF1},     // n-tilde
        {0xE0, 0xC0, 0xE0}, {0xEF, 0xCF, 0xEF}, {0xF6, 0xD6, 0xF6}, {0xFE, 0xDE, 0xFE},
        {0xC0, 0xC0, 0xE0}, {0xDE, 0xDE, 0xFE},
        {0xFF, 0xFF, 0xFF}, {0xF0, 0xF0, 0xF0}, {0xF7, 0xF7, 0xF7},   // stay in upper case
        {0xDF, 0xDF, 0xDF}, {0xD0, 0xD0, 0xD0}, {0xD7, 0xD7, 0xD7},   // stay in lower case
        {0x8A, 0x8A, 0x8A}, {0x9A, 0x9A, 0x9A},
    };
    for (const Pair& p : pairs) {
        CHECK_EQ(UpperByte(p.from), p.upper);
        CHECK_EQ(LowerByte(p.from), p.lower);
    }
    // Every mapped byte maps back.
    int broken = 0;
    for (int b = 0; b < 256; ++b) {
        if (UpperByte((uint8_t)b) != b && LowerByte(UpperByte((uint8_t)b)) != b) ++broken;
        if (LowerByte((uint8_t)b) != b && UpperByte(LowerByte((uint8_t)b)) != b) ++broken;
    }
    CHECK_EQ(broken, 0);

    char text[] = "a\xF1o \xE1rbol \xFF\xDF";
    char up[sizeof text], down[sizeof text];
    UpperCopy(up, text, sizeof text);
    CHECK(memcmp(up, "A\xD1O \xC1RBOL \xFF\xDF", sizeof text) == 0);
    LowerCopy(down, up, sizeof up);
    CHECK(memcmp(down, text, sizeof text) == 0);
    UpperCopy(text, text, strlen(text));     // in place
    CHECK(memcmp(text, up, sizeof text) == 0);
}

void TestClasses() {
    struct Cls { uint8_t b, bits; };
    const Cls cases[] = {
        {'A', CC_LETTER}, {'z', CC_LETTER}, {'0', CC_DIGIT}, {'9', CC_DIGIT},
        {' ', CC_BLANK}, {'\t', CC_BLANK}, {'\n', 0}, {'$', CC_DOLLAR}, {'_', 0}, {'@', 0},
        {'S', CC_LETTER | CC_TRUE}, {'t', CC_LETTER | CC_TRUE}, {'Y', CC_LETTER | CC_TRUE},
        {'y', CC_LETTER | CC_TRUE}, {'F', CC_LETTER | CC_FALSE}, {'n', CC_LETTER | CC_FALSE},
        {'N', CC_LETTER | CC_FALSE}, {'X', CC_LETTER},
        {129, CC_LETTER}, {130, CC_LETTER}, {132, CC_LETTER}, {165, CC_LETTER}, {164, CC_LETTER},
        {128, 0}, {131, 0}, {163, 0}, {166, 0}, {0xD1, 0}, {0xE1, 0}, {0xFF, 0},
    };
    for (const Cls& c : cases) CHECK_EQ(CharClass(c.b), c.bits);
    int letters = 0;
    for (int b = 0; b < 256; ++b) letters += (CharClass((uint8_t)b) & CC_LETTER) != 0;
    CHECK_EQ(letters, 52 + 16);
}

void TestCompare() {
    struct Cmp { const char* a; const char* b; size_t len, count; int result; };
    const Cmp cases[] = {
        {"\xD1" "ANDU", "NZZZ", 4, 4, 1},       // N-tilde after every N...
        {"\xD1" "ANDU", "OAAA", 4, 4, -1},      // ...and before O
        {"\xF1", "n", 1, 1, 1},
        {"\xF1", "o", 1, 1, -1},
        {"CANCI\xD3N", "CANCION", 7, 7, 0},     // an accent on a vowel is ignored
        {"canci\xF3n", "cancion", 7, 7, 0},
        {"\xE1", "a", 1, 1, 0},
        {"\xE1", "b", 1, 1, -1},
        {"\xC9", "F", 1, 1, -1},
        {"\xFF", "y", 1, 1, 0},
        {"Z", "a", 1, 1, -1},                   // capitals before small letters
        {"ab", "AB", 2, 2, 1},
        {"abc", "xyz", 3, 0, 0},                // count 0
        {"abc", "xyz", 0, 3, 0},
        {"abc", "abd", 2, 3, 0},                // only the smaller of the two counts
        {"abc", "abd", 3, 3, -1},
        {"a\0b", "a\0c", 3, 3, -1},             // NUL bytes compare like any other
        {"\x80", "\x7F", 1, 1, 1},              // bytes above 127 are not negative
        {"same", "same", 4, 4, 0},
        {"ABCDEFGH\xC1", "ABCDEFGHA", 9, 9, 0},    // past the first words
        {"ABCDEFGHIJ", "ABCDEFGHIK", 10, 10, -1},
        {"\xC1" "BCDEFGHA", "ABCDEFGHB", 9, 9, -1}, // the bytes differ first where weights agree
        {"ABCD\xC9" "FGHZ", "ABCDEFGHA", 9, 9, 1},
    };
    for (const Cmp& c : cases) {
        CHECK_EQ(Compare(c.a, c.b, c.len, c.count), c.result);
        CHECK_EQ(Compare(c.b, c.a, c.len, c.count), -c.result);
    }
    // The ordering letters of the alphabet keep.
    const uint8_t order[] = {'A', 'M', 'N', 0xD1, 'O', 'Z', 'a', 'n', 0xF1, 'o', 'z'};
    bool ascending = true;
    for (size_t i = 1; i < sizeof order; ++i) ascending = ascending && g_weight[order[i - 1]] < g_weight[order[i]];
    CHECK(ascending);
}

// Weights compared byte by byte order texts exactly as Compare does, equal ones included:
// every pair of single bytes, and every pair of a set of blank-padded texts.
void TestCollationWeights() {
    int wrong = 0;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            char x = (char)a, y = (char)b;
            uint8_t wx, wy;
            CollationWeights(&wx, &x, 1);
            CollationWeights(&wy, &y, 1);
            wrong += ((wx > wy) - (wx < wy)) != Compare(&x, &y, 1, 1);
        }
    CHECK_EQ(wrong, 0);
    const char* texts[] = {
        "N", "\xD1", "O", "n", "\xF1", "o", "a", "\xE1", "A", "\xC1", "Z", "z", "", "\xFF", "y",
        "\x80", "\x7F", "NU\xD1" "EZ", "NUNEZ", "NUOEZ", "nu\xF1" "ez", "CANCI\xD3N", "CANCION",
        "canci\xF3n", "CANCIONES", "ABCDEFGH\xC1", "ABCDEFGHA", "ABCDEFGHB", "\xC1" "BCDEFGHA",
        "GARCIA      JOSE", "GARC\xCD" "A      JOS\xC9", "GARCIA      JOSF",
    };
    const size_t kWidth = 12;
    const size_t n = sizeof texts / sizeof texts[0];
    char padded[n][kWidth];
    uint8_t weights[n][kWidth];
    for (size_t i = 0; i < n; ++i) {
        memset(padded[i], ' ', kWidth);
        memcpy(padded[i], texts[i], strlen(texts[i]) < kWidth ? strlen(texts[i]) : kWidth);
        CollationWeights(weights[i], padded[i], kWidth);
    }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            int m = memcmp(weights[i], weights[j], kWidth);
            wrong += ((m > 0) - (m < 0)) != Compare(padded[i], padded[j], kWidth, kWidth);
        }
    CHECK_EQ(wrong, 0);
}

}  // namespace

int main() {
    TestCaseMapping();
    TestClasses();
    TestCompare();
    TestCollationWeights();
    return unit::Result();
}

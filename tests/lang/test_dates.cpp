// Tests of the date conversions: day numbers against the weekday formula over the whole
// accepted range, date text in several formats with the century epoch, the key form, and
// texts that are no date.
#include "../unit.h"
#include "lang/dates.h"
#include "lang/settings.h"
#include "lang/errors.h"
#include "runtime/memory.h"
#include "runtime/vm.h"
#include <stdio.h>
#include <string.h>
#include <string>

using namespace xb;

namespace {

// Checks the date conversions against known values, an independent weekday formula and round
// trips. main brings up the runtime and runs four groups in turn. They share the global date
// format and epoch, so each sets both through UseFormat before converting and relies on nothing an
// earlier group left. The table-driven loops print a mismatch, count it and go on, so one run
// shows them all, and main returns the unit result.
int QuietBox(const char*, const char*, unsigned) { return 1; }

// The Julian day number of 1 January 2000, the fixed point that ties the day count to the
// calendar.
const int32_t kJan2000 = 2451545;

// The epoch must be stored before SetEpoch, which takes no argument and so has to find it in the
// settings.
void UseFormat(const char* f, uint16_t epoch) {
    CHECK(SetDateFormat(f, (uint32_t)strlen(f)));
    g_set.number[SET_EPOCH] = epoch;
    SetEpoch();
}

// Also checks that the returned length is where the zero byte stands.
std::string Text(int32_t jdn) {
    char buf[kDateFormatMax + 1];
    uint32_t n = DateToText(jdn, buf);
    CHECK_EQ(buf[n], 0);
    return std::string(buf, n);
}

int32_t FromText(const char* t) { return DateFromText(t, (uint32_t)strlen(t)); }

void TestDayNumbers() {
    UseFormat("MM/DD/YY", 1900);
    CHECK_EQ(DateFromParts(1, 1, 2000), kJan2000);
    CHECK_EQ(DateToParts(kJan2000).dow, 7);                  // a Saturday
    CHECK_EQ(DateToParts(DateFromParts(1, 1, 2024)).dow, 2); // a Monday
    // Every day of years 100..2999 decomposes to parts that give the day back, one after the
    // other, with the weekday of the year/month/day formula.
    int32_t first = DateFromParts(1, 1, 100), last = DateFromParts(31, 12, 2999);
    // Counted and checked once after the loop, so a broken conversion does not report a million
    // separate failures.
    int bad = 0;
    for (int32_t j = first; j <= last; j++) {
        DateParts p = DateToParts(j);
        // January and February count as months 13 and 14 of the year before, which puts the leap
        // day at the end of the counted year. m is that month plus one.
        int32_t h = p.month > 2 ? p.year : p.year - 1, m = p.month > 2 ? p.month + 1 : p.month + 13;
        // For 1 January 2000, h is 1999 and m is 14: 1999 + 1 + 36 + 499 + 4 - 19 + 6 = 2526,
        // which leaves 6 on division by 7 and gives 7, a Saturday.
        int32_t dow = (h + p.day + 26 * m / 10 + h / 4 + h / 400 - h / 100 + 6) % 7 + 1;
        if (DateFromParts(p.day, p.month, p.year) != j || p.dow != dow) bad++;
    }
    CHECK_EQ(bad, 0);
    // 2900 * 365 = 1058500, plus 703 leap days: 725 years divisible by 4, less 29 centuries, plus
    // 7 divisible by 400.
    CHECK_EQ(last - first + 1, 1059203);                     // 2900 years of days

    struct Invalid { int32_t d, m, y; };
    const Invalid invalid[] = {
        {29, 2, 1900}, {29, 2, 2023}, {31, 4, 2024}, {0, 1, 2024}, {1, 0, 2024}, {1, 13, 2024},
        {1, 1, 0}, {1, 1, 3000}, {32, 1, 2024}, {-1, 1, 2024}, {1, 1, -5}, {65535, 65535, 65535},
    };
    // An impossible date gives 0, the empty date. Year 0 is refused and not read as 1900, though
    // year 30 further down does become 1930.
    for (const Invalid& c : invalid) CHECK_EQ(DateFromParts(c.d, c.m, c.y), 0);
    CHECK(DateFromParts(29, 2, 2000) != 0);
    CHECK(DateFromParts(31, 12, 2999) != 0);
    CHECK_EQ(DateFromParts(1, 2, 30), DateFromParts(1, 2, 1930));   // the epoch is added

    // The empty date and anything below it decompose to zeros; huge day numbers do not wrap.
    DateParts z = DateToParts(-5);
    CHECK(z.day == 0 && z.month == 0 && z.year == 0 && z.dow == 0);
    DateParts big = DateToParts(2147483647);
    CHECK(big.year > 9999 && big.month >= 1 && big.month <= 12 && big.dow >= 1 && big.dow <= 7);
}

void TestText() {
    const int32_t kJan24 = DateFromParts(24, 1, 2024);
    struct Case { const char* format; int32_t jdn; const char* text; };
    // An empty date keeps the separators and blanks the digits. A date whose year the format
    // cannot show fills the whole width with stars.
    const Case cases[] = {
        {"MM/DD/YY", kJan24, "01/24/24"}, {"dd/mm/yyyy", kJan24, "24/01/2024"},
        {"YYYY.MM.DD", kJan24, "2024.01.24"}, {"DD-MM-YY", kJan24, "24-01-24"},
        {"MM/DD/YY", 0, "  /  /  "}, {"YYYY.MM.DD", -3, "    .  .  "},
        {"MM/DD/YYYY", 2147483647, "**********"}, {"MM/DD/YY", 2147483647, "********"},
        {"MM/DD/YY", 1, "********"},                  // 4713 BC
        {"DD/MM/YYYY", DateFromParts(5, 3, 999), "05/03/0999"},
    };
    for (const Case& c : cases) {
        UseFormat(c.format, 1900);
        std::string t = Text(c.jdn);
        if (t != c.text) {
            fprintf(stderr, "DateToText(%d) under %s = [%s], want [%s]\n", c.jdn, c.format,
                    t.c_str(), c.text);
            // Counted by hand, because the message above names the format and both texts.
            ++unit::Failures();
        }
    }

    struct Parse { const char* format; uint16_t epoch; const char* text; int32_t d, m, y; };
    // A day of 0 marks a text that must be refused. Under a two-digit format, epoch 1950 puts 50
    // in 1950 and 49 in 2049; under a four-digit one the short year is added to the epoch, so 30
    // gives 1980. A year typed in full is accepted under either.
    const Parse parses[] = {
        {"MM/DD/YY", 1900, "02/29/24", 29, 2, 1924}, {"MM/DD/YY", 1900, "02/29/23", 0, 0, 0},
        {"MM/DD/YY", 1950, "02/29/24", 29, 2, 2024}, {"MM/DD/YY", 1950, "01/01/50", 1, 1, 1950},
        {"MM/DD/YY", 1950, "01/01/49", 1, 1, 2049}, {"MM/DD/YY", 1900, "12 31 99", 0, 0, 0},
        {"DD/MM/YYYY", 1900, "01/02/30", 1, 2, 1930}, {"DD/MM/YYYY", 1950, "01/02/30", 1, 2, 1980},
        {"MM/DD/YYYY", 1900, "1/2/2024", 2, 1, 2024}, {"MM/DD/YY", 1900, "//01//02--24", 2, 1, 1924},
        {"MM/DD/YY", 1900, " 1 / 2 / 2024", 2, 1, 2024}, {"YYYY-MM-DD", 1900, "2024-01-24", 24, 1, 2024},
        {"MM/DD/YY", 1900, "65537/01/24", 0, 0, 0},      // 16-bit fields do not wrap
        {"MM/DD/YY", 1900, "01/65560/24", 0, 0, 0}, {"MM/DD/YY", 1900, "", 0, 0, 0},
        {"MM/DD/YY", 1900, "13/01/24", 0, 0, 0}, {"MM/DD/YY", 1900, "01/24/3000", 0, 0, 0},
    };
    for (const Parse& p : parses) {
        UseFormat(p.format, p.epoch);
        int32_t want = p.d ? DateFromParts(p.d, p.m, p.y) : 0;
        int32_t got = FromText(p.text);
        if (got != want) {
            fprintf(stderr, "DateFromText(%s) under %s epoch %u = %d, want %d\n", p.text,
                    p.format, p.epoch, got, want);
            ++unit::Failures();
        }
    }

    // Round trips through the text for a day of every month over four centuries.
    UseFormat("DD.MM.YYYY", 1900);
    int bad = 0;
    // The four-digit year matters here: with two digits, 1724 and 1924 would read back as the same
    // year.
    for (int32_t j = DateFromParts(1, 1, 1700); j < DateFromParts(1, 1, 2100); j += 29)
        if (FromText(Text(j).c_str()) != j) bad++;
    CHECK_EQ(bad, 0);
}

void TestFormatSetting() {
    UseFormat("MM/DD/YY", 1900);
    CHECK(!SetDateFormat(nullptr, 0));
    // An empty format is accepted but changes nothing, as the check after it shows; a null one is
    // refused.
    CHECK(SetDateFormat("", 0));
    uint32_t n;
    CHECK(std::string(DateFormat(&n)) == "MM/DD/YY" && n == 8);
    // Letters are stored in upper case and what follows the date pattern is dropped, leaving 10 of
    // the 13 characters.
    CHECK(SetDateFormat("dd.mm.yyyyXYZ", 13));
    CHECK(std::string(DateFormat(&n)) == "DD.MM.YYYY" && n == 10);
}

void TestKeys() {
    UseFormat("MM/DD/YY", 1900);
    const int32_t kJan24 = DateFromParts(24, 1, 2024);
    // Eight characters and a zero byte set beforehand, so the comparisons find an end even if only
    // the eight are written.
    char key[9] = {0};
    DateToKey(kJan24, key);
    CHECK(std::string(key) == "20240124");
    DateToKey(0, key);
    CHECK(std::string(key) == "        ");
    DateToKey(2147483647, key);
    CHECK(std::string(key) == "********");
    DateToKey(DateFromParts(5, 3, 999), key);
    CHECK(std::string(key) == "09990305");

    struct Case { const char* text; uint32_t length; int32_t jdn; };
    // Only the first eight characters count, and they must all be digits forming a real date;
    // anything shorter, blank or impossible gives 0.
    const Case cases[] = {
        {"20240124", 8, kJan24}, {"20240124xyz", 11, kJan24}, {"2024012", 7, 0},
        {"        ", 8, 0}, {"2024 124", 8, 0}, {"2024-1-2", 8, 0}, {"20240230", 8, 0},
        {"2024012:", 8, 0},                 // ':' is '0' + 10: not a digit
        {"30000101", 8, 0}, {"29991231", 8, DateFromParts(31, 12, 2999)},
    };
    for (const Case& c : cases) CHECK_EQ(DateFromKey(c.text, c.length), c.jdn);
}

}  // namespace

int main() {
    SetBoxRoutine(QuietBox);
    HeapCreate();
    StackInit();
    // Settings come before the dates, whose format and epoch the tests then change through them.
    SettingsInit();
    DatesInit();
    TestDayNumbers();
    TestText();
    TestFormatSetting();
    TestKeys();
    return unit::Result();
}

// Dates as Julian Day Numbers: the conversions to and from parts, text in the SET DATE format
// with the century epoch and the YYYYMMDD key form; the date instructions and STOD.
#include "lang/dates.h"
#include "lang/nls.h"
#include "lang/nation.h"
#include "lang/settings.h"
#include "runtime/vm.h"
#include "runtime/memory.h"
#include "runtime/opcodes.h"
#include "runtime/errors.h"
#include <string.h>

namespace xb {

// Reading a date from text, a key or the clock ends in DateFromParts, which checks the parts and
// answers 0 for a bad date; writing one starts from DateToParts. The format and the epoch are
// shared static state that steers both directions of the text form, so a change affects the next
// conversion at once. DatesInit copies them from g_set, which must be filled first. The
// instructions are thin wrappers that replace the top stack item or push a new one, and return 0
// or an error word.
static char s_format[kDateFormatMax + 1] = "MM/DD/YY";
static uint32_t s_formatLength = 8;
static uint16_t s_epoch = 1900;
static uint16_t s_epochYears = 0;    // s_epoch mod 100

// ---- day numbers ----------------------------------------------------------------------------

static bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The epoch is added before the leap test, so the length of February is that of the final year: 29
// February of year 4 with epoch 1900 is checked against 1904 and accepted.
int32_t DateFromParts(int32_t day, int32_t month, int32_t year) {
    static const uint8_t kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes kDays.
    if (year <= 0 || year >= 3000 || month <= 0 || month >= 13 || day <= 0) return 0;
    int64_t y = year < 100 ? (int64_t)year + s_epoch : year;
    int32_t length = month == 2 && IsLeap(y) ? 29 : kDays[month];
    if (day > length) return 0;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    int64_t a = month < 3 ? 1 : 0;
    y -= a;
    // The integer divisions must truncate exactly as written. For 1 January 2000, y is 1999 and
    // the terms are 2483334 + 336 + 1 - 51 - 32075 = 2451545.
    int64_t jdn = (1461 * y + 7012800) / 4 + (367 * (int64_t)month - 734 + 4404 * a) / 12 + day -
                  3 * ((y + 4900) / 100) / 4 - 32075;
    return (int32_t)jdn;
}

DateParts DateToParts(int32_t jdn) {
    DateParts p = {0, 0, 0, 0};
    if (jdn <= 0) return p;
    int64_t l = (int64_t)jdn + 68569;
    // n counts centuries, i the years within one and j the months from March; k is 1 for January
    // and February and moves them into the next calendar year. Day 2451545 gives n = 68, i = 99, j
    // = 11, k = 1, hence 1 January 2000.
    int64_t n = 4 * l / 146097;
    l -= (146097 * n + 3) / 4;
    int64_t i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    int64_t j = 80 * l / 2447;
    int64_t k = 80 * l / 26917;
    p.day = (int32_t)(l - 2447 * j / 80);
    p.month = (int32_t)(j + 2 - 12 * k);
    p.year = (int32_t)(100 * n + i + k - 4900);
    // Equal to the weekday formula on year, month and day for every representable date, and
    // free of the truncating divisions of negative years.
    p.dow = (int32_t)(((int64_t)jdn + 1) % 7 + 1);
    return p;
}

// ---- text -----------------------------------------------------------------------------------

static int FindPair(const char* pattern, uint32_t n) {
    // Adding n to i, rather than subtracting it from the length, keeps the unsigned test right for
    // a format shorter than the pattern.
    for (uint32_t i = 0; i + n <= s_formatLength; i++)
        if (memcmp(s_format + i, pattern, n) == 0) return (int)i;
    return -1;
}

// Fills from the right and drops higher digits that do not fit. A negative position, FindPair's
// answer for a missing pair, writes nothing, so a format may lack a field.
static void PutDigits(char* out, int pos, uint32_t value, int count, bool empty) {
    if (pos < 0) return;
    for (int i = count - 1; i >= 0; i--) {
        out[pos + i] = empty ? ' ' : (char)('0' + value % 10);
        value /= 10;
    }
}

uint32_t DateToText(int32_t jdn, char* out) {
    DateParts p = DateToParts(jdn);
    bool empty = jdn <= 0;
    if (!empty && (p.year < 1 || p.year > 9999)) {
        memset(out, '*', s_formatLength);
    } else {
        // Copying the format first keeps its separators; only the digit positions are overwritten.
        // An empty date therefore shows blanks between the separators.
        memcpy(out, s_format, s_formatLength);
        PutDigits(out, FindPair("DD", 2), (uint32_t)p.day, 2, empty);
        PutDigits(out, FindPair("MM", 2), (uint32_t)p.month, 2, empty);
        // YYYY is looked for first because YY would also match inside it.
        int y4 = FindPair("YYYY", 4);
        if (y4 >= 0) PutDigits(out, y4, (uint32_t)p.year, 4, empty);
        else PutDigits(out, FindPair("YY", 2), (uint32_t)p.year % 100, 2, empty);
    }
    out[s_formatLength] = 0;
    return s_formatLength;
}

int32_t DateFromText(const char* text, uint32_t length) {
    // Field order (0 day, 1 month, 2 year) by the first D, M and Y of the format.
    const char letters[3] = {'D', 'M', 'Y'};
    uint32_t first[3];
    for (int f = 0; f < 3; f++) {
        const char* at = (const char*)memchr(s_format, letters[f], s_formatLength);
        // A letter missing from the format gets a position past the last possible index, 9, so its
        // field sorts behind those present.
        first[f] = at ? (uint32_t)(at - s_format) : kDateFormatMax + (uint32_t)f;
    }
    // For MM/DD/YY the first positions are D 3, M 0, Y 6, so order becomes 1, 0, 2 and "12/25/99"
    // stores month 12, day 25, year 99.
    int order[3] = {0, 1, 2};
    for (int a = 0; a < 3; a++)
        for (int b = a + 1; b < 3; b++)
            if (first[order[b]] < first[order[a]]) { int t = order[a]; order[a] = order[b]; order[b] = t; }

    uint32_t field[3] = {0, 0, 0};
    int current = 0;
    bool afterDigit = false;
    for (uint32_t i = 0; i < length; i++) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            // Digits after a third field are ignored, and the test keeps the index into order
            // within bounds.
            if (current < 3) {
                uint32_t& f = field[order[current]];
                // The limit is tested after each digit, so f never exceeds 655359 here and cannot
                // wrap.
                f = f * 10 + (uint32_t)(c - '0');
                if (f > 0xFFFF) return 0;     // a 16-bit field that overflows is no date
            }
            afterDigit = true;
        } else if (c != ' ' && afterDigit) {
            // Only the first separator after a digit ends a field, so leading or repeated
            // separators skip nothing. Blanks do not end one: "1 2/25" starts with 12.
            current++;
            afterDigit = false;
        }
    }
    int32_t year = (int32_t)field[2];
    // Two-digit years fall in the hundred years that start at the epoch: with 1930, 30 becomes
    // 1930 and 29 becomes 2029.
    if (year < 100 && s_formatLength == 8)
        year += s_epoch - s_epochYears + (year < s_epochYears ? 100 : 0);
    return DateFromParts((int32_t)field[0], (int32_t)field[1], year);
}

// Writes exactly 8 bytes without a terminator, so callers must pass the length on.
void DateToKey(int32_t jdn, char out[8]) {
    if (jdn <= 0) { memset(out, ' ', 8); return; }
    DateParts p = DateToParts(jdn);
    if (p.year < 1 || p.year > 9999) { memset(out, '*', 8); return; }
    PutDigits(out, 0, (uint32_t)p.year, 4, false);
    PutDigits(out, 4, (uint32_t)p.month, 2, false);
    PutDigits(out, 6, (uint32_t)p.day, 2, false);
}

// Characters after the eighth are ignored.
int32_t DateFromKey(const char* text, uint32_t length) {
    if (length < 8) return 0;
    int32_t v[8];
    for (int i = 0; i < 8; i++) {
        if (text[i] < '0' || text[i] > '9') return 0;
        v[i] = text[i] - '0';
    }
    return DateFromParts(v[6] * 10 + v[7], v[4] * 10 + v[5], v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3]);
}

int32_t Today() {
    LocalClock c;
    ReadLocalClock(&c);
    return DateFromParts(c.day, c.month, c.year);
}

// ---- settings -------------------------------------------------------------------------------

bool SetDateFormat(const char* text, uint32_t length) {
    if (!text) return false;
    if (length == 0) return true;
    // The cut keeps the format within s_format and within the kDateFormatMax + 1 bytes that
    // callers of DateToText provide.
    if (length > kDateFormatMax) length = kDateFormatMax;
    // FindPair and the field search in DateFromText look for capitals only.
    for (uint32_t i = 0; i < length; i++) s_format[i] = (char)UpperByte((uint8_t)text[i]);
    s_format[length] = 0;
    s_formatLength = length;
    return true;
}

// The pointer is to the live buffer, whose content changes with the next SetDateFormat.
const char* DateFormat(uint32_t* length) {
    if (length) *length = s_formatLength;
    return s_format;
}

void SetEpoch() {
    s_epoch = g_set.number[SET_EPOCH];
    // Must follow each change of s_epoch, since DateFromText takes their difference as the
    // century: 1930 - 30 = 1900.
    s_epochYears = (uint16_t)(s_epoch % 100);
}

void DatesInit() {
    const char* f = g_set.text[SET_DATEFORMAT];
    // A null setting is refused by SetDateFormat, which leaves the present format in force.
    SetDateFormat(f, f ? (uint32_t)strlen(f) : 0);
    SetEpoch();
}

// ---- instructions ---------------------------------------------------------------------------

static void PutText(Item* it, const char* text, uint32_t n) { NewStringFrom(text, n, it); }

// The parts are computed before answer runs, so it may overwrite the date item in place. On a
// wrong type the stack is left untouched and the caller's error word is returned.
static uint16_t DateOp(uint16_t error, void (*answer)(Item* top, const DateParts& p)) {
    Item* top = vm.top;
    if (top->type != T_DATE) return error;
    answer(top, DateToParts(top->u.i));
    return 0;
}

static uint16_t op_F_DAY() {
    return DateOp(BaseError(GEN_ARGUMENT, 1114, EW_SUBSTITUTE | Operands(1), EOP_DAY), [](Item* t, const DateParts& p) { SetInt(t, p.day, 3); });
}
static uint16_t op_F_MONTH() {
    return DateOp(BaseError(GEN_ARGUMENT, 1113, EW_SUBSTITUTE | Operands(1), EOP_MONTH), [](Item* t, const DateParts& p) { SetInt(t, p.month, 3); });
}
static uint16_t op_F_YEAR() {
    return DateOp(BaseError(GEN_ARGUMENT, 1112, EW_SUBSTITUTE | Operands(1), EOP_YEAR), [](Item* t, const DateParts& p) { SetInt(t, p.year, 5); });
}
static uint16_t op_F_DOW() {
    return DateOp(BaseError(GEN_ARGUMENT, 1115, EW_SUBSTITUTE | Operands(1), EOP_DOW), [](Item* t, const DateParts& p) { SetInt(t, p.dow, 2); });
}
static uint16_t op_F_CMONTH() {
    return DateOp(BaseError(GEN_ARGUMENT, 1116, EW_SUBSTITUTE | Operands(1), EOP_CMONTH), [](Item* t, const DateParts& p) {
        // An empty date has month 0, so the table needs an entry at index 0; the same holds for
        // kDayNames below.
        const char* name = kMonthNames[p.month];
        PutText(t, name, (uint32_t)strlen(name));
    });
}
static uint16_t op_F_CDOW() {
    return DateOp(BaseError(GEN_ARGUMENT, 1117, EW_SUBSTITUTE | Operands(1), EOP_CDOW), [](Item* t, const DateParts& p) {
        const char* name = kDayNames[p.dow];
        PutText(t, name, (uint32_t)strlen(name));
    });
}

static uint16_t op_F_DTOC() {
    if (vm.top->type != T_DATE) return BaseError(GEN_ARGUMENT, 1118, EW_SUBSTITUTE | Operands(1), EOP_DTOC);
    char text[kDateFormatMax + 1];
    // The date is converted into the local buffer before PutText replaces the item that held it.
    PutText(vm.top, text, DateToText(vm.top->u.i, text));
    return 0;
}

static uint16_t op_F_DTOS() {
    if (vm.top->type != T_DATE) return BaseError(GEN_ARGUMENT, 1120, EW_SUBSTITUTE | Operands(1), EOP_DTOS);
    char key[8];
    DateToKey(vm.top->u.i, key);
    PutText(vm.top, key, 8);
    return 0;
}

static uint16_t op_F_CTOD() {
    if (!IsString(vm.top)) return BaseError(GEN_ARGUMENT, 1119, EW_SUBSTITUTE | Operands(1), EOP_CTOD);
    // The string is fully parsed before SetDate overwrites its item. Text that makes no date gives
    // the empty date, not an error.
    SetDate(vm.top, DateFromText(StrData(vm.top), StrLen(vm.top)));
    return 0;
}

static uint16_t op_F_DATE() {
    SetDate(Push(), Today());
    return 0;
}

static uint16_t op_F_TIME() {
    LocalClock c;
    ReadLocalClock(&c);
    char text[9] = {
        (char)('0' + c.hour / 10), (char)('0' + c.hour % 10), ':',
        (char)('0' + c.minute / 10), (char)('0' + c.minute % 10), ':',
        (char)('0' + c.second / 10), (char)('0' + c.second % 10), 0,
    };
    Item* it = Push();
    it->type = T_NIL;      // a root while the string is made
    PutText(it, text, 8);
    return 0;
}

static uint16_t op_F_SECONDS() {
    LocalClock c;
    ReadLocalClock(&c);
    // Seconds since midnight with the milliseconds as a fraction: 01:01:01.500 gives 3661.5.
    double s = c.hour * 3600.0 + c.minute * 60.0 + c.second + c.millisecond / 1000.0;
    SetDouble(Push(), s, 0, 2);
    return 0;
}

// Pairs each opcode with its handler; a new date instruction needs a row here, and the count below
// follows by itself.
const OpEntry kDateOps[] = {
    {OP_F_CDOW, op_F_CDOW}, {OP_F_CMONTH, op_F_CMONTH}, {OP_F_CTOD, op_F_CTOD},
    {OP_F_DATE, op_F_DATE}, {OP_F_DAY, op_F_DAY}, {OP_F_DOW, op_F_DOW},
    {OP_F_DTOC, op_F_DTOC}, {OP_F_DTOS, op_F_DTOS}, {OP_F_MONTH, op_F_MONTH},
    {OP_F_YEAR, op_F_YEAR}, {OP_F_SECONDS, op_F_SECONDS}, {OP_F_TIME, op_F_TIME},
};
const int kDateOpCount = (int)(sizeof kDateOps / sizeof kDateOps[0]);

// ---- native functions -----------------------------------------------------------------------

// STOD(c): the date of a YYYYMMDD key; the empty date for anything else.
static void Native_STOD() {
    // Without an argument c stays null, and the test below then answers 0 before touching it.
    const Item* c = vm.argCount ? Dereference(vm.frame + 2) : nullptr;
    SetDate(ReturnItem(), c && IsString(c) ? DateFromKey(StrData(c), StrLen(c)) : 0);
}

XB_SYMBOLS SymbolRecord kDateNatives[] = {{}, {"STOD", 0, {Native_STOD}}};

}  // namespace xb

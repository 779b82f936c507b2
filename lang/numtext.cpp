// Number text: fixed-width formatting and parsing of numbers, decimal rounding, the numeric
// display width rule, the picture engine behind TRANSFORM, and the instructions STR, VAL,
// ROUND and TRANSFORM.
#include "lang/numtext.h"
#include "lang/dates.h"
#include "lang/nls.h"
#include "lang/nation.h"
#include "lang/settings.h"
#include "runtime/vm.h"
#include "runtime/memory.h"
#include "runtime/opcodes.h"
#include "runtime/errors.h"
#include <math.h>
#include <string.h>

namespace xb {

const uint32_t kNumberField = 64;      // characters of the widest number text
const uint32_t kMaxWidth = 0xFFFF;     // widths and decimals are 16-bit

// 10^n by repeated squaring (infinite when out of range).
static double Pow10(uint32_t n) {
    double r = 1, b = 10;
    // For n = 5 the set bits are 1 and 4, so r collects 10 and then 10^4. The last squaring is
    // skipped because its result would not be used.
    while (n) {
        if (n & 1) r *= b;
        n >>= 1;
        if (n) b *= b;
    }
    return r;
}

// Decimal digits of an integral 0 <= v < 10^64 into out (at least 65 bytes); answers the
// count, 0 for v = 0. Exact for every double, in both builds.
static uint32_t IntegerDigits(double v, char* out) {
    char rev[72];
    uint32_t n = 0;
    // The two integer branches cover values below 2^32 and 2^64; larger ones need the limb
    // arithmetic. Digits come out lowest first and are reversed at the end.
    if (v < 4294967296.0) {
        for (uint32_t u = (uint32_t)v; u; u /= 10) rev[n++] = (char)('0' + u % 10);
    } else if (v < 18446744073709551616.0) {
        for (uint64_t u = (uint64_t)v; u; u /= 10) rev[n++] = (char)('0' + u % 10);
    } else {
        int e;
        double m = frexp(v, &e);                         // v = m * 2^e, 0.5 <= m < 1
        uint64_t mant = (uint64_t)ldexp(m, 53);
        e -= 53;                                         // v = mant * 2^e, e > 0 here
        // Limbs hold nine decimal digits each, lowest first. Eight of them give 72 digits, more
        // than the 64 the precondition allows, and the mantissa fills at most the first two.
        uint32_t limb[8] = {(uint32_t)(mant % 1000000000u),
                            (uint32_t)(mant / 1000000000u % 1000000000u),
                            (uint32_t)(mant / 1000000000000000000ull)};
        for (; e > 0; e--) {
            uint32_t carry = 0;
            for (uint32_t& l : limb) {
                // Doubling a limb gives at most 1999999999 with the carry, which fits 32 bits, so
                // the carry is 0 or 1.
                uint32_t x = l * 2 + carry;
                carry = x >= 1000000000u;
                l = carry ? x - 1000000000u : x;
            }
        }
        int top = 7;
        while (top > 0 && !limb[top]) top--;
        for (int i = 0; i <= top; i++) {
            uint32_t l = limb[i];
            // Limbs below the top one must give all nine digits, zeroes included, while the top
            // one stops when it is used up.
            for (int d = 0; d < 9 && (i < top || l); d++, l /= 10) rev[n++] = (char)('0' + l % 10);
        }
    }
    for (uint32_t i = 0; i < n; i++) out[i] = rev[n - 1 - i];
    out[n] = 0;
    return n;
}

uint32_t FormatNumber(double x, uint32_t width, uint32_t decimals, char* out) {
    auto stars = [&]() { memset(out, '*', width); out[width] = 0; return width; };
    // Text that cannot be shown becomes a field of asterisks, never a cut number. The buffer needs
    // width + 1 characters, and the answer is the width in either case.
    if (!isfinite(x) || decimals >= kNumberField - 1) return stars();
    double a = fabs(x);
    double ip = floor(a);
    if (ip >= 1e63) return stars();
    // The fraction scaled to the decimals with one guard digit, rounded half up.
    double scale = Pow10(decimals + 1);
    // With 2.345 and 2 decimals the scale is 1000, f is (2345 - 2000) / 10 = 34.5, and fi rounds
    // from 34 up to 35.
    double f = (a * scale - ip * scale) / 10;
    double fi = floor(f);
    if (f - fi >= 0.5) fi += 1;
    char fdigits[72], idigits[72];
    uint32_t nf = IntegerDigits(fi, fdigits);
    // One digit too many means that the fraction rounded up to a whole unit: 9.996 with 2 decimals
    // makes fi 100, so the integer part becomes 10 and the decimals 00.
    if (nf > decimals) { ip += 1; fi = 0; nf = 0; }
    uint32_t ni = IntegerDigits(ip, idigits);
    if (ni >= kNumberField) return stars();
    // The sign is decided after rounding, so -0.004 with 2 decimals is written 0.00 without a
    // minus.
    bool negative = x < 0 && (ip != 0 || fi != 0);
    uint32_t intLength = (ni ? ni : 1) + (negative ? 1 : 0);
    uint32_t intField = decimals ? kNumberField - decimals - 1 : kNumberField;
    uint32_t length = intLength + (decimals ? decimals + 1 : 0);
    if (intLength > intField || length > width) return stars();
    char* p = out;
    memset(p, ' ', width - length);
    p += width - length;
    if (negative) *p++ = '-';
    if (ni) { memcpy(p, idigits, ni); p += ni; } else *p++ = '0';
    if (decimals) {
        *p++ = '.';
        // A fraction of 5 with 2 decimals has the single digit 5 and needs the leading zero to
        // read 05.
        memset(p, '0', decimals - nf);
        memcpy(p + decimals - nf, fdigits, nf);
        p += decimals;
    }
    *p = 0;
    return width;
}

double ParseNumber(const char* text, uint32_t length) {
    // Reading stops at the first character that does not fit, so 12abc gives 12, and an empty text
    // gives 0. A leading plus is not accepted and also gives 0; a text of 64 characters or more is
    // not read at all.
    if (length >= kNumberField) return 0;
    uint32_t i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t')) i++;
    bool negative = i < length && text[i] == '-';
    if (negative) i++;
    double whole = 0, fraction = 0;
    uint32_t places = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; i++) whole = whole * 10 + (text[i] - '0');
    if (i < length && text[i] == '.')
        for (i++; i < length && text[i] >= '0' && text[i] <= '9'; i++, places++)
            fraction = fraction * 10 + (text[i] - '0');
    // The fraction is gathered as a whole number and divided once: 12.50 is 12 + 50 / 100.
    double v = whole + fraction / Pow10(places);
    return negative ? -v : v;
}

static double RoundHalfAway(double v) { return v < 0 ? ceil(v - 0.5) : floor(v + 0.5); }

double RoundDecimal(double x, int32_t decimals) {
    const double kExact = 4503599627370496.0;   // 2^52: no fraction left to round
    if (x == 0 || !isfinite(x)) return x;
    double r;
    if (decimals >= 0) {
        double p = Pow10((uint32_t)decimals);
        double y = x * p;
        // The negated test also catches an infinite product, so a very large number of decimals
        // returns x unchanged.
        if (!(fabs(y) < kExact)) return x;
        r = RoundHalfAway(y) / p;
    } else {
        // Widening before the negation keeps the lowest 32-bit value valid. With -2 decimals 1250
        // becomes 12.5, rounds to 13 and returns as 1300; a power too large for a double rounds
        // everything to 0.
        double p = Pow10((uint32_t)(-(int64_t)decimals));
        if (isinf(p)) return 0;
        double y = x / p;
        if (fabs(y) >= kExact) return x;
        r = RoundHalfAway(y) * p;
    }
    // Rounding up can overflow near the top of the range, and x is then kept.
    return isfinite(r) ? r : x;
}

void NormaliseWidth(Item* it) {
    int32_t w = it->width, d = it->dec;
    if (it->type & T_DOUBLE) {
        double v = it->u.d;
        if (SetFixed()) {
            // The stored width includes the decimals, so they are taken off before the fixed
            // number replaces them. With 3 fixed decimals, width 10 and 2 decimals become 7, and
            // the end of the function makes that 11 and 3.
            if (d > 0 && w > 0) w = w > d + 1 ? w - (d + 1) : 0;
            d = SetDecimals();
        }
        if (w == 0) {
            if (v >= 0 && v < 1e9) w = 10;
            else if (v > -1e9 && v < 0) w = d + 11;
            else w = 20;
        }
    } else {
        int32_t v = it->u.i;
        d = SetFixed() ? SetDecimals() : 0;
        if (w == 0) w = (v > -1000000000 && v < 1000000000) ? 10 : 20;
    }
    // Up to here w counts only the integer part. Without SetFixed the function must therefore be
    // called with width 0, or a width that already includes decimals would gain them twice.
    if (d > 0) w += d + 1;
    it->width = (uint16_t)(w > (int32_t)kMaxWidth ? kMaxWidth : w);
    it->dec = (uint16_t)d;
}

// ---- pictures -------------------------------------------------------------------------------

enum : uint32_t {
    PF_UPPER = 1, PF_LPAREN = 2, PF_RPAREN = 4, PF_CR = 8, PF_DB = 16, PF_LEFT = 32,
    PF_BLANKZERO = 64, PF_DATE = 128, PF_EURO = 256, PF_INSERT = 512,
};

struct PictureFunction { char letter; uint32_t flag; };
static const PictureFunction kFunctions[] = {
    {'!', PF_UPPER}, {'(', PF_LPAREN}, {')', PF_RPAREN}, {'C', PF_CR}, {'X', PF_DB},
    {'B', PF_LEFT}, {'Z', PF_BLANKZERO}, {'D', PF_DATE}, {'E', PF_EURO}, {'R', PF_INSERT},
};

// The values index kPlaceholders, so both must keep the same order.
enum Kind { VK_NUMBER, VK_DATE, VK_LOGICAL, VK_TEXT };

// Placeholder characters of each kind of value (compared upper-cased).
static const char* const kPlaceholders[] = {"9#*$", "9#*$", "L#Y", "9#ALNXY!"};

static bool IsPlaceholder(Kind kind, uint8_t upper) {
    // The test for zero is needed because strchr would find the terminator of the placeholder
    // string.
    return upper && strchr(kPlaceholders[kind], upper) != nullptr;
}

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

uint32_t TransformValue(const Item* value, const char* picture, uint32_t pictureLength,
                        char** text) {
    // Builds the text in three steps: the picture is split into functions and template, the value
    // becomes plain source text, and both are merged. The result is allocated here, and the caller
    // frees it.
    Kind kind = (value->type & (M_NUMERIC | T_WORD)) ? VK_NUMBER
              : (value->type & T_DATE) ? VK_DATE
              : (value->type & T_LOGICAL) ? VK_LOGICAL : VK_TEXT;
    bool number = kind == VK_NUMBER;
    if (!picture) pictureLength = 0;

    // Function part: "@" up to the first blank or tab; the template starts after that blank.
    uint32_t flags = 0, minWidth = 0;
    const char* tpl = picture;
    uint32_t tlen = pictureLength;
    if (tlen && tpl[0] == '@') {
        uint32_t i = 1;
        for (; i < tlen && tpl[i] != ' ' && tpl[i] != '\t'; i++) {
            uint8_t c = UpperByte((uint8_t)tpl[i]);
            for (const PictureFunction& f : kFunctions)
                if (f.letter == (char)c) flags |= f.flag;
            if (c == 'S')
                while (i + 1 < tlen && IsDigit(tpl[i + 1])) {
                    minWidth = minWidth * 10 + (uint32_t)(tpl[++i] - '0');
                    // The limit is applied after each digit, so the multiplication cannot overflow
                    // however many digits follow.
                    if (minWidth > kMaxWidth) minWidth = kMaxWidth;
                }
        }
        if (i < tlen) i++;
        tpl += i;
        tlen -= i;
    }
    char datePicture[kDateFormatMax + 1];
    if (kind == VK_DATE || (flags & PF_DATE) || ((flags & PF_EURO) && !number)) {
        // The text of the empty date serves as the template: its blanks become placeholders and
        // its separators stay literals. A template given in the picture is dropped.
        tlen = DateToText(0, datePicture);
        for (uint32_t i = 0; i < tlen; i++)
            if (datePicture[i] == ' ') datePicture[i] = '9';
        tpl = datePicture;
    }

    // Source text and sign.
    char numberText[2 * kNumberField + 4];
    const char* src = numberText;
    uint32_t slen = 0;
    int sign = 0;
    uint32_t bufferWidth = pictureLength > kNumberField ? pictureLength : kNumberField;
    switch (kind) {
    case VK_NUMBER: {
        // Work on a copy, so that normalising does not change the caller's item.
        Item n = *value;
        if (n.type & T_WORD) n.type = T_INTEGER;
        bool normalised = n.width == 0 || SetFixed();
        if (normalised) NormaliseWidth(&n);
        double x = NumOf(&n);
        // The sign is noted before the minus is removed, because the parentheses and DB are added
        // only after the merge.
        sign = x < 0 ? -1 : x > 0 ? 1 : 0;
        if (x < 0 && (flags & (PF_DB | PF_LPAREN | PF_RPAREN))) x = -x;
        uint32_t width, decimals;
        if (tlen) {
            uint32_t before = 0, after = 0;
            bool point = false;
            for (uint32_t i = 0; i < tlen; i++) {
                if (tpl[i] == '.' && !point) point = true;
                else if (IsPlaceholder(kind, UpperByte((uint8_t)tpl[i]))) (point ? after : before)++;
            }
            // The template 9,999.99 has 4 places before the point and 2 after it, giving width 7;
            // the comma is not counted, as it takes no character of the source.
            width = before + (after ? after + 1 : 0);
            decimals = after;
        } else {
            width = n.width;
            decimals = (n.type & T_DOUBLE) || normalised ? n.dec : 0;
        }
        if (width > kNumberField) width = kNumberField;
        slen = FormatNumber(x, width, decimals, numberText);
        if (decimals + 1 == width && x >= 0 && x < 1) {
            // ".50": formatted one wider, without the leading zero (a number that rounds up
            // to 1 does not fit)
            FormatNumber(x, width + 1, decimals, numberText);
            if (numberText[0] == '0' || numberText[0] == ' ') src = numberText + 1;
            else { memset(numberText, '*', width); numberText[width] = 0; }
        }
        break;
    }
    case VK_DATE:
        slen = DateToText(value->u.i, numberText);
        break;
    case VK_LOGICAL:
        numberText[0] = value->u.i ? 'T' : 'F';
        slen = 1;
        break;
    case VK_TEXT: {
        src = StrData(value);
        slen = StrLen(value);
        if (slen > bufferWidth) bufferWidth = slen;
        if (tlen) {
            uint32_t limit = tlen;
            // With R only the placeholders take characters, so 12345 under 99-99 gives 12-34.
            // Without it a literal replaces the character in its place, and the same text gives
            // 12-45.
            if (flags & PF_INSERT) {
                limit = 0;
                for (uint32_t i = 0; i < tlen; i++) limit += IsPlaceholder(kind, UpperByte((uint8_t)tpl[i]));
            }
            if (slen > limit) slen = limit;
        }
        break;
    }
    }

    // The 8 spare characters hold the closing parenthesis, the CR or DB mark and the terminator,
    // which are added beyond bufferWidth.
    uint32_t capacity = SizeAdd(bufferWidth > minWidth ? bufferWidth : minWidth, 8);
    char* r = (char*)Alloc(capacity);
    bool euro = (flags & PF_EURO) != 0;
    uint32_t k = 0, i = 0, j = 0;
    while (k < slen && j < bufferWidth) {
        // Past the end of the template the rest of the source is copied as if under a #
        // placeholder, which also serves pictures without a template.
        uint8_t tc = i < tlen ? UpperByte((uint8_t)tpl[i]) : '#';
        if (i < tlen && !IsPlaceholder(kind, tc)) {
            char lit = tpl[i];
            if (number && lit == '.') {
                r[j++] = euro ? ',' : '.';
                k++;
            } else if (number && lit == ',' && j > 0) {
                char prev = r[j - 1];
                if (IsDigit(prev)) {
                    r[j++] = euro ? '.' : ',';
                } else if (prev == '+' || prev == '-') {
                    // the sign moves right over the separator
                    r[j] = prev;
                    // With -234 under 9,999 the minus stands just before the comma; it moves into
                    // the comma's place and a blank fills its old one.
                    r[j - 1] = (j < 2 || (i >= 2 && tpl[i - 2] == '$')) ? ' ' : r[j - 2];
                    j++;
                } else {
                    // No digit has appeared yet, so the separator is not shown and the fill before
                    // it is repeated: 5 under *,*** gives ****5.
                    r[j] = (i >= 1 && tpl[i - 1] == '$') ? ' ' : prev;
                    j++;
                }
            } else {
                r[j++] = lit;
                if (!number && !(flags & PF_INSERT)) k++;
            }
            i++;
            continue;
        }
        char sc = src[k++];
        if (tc == 'Y') {
            uint8_t u = UpperByte((uint8_t)sc);
            r[j] = (u == 'S' || u == 'T' || u == 'Y') ? kYesNo[0] : kYesNo[2];
        } else if ((tc == '*' || tc == '$') && sc == ' ') {
            r[j] = (char)tc;
        } else if (euro && number && sc == '.') {
            r[j] = ',';
        } else {
            r[j] = (flags & PF_UPPER) || tc == '!' ? (char)UpperByte((uint8_t)sc) : sc;
        }
        j++;
        if (i < tlen) i++;
    }
    // Once the source is used up, a number or an R picture still shows the rest of the template:
    // 12 under 99-99 keeps its dash, followed by two blanks.
    if ((flags & PF_INSERT) || number)
        for (; i < tlen && j < bufferWidth; i++)
            r[j++] = IsPlaceholder(kind, UpperByte((uint8_t)tpl[i])) ? ' ' : tpl[i];

    if (sign < 0 && (flags & (PF_LPAREN | PF_RPAREN))) {
        uint32_t at = 0;
        bool fits;
        // For -5 under 9999 the ) function puts the opening parenthesis on the last blank before
        // the digit, and the ( function puts it in the first column. When both are given, )
        // decides.
        if (flags & PF_RPAREN) {
            uint32_t blanks = 0;
            while (blanks < j && r[blanks] == ' ') blanks++;
            fits = blanks > 0;
            at = fits ? blanks - 1 : 0;
        } else {
            fits = j == 0 || !(IsDigit(r[0]) || r[0] == '.' || r[0] == ',');
        }
        if (!fits) memset(r, '*', j);    // the number fills the template: no digit is dropped
        if (j == 0) j = 1;
        r[at] = '(';
        r[j++] = ')';
    }
    if (sign > 0 && (flags & PF_CR)) { memcpy(r + j, " CR", 3); j += 3; }
    else if (sign < 0 && (flags & PF_DB)) { memcpy(r + j, " DB", 3); j += 3; }
    if ((flags & PF_BLANKZERO) && sign == 0) memset(r, ' ', j);
    if (flags & PF_LEFT) {
        // An opening parenthesis in the first column stays there and the blanks after it go to the
        // end, so the length does not change.
        uint32_t start = j && r[0] == '(' ? 1 : 0;
        uint32_t blanks = 0;
        while (start + blanks < j && r[start + blanks] == ' ') blanks++;
        memmove(r + start, r + start + blanks, j - start - blanks);
        memset(r + j - blanks, ' ', blanks);
    }
    if (euro && !number && j >= 5) {
        // The first two characters change places with the fourth and fifth, so 12/31 becomes
        // 31/12; the separator between them is not touched.
        char a = r[0], b = r[1];
        r[0] = r[3]; r[1] = r[4];
        r[3] = a; r[4] = b;
    }
    // The S width only pads with blanks; a longer text is not cut.
    if (minWidth > j) { memset(r + j, ' ', minWidth - j); j = minWidth; }
    r[j] = 0;
    *text = r;
    return j;
}

// ---- instructions ---------------------------------------------------------------------------

static uint32_t WidthArgument(const Item* it) {
    int32_t w = IntOf(it);
    if (w <= 0) return 10;
    return (uint32_t)w > kMaxWidth ? kMaxWidth : (uint32_t)w;
}

// Replaces `dest` (a number on the stack) by its text. A whole number of 32 bits without
// decimals, the common case, is written directly: the same text FormatNumber gives.
static void PutNumberText(Item* dest, double x, uint32_t width, uint32_t decimals) {
    char* out = NewString(width, dest);
    // The range test must come before the cast, since converting a double outside the 32-bit range
    // is undefined.
    if (decimals == 0 && x >= -2147483647.0 && x <= 2147483647.0 && x == (double)(int32_t)x) {
        char digits[72];
        bool negative = x < 0;   // never -0
        uint32_t n = IntegerDigits(negative ? -x : x, digits);
        // IntegerDigits gives no digits for zero.
        if (n == 0) digits[n++] = '0';
        uint32_t length = n + (negative ? 1 : 0);
        if (length > width) {
            memset(out, '*', width);
            return;
        }
        char* p = out;
        memset(p, ' ', width - length);
        p += width - length;
        if (negative) *p++ = '-';
        memcpy(p, digits, n);
        return;
    }
    FormatNumber(x, width, decimals, out);
}

static uint16_t op_F_STR1() {
    Item* n = vm.top;
    if (!(n->type & M_NUMERIC)) return BaseError(GEN_ARGUMENT, 1099, EW_SUBSTITUTE | Operands(1), EOP_STR);
    Item c = *n;
    if (c.width == 0) NormaliseWidth(&c);
    PutNumberText(n, NumOf(&c), c.width, (c.type & T_DOUBLE) ? c.dec : 0);
    return 0;
}

static uint16_t op_F_STR2() {
    Item* n = vm.top - 1;
    if (!(n->type & M_NUMERIC) || !(vm.top->type & M_NUMERIC)) return BaseError(GEN_ARGUMENT, 1099, EW_SUBSTITUTE | Operands(2), EOP_STR);
    PutNumberText(n, NumOf(n), WidthArgument(vm.top), 0);
    vm.top--;
    return 0;
}

static uint16_t op_F_STR3() {
    Item* n = vm.top - 2;
    if (!(n->type & M_NUMERIC) || !(n[1].type & M_NUMERIC) || !(n[2].type & M_NUMERIC))
        return BaseError(GEN_ARGUMENT, 1099, EW_SUBSTITUTE | Operands(3), EOP_STR);
    uint32_t w = WidthArgument(n + 1);
    int32_t d = IntOf(n + 2);
    if (d < 0) d = 0;
    // Decimals are kept below the width: with width 1 and 2 decimals asked for, none remain and 5
    // can still be written.
    if (w < (uint32_t)d + 1) d = (int32_t)w - 1;
    PutNumberText(n, NumOf(n), w, (uint32_t)d);
    vm.top -= 2;
    return 0;
}

static uint16_t op_F_VAL() {
    Item* c = vm.top;
    if (!IsString(c)) return BaseError(GEN_ARGUMENT, 1098, EW_SUBSTITUTE | Operands(1), EOP_VAL);
    uint32_t length = StrLen(c);
    const char* text = StrData(c);
    const char* point = (const char*)memchr(text, '.', length);
    // Everything after the point counts, digit or not, so 12.50 gives 2 decimals and width 5.
    uint32_t decimals = point ? length - (uint32_t)(point - text) - 1 : 0;
    double v = ParseNumber(text, length);
    // Fewer than 10 characters hold at most 999999999, which fits a 32-bit integer.
    if (decimals == 0 && length < 10) SetInt(c, (int32_t)v, 10);
    else SetDouble(c, v, (uint16_t)(length > kMaxWidth ? kMaxWidth : length),
                   (uint16_t)(decimals > kMaxWidth ? kMaxWidth : decimals));
    return 0;
}

static uint16_t op_F_ROUND() {
    Item* n = vm.top - 1;
    if (!(n->type & M_NUMERIC) || !(vm.top->type & M_NUMERIC)) return BaseError(GEN_ARGUMENT, 1094, EW_SUBSTITUTE | Operands(2), EOP_ROUND);
    int32_t d = IntOf(vm.top);
    uint32_t dec = d < 0 ? 0 : (uint32_t)d > kMaxWidth ? kMaxWidth : (uint32_t)d;
    // A width of 0 leaves the display width to be worked out later. Negative decimals still reach
    // RoundDecimal, but the result is marked with 0.
    SetDouble(n, RoundDecimal(NumOf(n), d), 0, (uint16_t)dec);
    vm.top--;
    return 0;
}

static uint16_t op_F_TRANSFORM() {
    Item* v = vm.top - 1;
    Item* p = vm.top;
    if (!(v->type & (M_NUMERIC | T_DATE | T_LOGICAL | T_STRING)) ||
        !(p->type == T_NIL || IsString(p)))
        return BaseError(GEN_ARGUMENT, 1122, EW_SUBSTITUTE | Operands(2), EOP_TRANSFORM);
    char* text;
    // A NIL picture is passed as null, and the value is then written in its own width.
    uint32_t n = IsString(p) ? TransformValue(v, StrData(p), StrLen(p), &text)
                             : TransformValue(v, nullptr, 0, &text);
    NewStringFrom(text, n, v);     // the picture stays rooted on the stack meanwhile
    FreeMemory(text);
    vm.top--;
    return 0;
}

const OpEntry kNumberOps[] = {
    {OP_F_STR1, op_F_STR1}, {OP_F_STR2, op_F_STR2}, {OP_F_STR3, op_F_STR3},
    {OP_F_VAL, op_F_VAL}, {OP_F_ROUND, op_F_ROUND}, {OP_F_TRANSFORM, op_F_TRANSFORM},
};
const int kNumberOpCount = (int)(sizeof kNumberOps / sizeof kNumberOps[0]);

}  // namespace xb

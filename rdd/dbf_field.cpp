// Field codecs of DBF records: how character, numeric, date, logical and memo values are
// written into a field's bytes and read back from them. Pure functions over byte ranges;
// the driver (rdd/dbf_record.cpp) decides which one a field and a value call for.
//
//   C  the text, cut to the field or padded with blanks on the right
//   N  decimal text right-aligned with the field's decimals; asterisks when it does not fit
//   D  YYYYMMDD; eight blanks for the empty date
//   L  'T' or 'F'; read as true for T, t, Y, y
//   M  number of the first DBT block, right-aligned, blank-padded; ten blanks for none
#include "rdd/dbf.h"
#include "lang/dates.h"
#include "lang/numtext.h"
#include <string.h>

namespace xb {

// ---- character ------------------------------------------------------------------------------

void DbfPutText(uint8_t* field, uint32_t width, const char* text, uint32_t length) {
    uint32_t n = length < width ? length : width;
    memcpy(field, text, n);
    memset(field + n, ' ', width - n);
}

// ---- numeric --------------------------------------------------------------------------------

bool DbfPutNumber(uint8_t* field, uint32_t width, uint32_t dec, double value) {
    char text[kDbfMaxNumeric + 2];
    FormatNumber(value, width, dec, text);
    memcpy(field, text, width);
    return field[0] != '*';
}

double DbfGetNumber(const uint8_t* field, uint32_t width) {
    return ParseNumber((const char*)field, width);
}

// ---- date -----------------------------------------------------------------------------------

void DbfPutDate(uint8_t* field, int32_t jdn) { DateToKey(jdn, (char*)field); }

int32_t DbfGetDate(const uint8_t* field) { return DateFromKey((const char*)field, 8); }

// ---- logical --------------------------------------------------------------------------------

bool DbfGetLogical(uint8_t b) { return b == 'T' || b == 't' || b == 'Y' || b == 'y'; }

// ---- memo block number ----------------------------------------------------------------------

void DbfPutBlock(uint8_t* field, uint32_t block) {
    memset(field, ' ', kDbfMemoWidth);
    for (int k = kDbfMemoWidth - 1; block != 0 && k >= 0; --k, block /= 10)
        field[k] = (uint8_t)('0' + block % 10);
}

uint32_t DbfGetBlock(const uint8_t* field) {
    uint64_t v = 0;
    for (int k = 0; k < kDbfMemoWidth; ++k)
        if (field[k] >= '0' && field[k] <= '9') v = v * 10 + (field[k] - '0');
    return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)v;
}

}  // namespace xb

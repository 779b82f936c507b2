// Dates as Julian Day Numbers (0 = the empty date): conversion to and from day, month and
// year, to and from text in the SET DATE format with the century epoch, the YYYYMMDD key form,
// the local clock, and the date built-ins.
#pragma once
#include "runtime/services.h"
#include <stdint.h>

namespace xb {

const uint32_t kDateFormatMax = 10;   // characters of a date format

struct DateParts { int32_t day, month, year, dow; };   // dow 1 = Sunday; all 0 when empty

// 0 when the parts do not make a date (years 1..99 get the epoch year added).
int32_t DateFromParts(int32_t day, int32_t month, int32_t year);
DateParts DateToParts(int32_t jdn);

// Writes the date in the current format into out (kDateFormatMax + 1 bytes) and answers its
// length, which is always the format's length.
uint32_t DateToText(int32_t jdn, char* out);
int32_t DateFromText(const char* text, uint32_t length);
// YYYYMMDD, 8 blanks for the empty date, 8 asterisks for a year beyond 1..9999.
void DateToKey(int32_t jdn, char out[8]);
// 0 when shorter than 8 characters or any of the 8 is not a digit.
int32_t DateFromKey(const char* text, uint32_t length);

struct LocalClock { int32_t year, month, day, hour, minute, second, millisecond; };
void ReadLocalClock(LocalClock* out);     // dates_posix.cpp / dates_win32.cpp
int32_t Today();

// A null text is refused; an empty one is accepted and changes nothing; otherwise its first
// kDateFormatMax characters, upper-cased, become the format.
bool SetDateFormat(const char* text, uint32_t length);
const char* DateFormat(uint32_t* length);
// Re-reads the epoch from SET 5.
void SetEpoch();
}  // namespace xb

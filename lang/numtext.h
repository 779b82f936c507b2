// Number text: fixed-width formatting of numbers, parsing numbers from text, decimal rounding,
// the numeric display width rule and the picture engine behind TRANSFORM.
#pragma once
#include "runtime/item.h"

namespace xb {

// Writes exactly `width` characters and a NUL into out (width + 1 bytes): the number right-
// aligned with `decimals` decimals, or `width` asterisks when it does not fit (also for
// decimals of 63 and more, integer parts of 64 and more digits and non-finite values).
uint32_t FormatNumber(double x, uint32_t width, uint32_t decimals, char* out);

// Blanks and tabs, an optional "-", digits, an optional "." and digits; the rest is ignored.
// A text of 64 characters or more gives 0.
double ParseNumber(const char* text, uint32_t length);

// Rounds to `decimals` places (negative: to tens, hundreds, ...), halves away from zero.
// Values too large for the rounding to matter come back unchanged.
double RoundDecimal(double x, int32_t decimals);

// The numeric display width rule: fills in the width (and, with SET FIXED, the decimals) of
// a number Item in place.
void NormaliseWidth(Item* it);

// The text of a numeric, date, logical or character value through a picture (none: null).
// Answers the length; *text is a new buffer (FreeMemory) holding it, NUL-terminated.
uint32_t TransformValue(const Item* value, const char* picture, uint32_t pictureLength,
                        char** text);

}  // namespace xb

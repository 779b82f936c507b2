// The display text of a value, as console and error output show it.
#pragma once
#include "runtime/item.h"
#include "lang/numtext.h"

namespace xb {

struct DisplayText {
    char buf[96];
    const char* text;
    uint32_t length;
};

// Long form shows logicals as ".T."/".F.", the short form as "T"/"F". Numbers wider than the
// buffer keep their last characters (the number itself is at most 64 characters).
void MakeDisplayText(const Item* it, bool longForm, DisplayText* out);

// FormatNumber into a buffer of `size` bytes: a width of 0 or one that does not fit the buffer
// means the whole buffer; negative decimals count as 0. Answers the length written.
uint32_t FormatNumberText(double value, int width, int dec, char* out, uint32_t size);

}  // namespace xb

// The display text of a value, as console and error output show it.
#pragma once
#include "runtime/item.h"

namespace xb {

struct DisplayText {
    char buf[96];
    const char* text;
    uint32_t length;
};

// Long form shows logicals as ".T."/".F.", the short form as "T"/"F".
void MakeDisplayText(const Item* it, bool longForm, DisplayText* out);

// Applies the numeric display width rule to a number's width and decimals.
void NormaliseWidth(Item* it);

// Right-aligned text of value in width with dec decimals; asterisks when it does not fit.
uint32_t FormatNumberText(double value, int width, int dec, char* out, uint32_t size);

}  // namespace xb

// Display text of values: NIL, numbers by their width and decimals, dates in the SET DATE
// format, logicals and strings.
#include "lang/display.h"
#include "lang/dates.h"
#include "lang/settings.h"
#include <string.h>

namespace xb {

// Turns values into text for console and error output. MakeDisplayText picks a branch by type tag:
// a string is not copied, so text points at the item's own characters, while other handled types
// are written into buf. Text therefore lives no longer than the string or the DisplayText itself.
// FormatNumberText limits the width to size - 1, leaving room for the terminator.
uint32_t FormatNumberText(double value, int width, int dec, char* out, uint32_t size) {
    if (width <= 0 || (uint32_t)width >= size) width = (int)size - 1;
    return FormatNumber(value, (uint32_t)width, dec < 0 ? 0 : (uint32_t)dec, out);
}

void MakeDisplayText(const Item* it, bool longForm, DisplayText* out) {
    out->text = out->buf;
    out->buf[0] = 0;
    out->length = 0;
    if (it->type & T_STRING) {
        out->text = StrData(it);
        out->length = StrLen(it);
    } else if (it->type == T_NIL) {
        memcpy(out->buf, "NIL", 4);
        out->length = 3;
    } else if (it->type == T_LOGICAL) {
        const char* t = it->u.i ? (longForm ? ".T." : "T") : (longForm ? ".F." : "F");
        out->length = (uint32_t)strlen(t);
        memcpy(out->buf, t, out->length + 1);
    } else if (it->type == T_DATE) {
        out->length = DateToText(it->u.i, out->buf);
    } else if (it->type & (M_NUMERIC | T_WORD)) {
        Item n = *it;
        if (n.type & T_WORD) n.type = T_INTEGER;
        bool normalised = n.width == 0 || SetFixed();
        if (normalised) NormaliseWidth(&n);
        uint32_t width = n.width < sizeof out->buf ? n.width : sizeof out->buf - 1;
        // Decimals count only for a double or a normalised width; an integer with an explicit
        // width gets 0.
        uint32_t dec = (n.type & T_DOUBLE) || normalised ? n.dec : 0;
        out->length = FormatNumber(NumOf(&n), width, dec, out->buf);
    }
}

}  // namespace xb

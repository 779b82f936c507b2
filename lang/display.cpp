// Display text of values: NIL, numbers by their width and decimals, logicals and strings.
#include "lang/display.h"
#include "lang/settings.h"
#include <math.h>
#include <stdio.h>
#include <string.h>

namespace xb {

void NormaliseWidth(Item* it) {
    uint16_t w = it->width, d = it->dec;
    if (it->type & T_DOUBLE) {
        double v = it->u.d;
        if (SetFixed()) {
            if (d > 0 && w > 0) w = (uint16_t)(w > d + 1 ? w - (d + 1) : 0);
            d = SetDecimals();
        }
        if (w == 0) {
            if (v >= 0 && v < 1e9) w = 10;
            else if (v > -1e9 && v < 0) w = (uint16_t)(d + 11);
            else w = 20;
        }
    } else {
        int32_t v = it->u.i;
        d = SetFixed() ? SetDecimals() : 0;
        if (w == 0) w = (v > -1000000000 && v < 1000000000) ? 10 : 20;
    }
    if (d > 0) w = (uint16_t)(w + d + 1);
    it->width = w;
    it->dec = d;
}

uint32_t FormatNumberText(double value, int width, int dec, char* out, uint32_t size) {
    if (width <= 0 || (uint32_t)width >= size) width = (int)size - 1;
    if (dec < 0) dec = 0;
    char tmp[400];
    int n = (isfinite(value) && dec < 63 && fabs(value) < 1e60)
                ? snprintf(tmp, sizeof tmp, "%*.*f", width, dec, value) : width + 1;
    if (n > width) {
        memset(out, '*', (size_t)width);
        n = width;
    } else {
        memcpy(out, tmp, (size_t)n);
    }
    out[n] = 0;
    return (uint32_t)n;
}

void MakeDisplayText(const Item* it, bool longForm, DisplayText* out) {
    out->text = out->buf;
    out->buf[0] = 0;
    out->length = 0;
    if (it->type & T_STRING) {
        out->text = StrData(it);
        out->length = StrLen(it);
    } else if (it->type == T_NIL) {
        out->length = (uint32_t)snprintf(out->buf, sizeof out->buf, "NIL");
    } else if (it->type == T_LOGICAL) {
        const char* t = it->u.i ? (longForm ? ".T." : "T") : (longForm ? ".F." : "F");
        out->length = (uint32_t)snprintf(out->buf, sizeof out->buf, "%s", t);
    } else if (it->type & (M_NUMERIC | T_WORD)) {
        Item n = *it;
        if (n.type & T_WORD) n.type = T_INTEGER;
        if (n.width == 0 || SetFixed()) NormaliseWidth(&n);
        out->length = FormatNumberText(NumOf(&n), n.width, (n.type & T_DOUBLE) ? n.dec : 0,
                                       out->buf, sizeof out->buf);
    }
}

}  // namespace xb

// The scroll bar's arithmetic: highest position, limits, scroll-code targets and the range
// setters' adjustments (declared in gui/scrollrules.h).
#include "gui/scrollrules.h"

namespace xb {

// Computes scroll positions on plain ScrollState values, without touching a window. ScrollTarget
// and the position and page setters finish in ScrollLimit, which relies on ScrollHighest; 64-bit
// steps keep extreme values from overflowing. For 1 to 100 with page 10 the highest position is
// 91.
int32_t ScrollHighest(const ScrollState& s) {
    int64_t h = (int64_t)s.max - s.largeChange + 1;
    return h < s.min ? s.min : (int32_t)h;
}

int32_t ScrollLimit(const ScrollState& s, int32_t position) {
    if (position < s.min) position = s.min;
    int32_t highest = ScrollHighest(s);
    return position > highest ? highest : position;
}

static int32_t Clamp64(int64_t v) {
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : (int32_t)v;
}

int32_t ScrollTarget(const ScrollState& s, int code, int32_t track) {
    int64_t p = s.position;
    switch (code) {
    case SC_LINEUP: p -= s.smallChange; break;
    case SC_LINEDOWN: p += s.smallChange; break;
    case SC_PAGEUP: p -= s.largeChange; break;
    case SC_PAGEDOWN: p += s.largeChange; break;
    case SC_THUMBPOSITION:
    case SC_THUMBTRACK: p = track; break;
    case SC_TOP: p = s.min; break;
    case SC_BOTTOM: p = s.max; break;
    default: break;
    }
    // Limiting comes after the move, so SC_BOTTOM may simply aim at Max: 100 becomes 91 with page
    // 10.
    return ScrollLimit(s, Clamp64(p));
}

void ScrollSetMin(ScrollState& s, int32_t min) {
    s.min = min > s.max ? s.max : min;
    if (s.position < s.min) s.position = s.min;
}

void ScrollSetMax(ScrollState& s, int32_t max) {
    s.max = max < s.min ? s.min : max;
    int32_t highest = ScrollHighest(s);
    if (s.position > highest) s.position = highest;
}

void ScrollSetLargeChange(ScrollState& s, int32_t large) {
    int64_t range = (int64_t)s.max - s.min;
    if (large > range) large = (int32_t)range;
    // Raising to 1 comes last, so an empty range still gets a page of 1. For 1 to 5, a request for
    // 10 becomes 4, which leaves positions 1 and 2.
    s.largeChange = large < 1 ? 1 : large;
    s.position = ScrollLimit(s, s.position);
}

void ScrollSetPosition(ScrollState& s, int32_t position) { s.position = ScrollLimit(s, position); }

}  // namespace xb

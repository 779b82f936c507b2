// The scroll bar's arithmetic, portable: the highest position, limiting a position, the target
// of each scroll code, and the range setters' adjustments. TScrollBar (gui/scrollbar_win32.cpp)
// applies these to its fields and its window.
#pragma once
#include <stdint.h>

namespace xb {

struct ScrollState {
    int32_t min, max, position, smallChange, largeChange;
};
static_assert(sizeof(ScrollState) == 20, "five 32-bit fields");

// The scroll codes of WM_HSCROLL and WM_VSCROLL.
enum : int {
    SC_LINEUP, SC_LINEDOWN, SC_PAGEUP, SC_PAGEDOWN, SC_THUMBPOSITION, SC_THUMBTRACK, SC_TOP,
    SC_BOTTOM,
};

// Max - LargeChange + 1, never below Min (so no order of setters leaves the range empty).
int32_t ScrollHighest(const ScrollState& s);
// Below Min becomes Min; then above the highest becomes the highest.
int32_t ScrollLimit(const ScrollState& s, int32_t position);
// The limited target of a scroll code; `track` is the thumb's position for codes 4 and 5.
// An unknown code targets the current position.
int32_t ScrollTarget(const ScrollState& s, int code, int32_t track);
// The setters' rules: each stores the value, then adjusts the others so that Min <= Max,
// 1 <= LargeChange <= Max - Min (when that is at least 1) and Position lies between Min and
// the highest position.
//   Min above Max is lowered to Max; a Position below the new Min rises to it.
//   Max below Min is raised to Min; a Position above the new highest falls to it.
//   LargeChange above Max - Min is lowered to it, then raised to 1; Position is limited.
//   Position is limited.
void ScrollSetMin(ScrollState& s, int32_t min);
void ScrollSetMax(ScrollState& s, int32_t max);
void ScrollSetLargeChange(ScrollState& s, int32_t large);
void ScrollSetPosition(ScrollState& s, int32_t position);

}  // namespace xb

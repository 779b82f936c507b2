// The grid's arithmetic without windows: effective column widths from the set sizes and the
// header and footer captions, the columns that fit from the left column, the rows that fit, the
// cell under a point, the cell rectangle, how far a wheel turn moves, where the current row
// shows after the data source moved, and the line breaks of multi-line cell text. Portable:
// the grid (gui/grid*_win32.cpp) and the unit test use it.
#pragma once
#include <stdint.h>

namespace xb {

// Effective widths: the set sizes first; a column beyond them that has a header or a footer
// caption gets (caption length + 2) x the width of "B" in that bar's font, the larger of the
// two bars. `out` has room for max(nSizes, nHeader, nFooter) entries; answers that count.
int32_t GridEffectiveWidths(const int32_t* sizes, int32_t nSizes, const int32_t* headerLens,
                            int32_t nHeader, int32_t headerB, const int32_t* footerLens,
                            int32_t nFooter, int32_t footerB, int32_t* out);

// The columns shown from `leftCol` (0-based) in a client width: counted while the width left
// is not negative, so a column cut off at the right counts. With autoExpand, when every column
// from leftCol fits, the last one takes the width left over (lastWidth is its drawn width).
struct GridFit {
    int32_t visible;     // columns drawn
    int32_t lastWidth;   // drawn width of the last visible column
    int32_t cutOff;      // 1 when the last visible column does not fit whole
};
GridFit GridFitColumns(const int32_t* widths, int32_t n, int32_t leftCol, int32_t clientWidth,
                       bool autoExpand);

// Rows that fit: (client height - header - footer - horizontal bar) / row height, at least 0.
int32_t GridVisibleRows(int32_t clientHeight, int32_t headerHeight, int32_t footerHeight,
                        int32_t hbarHeight, int32_t rowHeight);

// The top of visible row r (1-based): header + (r - 1) x row height, one pixel higher when
// there is no header.
int32_t GridRowTop(int32_t r, int32_t headerHeight, int32_t rowHeight);

// The visible row under y: (y - header - 1) / row height + 1 (may be < 1 above the rows).
int32_t GridRowAt(int32_t y, int32_t headerHeight, int32_t rowHeight);

// The visible column (0-based from leftCol) under x by the accumulated widths, limited to the
// last visible column; widths are the drawn ones (`fit` applied).
int32_t GridColumnAt(int32_t x, const int32_t* widths, int32_t n, int32_t leftCol, GridFit fit);

// Left edge and width of visible column c (0-based from leftCol).
void GridColumnSpan(const int32_t* widths, int32_t n, int32_t leftCol, GridFit fit, int32_t c,
                    int32_t* left, int32_t* width);

// Lines a wheel turn of `notches` moves: 1 for one, 3 for two, the page for more.
int32_t GridWheelLines(int32_t notches, int32_t visibleRows);

// The visible row of the current record after the data source moved from `oldRow` to
// `newRow` (Refresh): ordinal 1 is row 1; at or past `count` the last visible row (or the
// count when all records fit); otherwise the old row shifted by the change, kept inside
// 1 ... visibleRows, or the ordinal itself when every record fits.
int32_t GridRefreshRowPos(int32_t oldRow, int32_t oldRowPos, int32_t newRow, int32_t count,
                          int32_t visibleRows);

// Multi-line text: the start and length of each line, a run of CR and LF being one break.
// Answers the number of lines (at most maxLines are stored).
int32_t GridSplitLines(const char* text, int32_t length, int32_t* starts, int32_t* lengths,
                       int32_t maxLines);

}  // namespace xb

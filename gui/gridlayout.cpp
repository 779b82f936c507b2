// The grid's window-free arithmetic (see gui/gridlayout.h).
#include "gui/gridlayout.h"

namespace xb {

int32_t GridEffectiveWidths(const int32_t* sizes, int32_t nSizes, const int32_t* headerLens,
                            int32_t nHeader, int32_t headerB, const int32_t* footerLens,
                            int32_t nFooter, int32_t footerB, int32_t* out) {
    int32_t n = nSizes;
    if (nHeader > n) n = nHeader;
    if (nFooter > n) n = nFooter;
    for (int32_t i = 0; i < n; i++) {
        if (i < nSizes) {
            out[i] = sizes[i];
            continue;
        }
        int32_t h = i < nHeader ? (headerLens[i] + 2) * headerB : 0;
        int32_t f = i < nFooter ? (footerLens[i] + 2) * footerB : 0;
        out[i] = h > f ? h : f;
    }
    return n;
}

GridFit GridFitColumns(const int32_t* widths, int32_t n, int32_t leftCol, int32_t clientWidth,
                       bool autoExpand) {
    GridFit fit = {0, 0, 0};
    int32_t left = clientWidth;
    for (int32_t i = leftCol; i < n && left >= 0; i++) {
        left -= widths[i];
        fit.visible++;
        fit.lastWidth = widths[i];
    }
    if (left < 0) fit.cutOff = 1;
    else if (autoExpand && fit.visible > 0) fit.lastWidth += left;
    return fit;
}

int32_t GridVisibleRows(int32_t clientHeight, int32_t headerHeight, int32_t footerHeight,
                        int32_t hbarHeight, int32_t rowHeight) {
    if (rowHeight <= 0) return 0;
    int32_t h = clientHeight - headerHeight - footerHeight - hbarHeight;
    return h > 0 ? h / rowHeight : 0;
}

int32_t GridRowTop(int32_t r, int32_t headerHeight, int32_t rowHeight) {
    return headerHeight + (r - 1) * rowHeight - (headerHeight == 0 ? 1 : 0);
}

int32_t GridRowAt(int32_t y, int32_t headerHeight, int32_t rowHeight) {
    int32_t d = y - headerHeight - 1;
    if (rowHeight <= 0) return 1;
    // Floor division: a point above the rows answers 0 or less.
    int32_t q = d >= 0 ? d / rowHeight : -((-d + rowHeight - 1) / rowHeight);
    return q + 1;
}

static int32_t DrawnWidth(const int32_t* widths, int32_t leftCol, GridFit fit, int32_t c) {
    return c == fit.visible - 1 ? fit.lastWidth : widths[leftCol + c];
}

int32_t GridColumnAt(int32_t x, const int32_t* widths, int32_t n, int32_t leftCol, GridFit fit) {
    (void)n;
    int32_t right = 0;
    for (int32_t c = 0; c < fit.visible; c++) {
        right += DrawnWidth(widths, leftCol, fit, c);
        if (x < right) return c;
    }
    return fit.visible > 0 ? fit.visible - 1 : 0;
}

void GridColumnSpan(const int32_t* widths, int32_t n, int32_t leftCol, GridFit fit, int32_t c,
                    int32_t* left, int32_t* width) {
    (void)n;
    int32_t x = 0;
    for (int32_t i = 0; i < c; i++) x += DrawnWidth(widths, leftCol, fit, i);
    *left = x;
    *width = c < fit.visible ? DrawnWidth(widths, leftCol, fit, c) : 0;
}

int32_t GridWheelLines(int32_t notches, int32_t visibleRows) {
    if (notches <= 1) return 1;
    if (notches == 2) return 3;
    return visibleRows > 1 ? visibleRows : 1;
}

int32_t GridRefreshRowPos(int32_t oldRow, int32_t oldRowPos, int32_t newRow, int32_t count,
                          int32_t visibleRows) {
    if (visibleRows < 1) visibleRows = 1;
    if (newRow <= 1) return 1;
    if (count <= visibleRows) return newRow < count ? newRow : count;
    if (newRow >= count) return visibleRows;
    int32_t pos = oldRowPos + (newRow - oldRow);
    if (pos < 1) pos = 1;
    if (pos > visibleRows) pos = visibleRows;
    // The rows above the current one must exist.
    if (pos > newRow) pos = newRow;
    return pos;
}

int32_t GridSplitLines(const char* text, int32_t length, int32_t* starts, int32_t* lengths,
                       int32_t maxLines) {
    int32_t lines = 0, i = 0;
    while (i <= length) {
        int32_t s = i;
        while (i < length && text[i] != '\r' && text[i] != '\n') i++;
        if (lines < maxLines) {
            starts[lines] = s;
            lengths[lines] = i - s;
        }
        lines++;
        if (i >= length) break;
        while (i < length && (text[i] == '\r' || text[i] == '\n')) i++;
        if (i >= length) break;
    }
    return lines;
}

}  // namespace xb

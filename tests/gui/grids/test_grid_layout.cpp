// Unit tests of the grid's window-free arithmetic: caption-only columns sized by the wider bar,
// the columns fitting from LeftCol (a cut-off one counts, AutoExpand widens the last), rows that
// fit, the row and column under a point, wheel lines, Refresh's row position and multi-line
// breaks.
#include "../../unit.h"
#include "gui/gridlayout.h"

using namespace xb;

namespace {

void TestEffectiveWidths() {
    // Sizes {100, 100}; header "Nombre", "Apellido", "Dirección" (9); footer of 3 captions,
    // the third 12 long. B is 8 in the header, 7 in the footer.
    int32_t sizes[] = {100, 100};
    int32_t header[] = {6, 8, 9};
    int32_t footer[] = {1, 1, 12, 2};
    int32_t out[4];
    CHECK_EQ(GridEffectiveWidths(sizes, 2, header, 3, 8, footer, 4, 7, out), 4);
    CHECK_EQ(out[0], 100);
    CHECK_EQ(out[1], 100);
    CHECK_EQ(out[2], (12 + 2) * 7);   // the footer's wider: 98 against (9 + 2) x 8 = 88
    CHECK_EQ(out[3], (2 + 2) * 7);
    // Without bars the sizes are all.
    CHECK_EQ(GridEffectiveWidths(sizes, 2, nullptr, 0, 8, nullptr, 0, 7, out), 2);
}

void TestFit() {
    int32_t w[] = {100, 100, 130};
    struct Case {
        int32_t leftCol, client;
        bool expand;
        int32_t visible, lastWidth, cutOff;
    } cases[] = {
        {0, 400, true, 3, 200, 0},    // the last takes the 70 left over
        {0, 400, false, 3, 130, 0},
        {0, 330, true, 3, 130, 0},    // exact fit
        {0, 250, true, 3, 130, 1},    // the third is cut off but drawn
        {0, 200, true, 3, 130, 1},    // exact: the width left is 0, not negative: the third counts
        {0, 150, true, 2, 100, 1},
        {1, 150, true, 2, 130, 1},
        {2, 400, true, 1, 400, 0},
        {0, 0, true, 1, 100, 1},
    };
    for (const Case& c : cases) {
        GridFit f = GridFitColumns(w, 3, c.leftCol, c.client, c.expand);
        CHECK_EQ(f.visible, c.visible);
        CHECK_EQ(f.lastWidth, c.lastWidth);
        CHECK_EQ(f.cutOff, c.cutOff);
    }
    CHECK_EQ(GridFitColumns(w, 0, 0, 400, true).visible, 0);
}

void TestRowsAndPoints() {
    CHECK_EQ(GridVisibleRows(150, 17, 0, 0, 16), 8);
    CHECK_EQ(GridVisibleRows(150, 17, 17, 17, 16), 6);
    CHECK_EQ(GridVisibleRows(10, 17, 0, 0, 16), 0);
    CHECK_EQ(GridRowTop(1, 17, 16), 17);
    CHECK_EQ(GridRowTop(3, 17, 16), 49);
    CHECK_EQ(GridRowTop(1, 0, 16), -1);   // one pixel higher without a header
    struct { int32_t y, header, row; } rows[] = {
        {18, 17, 1}, {33, 17, 1}, {34, 17, 2}, {17, 17, 0}, {5, 17, 0}, {0, 0, 0}, {1, 0, 1},
    };
    for (auto& r : rows) CHECK_EQ(GridRowAt(r.y, r.header, 16), r.row);

    int32_t w[] = {100, 100, 130};
    GridFit fit = GridFitColumns(w, 3, 0, 400, true);
    struct { int32_t x, col; } cols[] = {{0, 0}, {99, 0}, {100, 1}, {200, 2}, {399, 2}, {900, 2}};
    for (auto& c : cols) CHECK_EQ(GridColumnAt(c.x, w, 3, 0, fit), c.col);
    int32_t left, width;
    GridColumnSpan(w, 3, 0, fit, 2, &left, &width);
    CHECK_EQ(left, 200);
    CHECK_EQ(width, 200);
    GridFit shifted = GridFitColumns(w, 3, 1, 150, true);
    GridColumnSpan(w, 3, 1, shifted, 1, &left, &width);
    CHECK_EQ(left, 100);
    CHECK_EQ(width, 130);
}

void TestWheelAndRefresh() {
    CHECK_EQ(GridWheelLines(1, 8), 1);
    CHECK_EQ(GridWheelLines(2, 8), 3);
    CHECK_EQ(GridWheelLines(3, 8), 8);
    CHECK_EQ(GridWheelLines(5, 0), 1);
    struct {
        int32_t oldRow, oldPos, newRow, count, visible, pos;
    } cases[] = {
        {5, 3, 1, 12, 6, 1},     // the first record: row 1
        {1, 1, 12, 12, 6, 6},    // the last: the last visible row
        {1, 1, 20, 12, 6, 6},    // past the last
        {1, 1, 10, 12, 6, 6},    // down beyond the rows: clamped
        {8, 6, 6, 12, 6, 4},     // follows the change
        {8, 2, 3, 12, 6, 1},     // up beyond the rows: clamped
        {1, 1, 3, 3, 10, 3},     // everything fits: the ordinal
        {1, 1, 2, 3, 10, 2},
        {9, 9, 3, 12, 10, 3},    // never more rows above than records
    };
    for (auto& c : cases)
        CHECK_EQ(GridRefreshRowPos(c.oldRow, c.oldPos, c.newRow, c.count, c.visible), c.pos);
}

void TestLines() {
    int32_t s[8], l[8];
    const char text[] = "one\r\ntwo\n\n\rthree";
    CHECK_EQ(GridSplitLines(text, 16, s, l, 8), 3);
    CHECK_EQ(s[1], 5);
    CHECK_EQ(l[1], 3);
    CHECK_EQ(s[2], 11);
    CHECK_EQ(l[2], 5);
    CHECK_EQ(GridSplitLines("plain", 5, s, l, 8), 1);
    CHECK_EQ(l[0], 5);
    CHECK_EQ(GridSplitLines("end\n", 4, s, l, 8), 1);
    CHECK_EQ(GridSplitLines("", 0, s, l, 8), 1);
    CHECK_EQ(l[0], 0);
    CHECK_EQ(GridSplitLines("a\nb\nc", 5, s, l, 2), 3);   // counted beyond the room
}

}  // namespace

int main() {
    TestEffectiveWidths();
    TestFit();
    TestRowsAndPoints();
    TestWheelAndRefresh();
    TestLines();
    return unit::Result();
}

// Unit tests of the scroll bar's arithmetic: the highest position, the eight scroll codes on a
// bar of 1..100 with a page of 10, and the range setters keeping Position inside the range
// whatever order they run in.
#include "../../unit.h"
#include "gui/scrollrules.h"

using namespace xb;

namespace {

void TestCodes() {
    struct Case {
        int32_t position;
        int code;
        int32_t track;
        int32_t expect;
    } cases[] = {
        {91, SC_LINEDOWN, 0, 91},   {90, SC_LINEDOWN, 0, 91},   {5, SC_LINEUP, 0, 4},
        {1, SC_LINEUP, 0, 1},       {5, SC_PAGEUP, 0, 1},       {50, SC_PAGEUP, 0, 40},
        {50, SC_PAGEDOWN, 0, 60},   {85, SC_PAGEDOWN, 0, 91},   {50, SC_THUMBPOSITION, 30, 30},
        {50, SC_THUMBTRACK, 99, 91}, {50, SC_THUMBTRACK, -4, 1}, {50, SC_TOP, 0, 1},
        {50, SC_BOTTOM, 0, 91},     {50, 8, 0, 50},             {50, 1234, 0, 50},
    };
    for (const Case& c : cases) {
        ScrollState s = {1, 100, c.position, 1, 10};
        CHECK_EQ(ScrollTarget(s, c.code, c.track), c.expect);
    }
}

void TestLimits() {
    ScrollState s = {1, 100, 1, 1, 10};
    CHECK_EQ(ScrollHighest(s), 91);
    CHECK_EQ(ScrollLimit(s, 500), 91);
    CHECK_EQ(ScrollLimit(s, -500), 1);
    // A page larger than the range: the highest position is Min, never below it.
    ScrollState wide = {10, 20, 10, 1, 50};
    CHECK_EQ(ScrollHighest(wide), 10);
    CHECK_EQ(ScrollLimit(wide, 15), 10);
    // Far positions do not overflow.
    ScrollState big = {0, 100, 50, 2147483647, 10};
    CHECK_EQ(ScrollTarget(big, SC_LINEDOWN, 0), 91);
    big.position = 0;
    CHECK_EQ(ScrollTarget(big, SC_LINEUP, 0), 0);
}

void TestSetters() {
    ScrollState s = {1, 100, 50, 1, 10};
    ScrollSetMin(s, 60);                 // above the position: the position follows
    CHECK_EQ(s.min, 60);
    CHECK_EQ(s.position, 60);
    ScrollSetMin(s, 20);                 // below: the position stays
    CHECK_EQ(s.min, 20);
    CHECK_EQ(s.position, 60);
    ScrollSetMin(s, 500);                // above Max: lowered to Max
    CHECK_EQ(s.min, 100);
    CHECK_EQ(s.position, 100);

    s = ScrollState{1, 100, 80, 1, 10};
    ScrollSetMax(s, 50);                 // the position falls to the new highest, 41
    CHECK_EQ(s.max, 50);
    CHECK_EQ(s.position, 41);
    ScrollSetMax(s, -5);                 // below Min: raised to Min
    CHECK_EQ(s.max, 1);
    CHECK_EQ(s.position, 1);

    s = ScrollState{1, 100, 80, 1, 10};
    ScrollSetLargeChange(s, 1000);       // above the range: lowered to Max - Min
    CHECK_EQ(s.largeChange, 99);
    CHECK_EQ(s.position, 2);
    ScrollSetLargeChange(s, 0);          // raised to 1
    CHECK_EQ(s.largeChange, 1);
    ScrollSetLargeChange(s, -7);
    CHECK_EQ(s.largeChange, 1);

    s = ScrollState{1, 100, 80, 1, 10};
    ScrollSetPosition(s, 500);
    CHECK_EQ(s.position, 91);
    ScrollSetPosition(s, -3);
    CHECK_EQ(s.position, 1);

    // Any order of setters leaves the position within Min and the highest position.
    const int32_t values[][4] = {{5, 3, 10, 7}, {-10, 10, 50, 5}, {40, 20, 1, 30}, {0, 0, 0, 9}};
    for (const auto& v : values) {
        ScrollState a = {1, 100, 50, 1, 10};
        ScrollSetMax(a, v[1]);
        ScrollSetMin(a, v[0]);
        ScrollSetLargeChange(a, v[2]);
        ScrollSetPosition(a, v[3]);
        CHECK(a.min <= a.max);
        CHECK(a.position >= a.min);
        CHECK(a.position <= ScrollHighest(a));
        ScrollState b = {1, 100, 50, 1, 10};
        ScrollSetLargeChange(b, v[2]);
        ScrollSetPosition(b, v[3]);
        ScrollSetMin(b, v[0]);
        ScrollSetMax(b, v[1]);
        CHECK(b.min <= b.max);
        CHECK(b.position >= b.min);
        CHECK(b.position <= ScrollHighest(b));
    }
}

}  // namespace

int main() {
    TestCodes();
    TestLimits();
    TestSetters();
    return unit::Result();
}

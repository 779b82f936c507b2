// The printer's and the preview's arithmetic: the 32 page sizes in page units both ways,
// millimetres to units, word wrapping by measured width, justified advances, and the preview's
// layouts, clamping, scroll steps, wheel and drags, against values worked out by hand.
#include "../unit.h"
#include "print/printrules.h"
#include <string>
#include <vector>

using namespace xb;

namespace {

// The page size table as printed: paper code, width x height in millimetres.
struct Size { int paper; double w, h; };
const Size kSizes[32] = {
    {0, 0, 0},           {1, 215.9, 279.4},   {5, 215.9, 355.6},   {8, 297, 420},
    {9, 210, 297},       {11, 148, 210},      {12, 257, 364},      {13, 182, 257},
    {24, 431.8, 558.8},  {25, 558.8, 863.6},  {26, 863.6, 1117.6}, {3, 279.4, 431.8},
    {4, 431.8, 279.4},   {6, 139.7, 215.9},   {7, 184.1, 266.7},   {14, 215.9, 330.2},
    {15, 215, 275},      {29, 324, 458},      {30, 229, 324},      {28, 162, 229},
    {31, 114, 162},      {32, 114, 229},      {33, 250, 353},      {34, 176, 250},
    {35, 176, 125},      {27, 110, 220},      {36, 110, 230},      {37, 98.4, 190.5},
    {38, 92, 165},       {39, 377.8, 279.4},  {40, 215.9, 304.8},  {41, 215.9, 330.2},
};

// m millimetres in page units, truncated, from the exact decimal value (tenths).
int32_t Units(double mm) {
    long long tenths = (long long)(mm * 10 + 0.5);
    return (int32_t)(tenths * 2048 / 254);
}

void PageSizes() {
    for (int i = 1; i < 32; i++) {
        for (int o = 0; o < 2; o++) {
            PageGeometry g = ComputePageGeometry(i, o, 0, 0);
            CHECK_EQ(g.paper, kSizes[i].paper);
            CHECK_EQ(g.widthMm, (int32_t)kSizes[i].w);     // portrait sense either way
            CHECK_EQ(g.heightMm, (int32_t)kSizes[i].h);
            int32_t w = Units(kSizes[i].w), h = Units(kSizes[i].h);
            CHECK_EQ(g.unitsWidth, o ? h : w);
            CHECK_EQ(g.unitsHeight, o ? w : h);
        }
    }
    PageGeometry a4 = ComputePageGeometry(4, 0, 0, 0);
    CHECK_EQ(a4.unitsWidth, 16932);
    CHECK_EQ(a4.unitsHeight, 23947);
    PageGeometry letter = ComputePageGeometry(1, 0, 0, 0);
    CHECK_EQ(letter.unitsWidth, 17408);
    CHECK_EQ(letter.unitsHeight, 22528);
    CHECK_EQ(letter.widthMm, 215);
    PageGeometry custom = ComputePageGeometry(0, 1, 100, 50);   // landscape custom
    CHECK_EQ(custom.widthMm, 100);
    CHECK_EQ(custom.unitsWidth, Units(50));
    CHECK_EQ(custom.unitsHeight, Units(100));

    CHECK_EQ(MillimetersToUnits(a4, 10, false), 806);
    CHECK_EQ(MillimetersToUnits(a4, 10, true), 806);
    CHECK_EQ(MillimetersToUnits(a4, 210, false), 16932);
    CHECK_EQ(MillimetersToUnits(a4, -10, false), -806);
    PageGeometry a4l = ComputePageGeometry(4, 1, 0, 0);
    CHECK_EQ(MillimetersToUnits(a4l, 297, false), 23947);
    CHECK_EQ(MillimetersToUnits(letter, 279.4, true), 22528);
    CHECK_EQ(MillimetersToUnits(letter, 215.9, false), 17408);
    CHECK_EQ(MillimetersToUnits(a4l, 1e300, false), 0);   // out of range: nothing, not a fault
}

// Every character 10 units wide.
int32_t Fixed(const std::string& s) { return (int32_t)s.size() * 10; }

void Wrapping() {
    struct Case { const char* text; int32_t width; std::vector<std::string> lines; };
    const Case cases[] = {
        {"uno dos tres cuatro cinco", 100, {"uno dos", "tres", "cuatro", "cinco"}},
        {"uno dos tres", 120, {"uno dos tres"}},
        {"abcdefghijklmno xy", 100, {"abcdefghijklmno", "xy"}},
        {"xy abcdefghijklmno", 100, {"xy", "abcdefghijklmno"}},
        {"uno ", 100, {"uno"}},
        {"", 100, {}},
        {"a b c d e f", 30, {"a b", "c d", "e f"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got = SplitWords(c.text, c.width, Fixed);
        CHECK(got == c.lines);
    }
}

void Justify() {
    std::vector<int32_t> adv = {10, 10, 10, 10, 10};
    CHECK(JustifyAdvances("a b c", 5, &adv));
    CHECK(adv == std::vector<int32_t>({10, 13, 10, 12, 10}));   // remainder to the first blank
    std::vector<int32_t> none = {10, 10, 10};
    CHECK(!JustifyAdvances("abc", 5, &none));
    CHECK(!JustifyAdvances("a c", 0, &none));
    CHECK(none == std::vector<int32_t>({10, 10, 10}));
}

void Layouts() {
    const int32_t W = 600, H = 500, A = 16932, B = 23947;   // A4 short and long sides
    struct Case {
        int zoom; int32_t pw, ph;
        int32_t left, top, width, height, d;
    };
    const Case cases[] = {
        {1, A, B, 49, 49, 500, 707, 4},      // 500 * 23947 / 16932
        {0, A, B, 158, 49, 282, 400, 2},     // 400 * 16932 / 23947; x0 (600 - 282) / 2 - 50
        {2, A, B, 49, 49, 750, 1060, 6},     // the normal size times 1.5
        {1, B, A, 49, 49, 500, 353, 4},
        {0, B, A, 49, 72, 500, 353, 2},      // y0 (500 - 353) / 2 - 50
        {2, B, A, 49, 49, 1000, 706, 6},     // times 2 for a wide page
    };
    for (const Case& c : cases) {
        PreviewLayout l = LayOutPreview(c.zoom, W, H, c.pw, c.ph, 0, 0, 1, 1);
        CHECK_EQ(l.left, c.left);
        CHECK_EQ(l.top, c.top);
        CHECK_EQ(l.width, c.width);
        CHECK_EQ(l.height, c.height);
        CHECK_EQ(l.shadow, c.d);
        const int32_t right[4] = {c.left + c.width, c.top + c.d, c.d, c.height};
        const int32_t bottom[4] = {c.left + c.d, c.top + c.height, c.width, c.d};
        for (int i = 0; i < 4; i++) {
            CHECK_EQ(l.rightShadow[i], right[i]);
            CHECK_EQ(l.bottomShadow[i], bottom[i]);
        }
    }
    // A full page narrower than tall in a wide, low view: fitted to the height.
    PreviewLayout wide = LayOutPreview(0, 1000, 300, A, B, 0, 0, 1, 1);
    CHECK_EQ(wide.height, 200);
    CHECK_EQ(wide.width, 141);                       // 200 * 16932 / 23947
    CHECK_EQ(wide.left, (1000 - 141) / 2 - 50 + 49);
    // Clamping against the panel's size before the layout: 750 + 100 - 600 + 1.
    PreviewLayout clamped = LayOutPreview(2, W, H, A, B, 750, 1060, 1000, 5000);
    CHECK_EQ(clamped.hPos, 251);
    CHECK_EQ(clamped.vPos, 661);
    CHECK_EQ(clamped.left, 50 - 251);
    PreviewLayout low = LayOutPreview(1, W, H, A, B, 100, 100, -5, 0);
    CHECK_EQ(low.hPos, 1);
    CHECK_EQ(low.vPos, 1);
}

void Scrolling() {
    struct Case { ScrollStep step; int zoom; int32_t pos, panel, view, want; };
    const Case cases[] = {
        {kLineForward, 1, 1, 500, 600, 1},     // 499 < 500: refused
        {kLineForward, 1, 1, 750, 600, 21},
        {kLineForward, 2, 1, 750, 600, 41},
        {kLineForward, 0, 1, 750, 600, 1},     // full page: no line step
        {kLineBack, 1, 1, 750, 600, 1},
        {kLineBack, 1, 21, 750, 600, 1},
        {kPageForward, 1, 1, 750, 600, 251},   // 600, at most 750 + 100 - 600 + 1
        {kPageForward, 1, 1, 2000, 600, 600},
        {kPageForward, 1, 300, 750, 600, 300}, // 850 < 900: refused
        {kPageBack, 1, 251, 750, 600, 1},
        {kPageBack, 1, 700, 2000, 600, 101},
    };
    for (const Case& c : cases)
        CHECK_EQ(ScrollPosition(c.step, c.zoom, c.pos, c.panel, c.view), c.want);

    CHECK_EQ(WheelPosition(true, 1, 1, 41, 1060, 500), 21);
    CHECK_EQ(WheelPosition(false, 2, 1, 1, 1060, 500), 81);    // four line steps
    CHECK_EQ(WheelPosition(false, 3, 1, 1, 1060, 500), 500);   // one page step
    CHECK_EQ(WheelPosition(false, 1, 0, 1, 400, 500), 1);      // full page does not move

    CHECK_EQ(DragPosition(30, 100, 750, 600), 70);
    CHECK_EQ(DragPosition(30, 20, 750, 600), 20);
    CHECK_EQ(DragPosition(-30, 100, 750, 600), 130);
    CHECK_EQ(DragPosition(-30, 250, 750, 600), 250);           // 750 - 30 - 250 < 600 - 100
}

}  // namespace

int main() {
    PageSizes();
    Wrapping();
    Justify();
    Layouts();
    Scrolling();
    return unit::Result();
}

// Unit tests of the form arithmetic: the window styles of every border style and form style
// with the icons, state, placement and taskbar options that change them; centring; and the
// size and position limits.
#include "../unit.h"
#include "gui/formlayout.h"
#include <string.h>

using namespace xb;
using namespace xb::fs;

namespace {

// The control part's parameters of a form that accepts children.
const uint32_t kBaseStyle = kChild | 0x04000000u | 0x02000000u;   // WS_CLIPSIBLINGS, WS_CLIPCHILDREN
// Every row of the table expects this bit in its extended style, so ApplyFormStyle may add bits to
// the extended style but must keep the ones it was given.
const uint32_t kBaseEx = 0x10000u;                                 // WS_EX_CONTROLPARENT
// It is the OR of the two clip bits in kBaseStyle. Only the borderless form in a parent keeps the
// full kBaseStyle; the other rows expect kRest, so kChild has to be removed and not merely joined
// by kPopup.
const uint32_t kRest = 0x06000000u;                                // the base without WS_CHILD

// Bits of the one icons column of the table, which the loop splits into the four separate flags of
// FormStyleInput.
enum : uint8_t { HELP = 1, MAX = 2, MIN = 4, SYS = 8, ICONS = MAX | MIN | SYS };

// Each row gives a form's options and the complete styles expected of them. ApplyFormStyle changes
// its parameters in place, so the loop builds a new set for every row and compares whole values:
// an extra bit fails just as a missing one does.
void TestStyles() {
    struct Case {
        const char* what;
        uint8_t border, form, position, state, icons;
        bool taskbar, parent;
        uint32_t style, ex, cls;
        // The window state after the call. It can differ from the state asked for: the dialog asks
        // for 2 and the tool window for 1, and both end with 0.
        uint8_t state2;
        // Position and size are expected apart, because a border can refuse one of them: position
        // 1 gives a sizeable form both defaults, but a dialog only the default position.
        bool defaultPos, defaultSize;
    } cases[] = {
        {"none", 0, 0, 0, 0, ICONS, false, false, kRest | kPopup, kBaseEx, kClsDblClks, 0, false, false},
        {"none, help and taskbar", 0, 0, 0, 0, ICONS | HELP, true, false, kRest | kPopup,
         kBaseEx | kExAppWindow, kClsDblClks, 0, false, false},
        {"none in a parent", 0, 0, 0, 0, ICONS, false, true, kBaseStyle, kBaseEx, kClsDblClks, 0, false, false},
        {"none maximised", 0, 0, 0, 2, ICONS, false, false, kRest | kPopup | kMaximize, kBaseEx, kClsDblClks,
         2, false, false},
        {"single", 1, 0, 0, 0, ICONS, false, false, kRest | kCaption | kSysMenu | kMinimizeBox | kMaximizeBox,
         kBaseEx, kClsDblClks, 0, false, false},
        {"single, help, no boxes", 1, 0, 0, 0, SYS | HELP, false, false, kRest | kCaption | kSysMenu,
         kBaseEx | kExContextHelp, kClsDblClks, 0, false, false},
        {"single without icons", 1, 0, 0, 0, 0, false, false, kRest | kCaption, kBaseEx, kClsDblClks, 0,
         false, false},
        {"sizeable", 2, 0, 0, 0, ICONS, false, false,
         kRest | kCaption | kThickFrame | kSysMenu | kMinimizeBox | kMaximizeBox, kBaseEx, kClsDblClks, 0,
         false, false},
        {"sizeable minimised", 2, 0, 0, 1, ICONS, false, false,
         kRest | kCaption | kThickFrame | kSysMenu | kMinimizeBox | kMaximizeBox | kMinimize, kBaseEx,
         kClsDblClks, 1, false, false},
        {"dialog", 3, 0, 0, 2, 0, false, false, kRest | kPopup | kCaption | kModalFrame | kSysMenu,
         kBaseEx | kExDlgModalFrame | kExWindowEdge, kClsDblClks | kClsSaveBits | kClsByteAlignWindow, 0,
         false, false},
        {"tool window", 4, 0, 0, 1, 0, false, false, kRest | kCaption | kSysMenu, kBaseEx | kExToolWindow,
         kClsDblClks, 0, false, false},
        {"sizeable tool window", 5, 0, 0, 0, ICONS, false, false, kRest | kCaption | kThickFrame | kSysMenu,
         kBaseEx | kExToolWindow, kClsDblClks, 0, false, false},
        {"MDI child, none as sizeable", 0, 1, 0, 0, ICONS, true, false,
         kRest | kCaption | kThickFrame | kSysMenu | kMinimizeBox | kMaximizeBox, kBaseEx, kClsDblClks, 0,
         false, false},
        {"MDI child, dialog as sizeable, no system menu", 3, 1, 0, 0, MIN | MAX, false, false,
         kRest | kCaption | kThickFrame, kBaseEx, kClsDblClks, 0, false, false},
        {"stay on top, taskbar", 1, 3, 0, 0, ICONS, true, false,
         kRest | kCaption | kSysMenu | kMinimizeBox | kMaximizeBox, kBaseEx | kExAppWindow, kClsDblClks, 0,
         false, false},
        {"default position and size", 2, 0, 1, 0, 0, false, false, kRest | kCaption | kThickFrame, kBaseEx,
         kClsDblClks, 0, true, true},
        {"default position only", 2, 0, 2, 0, 0, false, false, kRest | kCaption | kThickFrame, kBaseEx,
         kClsDblClks, 0, true, false},
        {"default size only", 2, 0, 3, 0, 0, false, false, kRest | kCaption | kThickFrame, kBaseEx,
         kClsDblClks, 0, false, true},
        {"default size of a fixed border", 1, 0, 3, 0, 0, false, false, kRest | kCaption, kBaseEx,
         kClsDblClks, 0, false, false},
        {"default everything of a dialog", 3, 0, 1, 0, 0, false, false,
         kRest | kPopup | kCaption | kModalFrame | kSysMenu, kBaseEx | kExDlgModalFrame | kExWindowEdge,
         kClsDblClks | kClsSaveBits | kClsByteAlignWindow, 0, true, false},
    };
    for (const Case& c : cases) {
        // The initialiser goes by position, so its order must follow the fields of FormStyleInput.
        FormStyleInput in = {c.border, c.form, c.position, c.state, (c.icons & HELP) != 0,
                             (c.icons & MAX) != 0, (c.icons & MIN) != 0, (c.icons & SYS) != 0,
                             c.taskbar, c.parent};
        // The start values show what the call writes. State 9 is in no row, so it must be
        // replaced; the low class bits 0x3 are in no expected class style, so they must be
        // cleared.
        FormWindowParams p = {kBaseStyle, kBaseEx, 0x3u | kClsDblClks, 10, 20, 320, 240, 9, false};
        ApplyFormStyle(in, p);
        // Comparing each kUseDefault test with a flag checks both directions: a default that is
        // missing and one that was not asked for.
        bool ok = p.style == c.style && p.exStyle == c.ex && p.classStyle == c.cls &&
                  p.windowState == c.state2 && (p.x == kUseDefault) == c.defaultPos &&
                  (p.y == kUseDefault) == c.defaultPos && (p.width == kUseDefault) == c.defaultSize &&
                  (p.height == kUseDefault) == c.defaultSize && p.mdiChildProc == (c.form == FS_MDICHILD);
        // The row is printed before the check fails, since CHECK(false) has the same text for
        // every row.
        if (!ok) {
            fprintf(stderr, "%s: style %08X ex %08X class %X state %d at %d,%d %dx%d\n", c.what,
                    (unsigned)p.style, (unsigned)p.exStyle, (unsigned)p.classStyle, p.windowState,
                    (int)p.x, (int)p.y, (int)p.width, (int)p.height);
            CHECK(false);
        }
    }
    // Border style 7, beyond the styles 0 to 5 of the table, counts as 2, sizeable.
    CHECK_EQ(EffectiveBorderStyle(7, 0), 2);
}

// Half the free space goes before the form, rounded down: (1024 - 321) / 2 = 351. The area's own
// origin is added, 100 + (400 - 200) / 2 = 200, and a negative result becomes 0: -300 + (400 -
// 200) / 2 = -200 gives 0.
void TestCentring() {
    struct Case {
        FormRect area;
        int32_t width, height, x, y;
    } cases[] = {
        {{0, 0, 1024, 768}, 320, 240, 352, 264},
        {{0, 0, 1024, 768}, 321, 241, 351, 263},
        {{0, 0, 1024, 768}, 1200, 900, 0, 0},        // larger than the screen: at 0, 0
        {{0, 0, 1024, 768}, 1200, 100, 0, 334},
        {{100, 50, 500, 450}, 200, 100, 200, 200},   // over another form
        {{-300, -200, 100, 100}, 200, 100, 0, 0},    // a form partly off the screen
    };
    for (const Case& c : cases) {
        // No row expects -1, so an output that CentreOn leaves unwritten fails.
        int32_t x = -1, y = -1;
        CentreOn(c.area, c.width, c.height, &x, &y);
        CHECK_EQ(x, c.x);
        CHECK_EQ(y, c.y);
    }
}

void TestLimits() {
    FormMinMax m;
    // Every 32-bit field now reads 0x11111111, which makes a field that ApplyMinMax leaves alone
    // recognisable.
    memset(&m, 0x11, sizeof m);
    FormMinMax untouched = m;
    FormLimits none = {};
    // A limit of 0 means no limit. With none set the answer is false and the structure keeps every
    // byte.
    CHECK(!ApplyMinMax(none, &m));
    CHECK(memcmp(&m, &untouched, sizeof m) == 0);

    FormLimits some = {500, 0, 0, 10, 0, 200};   // MaxHeight, MinLeft, MinWidth
    CHECK(ApplyMinMax(some, &m));
    CHECK_EQ(m.minTrack[0], 200);
    CHECK_EQ(m.maxTrack[1], 500);
    // MinLeft goes into the maximised position, so a maximised form respects it too.
    CHECK_EQ(m.maxPosition[0], 10);
    CHECK_EQ(m.minTrack[1], 0x11111111);
    CHECK_EQ(m.maxTrack[0], 0x11111111);
    CHECK_EQ(m.maxPosition[1], 0x11111111);
    CHECK_EQ(m.maxSize[0], 0x11111111);

    FormLimits edge = {0, 0, 0, 100, 60, 0};      // MinLeft 100, MinTop 60
    struct Case {
        // Sizing moves only the edge that is too far out, so the form shrinks; moving shifts the
        // whole rectangle and keeps its size. In the first row left goes from 50 to 100, and when
        // moving, right follows from 350 to 400.
        FormRect in, sized, moved;
    } cases[] = {
        {{50, 40, 350, 240}, {100, 60, 350, 240}, {100, 60, 400, 260}},
        {{150, 80, 450, 280}, {150, 80, 450, 280}, {150, 80, 450, 280}},
        {{50, 80, 350, 280}, {100, 80, 350, 280}, {100, 80, 400, 280}},
    };
    for (const Case& c : cases) {
        // The clamps work in place, so each call needs its own copy of the input.
        FormRect s = c.in, mv = c.in, free = c.in;
        ClampSizing(edge, &s);
        ClampMoving(edge, &mv);
        ClampMoving(none, &free);
        CHECK(memcmp(&s, &c.sized, sizeof s) == 0);
        CHECK(memcmp(&mv, &c.moved, sizeof mv) == 0);
        CHECK(memcmp(&free, &c.in, sizeof free) == 0);
    }

    FormRect work = {0, 0, 1024, 738};
    int32_t x, y, w, h;
    // The frame of 4 lies outside the work area on every side: 1024 + 2 * 4 = 1032 and 738 + 2 * 4
    // = 746.
    MaximisedBounds(none, work, 4, 4, &x, &y, &w, &h);
    CHECK(x == -4 && y == -4 && w == 1032 && h == 746);
    FormLimits left = {0, 0, 0, 20, 0, 0};
    // MinLeft replaces the left edge while the right edge stays at 1028, so the width is 1028 - 20
    // = 1008.
    MaximisedBounds(left, work, 4, 4, &x, &y, &w, &h);
    CHECK(x == 20 && y == -4 && w == 1008 && h == 746);
}

}  // namespace

int main() {
    TestStyles();
    TestCentring();
    TestLimits();
    return unit::Result();
}

// Unit tests of the controls' portable rules: accelerator characters of captions, and the
// alignment pass over a parent's windowed children (edges taken in creation order, the end at
// a client-aligned child, space kept by windowless children, none for invisible ones).
#include "../unit.h"
#include "gui/controlrules.h"

using namespace xb;

namespace {

void TestAccelerators() {
    struct Case {
        const char* text;
        uint8_t expect;
    } cases[] = {
        {"Save && Exit", 0}, {"Sa&ve", 'V'},   {"&&Save", 0},  {"&&&Save", 'S'},
        {"E&xit&", 'X'},     {"Tail&", 0},     {"", 0},        {"plain", 0},
        {"&a && &b", 'A'},   {"&\xe9t\xe9", (uint8_t)0xC9},
    };
    for (const Case& c : cases) CHECK_EQ(AcceleratorOf(c.text), c.expect);
    CHECK_EQ(AcceleratorOf(nullptr), 0);
}

struct Placed {
    AlignAction action;
    AlignRect r;
};

void RunPass(const char* what, AlignRect area, const AlignChild* kids, int32_t n, int32_t visited,
             const Placed* expect) {
    AlignStep steps[8];
    int32_t got = AlignPass(&area, kids, n, steps);
    if (got != visited) unit::FailEq(__FILE__, __LINE__, what, "visited", got, visited);
    for (int32_t i = 0; i < got; i++) {
        CHECK_EQ((int)steps[i].action, (int)expect[i].action);
        if (expect[i].action != AA_PLACE) continue;
        const AlignRect& a = steps[i].bounds;
        const AlignRect& b = expect[i].r;
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom)
            unit::FailEq(__FILE__, __LINE__, what, "bounds", a.left * 1000000 + a.top * 1000 + a.right,
                         b.left * 1000000 + b.top * 1000 + b.right);
    }
}

// Child values: align, visible, has a window, being aligned, width, height.
void TestAlignment() {
    const AlignRect area = {0, 0, 300, 200};
    {
        // Top, bottom, left, right and client in one pass, in creation order.
        AlignChild kids[] = {{1, 1, 1, 0, 50, 20}, {2, 1, 1, 0, 50, 30}, {3, 1, 1, 0, 40, 10},
                             {4, 1, 1, 0, 60, 10}, {5, 1, 1, 0, 1, 1}};
        Placed expect[] = {{AA_PLACE, {0, 0, 300, 20}},   {AA_PLACE, {0, 170, 300, 200}},
                           {AA_PLACE, {0, 20, 40, 170}},  {AA_PLACE, {240, 20, 300, 170}},
                           {AA_PLACE, {40, 20, 240, 170}}};
        RunPass("all five", area, kids, 5, 5, expect);
    }
    {
        // Client first: it takes everything and the pass ends there.
        AlignChild kids[] = {{5, 1, 1, 0, 10, 10}, {1, 1, 1, 0, 10, 20}, {2, 1, 1, 0, 10, 20}};
        Placed expect[] = {{AA_PLACE, {0, 0, 300, 200}}};
        RunPass("client first", area, kids, 3, 1, expect);
    }
    {
        // A windowless top child keeps its space, an invisible one takes none; align none
        // and unknown values run the hook.
        AlignChild kids[] = {{1, 1, 0, 0, 10, 25}, {1, 0, 1, 0, 10, 40}, {0, 1, 1, 0, 5, 5},
                             {9, 1, 1, 0, 5, 5},   {1, 1, 1, 0, 10, 15}};
        Placed expect[] = {{AA_SKIP, {}}, {AA_SKIP, {}}, {AA_NONE_HOOK, {}}, {AA_NONE_HOOK, {}},
                           {AA_PLACE, {0, 25, 300, 40}}};
        RunPass("windowless and invisible", area, kids, 5, 5, expect);
    }
    {
        // The pass stops at a client child that is invisible, windowless or being aligned.
        for (int which = 0; which < 3; which++) {
            AlignChild kids[] = {{5, which != 0, which != 1, which == 2, 1, 1}, {1, 1, 1, 0, 10, 10}};
            Placed expect[] = {{AA_SKIP, {}}};
            RunPass("blocked client", area, kids, 2, 1, expect);
        }
    }
    {
        // Once the area is empty the next visible child ends the pass.
        AlignChild kids[] = {{1, 1, 1, 0, 10, 200}, {0, 0, 1, 0, 5, 5}, {1, 1, 1, 0, 10, 10},
                             {1, 1, 1, 0, 10, 10}};
        Placed expect[] = {{AA_PLACE, {0, 0, 300, 200}}, {AA_SKIP, {}}, {AA_SKIP, {}}};
        RunPass("empty area", area, kids, 4, 3, expect);
    }
}

}  // namespace

int main() {
    TestAccelerators();
    TestAlignment();
    return unit::Result();
}

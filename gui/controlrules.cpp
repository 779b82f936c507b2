// The portable rules of controls: accelerator characters and the alignment pass.
#include "gui/controlrules.h"
#include "lang/nation.h"

namespace xb {

// Two calculations that work on their arguments alone: AcceleratorOf scans a caption, and
// AlignPass walks the children in order while TakeEdge cuts each strip from the area that later
// children share.
uint8_t AcceleratorOf(const char* text) {
    if (!text) return 0;
    for (const char* p = text; *p; p++) {
        if (*p != '&') continue;
        if (p[1] == '&') {
            // With the loop's own step this passes both characters: "A&&B&c" answers 'C'.
            p++;
            continue;
        }
        return p[1] ? UpperByte((uint8_t)p[1]) : 0;
    }
    return 0;
}

static bool Empty(const AlignRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// How each alignment takes its edge: the child's rectangle and what remains.
static AlignRect TakeEdge(AlignRect* a, uint8_t align, int32_t w, int32_t h) {
    AlignRect r = *a;
    switch (align) {
    case 1: r.bottom = r.top + h; a->top += h; break;
    // In an area from 0 to 100, a bottom child 20 high gets 80 to 100 and leaves 0 to 80.
    case 2: a->bottom -= h; r.top = a->bottom; r.bottom = r.top + h; break;
    case 3: r.right = r.left + w; a->left += w; break;
    case 4: a->right -= w; r.left = a->right; r.right = r.left + w; break;
    }
    return r;
}

int32_t AlignPass(AlignRect* area, const AlignChild* children, int32_t count, AlignStep* steps) {
    for (int32_t i = 0; i < count; i++) {
        const AlignChild& c = children[i];
        AlignStep& s = steps[i];
        s = AlignStep{AA_SKIP, {0, 0, 0, 0}};
        bool placeable = c.visible && c.hasWindow && !c.aligning;
        if (c.align == 5) {
            // The child counts as visited even when it cannot be placed.
            if (!placeable || Empty(*area)) return i + 1;
            s.action = AA_PLACE;
            s.bounds = *area;
            return i + 1;
        }
        if (!c.visible) continue;
        if (Empty(*area)) return i + 1;
        if (c.align >= 1 && c.align <= 4) {
            // A visible child takes its strip even when it cannot be placed now, so its neighbours
            // do not move into its space.
            AlignRect r = TakeEdge(area, c.align, c.width, c.height);
            if (placeable) {
                s.action = AA_PLACE;
                s.bounds = r;
            }
        } else if (placeable) {
            s.action = AA_NONE_HOOK;
        }
    }
    return count;
}

}  // namespace xb

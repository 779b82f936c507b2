// The styles, placement and limits of top-level forms (declared in gui/formlayout.h): one row
// per border style says what its window gets, and the limit helpers only move what is set.
#include "gui/formlayout.h"

namespace xb {

using namespace fs;

namespace {

struct BorderRow {
    uint32_t style;          // added to the window style
    uint32_t exStyle;        // added to the extended style
    uint32_t classStyle;     // the class style (CS_DBLCLKS alone for most)
    bool popupWithoutParent; // WS_POPUP only for a form without parent window
    bool icons;              // the border icons apply at all
    bool forceSysMenu;       // the system menu whatever BorderIcons says
    bool boxes;              // minimise and maximise boxes and the window state
    bool sizeable;           // Position 1 or 3 lets the system choose the size
};

const BorderRow kBorderRows[] = {
    /* 0 none       */ {kPopup, 0, kClsDblClks, true, false, false, true, false},
    /* 1 single     */ {kCaption, 0, kClsDblClks, false, true, false, true, false},
    /* 2 sizeable   */ {kCaption | kThickFrame, 0, kClsDblClks, false, true, false, true, true},
    /* 3 dialog     */ {kPopup | kCaption | kModalFrame, kExDlgModalFrame | kExWindowEdge,
                        kClsDblClks | kClsSaveBits | kClsByteAlignWindow, false, true, true, false, false},
    /* 4 tool       */ {kCaption, kExToolWindow, kClsDblClks, false, true, true, false, false},
    /* 5 size tool  */ {kCaption | kThickFrame, kExToolWindow, kClsDblClks, false, true, true, false, true},
};
static_assert(sizeof(kBorderRows) / sizeof(kBorderRows[0]) == 6, "one row per border style");

const uint32_t kStateStyle[] = {0, kMinimize, kMaximize};

}  // namespace

uint8_t EffectiveBorderStyle(uint8_t borderStyle, uint8_t formStyle) {
    if (borderStyle > BS_SIZETOOLWIN) borderStyle = BS_SIZEABLE;
    if (formStyle == FS_MDICHILD && (borderStyle == BS_NONE || borderStyle == BS_DIALOG)) return BS_SIZEABLE;
    return borderStyle;
}

void ApplyFormStyle(const FormStyleInput& in, FormWindowParams& p) {
    const bool mdiChild = in.formStyle == FS_MDICHILD;
    if (!in.hasParent) p.style &= ~(kChild | kMinimizeBox | kMaximizeBox);
    if (in.position == POS_DEFAULT || in.position == POS_DEFAULTPOSONLY) p.x = p.y = kUseDefault;

    const BorderRow& row = kBorderRows[EffectiveBorderStyle(in.borderStyle, in.formStyle)];
    p.style |= row.popupWithoutParent && in.hasParent ? row.style & ~kPopup : row.style;
    p.exStyle |= row.exStyle;
    p.classStyle = row.classStyle;
    if (row.sizeable && (in.position == POS_DEFAULT || in.position == POS_DEFAULTSIZEONLY))
        p.width = p.height = kUseDefault;

    p.windowState = row.boxes && in.windowState <= 2 ? in.windowState : 0;
    if (row.icons) {
        if (row.boxes && !(mdiChild && !in.systemMenu)) {
            if (in.minimize) p.style |= kMinimizeBox;
            if (in.maximize) p.style |= kMaximizeBox;
        }
        if (in.systemMenu || row.forceSysMenu) p.style |= kSysMenu;
        if (in.help) p.exStyle |= kExContextHelp;
    }
    p.style |= kStateStyle[p.windowState];
    p.mdiChildProc = mdiChild;
    if (in.showInTaskBar && !mdiChild) p.exStyle |= kExAppWindow;
}

void CentreOn(const FormRect& area, int32_t width, int32_t height, int32_t* x, int32_t* y) {
    int32_t cx = area.left + (area.right - area.left - width) / 2;
    int32_t cy = area.top + (area.bottom - area.top - height) / 2;
    *x = cx < 0 ? 0 : cx;
    *y = cy < 0 ? 0 : cy;
}

bool ApplyMinMax(const FormLimits& l, FormMinMax* m) {
    const struct {
        int32_t limit;
        int32_t* field;
    } writes[] = {
        {l.MinWidth, &m->minTrack[0]},    {l.MinHeight, &m->minTrack[1]},
        {l.MaxWidth, &m->maxTrack[0]},    {l.MaxHeight, &m->maxTrack[1]},
        {l.MinLeft, &m->maxPosition[0]},  {l.MinTop, &m->maxPosition[1]},
    };
    bool any = false;
    for (const auto& w : writes)
        if (w.limit) {
            *w.field = w.limit;
            any = true;
        }
    return any;
}

void ClampSizing(const FormLimits& l, FormRect* r) {
    if (l.MinLeft && r->left < l.MinLeft) r->left = l.MinLeft;
    if (l.MinTop && r->top < l.MinTop) r->top = l.MinTop;
}

void ClampMoving(const FormLimits& l, FormRect* r) {
    if (l.MinLeft && r->left < l.MinLeft) {
        r->right += l.MinLeft - r->left;
        r->left = l.MinLeft;
    }
    if (l.MinTop && r->top < l.MinTop) {
        r->bottom += l.MinTop - r->top;
        r->top = l.MinTop;
    }
}

void MaximisedBounds(const FormLimits& l, const FormRect& work, int32_t cxFrame, int32_t cyFrame,
                     int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
    *x = l.MinLeft ? l.MinLeft : work.left - cxFrame;
    *y = l.MinTop ? l.MinTop : work.top - cyFrame;
    *width = work.right - *x + cxFrame;
    *height = work.bottom - *y + cyFrame;
}

}  // namespace xb

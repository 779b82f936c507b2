// TScrollBar: the system scroll bar with its range, page (LargeChange) and position kept in
// the control, limited by gui/scrollrules.h; the eight scroll codes move it and every code
// fires the native callback and OnScroll, moved or not.
#include "gui/stdctrls.h"
#include "runtime/extend.h"

namespace xb {

// Drives a system scroll bar from fields kept in the control. A setter copies them into a
// ScrollState, applies a rule, stores the result and tells the window through SendInfo. User
// scrolling arrives as window messages; Scroll works out the limited target, moves the thumb, then
// reports the code to the native callback and to OnScroll. Kind selects the window style and which
// dimension is held at the system thickness.
static ScrollState StateOf(const TScrollBar* b) {
    return ScrollState{b->Min, b->Max, b->Position, b->SmallChange, b->LargeChange};
}
// Writes all five fields back, since a rule may change more than the one being set: with
// LargeChange 1, lowering Max from 100 to 50 also pulls a Position of 80 down to 50.
static void Store(TScrollBar* b, const ScrollState& s) {
    b->Min = s.min;
    b->Max = s.max;
    b->Position = s.position;
    b->SmallChange = s.smallChange;
    b->LargeChange = s.largeChange;
}

static void SendInfo(TScrollBar* b, UINT mask) {
    // An empty mask means the window has nothing to learn, as with SmallChange, which SCROLLINFO
    // does not carry.
    if (!b->Handle || !mask) return;
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = mask;
    si.nMin = b->Min;
    si.nMax = b->Max;
    // The system stops the thumb at nMax - nPage + 1, the same bound as ScrollHighest, so window
    // and fields agree.
    si.nPage = (UINT)b->LargeChange;
    si.nPos = b->Position;
    SetScrollInfo(b->Handle, SB_CTL, &si, TRUE);
}

static void CreateScrollBar(TObject* self, TObject* owner) {
    CreateWinControl(self, owner);
    TScrollBar* b = static_cast<TScrollBar*>(self);
    b->ControlStyle &= (uint16_t)~CSF_CAPTURE_MOUSE;
    b->Width = 120;
    b->Height = GetSystemMetrics(SM_CYHSCROLL);
    // Set directly, as a state that already meets the rules: the range is 1 to 100, with Position
    // at Min.
    b->Min = b->Position = b->SmallChange = b->LargeChange = 1;
    b->Max = 100;
    OpsOf(b)->setTabStop(b, true);
    b->ParentColor = 0;
    b->Color = -1;
    OpsOf(b)->colorChanged(b);
    b->noDoubleBuffer = 1;
    b->ThemeClass = L"ScrollBar";
}

static void DestroyScrollBar(TObject* self) {
    // The event value is released while the object still exists, before the base destruction.
    HeldRelease(&static_cast<TScrollBar*>(self)->OnScroll);
    DestroyWinControl(self);
}

static void ScrollBarCreateParams(TWinControl* self, CreateParamsRec* p) {
    DefaultCreateParams(self, p);
    WrapSystemClass(p, "ScrollBar");
    if (static_cast<TScrollBar*>(self)->Kind == 1) p->style |= SBS_VERT;
}

static void ScrollBarCreateWnd(TWinControl* self) {
    kWinControlOps.createWnd(self);
    // A new window knows nothing of the fields, so range, page and position go together in one
    // call.
    SendInfo(static_cast<TScrollBar*>(self), SIF_RANGE | SIF_PAGE | SIF_POS);
}

// The bar keeps the system thickness across its length.
static void ScrollBarSetBounds(TControl* self, int32_t left, int32_t top, int32_t width,
                               int32_t height) {
    // The size asked for across the bar is ignored and the system's thickness is used; only the
    // length is the caller's.
    if (static_cast<TScrollBar*>(self)->Kind == 1) width = GetSystemMetrics(SM_CXVSCROLL);
    else height = GetSystemMetrics(SM_CYHSCROLL);
    kWinControlOps.setBounds(self, left, top, width, height);
}

static void Scroll(TScrollBar* b, int code) {
    int32_t track = b->Position;
    // The message carries the thumb position in 16 bits, so 70000 would arrive as 4464. The 32-bit
    // nTrackPos is read from the bar instead.
    if ((code == SC_THUMBPOSITION || code == SC_THUMBTRACK) && b->Handle) {
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        si.fMask = SIF_ALL;
        GetScrollInfo(b->Handle, SB_CTL, &si);
        track = si.nTrackPos;
    }
    // A code with no target of its own, such as the end-of-scroll code 8, yields the current
    // position; the bar stays put but the callbacks below still run.
    int32_t target = ScrollTarget(StateOf(b), code, track);
    if (target != b->Position) {
        b->Position = target;
        // The system bar does not keep a new thumb position by itself; it must be told.
        SendInfo(b, SIF_POS);
    }
    // Either callback may destroy the control. The hold is taken before the first one runs and is
    // checked before b is read again.
    ObjectHold hold(b);
    if (b->scrollFn) b->scrollFn(b->scrollContext, b, code);
    if (hold.Gone() || !b->OnScroll) return;
    Item arg = IntItem(code);
    KeepUnwind(EventEval(b->OnScroll, b, &arg, 1));
}

static LRESULT OnBarScroll(TWinControl* c, WPARAM w, LPARAM) {
    Scroll(static_cast<TScrollBar*>(c), LOWORD(w));
    return 0;
}

// Both orientations use the same code numbers, so one handler serves them.
static const WinMessage kScrollBarHandlers[] = {
    {WM_HSCROLL, OnBarScroll},
    {WM_VSCROLL, OnBarScroll},
};

// ---- services and messages ---------------------------------------------------------------------

void ScrollBarSetParams(TScrollBar* b, int32_t min, int32_t max, int32_t largeChange,
                        int32_t position) {
    ScrollState s = StateOf(b);
    ScrollSetMin(s, min);
    ScrollSetMax(s, max);
    ScrollSetLargeChange(s, largeChange);
    // Position goes last, to be limited by the new range and page: for 1 to 200 with page 10, a
    // request for 195 ends at 191.
    ScrollSetPosition(s, position);
    Store(b, s);
    SendInfo(b, SIF_RANGE | SIF_PAGE | SIF_POS);
}

void ScrollBarSetPosition(TScrollBar* b, int32_t position) {
    ScrollState s = StateOf(b);
    ScrollSetPosition(s, position);
    Store(b, s);
    // The position rule changes no other field, so the range and page need not be sent.
    SendInfo(b, SIF_POS);
}

// A setter of the bar's arithmetic: the rule applied to the fields, then the window told.
template <void (*rule)(ScrollState&, int32_t), UINT mask> static void StateSetter() {
    TScrollBar* b = ReceiverAs<TScrollBar>();
    int32_t v;
    // A value that is not accepted as a number leaves the fields and the window alone.
    if (!b || !SetterNumber(&v)) return;
    ScrollState s = StateOf(b);
    rule(s, v);
    Store(b, s);
    SendInfo(b, mask);
    // Returns the value asked for, not the one stored: on a new bar, setting POSITION to 500
    // returns 500 and stores 100.
    ReturnLong(v);
}

// Takes the value without limits; ScrollTarget limits the position that a line step leads to.
static void SetSmall(ScrollState& s, int32_t v) { s.smallChange = v; }

static void KindChanged(TScrollBar* b) {
    UnwindScope scope;
    // The direction is a creation style, so the window is made again before the bounds are
    // swapped. ScrollBarSetBounds then replaces the new thickness, and the old length is kept: a
    // width of 120 becomes a height of 120.
    OpsOf(b)->recreateWnd(b);
    SetBoundsOverridable(b, b->Left, b->Top, b->Height, b->Width);
}

static const Message kScrollBarMessages[] = {
    {"KIND", IntGetter<TScrollBar, uint8_t, &TScrollBar::Kind>},
    {"_KIND", IntSetter<TScrollBar, uint8_t, &TScrollBar::Kind, KindChanged>},
    {"LARGECHANGE", IntGetter<TScrollBar, int32_t, &TScrollBar::LargeChange>},
    {"_LARGECHANGE", StateSetter<ScrollSetLargeChange, SIF_PAGE | SIF_POS>},
    {"MAX", IntGetter<TScrollBar, int32_t, &TScrollBar::Max>},
    {"_MAX", StateSetter<ScrollSetMax, SIF_RANGE | SIF_PAGE | SIF_POS>},
    {"MIN", IntGetter<TScrollBar, int32_t, &TScrollBar::Min>},
    {"_MIN", StateSetter<ScrollSetMin, SIF_RANGE | SIF_PAGE | SIF_POS>},
    {"POSITION", IntGetter<TScrollBar, int32_t, &TScrollBar::Position>},
    {"_POSITION", StateSetter<ScrollSetPosition, SIF_POS>},
    {"SMALLCHANGE", IntGetter<TScrollBar, int32_t, &TScrollBar::SmallChange>},
    {"_SMALLCHANGE", StateSetter<SetSmall, 0>},
    {"ONSCROLL", EventGetter<TScrollBar, &TScrollBar::OnScroll>},
    {"_ONSCROLL", EventSetter<TScrollBar, &TScrollBar::OnScroll>},
};

static WinControlOps ScrollBarOps() {
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TScrollBar";
    o.create = CreateScrollBar;
    o.destroy = DestroyScrollBar;
    o.messages = kScrollBarMessages;
    o.messageCount = CountOf(kScrollBarMessages);
    o.setBounds = ScrollBarSetBounds;
    o.createParams = ScrollBarCreateParams;
    o.createWnd = ScrollBarCreateWnd;
    o.handlers = kScrollBarHandlers;
    o.handlerCount = CountOf(kScrollBarHandlers);
    return o;
}
const WinControlOps kScrollBarOps = ScrollBarOps();

static void Native_TSCROLLBAR() { ClassFunction(g_scrollBarClass); }
GuiClass g_scrollBarClass = {&kScrollBarOps, sizeof(TScrollBar), Native_TSCROLLBAR, 0, nullptr};

XB_SYMBOLS SymbolRecord kScrollBarNatives[] = {{}, {"TSCROLLBAR", 0, {Native_TSCROLLBAR}}};

}  // namespace xb

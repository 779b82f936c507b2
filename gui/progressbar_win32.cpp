// TProgressBar: the common-controls progress bar with its range and position kept in the
// control and pushed into the window; Orientation and Smooth live in the window style.
#include "gui/stdctrls.h"
#include "runtime/extend.h"
#include <commctrl.h>

namespace xb {

// Shows a common-controls progress bar whose range and position live in the object, with the
// window holding a copy. The range and position hooks send the stored fields to the window, while
// the Orientation and Smooth hooks recreate it, because those two are creation styles. Without a
// window the senders do nothing, so values may be set early; ProgressCreateWnd sends them once the
// window exists.
static void CreateProgressBar(TObject* self, TObject* owner) {
    CreateWinControl(self, owner);
    TProgressBar* b = static_cast<TProgressBar*>(self);
    b->Width = 150;
    b->Height = 16;
    b->Max = 100;
    b->ThemeClass = L"msctls_progress32";
}

static void ProgressCreateParams(TWinControl* self, CreateParamsRec* p) {
    // The common-controls classes must be registered before PROGRESS_CLASSA is named as the class
    // to wrap.
    InitCommonControls();
    DefaultCreateParams(self, p);
    WrapSystemClass(p, PROGRESS_CLASSA);
    TProgressBar* b = static_cast<TProgressBar*>(self);
    // The two fields are turned into styles only here, so a later change needs a new window to
    // show.
    if (b->Smooth) p->style |= PBS_SMOOTH;
    if (b->Orientation == 1) p->style |= PBS_VERTICAL;
    // Without these two class styles a resize no longer invalidates the whole client area.
    p->windowClass.style &= ~(UINT)(CS_HREDRAW | CS_VREDRAW);
}

static void SendRange(TProgressBar* b) {
    if (!b->Handle) return;
    // The 32-bit message carries the limits whole; PBM_SETRANGE would pack each into 16 bits.
    SendMessageA(b->Handle, PBM_SETRANGE32, (WPARAM)b->Min, (LPARAM)b->Max);
}
static void SendPosition(TProgressBar* b) {
    if (!b->Handle) return;
    SendMessageA(b->Handle, PBM_SETPOS, (WPARAM)b->Position, 0);
}

static void ProgressCreateWnd(TWinControl* self) {
    kWinControlOps.createWnd(self);
    TProgressBar* b = static_cast<TProgressBar*>(self);
    // The range must go first. A new bar runs from 0 to 100, so with Max 200 a position of 150
    // sent before the range would be cut to 100.
    SendRange(b);
    SendPosition(b);
}

void ProgressBarSetRange(TProgressBar* b, int32_t min, int32_t max) {
    b->Min = min;
    b->Max = max;
    SendRange(b);
    // Paints the pending change at once, so the bar moves even while the program is too busy to
    // fetch messages.
    if (b->Handle) UpdateWindow(b->Handle);
}

// The system control limits the position to the range; the stored value is not limited.
void ProgressBarSetPosition(TProgressBar* b, int32_t position) {
    b->Position = position;
    SendPosition(b);
    if (b->Handle) UpdateWindow(b->Handle);
}

static void RangeChanged(TProgressBar* b) { ProgressBarSetRange(b, b->Min, b->Max); }
static void PositionChanged(TProgressBar* b) { ProgressBarSetPosition(b, b->Position); }
static void OrientationChanged(TProgressBar* b) {
    OpsOf(b)->recreateWnd(b);
    // Height and Width are passed swapped, so the bar turns with its shape: 150 by 16 becomes 16
    // by 150.
    SetBoundsOverridable(b, b->Left, b->Top, b->Height, b->Width);
}
static void Recreated(TProgressBar* b) { OpsOf(b)->recreateWnd(b); }

static const Message kProgressMessages[] = {
    {"MAX", IntGetter<TProgressBar, int32_t, &TProgressBar::Max>},
    {"_MAX", IntSetter<TProgressBar, int32_t, &TProgressBar::Max, RangeChanged>},
    {"MIN", IntGetter<TProgressBar, int32_t, &TProgressBar::Min>},
    {"_MIN", IntSetter<TProgressBar, int32_t, &TProgressBar::Min, RangeChanged>},
    {"POSITION", IntGetter<TProgressBar, int32_t, &TProgressBar::Position>},
    {"_POSITION", IntSetter<TProgressBar, int32_t, &TProgressBar::Position, PositionChanged>},
    {"ORIENTATION", IntGetter<TProgressBar, uint8_t, &TProgressBar::Orientation>},
    {"_ORIENTATION", IntSetter<TProgressBar, uint8_t, &TProgressBar::Orientation, OrientationChanged>},
    {"SMOOTH", BoolGetter<TProgressBar, int32_t, &TProgressBar::Smooth>},
    {"_SMOOTH", BoolSetter<TProgressBar, &TProgressBar::Smooth, Recreated>},
};

static WinControlOps ProgressOps() {
    // Starts from a copy of the base table, so each entry not assigned below keeps the base
    // behaviour.
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TProgressBar";
    o.create = CreateProgressBar;
    o.messages = kProgressMessages;
    o.messageCount = CountOf(kProgressMessages);
    o.createParams = ProgressCreateParams;
    o.createWnd = ProgressCreateWnd;
    return o;
}
const WinControlOps kProgressBarOps = ProgressOps();

static void Native_TPROGRESSBAR() { ClassFunction(g_progressBarClass); }
GuiClass g_progressBarClass = {&kProgressBarOps, sizeof(TProgressBar), Native_TPROGRESSBAR, 0,
                               nullptr};

XB_SYMBOLS SymbolRecord kProgressBarNatives[] = {{}, {"TPROGRESSBAR", 0, {Native_TPROGRESSBAR}}};

}  // namespace xb

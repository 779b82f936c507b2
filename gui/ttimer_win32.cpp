// TTimer: the script timer. A windowed control whose hidden window is a child of the
// application window (so a recreated form leaves it alone) carrying system timer 1 while
// Enabled; each WM_TIMER runs the native callback, then OnTimer.
#include "gui/application.h"
#include "gui/stdctrls.h"
#include "runtime/extend.h"

namespace xb {

static const UINT_PTR kTimerId = 1;

static void StartTimer(TTimerControl* t) { SetTimer(t->Handle, kTimerId, (UINT)t->Interval, nullptr); }

static void CreateTimerControl(TObject* self, TObject* owner) {
    CreateWinControl(self, owner);
    static_cast<TTimerControl*>(self)->Interval = 1000;
}

static void DestroyTimerControl(TObject* self) {
    HeldRelease(&static_cast<TTimerControl*>(self)->OnTimer);
    DestroyWinControl(self);
}

// The system timer follows Enabled; the window itself is never enabled or disabled.
static void TimerEnabledChanged(TControl* self) {
    TTimerControl* t = static_cast<TTimerControl*>(self);
    if (!t->Handle) return;
    if (t->Enabled) StartTimer(t);
    else KillTimer(t->Handle, kTimerId);
}

// The native timer (gui/timer_win32.cpp) holds the window class name "TTimer" with a
// procedure of its own: this window has a class of its own.
static void TimerCreateParams(TWinControl* self, CreateParamsRec* p) {
    DefaultCreateParams(self, p);
    p->parent = g_application ? g_application->Handle : nullptr;
    p->style &= ~(DWORD)(WS_TABSTOP | WS_GROUP);
    lstrcpynA(p->className, "TTimerWindow", sizeof p->className);
}

static void TimerCreateWnd(TWinControl* self) {
    kWinControlOps.createWnd(self);
    TTimerControl* t = static_cast<TTimerControl*>(self);
    if (t->Handle && t->Enabled) StartTimer(t);
}

// The window is made when its form shows, but never shown.
static void TimerUpdateShowing(TWinControl* self) { HandleNeeded(self); }

static LRESULT TimerPerform(TControl* self, UINT msg, WPARAM w, LPARAM l) {
    if (msg != WM_TIMER) return kWinControlOps.perform(self, msg, w, l);
    TTimerControl* t = static_cast<TTimerControl*>(self);
    ObjectHold hold(t);
    if (t->timerFn) t->timerFn(t->timerContext, t);
    if (!hold.Gone() && t->OnTimer) KeepUnwind(EventEval(t->OnTimer, t));
    return 0;
}

static LRESULT TimerDestroyMsg(TWinControl* c, WPARAM w, LPARAM l) {
    if (c->Enabled) KillTimer(c->Handle, kTimerId);
    return InheritedMessage(&kWinControlOps, c, WM_DESTROY, w, l);
}

static const WinMessage kTimerHandlers[] = {
    {WM_DESTROY, TimerDestroyMsg},
};

void TimerControlSetInterval(TTimerControl* t, int32_t interval) {
    if (interval == t->Interval) return;
    t->Interval = interval;
    if (t->Enabled && t->Handle) {
        KillTimer(t->Handle, kTimerId);
        StartTimer(t);
    }
}

static void Msg__INTERVAL() {
    TTimerControl* t = ReceiverAs<TTimerControl>();
    int32_t v;
    if (!t || !SetterNumber(&v)) return;
    TimerControlSetInterval(t, v);
    ReturnLong(t->Interval);
}

static const Message kTimerMessages[] = {
    {"INTERVAL", IntGetter<TTimerControl, int32_t, &TTimerControl::Interval>},
    {"_INTERVAL", Msg__INTERVAL},
    {"ONTIMER", EventGetter<TTimerControl, &TTimerControl::OnTimer>},
    {"_ONTIMER", EventSetter<TTimerControl, &TTimerControl::OnTimer>},
};

static WinControlOps TimerOps() {
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TTimer";
    o.create = CreateTimerControl;
    o.destroy = DestroyTimerControl;
    o.messages = kTimerMessages;
    o.messageCount = CountOf(kTimerMessages);
    o.enabledChanged = TimerEnabledChanged;
    o.perform = TimerPerform;
    o.createParams = TimerCreateParams;
    o.createWnd = TimerCreateWnd;
    o.updateShowing = TimerUpdateShowing;
    o.handlers = kTimerHandlers;
    o.handlerCount = CountOf(kTimerHandlers);
    return o;
}
const WinControlOps kTimerControlOps = TimerOps();

static void Native_TTIMER() { ClassFunction(g_timerControlClass); }
GuiClass g_timerControlClass = {&kTimerControlOps, sizeof(TTimerControl), Native_TTIMER, 0,
                                nullptr};

XB_SYMBOLS SymbolRecord kTimerControlNatives[] = {{}, {"TTIMER", 0, {Native_TTIMER}}};

}  // namespace xb

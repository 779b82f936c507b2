// The native timer: a component whose hidden child window of the application window carries
// system timer 1 and turns every WM_TIMER into a call of its tick handler.
#include "gui/application.h"
#include "gui/list.h"

namespace xb {

// Runs a native callback at a regular interval through a hidden window of its own. NewTimer stores
// the callback and builds the component, CreateTimer makes the window and ties it to the object
// through the window's user data, and TimerProc follows that pointer on each WM_TIMER. Enabled and
// Interval are the wanted state, and UpdateTimer brings the system timer in line with them. A new
// timer is handed out disabled, so the caller has to enable it.
static const char kTimerClass[] = "TTimer";
static const UINT_PTR kTimerId = 1;

static LRESULT CALLBACK TimerProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Null while CreateWindowExA is still running, because CreateTimer stores the pointer
    // afterwards; those messages get the default handling.
    TTimer* t = (TTimer*)GetWindowLongPtrA(wnd, GWLP_USERDATA);
    if (t && msg == WM_TIMER && wParam == kTimerId) {
        // Nothing reads t after the callback returns.
        if (t->onTick) t->onTick(t);
        return 0;
    }
    // Destroyed with the application window before the component: the timer forgets it.
    if (t && msg == WM_NCDESTROY) t->window = nullptr;
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

static bool RegisterTimerClass() {
    WNDCLASSA wc;
    // The class is registered by the first timer and found by the later ones.
    if (GetClassInfoA(g_instance, kTimerClass, &wc)) return true;
    wc = WNDCLASSA{};
    wc.lpfnWndProc = TimerProc;
    wc.hInstance = g_instance;
    wc.lpszClassName = kTimerClass;
    return RegisterClassA(&wc) != 0;
}

// The system timer follows Enabled and Interval: set while both allow it, killed otherwise.
static void UpdateTimer(TTimer* t) {
    if (!t->window) return;
    // Killed first in every case, so a new interval counts from now.
    KillTimer(t->window, kTimerId);
    if (t->Enabled && t->Interval > 0) SetTimer(t->window, kTimerId, t->Interval, nullptr);
}

void TimerSetEnabled(TTimer* t, bool enabled) {
    if ((t->Enabled != 0) == enabled) return;
    t->Enabled = enabled;
    UpdateTimer(t);
}

void TimerSetInterval(TTimer* t, uint32_t interval) {
    if (t->Interval == interval) return;
    t->Interval = interval;
    UpdateTimer(t);
}

static void CreateTimer(TObject* self, TObject* owner) {
    TTimer* t = static_cast<TTimer*>(self);
    // The defaults are set before the window exists, because the UpdateTimer call at the end reads
    // them.
    t->Interval = 1000;
    t->Enabled = 1;
    kComponentOps.create(self, owner);
    if (!RegisterTimerClass()) {
        GuiError(10, 2, kTimerClass);
        return;
    }
    HWND parent = g_application ? g_application->Handle : nullptr;
    // WS_CHILD needs a parent, so without an application window a popup is made.
    t->window = CreateWindowExA(0, kTimerClass, "", parent ? WS_CHILD : WS_POPUP, 0, 0, 0, 0,
                                parent, nullptr, g_instance, nullptr);
    if (!t->window) {
        GuiError(20, 2, kTimerClass);
        return;
    }
    SetWindowLongPtrA(t->window, GWLP_USERDATA, (LONG_PTR)t);
    UpdateTimer(t);
}

static void DestroyTimer(TObject* self) {
    TTimer* t = static_cast<TTimer*>(self);
    if (t->window) {
        KillTimer(t->window, kTimerId);
        // With the user data cleared, the messages sent by DestroyWindow no longer reach the
        // component.
        SetWindowLongPtrA(t->window, GWLP_USERDATA, 0);
        DestroyWindow(t->window);
        t->window = nullptr;
    }
    kComponentOps.destroy(self);
}

const ComponentOps kTimerOps = {
    {&kComponentOps, "TTimer", CreateTimer, DestroyTimer, nullptr, 0},
    kComponentOps.insertComponent,
    kComponentOps.removeComponent,
};

TTimer* NewTimer(TComponent* owner, uint32_t interval, void (*onTick)(TTimer*)) {
    TTimer* t = static_cast<TTimer*>(NewNative(&kTimerOps, sizeof(TTimer)));
    // Set before CreateTimer, which already starts the system timer with the defaults.
    t->onTick = onTick;
    CreateTimer(t, owner);
    t->constructed = 1;
    // Stops the timer started by CreateTimer, so the interval set next is stored without starting
    // anything.
    TimerSetEnabled(t, false);
    TimerSetInterval(t, interval);
    return t;
}

}  // namespace xb

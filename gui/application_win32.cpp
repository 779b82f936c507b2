// TApplication: the hidden application window and its procedure, the message loop and the
// resumption of pending unwinds in it, CreateForm, hints, mouse tracking in Idle, activation,
// minimising and restoring, help, themes, the task windows around a modal form, the
// priority, RegisterDocument, the find/replace notification handed to the system dialogs,
// and the class function TAPPLICATION.
#include "gui/application.h"
#include "gui/control.h"
#include "gui/applicationrules.h"
#include "gui/list.h"
#include "gui/sysdialog.h"
#include "print/color.h"
#include "print/graphics.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <string.h>

namespace xb {

// Keeps the single application object in g_application and connects Windows messages to the
// language objects and their event blocks. Msg_RUN repeats AppHandleMessage, which dispatches one
// queued message or, when the queue is empty, lets Idle track the control under the mouse, arm the
// hint timer and wait. Event blocks can run beneath window procedures, so an unwind out of one is
// recorded with KeepUnwind and taken up by ResumeUnwind once a message method has control again.
// SingletonClassFunction sets g_application only after construction, so until then AppProc passes
// messages to the default procedure and the App functions return early.
TApplication* g_application;
// May be null: FormHandle, ApplyThemes, HintOf and Idle test it before calling through it.
const ControlServices* g_controls;

static const char kAppClass[] = "TApplication";
static const char kHintClass[] = "THintWindow";
// Posted by AppProc to its own window so that OnActivate and OnDeactivate run from the message
// loop. Both values lie in the range 0x8000 to 0xBFFF, which Windows leaves to applications.
enum : UINT { WM_APP_ACTIVATE = 0xB000, WM_APP_DEACTIVATE = 0xB001 };

// A second call answers the existing object instead of constructing another one. The test needs
// both the native object and its language link, because the link is what gets returned.
void SingletonClassFunction(GuiClass& cls, TObject** global) {
    if (*global && (*global)->link) {
        *ReturnItem() = *(*global)->link;
        return;
    }
    // The global is filled from the return item, so it keeps its old value for the whole
    // construction. Code run by the constructor has to use its own pointer and not the global.
    ClassFunction(cls);
    *global = NativeOf(ReturnItem());
}

// An event of the application, from a window procedure or the loop: an unwind out of it
// stays pending until the dialect frame that entered the loop takes it back.
static void Fire(Item* block, const Item* args = nullptr, uint16_t n = 0, Item* byRef = nullptr) {
    if (g_application) KeepUnwind(EventEval(block, g_application, args, n, byRef));
}

// An event evaluated without the application as its first argument: OnMinimize and OnRestore
// get none, OnShowHint only the hint text.
static void FireBare(Item* block, const Item* args = nullptr, uint16_t n = 0) {
    // Nothing runs while an unwind is pending, since the frames on the way out must not start new
    // dialect code. A missing block or an item of another type is ignored in the same way.
    if (!block || block->type != T_BLOCK || UnwindPending()) return;
    ObjectHold hold(g_application);
    // CallEval finds its operands by position: the eval symbol first, then the block as receiver,
    // then the n arguments in order.
    SetSymbol(Push(), g_symEval);
    *Push() = *block;
    for (uint16_t i = 0; i < n; i++) *Push() = args[i];
    KeepUnwind(CallEval(n));
}

static HWND FormHandle(TComponent* f) { return g_controls && f ? g_controls->handle(f) : nullptr; }

// No bounds or null checks here: i must come from a loop limited by FormCount, which also covers a
// missing screen or form list.
static TComponent* FormAt(int32_t i) { return (TComponent*)g_screen->Forms->items[i]; }

static int32_t FormCount() { return g_screen && g_screen->Forms ? g_screen->Forms->count : 0; }

// The first form, in Screen.Forms order, that is visible and enabled.
static HWND FirstUsableForm() {
    // FormCount is read again on each pass, so the index stays within the list even if its length
    // changes meanwhile.
    for (int32_t i = 0; i < FormCount(); i++) {
        HWND h = FormHandle(FormAt(i));
        if (h && IsWindowVisible(h) && IsWindowEnabled(h)) return h;
    }
    return nullptr;
}

static void FocusFirstForm() {
    if (HWND h = FirstUsableForm()) SetFocus(h);
}

// ---- themes -------------------------------------------------------------------------------

static bool ThemesNow(TApplication* a) {
    // The two pointers are tested before the two calls because they stay null when the library or
    // one of its entry points is missing. Themes count as on only if both calls agree.
    return a->themes.IsAppThemed && a->themes.IsThemeActive && a->themes.IsAppThemed() &&
           a->themes.IsThemeActive();
}

static void LoadThemes(TApplication* a) {
    a->themeLibrary = LoadLibraryA("uxtheme.dll");
    // Without the library the entries stay unset and UseThemes is not raised, so ThemesNow later
    // answers false instead of calling through a null pointer.
    if (!a->themeLibrary) return;
    static const char* const kNames[] = {
        "IsAppThemed", "IsThemeActive", "OpenThemeData", "CloseThemeData",
        "DrawThemeBackground", "DrawThemeParentBackground", "DrawThemeText",
        "SetWindowTheme", "IsThemePartDefined",
    };
    static_assert(sizeof kNames / sizeof kNames[0] * sizeof(void*) == sizeof(ThemeEntries),
                  "one name per entry point");
    // ThemeEntries is filled as if it were an array of function pointers, so kNames must follow
    // the order of its fields. The assertion above compares only the sizes: swapping two names
    // would still compile and bind the wrong functions.
    FARPROC* slots = (FARPROC*)&a->themes;
    for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; i++)
        slots[i] = GetProcAddress(a->themeLibrary, kNames[i]);
    a->UseThemes = ThemesNow(a);
}

bool AppThemed() { return g_application && g_application->UseThemes; }

static void ApplyThemes(bool on) {
    if (!g_controls) return;
    for (int32_t i = 0; i < FormCount(); i++) g_controls->themes(FormAt(i), on);
}

// ---- hints --------------------------------------------------------------------------------

void AppCancelHint() {
    // The timer is stopped before the window is hidden, so no later tick is scheduled to show it
    // again. Clearing HintControl also makes Idle treat the control under the mouse as new, which
    // starts another hint if the mouse is still there.
    TApplication* a = g_application;
    if (!a) return;
    if (a->HintTimer) TimerSetEnabled(a->HintTimer, false);
    if (a->HintWindow)
        SetWindowPos(a->HintWindow, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    a->HintControl = nullptr;
}

// Stores the long hint text in Hint, tells OnShowHint about it, then decides whether the short
// hint will follow. The event runs first, so if its code cancels the hint, HintControl is already
// null at the test below and the timer stays off.
static void DoShowHint(const char* text) {
    TApplication* a = g_application;
    Item arg = {};
    NewStringFrom(text, (uint32_t)strlen(text), &arg);
    HeldSet(&a->Hint, &arg);
    FireBare(a->OnShowHint, &arg, 1);
    // Empty text cancels even when a control is set; otherwise the timer starts and ActivateHint
    // shows the window when it ticks.
    if (!*text || !a->HintControl) AppCancelHint();
    else TimerSetEnabled(a->HintTimer, true);
}

void AppShowHint(const char* longHint) {
    if (g_application) DoShowHint(longHint);
}

static const char* HintOf(TControl* c) { return g_controls && c ? g_controls->hint(c) : ""; }

// The hint window's cursor hot spot; the bitmaps GetIconInfo makes are deleted.
static int CursorHotSpotY(HWND w) {
    // A class without a cursor falls back to the system arrow. If the icon information can't be
    // read the answer is 0, which puts the hint a full cursor height below the mouse position.
    ICONINFO ii = {};
    HCURSOR cur = (HCURSOR)GetClassLongPtrA(w, GCLP_HCURSOR);
    if (!cur) cur = LoadCursorA(nullptr, IDC_ARROW);
    if (!GetIconInfo(cur, &ii)) return 0;
    if (ii.hbmMask) DeleteObject(ii.hbmMask);
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    return (int)ii.yHotspot;
}

// The timer's tick after HintPause: the short part of HintControl's hint, measured with the
// hint font, in a window 6 pixels larger each way, just under the cursor.
static void ActivateHint(TTimer*) {
    TApplication* a = g_application;
    // The control may have been forgotten, or hints switched off, between arming the timer and
    // this tick.
    if (!a || !a->HintControl || !a->HintWindow) return;
    const char* hint = HintOf(a->HintControl);
    size_t n;
    const char* longPart;
    HintParts(hint, &n, &longPart);
    // A hint without a short part shows no window; the timer is left as it is.
    if (n == 0) return;
    char text[1024];
    // The short part is not terminated where it ends, so it is copied. Anything beyond 1023
    // characters is cut to leave room for the closing zero.
    if (n >= sizeof text) n = sizeof text - 1;
    memcpy(text, hint, n);
    text[n] = 0;
    // The timer works as a one-shot. HintControl stays set, so Idle does not arm it again until
    // the mouse reaches another control or the hint is cancelled.
    TimerSetEnabled(a->HintTimer, false);
    ShowWindow(a->HintWindow, SW_HIDE);
    // The rectangle starts as wide as the screen and DT_CALCRECT shrinks it to the text, so only
    // text wider than the screen is wrapped.
    RECT r = {0, 0, GetSystemMetrics(SM_CXSCREEN), 0};
    HDC dc = GetDC(a->HintWindow);
    // The same font choice is made in HintProc. If the two differed, the text would no longer fit
    // the window measured here.
    HGDIOBJ old = SelectObject(dc, g_screen && g_screen->hintFont ? g_screen->hintFont
                                                                   : GetStockObject(DEFAULT_GUI_FONT));
    DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // The old font goes back before the DC is released, so the hint font does not stay selected in
    // it.
    SelectObject(dc, old);
    ReleaseDC(a->HintWindow, dc);
    SetWindowTextA(a->HintWindow, text);
    POINT p;
    GetCursorPos(&p);
    // Places the top edge at the lower end of the cursor image. With the mouse at y = 100 and a
    // cursor 32 pixels high, a hot spot at 0 gives 132 and a hot spot at 10 gives 122.
    int top = p.y + GetSystemMetrics(SM_CYCURSOR) - CursorHotSpotY(a->HintWindow);
    // HintProc draws from (3, 3), so the extra 6 pixels are the margins and the border. Text of 80
    // by 13 makes a window of 86 by 19; with a border of 1 pixel the client area is 84 wide,
    // leaving 81 from x = 3, enough for the same line breaks.
    SetWindowPos(a->HintWindow, HWND_TOPMOST, p.x, top, r.right - r.left + 6,
                 r.bottom - r.top + 6, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

// Paints the hint window: the background when it is erased, the window text when it is painted.
// The text comes from SetWindowTextA in ActivateHint, so the window needs no data of its own.
static LRESULT CALLBACK HintProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(w, &r);
        // The fallback equals the HintColor that CreateApplication sets, so the window looks the
        // same when there is no application object.
        int32_t colour = g_application ? g_application->HintColor : -25;
        HBRUSH b = CreateSolidBrush(ResolveColor(colour));
        FillRect((HDC)wParam, &r, b);
        DeleteObject(b);
        // A nonzero answer tells Windows that the background has been erased.
        return 1;
    }
    if (msg != WM_PAINT) return DefWindowProcA(w, msg, wParam, lParam);
    // The default procedure goes first because it validates the update region. Without that
    // Windows would keep sending WM_PAINT, as the drawing below uses GetDC and not BeginPaint.
    LRESULT res = DefWindowProcA(w, msg, wParam, lParam);
    char text[1024];
    GetWindowTextA(w, text, sizeof text);
    RECT r;
    GetClientRect(w, &r);
    r.left += 3;
    r.top += 3;
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, g_screen && g_screen->hintFont ? g_screen->hintFont
                                                                   : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    DrawTextA(dc, text, -1, &r, DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return res;
}

static void CreateHintWindow(TApplication* a) {
    WNDCLASSA wc;
    // The class is registered once per module and survives the window, so switching hints off and
    // on again finds it here and goes straight to creating the window.
    if (!GetClassInfoA(g_instance, kHintClass, &wc)) {
        wc = WNDCLASSA{};
        // The drop shadow is requested only where the version flags say so, which is why
        // CreateApplication calls ReadVersion before it turns hints on.
        wc.style = CS_SAVEBITS | (a->IsWindowsXP || a->version6 ? CS_DROPSHADOW : 0);
        wc.lpfnWndProc = HintProc;
        wc.hInstance = g_instance;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = kHintClass;
        if (!RegisterClassA(&wc)) {
            GuiError(10, 2, kHintClass);
            return;
        }
    }
    // A tool window gets no taskbar button. It is created empty and hidden; ActivateHint gives it
    // text, size and position.
    a->HintWindow = CreateWindowExA(WS_EX_TOOLWINDOW, kHintClass, "", WS_POPUP | WS_BORDER, 0, 0,
                                    0, 0, nullptr, nullptr, g_instance, nullptr);
    if (!a->HintWindow) GuiError(20, 2, kHintClass);
}

static void SetShowHint(TApplication* a, bool on) {
    // Setting the present state again does nothing, so a second window is never created over the
    // first.
    if ((a->ShowHint != 0) == on) return;
    a->ShowHint = on;
    if (on) {
        CreateHintWindow(a);
        return;
    }
    // Cancelling comes first because it still uses the timer and the window handle. Afterwards the
    // handle is null, which ActivateHint and AppCancelHint both test for.
    AppCancelHint();
    if (a->HintWindow) DestroyWindow(a->HintWindow);
    a->HintWindow = nullptr;
}

// ---- forgetting controls --------------------------------------------------------------------

void AppForgetControl(TControl* c) {
    // The application keeps plain pointers to controls, so a control has to pass through here
    // before its memory goes; otherwise Idle would later call mouseLeave on a dead object. A hint
    // in progress is cancelled, not merely forgotten, because its timer and window are involved
    // too.
    TApplication* a = g_application;
    if (!a) return;
    if (a->MouseControl == c) a->MouseControl = nullptr;
    if (a->CaptureControl == c) a->CaptureControl = nullptr;
    if (a->HintControl == c) AppCancelHint();
}

// ---- the task windows around a modal form ------------------------------------------------

static BOOL CALLBACK DisableOne(HWND w, LPARAM data) {
    // Only windows that were usable get disabled and recorded. A window that was already disabled
    // is not in the list for that reason, so the later pass over the list does not enable it by
    // this entry.
    if (IsWindowVisible(w) && IsWindowEnabled(w)) {
        EnableWindow(w, FALSE);
        ListAdd((TList*)data, w);
    }
    return TRUE;
}

void AppDisableTaskWindows(TList* list) {
    // Menus, scrolling and drags in progress are ended first, since the window holding the capture
    // is about to be disabled.
    if (HWND cap = GetCapture()) SendMessageA(cap, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    AppCancelHint();
    ListClear(list);
    // The active window is read before any window is disabled, because disabling can change the
    // activation.
    HWND active = GetActiveWindow();
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, (LPARAM)list);
    // Entry 0 is the window to bring forward afterwards and may be null. The active window usually
    // appears a second time further on: with A active and B also open, the list becomes A, A, B.
    ListInsert(list, 0, active);
}

void AppEnableTaskWindows(TList* list) {
    for (int32_t i = 0; i < list->count; i++) {
        HWND w = (HWND)list->items[i];
        // Windows can be destroyed while the modal form is open, so each handle is tested.
        // Enabling the doubled active window twice does no harm.
        if (w && IsWindow(w)) EnableWindow(w, TRUE);
    }
    // Must be read before ListClear empties the list. The windows are enabled before this one is
    // raised, so it can take the activation.
    HWND first = list->count ? (HWND)list->items[0] : nullptr;
    if (first && IsWindow(first) && IsWindowVisible(first))
        SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ListClear(list);
    // A click that began before the modal form still ends.
    TApplication* a = g_application;
    HWND cap = a ? FormHandle(reinterpret_cast<TComponent*>(a->CaptureControl)) : nullptr;
    // Posted, not sent, so the release is handled by the loop after this function returns. The
    // position of -1, -1 means the button counts as released just outside the client area.
    if (cap && IsWindow(cap)) PostMessageA(cap, WM_LBUTTONUP, 0, (LPARAM)-1);
}

// ---- the taskbar button ---------------------------------------------------------------------

void AppUpdateVisibility() {
    TApplication* a = g_application;
    if (!a || !a->Handle) return;
    // The application window has no size, so showing it only gives the program its taskbar button.
    // It is shown when at least one form is visible and hidden otherwise; the early return avoids
    // needless window changes.
    bool any = false;
    for (int32_t i = 0; i < FormCount() && !any; i++) {
        HWND h = FormHandle(FormAt(i));
        any = h && IsWindowVisible(h);
    }
    bool shown = IsWindowVisible(a->Handle) != 0;
    if (any == shown) return;
    SetWindowPos(a->Handle, nullptr, 0, 0, 0, 0,
                 (any ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOACTIVATE | SWP_NOMOVE |
                     SWP_NOSIZE | SWP_NOZORDER);
}

// ---- help ---------------------------------------------------------------------------------

static MessageName s_onHelp = {"ONHELP"};

// The active form's OnHelp when there is an active form, else the application's; with one,
// its may-call-help argument decides.
bool AppDoHelp(UINT command, ULONG_PTR data) {
    TApplication* a = g_application;
    if (!a) return false;
    AppCancelHint();
    Item allow = {};
    // Help is allowed unless the block changes this argument, which is passed by reference. A form
    // without an OnHelp block therefore still gets help, and a value that is not logical counts as
    // a refusal.
    allow.type = T_LOGICAL;
    allow.u.i = 1;
    TComponent* form = g_screen ? g_screen->ActiveForm : nullptr;
    if (form && form->link) {
        // The hold shows whether the form was destroyed while ONHELP was being answered; in that
        // case its block is not run.
        ObjectHold hold(form);
        Item* object = NewLooseItem(form->link);
        uint16_t status = SendMessageTo(object, s_onHelp);
        ReleaseLooseItem(object);
        // The block is copied out of the return item, because evaluating it can overwrite that
        // item.
        Item* block = status == kBreak ? nullptr : NewLooseItem(ReturnItem());
        if (status == kBreak) KeepUnwind(status);
        else if (block->type == T_BLOCK && !hold.Gone())
            KeepUnwind(EventEval(block, a, nullptr, 0, &allow));
        if (block) ReleaseLooseItem(block);
    } else {
        Fire(a->OnHelp, nullptr, 0, &allow);
    }
    bool call = allow.type == T_LOGICAL && allow.u.i;
    if (!call || !a->HelpFile || !*a->HelpFile) return false;
    HWND active = GetActiveWindow();
    // Help belongs to the active window if it is another window of this thread, otherwise to the
    // application window.
    HWND owner = active && active != a->Handle && GetWindowThreadProcessId(active, nullptr) ==
                     GetCurrentThreadId() ? active : a->Handle;
    // Remembered so that DestroyApplication tells the help program to quit only if it was ever
    // asked for.
    a->helpUsed = 1;
    return WinHelpA(owner, a->HelpFile, command, data) != 0;
}

// ---- minimising and restoring ---------------------------------------------------------------

// ShowWindow with the system's window animation off for the call.
static void ShowUnanimated(HWND w, int command) {
    ANIMATIONINFO ai = {sizeof ai, 0};
    // True only if the setting could be read and animation is on. Otherwise it is neither changed
    // nor put back.
    bool had = SystemParametersInfoA(SPI_GETANIMATION, sizeof ai, &ai, 0) && ai.iMinAnimate;
    if (had) {
        ai.iMinAnimate = 0;
        SystemParametersInfoA(SPI_SETANIMATION, sizeof ai, &ai, 0);
    }
    ShowWindow(w, command);
    if (had) {
        ai.iMinAnimate = 1;
        SystemParametersInfoA(SPI_SETANIMATION, sizeof ai, &ai, 0);
    }
}

void AppMinimize() {
    TApplication* a = g_application;
    // The IsIconic test also keeps OnMinimize from running again for a window that is already
    // minimised.
    if (!a || !a->Handle || IsIconic(a->Handle)) return;
    SetActiveWindow(a->Handle);
    HWND main = FormHandle(a->MainForm);
    if (main && IsWindowVisible(main)) {
        // A disabled main form normally means that a modal form is open, so nothing is minimised
        // and OnMinimize does not run.
        if (!IsWindowEnabled(main)) return;
        RECT r;
        GetWindowRect(main, &r);
        // The application window is laid over the top edge of the main form, with the same width
        // and no height, so the system minimises from there.
        SetWindowPos(a->Handle, main, r.left, r.top, r.right - r.left, 0, SWP_SHOWWINDOW);
        // Calls the default procedure directly. Sending the message to the window would reach
        // AppProc, which would call AppMinimize again without end.
        DefWindowProcA(a->Handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else {
        ShowUnanimated(a->Handle, SW_MINIMIZE);
    }
    FireBare(a->OnMinimize);
}

static MessageName s_windowState = {"WINDOWSTATE"}, s_setWindowState = {"_WINDOWSTATE"},
                   s_setVisible = {"_VISIBLE"}, s_close = {"CLOSE"};

// A message to a form's language object from the loop: its unwind stays pending.
static void SendToForm(TComponent* form, MessageName& m, const Item* args = nullptr, uint16_t n = 0) {
    // A missing form or pending unwind means the message is not sent, and the return item keeps
    // its former content. Callers that read the answer have to allow for that.
    if (!form || !form->link || UnwindPending()) return;
    ObjectHold hold(form);
    Item* object = NewLooseItem(form->link);
    KeepUnwind(SendMessageTo(object, m, args, n));
    ReleaseLooseItem(object);
}

void AppRestore() {
    TApplication* a = g_application;
    if (!a || !a->Handle || !IsIconic(a->Handle)) return;
    SetActiveWindow(a->Handle);
    if (!a->MainForm) ShowUnanimated(a->Handle, SW_RESTORE);
    else DefWindowProcA(a->Handle, WM_SYSCOMMAND, SC_RESTORE, 0);
    // Undoes the placement made by AppMinimize: back to the middle of the screen with no size, as
    // CreateAppWindow made it.
    SetWindowPos(a->Handle, nullptr, GetSystemMetrics(SM_CXSCREEN) / 2,
                 GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, SWP_SHOWWINDOW | SWP_NOZORDER);
    if (TComponent* f = a->MainForm) {
        HWND h = FormHandle(f);
        SendToForm(f, s_windowState);
        // WindowState 1 is minimised. If the main form is in that state and not visible, it is set
        // to 0, normal, and then shown, in that order, so that it does not appear minimised.
        if (!UnwindPending() && ReturnItem()->type & M_NUMERIC && ItemLong(ReturnItem()) == 1 &&
            !(h && IsWindowVisible(h))) {
            Item normal = IntItem(0), yes = BoolItem(true);
            SendToForm(f, s_setWindowState, &normal, 1);
            SendToForm(f, s_setVisible, &yes, 1);
        }
    }
    FocusFirstForm();
    FireBare(a->OnRestore);
}

void AppBringToFront() {
    TApplication* a = g_application;
    if (!a || !a->Handle) return;
    // Answers the application window itself if it has no popup. A hidden or disabled window is not
    // brought forward.
    HWND w = GetLastActivePopup(a->Handle);
    if (w && IsWindowVisible(w) && IsWindowEnabled(w)) SetForegroundWindow(w);
}

// ---- the application window -------------------------------------------------------------------

static LRESULT CALLBACK AppProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    TApplication* a = g_application;
    if (!a) return DefWindowProcA(w, msg, wParam, lParam);
    // FindReplaceMessage is 0 until it is registered, and 0 is also the value of WM_NULL, hence
    // the second test.
    if (msg == a->FindReplaceMessage && a->FindReplaceMessage) {
        FindReplaceNotify((FINDREPLACEA*)lParam);
        return 1;
    }
    switch (msg) {
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command for itself, so they are masked off before
        // comparing.
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: AppMinimize(); return 0;
        case SC_RESTORE: AppRestore(); return 0;
        }
        break;
    case WM_SETFOCUS:
        FocusFirstForm();
        break;
    case WM_CLOSE:
        SendToForm(a->MainForm, s_close);
        // The default procedure would destroy the application window. Here CLOSE goes to the main
        // form instead, and without a main form nothing happens.
        return 0;
    case WM_ACTIVATEAPP:
        // Active makes a repeated notification harmless: the event is posted only when the state
        // really changes. Idle reads the same flag and starts hints only while the program is
        // active.
        if (wParam && !a->Active) {
            a->Active = 1;
            FocusFirstForm();
            PostMessageA(w, WM_APP_ACTIVATE, 0, 0);
        } else if (!wParam && a->Active) {
            a->Active = 0;
            PostMessageA(w, WM_APP_DEACTIVATE, 0, 0);
        }
        break;
    case WM_THEMECHANGED:
        // Forms drop their old theme data before the state is read again, and get new data only if
        // themes are still on. Changing from one theme to another therefore runs both steps.
        if (a->UseThemes) ApplyThemes(false);
        a->UseThemes = ThemesNow(a);
        if (a->UseThemes) ApplyThemes(true);
        break;
    case WM_APP_ACTIVATE:
        Fire(a->OnActivate);
        return 0;
    case WM_APP_DEACTIVATE:
        Fire(a->OnDeactivate);
        return 0;
    }
    return DefWindowProcA(w, msg, wParam, lParam);
}

static void CreateAppWindow(TApplication* a) {
    WNDCLASSA wc;
    if (!GetClassInfoA(g_instance, kAppClass, &wc)) {
        wc = WNDCLASSA{};
        // The class is registered with the default procedure; AppProc is put in place once the
        // window exists, so creation messages don't reach it.
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = g_instance;
        wc.lpszClassName = kAppClass;
        if (!RegisterClassA(&wc)) {
            GuiError(10, 2, kAppClass);
            return;
        }
    }
    a->Handle = CreateWindowExA(0, kAppClass, a->Title,
                                WS_POPUP | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2,
                                0, 0, nullptr, nullptr, g_instance, nullptr);
    if (!a->Handle) {
        GuiError(20, 2, kAppClass);
        return;
    }
    SetWindowLongPtrA(a->Handle, GWLP_WNDPROC, (LONG_PTR)AppProc);
    if (HMENU m = GetSystemMenu(a->Handle, FALSE)) {
        // The window has no size of its own, so the system menu loses the commands that would
        // maximise, size or move it.
        static const UINT kGone[] = {SC_MAXIMIZE, SC_SIZE, SC_MOVE};
        for (UINT id : kGone) DeleteMenu(m, id, MF_BYCOMMAND);
    }
}

// ---- the loop -----------------------------------------------------------------------------

bool AppProcessMessage() {
    // Takes at most one message and answers false only when the queue was empty. WM_QUIT counts as
    // a message and sets Terminated, which ends the loop in Msg_RUN.
    MSG m;
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) return false;
    TApplication* a = g_application;
    if (m.message == WM_QUIT) {
        if (a) a->Terminated = 1;
        return true;
    }
    HWND dialog = a ? a->DialogHandle : nullptr;
    // A modeless dialog in DialogHandle gets the message first, for its Tab, Enter and Escape
    // keys. What it handles must not be dispatched again.
    if (!dialog || !IsDialogMessageA(dialog, &m)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return true;
}

void AppProcessMessages() {
    // Empties the queue without waiting. It stops early for a pending unwind or for Terminated,
    // leaving the remaining messages queued.
    while (!UnwindPending() && AppProcessMessage())
        if (g_application && g_application->Terminated) break;
}

// Mouse tracking and the pending hint, then a wait for the next message.
static void Idle() {
    TApplication* a = g_application;
    TControl* c = nullptr;
    if (g_controls) {
        POINT p;
        GetCursorPos(&p);
        c = g_controls->atPoint(p);
    }
    if (c != a->MouseControl) {
        TControl* old = a->MouseControl;
        // The new control is stored before the callbacks run, so a nested pass through Idle does
        // not report the same change again.
        a->MouseControl = c;
        if (old) g_controls->mouseLeave(old);
        if (c && g_application == a) g_controls->mouseEnter(c);
    }
    if (!c) {
        // With no control under the mouse, the empty text clears Hint and cancels a waiting or
        // visible short hint.
        DoShowHint("");
    } else if (c != a->HintControl && a->Active) {
        // AppCancelHint sets HintControl to null, so the new control can only be stored after it.
        // DoShowHint then finds it set and arms the timer if there is a long text.
        AppCancelHint();
        a->HintControl = c;
        size_t n;
        const char* longPart;
        HintParts(HintOf(c), &n, &longPart);
        DoShowHint(longPart);
    }
    // The thread sleeps until a message arrives, timer ticks included. With an unwind pending it
    // must not sleep, or the break would wait for the next mouse move or key.
    if (!UnwindPending()) WaitMessage();
}

void AppHandleMessage() {
    // Either handles one message or idles, so waiting messages go before mouse tracking. The
    // application is tested again because the message may have destroyed it.
    if (!AppProcessMessage() && g_application && !UnwindPending()) Idle();
}

// ---- construction and destruction -----------------------------------------------------------

static void IconChanged(void* context, TGraphic* icon) {
    TApplication* a = (TApplication*)context;
    // The icon is created before the window, so an early change finds no handle and is not sent.
    if (a->Handle)
        SendMessageA(a->Handle, WM_SETICON, ICON_BIG, (LPARAM) static_cast<TImage*>(icon)->handle);
}

// CharLowerA takes a single character instead of a string when the upper part of the pointer is
// zero. The cast through uint8_t ensures this: byte 0xC4 must not be extended to a negative value,
// which would look like an address.
static char LowerOne(char c) { return (char)(uintptr_t)CharLowerA((LPSTR)(uintptr_t)(uint8_t)c); }

static void ReadVersion(TApplication* a) {
    OSVERSIONINFOEXA v = {};
    v.dwOSVersionInfoSize = sizeof v;
    // If the version can't be read, the flags keep their values. Newer Windows versions answer
    // according to the program's manifest, so the flags may name an older system.
    if (!GetVersionExA((OSVERSIONINFOA*)&v)) return;
    VersionFlags f = WindowsVersion(v.dwPlatformId == VER_PLATFORM_WIN32_NT, v.dwMajorVersion,
                                    v.dwMinorVersion, v.wProductType == VER_NT_WORKSTATION);
    a->IsWindowsNT = f.IsWindowsNT;
    a->IsWindows2000 = f.IsWindows2000;
    a->IsWindowsXP = f.IsWindowsXP;
    a->IsWindows2003 = f.IsWindows2003;
    a->IsWindowsVista = f.IsWindowsVista;
    a->IsWindows2008 = f.IsWindows2008;
    a->IsWindows7 = f.IsWindows7;
    a->version6 = f.version6;
    a->IsWindows2012 = f.IsWindows2012;
    a->IsWindows8 = f.IsWindows8;
    a->IsWindows64 = f.IsWindows64;
}

// The order matters: the title is needed by CreateAppWindow, HintPause by the timer, and the
// version flags by the hint window that SetShowHint creates.
static void CreateApplication(TObject* self, TObject* owner) {
    TApplication* a = static_cast<TApplication*>(self);
    kComponentOps.create(self, owner);
    if (!g_instance) g_instance = GetModuleHandleA(nullptr);
    a->Libraries = NewList();
    LoadThemes(a);
    a->HintColor = -25;
    a->HintPause = 500;
    ReadVersion(a);
    a->Icon = NewOwnedGraphic(g_iconClass, IconChanged, a);
    TFont* font = static_cast<TFont*>(NewOwnedGraphic(g_fontClass, nullptr, nullptr));
    a->DefaultFont = font;
    // Only the first font becomes the shared default. DestroyApplication clears the global only if
    // it still points to this font.
    if (!g_defaultFont) g_defaultFont = font;
    // The title comes from the path as the system names it; ExeName keeps the whole path.
    GetModuleFileNameA(nullptr, a->ExeName, sizeof a->ExeName);
    // Older Windows versions leave a path that was cut short without its closing zero.
    a->ExeName[sizeof a->ExeName - 1] = 0;
    char title[256];
    TitleFromPath(a->ExeName, LowerOne, title, sizeof title);
    a->Title = StrCopy(nullptr, title);
    a->HelpFile = StrCopy(nullptr, "");
    Item empty = {};
    NewStringFrom("", 0, &empty);
    HeldSet(&a->Hint, &empty);
    CreateAppWindow(a);
    a->HintTimer = NewTimer(a, a->HintPause, ActivateHint);
    a->ShowMainForm = 1;
    SetShowHint(a, true);
    a->DisabledWindows = NewList();
    a->FindReplaceMessage = RegisterWindowMessageA("commdlg_FindReplace");
}

static void DestroyApplication(TObject* self) {
    TApplication* a = static_cast<TApplication*>(self);
    // Goes first, while the timer and the hint window still exist to be stopped and destroyed.
    SetShowHint(a, false);
    HeldRelease(&a->Hint);
    if (a->Handle) {
        // Needs both the window and the file name, so it comes before DestroyWindow and before
        // HelpFile is freed.
        if (a->helpUsed) WinHelpA(a->Handle, a->HelpFile, HELP_QUIT, 0);
        // The window gives up the icon before the icon object is destroyed further down.
        SendMessageA(a->Handle, WM_SETICON, ICON_BIG, 0);
        DestroyWindow(a->Handle);
        a->Handle = nullptr;
    }
    Item** events[] = {&a->OnActivate, &a->OnDeactivate, &a->OnHelp,
                       &a->OnMinimize, &a->OnRestore,    &a->OnShowHint};
    for (Item** e : events) HeldRelease(e);
    FreeMemory(a->Title);
    FreeMemory(a->HelpFile);
    a->Title = a->HelpFile = nullptr;
    if (a->Icon) DestroyNative(a->Icon);
    if (g_defaultFont == a->DefaultFont) g_defaultFont = nullptr;
    if (a->DefaultFont) DestroyNative(a->DefaultFont);
    a->Icon = a->DefaultFont = nullptr;
    if (a->DisabledWindows) DestroyNative(a->DisabledWindows);
    a->DisabledWindows = nullptr;
    if (a->themeLibrary) FreeLibrary(a->themeLibrary);
    a->themeLibrary = nullptr;
    a->UseThemes = 0;
    // With the entries cleared, ThemesNow answers false and does not call into a library that has
    // been released.
    a->themes = ThemeEntries{};
    if (a->Libraries) {
        for (int32_t i = 0; i < a->Libraries->count; i++) FreeLibrary((HMODULE)a->Libraries->items[i]);
        DestroyNative(a->Libraries);
        a->Libraries = nullptr;
    }
    // The owned components (the forms CreateForm made, the hint timer) go with the component.
    a->HintTimer = nullptr;
    kComponentOps.destroy(self);
    a->MainForm = nullptr;
    a->MouseControl = a->CaptureControl = a->HintControl = nullptr;
    if (g_application == a) g_application = nullptr;
}

// A form leaving the application: it is no longer the main form.
static void RemoveAppComponent(TComponent* self, TComponent* child) {
    TApplication* a = static_cast<TApplication*>(self);
    // The pointers are cleared before the component code unlinks the child. A later AppRestore or
    // WM_CLOSE then finds no main form instead of a destroyed one.
    if (a->MainForm == child) a->MainForm = nullptr;
    if (reinterpret_cast<TComponent*>(a->HintTimer) == child) a->HintTimer = nullptr;
    kComponentOps.removeComponent(self, child);
}

// ---- messages ---------------------------------------------------------------------------------

static TApplication* Self() { return ReceiverAs<TApplication>(); }

// CmdLine: the arguments after the program, without runtime switches, unquoted.
static void Msg_CMDLINE() {
    if (!Self()) return;
    ReturnNewArray(0);
    // Argument 0 is the program. Skipped switches leave no gap, because the array grows by one
    // only for an argument that is kept: with one switch and two file names it ends with length 2.
    for (int i = 1; i < ArgumentCount(); i++) {
        const char* text;
        size_t n;
        if (!CmdLineArgument(Argument(i), &text, &n)) continue;
        Item* v = Push();
        // The pushed slot may hold old content, so it is made NIL before the string is stored in
        // it.
        v->type = T_NIL;
        NewStringFrom(text, (uint32_t)n, v);
        ResizeArray(ReturnItem(), 1);
        ArraySet(ReturnItem(), ArrLen(ReturnItem()), v);
        vm.top--;
    }
}

static MessageName s_create = {"CREATE"}, s_onCreate = {"ONCREATE"};

// CreateForm(oForm, @var): constructs the form with the application as owner (an override of
// Create runs), stores it, runs its OnCreate with the application, and makes the first form
// the main form, its window created quietly.
static void Msg_CREATEFORM() {
    TApplication* a = Self();
    if (!a) return;
    Item* form = ObjectParam(1);
    // The second argument is required because the form is stored there; without it nothing is
    // constructed.
    if (!form || vm.argCount < 2) return;
    TObject* native = NativeOf(form);
    if (!native) return;
    // The form's own code may destroy it in Create or OnCreate, so each later step that touches
    // the native object asks the hold first.
    ObjectHold hold(native);
    Item* object = NewLooseItem(form);
    uint16_t status;
    // With a language object, CREATE is sent as a message so that overrides run. Without one, the
    // native constructor is called directly and the constructed mark is set here.
    if (native->link) {
        status = SendMessageTo(object, s_create, a->link, 1);
    } else {
        native->ops->create(native, a);
        native->constructed = 1;
        status = 0;
    }
    if (status != kBreak && !hold.Gone()) {
        *Push() = *object;
        // The variable is set before OnCreate runs, so the event's code can already use it.
        StoreToParam(2);
        status = SendMessageTo(object, s_onCreate);
        if (status != kBreak && ReturnItem()->type == T_BLOCK) {
            Item* block = NewLooseItem(ReturnItem());
            status = EventEval(block, a);
            ReleaseLooseItem(block);
        }
    }
    // Tested after OnCreate, so if that event creates another form which becomes the main form,
    // this one does not replace it.
    if (status != kBreak && !hold.Gone() && !a->MainForm && native->kind.IsForm) {
        TComponent* f = static_cast<TComponent*>(native);
        f->flags |= CF_CREATING_MAIN;
        {
            UnwindScope scope;   // an event's BREAK during the creation reaches this caller
            HandleNeeded(static_cast<TWinControl*>(native));
        }
        if (vm.unwind == kBreak) status = kBreak;
        if (!hold.Gone()) {
            f->flags &= (uint8_t)~CF_CREATING_MAIN;
            // An override of Create may have chosen another owner. Such a form would not be
            // reported to RemoveAppComponent, so it is not made the main form.
            if (status != kBreak && f->Owner == a) a->MainForm = f;
        }
    }
    ReleaseLooseItem(object);
    if (status == kBreak) vm.unwind = kBreak;
    else ReturnItem()->type = T_NIL;
}

// Run: shows the main form as the start-up information asks, then the loop until Terminated;
// an unwind out of an event ends the loop and continues from here.
static void Msg_RUN() {
    TApplication* a = Self();
    if (!a) return;
    ObjectHold hold(a);
    a->Running = 1;
    // Without a main form the loop is not entered and Run returns at once.
    if (TComponent* f = a->MainForm) {
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        GetStartupInfoA(&si);
        int show = si.dwFlags & STARTF_USESHOWWINDOW ? si.wShowWindow : SW_SHOWDEFAULT;
        if (show == SW_SHOWMINNOACTIVE || show == SW_SHOWMAXIMIZED) {
            // Turns the start-up request into a WindowState: 1 for minimised, 2 for maximised.
            // Other requests leave the form's own state alone.
            Item state = IntItem(show == SW_SHOWMINNOACTIVE ? 1 : 2);
            SendToForm(f, s_setWindowState, &state, 1);
        }
        if (a->ShowMainForm && !UnwindPending() && !hold.Gone()) {
            SendToForm(f, s_windowState);
            // The state is asked back from the form, so a form designed as minimised is treated
            // like a minimised start: the application is minimised and the form is not shown.
            bool minimised = (ReturnItem()->type & M_NUMERIC) && ItemLong(ReturnItem()) == 1;
            if (minimised) {
                AppMinimize();
            } else {
                Item yes = BoolItem(true);
                SendToForm(f, s_setVisible, &yes, 1);
                HWND h = FormHandle(a->MainForm);
                HWND focus = GetFocus();
                // If the form or one of its controls already has the focus, for instance because
                // an event set it, the focus stays there.
                if (h && !(focus && (focus == h || IsChild(h, focus)))) SetFocus(h);
            }
        }
        do AppHandleMessage();
        while (!hold.Gone() && !a->Terminated && !UnwindPending());
    }
    // The loop may have ended because the application was destroyed, so the object is touched only
    // after asking the hold.
    if (!hold.Gone()) a->Running = 0;
    ReturnItem()->type = T_NIL;
    ResumeUnwind();
}

static void Msg_PROCESSMESSAGES() {
    if (!Self()) return;
    // An unwind that was pending on entry belongs to a frame further out and is left to it. Only
    // one that arose while processing messages here is resumed here.
    bool outer = UnwindPending();
    AppProcessMessages();
    ReturnItem()->type = T_NIL;
    if (!outer) ResumeUnwind();
}

static void Msg_TERMINATE() { if (TApplication* a = Self()) a->Terminated = 1; }

static void Msg_MINIMIZE() {
    if (!Self()) return;
    AppMinimize();
    // The return item may hold what OnMinimize or a form message left there, so it is cleared
    // before returning.
    ReturnItem()->type = T_NIL;
    ResumeUnwind();
}

static void Msg_RESTORE() {
    if (!Self()) return;
    AppRestore();
    ReturnItem()->type = T_NIL;
    ResumeUnwind();
}

static void Msg_SHOW() { if (TApplication* a = Self()) if (a->Handle) ShowWindow(a->Handle, SW_SHOWNORMAL); }

static void Msg_HIDE() {
    if (TApplication* a = Self()) {
        AppCancelHint();
        if (a->Handle) ShowWindow(a->Handle, SW_HIDE);
    }
}

static void Msg_INITIALIZE() { if (TApplication* a = Self()) a->UseThemes = ThemesNow(a); }

// Help: the answer is whether help was called; an unwind out of OnHelp continues here.
static void Help(UINT command, ULONG_PTR data) {
    bool called = AppDoHelp(command, data);
    ReturnLogical(called);
    ResumeUnwind();
}
static void Msg_HELPCONTEXT() { if (Self()) Help(HELP_CONTEXT, (ULONG_PTR)ParamLong(1)); }
static void Msg_HELPINDEX() { if (Self()) Help(HELP_FINDER, 0); }
static void Msg_HELPKEYWORD() {
    if (!Self()) return;
    const char* k = ParamString(1);
    // WinHelp expects a string for this command, so a missing parameter becomes an empty keyword.
    Help(HELP_KEY, (ULONG_PTR)(k ? k : ""));
}

static void Msg_PRIORITY() { if (TApplication* a = Self()) ReturnLong(a->Priority); }
static void Msg__PRIORITY() {
    TApplication* a = Self();
    if (!a) return;
    // The stored priority is the index into this table: 0 normal, 1 idle, 2 high, 3 realtime.
    // StoredPriority therefore has to answer a value from 0 to 3.
    static const DWORD kClasses[] = {NORMAL_PRIORITY_CLASS, IDLE_PRIORITY_CLASS,
                                     HIGH_PRIORITY_CLASS, REALTIME_PRIORITY_CLASS};
    a->Priority = StoredPriority(ParamLong(1));
    SetPriorityClass(GetCurrentProcess(), kClasses[a->Priority]);
    ReturnLong(a->Priority);
}

// RegisterDocument(cExt[, cDescription]): the five keys under the classes root.
static void Msg_REGISTERDOCUMENT() {
    TApplication* a = Self();
    if (!a) return;
    DocumentKey keys[kDocumentKeys];
    char buf[2048];
    if (!DocumentKeys(ParamString(1), ParamString(2), a->ExeName, keys, buf, sizeof buf)) return;
    for (const DocumentKey& k : keys) {
        HKEY h;
        // A key that can't be opened, for example for lack of rights, is skipped and the others
        // are still written.
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, k.key, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, &h, nullptr) != ERROR_SUCCESS)
            continue;
        // The length includes the closing zero, as REG_SZ requires.
        RegSetValueExA(h, nullptr, 0, REG_SZ, (const BYTE*)k.value, (DWORD)strlen(k.value) + 1);
        RegCloseKey(h);
    }
}

static void Msg_TITLE() { if (TApplication* a = Self()) ReturnString(a->Title); }
static void Msg__TITLE() {
    TApplication* a = Self();
    // The window caption, which is also the taskbar text, changes only if TextSetter reports
    // success and the window exists.
    if (a && TextSetter(&a->Title) && a->Handle) SetWindowTextA(a->Handle, a->Title);
}

static void Msg_HELPFILE() { if (TApplication* a = Self()) ReturnString(a->HelpFile); }
static void Msg__HELPFILE() {
    if (TApplication* a = Self()) TextSetter(&a->HelpFile);
}

static void Msg_LANGUAGE() { if (Self()) ReturnLong(g_guiLanguage); }
static void Msg__LANGUAGE() {
    if (!Self()) return;
    // Stored as one byte, so 300 becomes 44. The answer is the stored value, not the parameter.
    g_guiLanguage = (uint8_t)ParamLong(1);
    ReturnLong(g_guiLanguage);
}

static void Msg_EXENAME() { if (TApplication* a = Self()) ReturnString(a->ExeName); }
static void Msg_INSTANCE() { if (Self()) ReturnLong((int32_t)(intptr_t)g_instance); }
static void Msg_USETHEMES() { if (TApplication* a = Self()) ReturnLogical(a->UseThemes); }

// Without an object or a link the return item is left as it was.
static void AnswerObject(TObject* o) {
    if (o && o->link) *ReturnItem() = *o->link;
}
static void Msg_MAINFORM() { if (TApplication* a = Self()) AnswerObject(a->MainForm); }
static void Msg_ICON() { if (TApplication* a = Self()) AnswerObject(a->Icon); }
static void Msg_DEFAULTFONT() { if (TApplication* a = Self()) AnswerObject(a->DefaultFont); }

// One getter for the version flags in the message table; the member pointer chooses the flag at
// compile time.
template <int32_t TApplication::*F> void FlagGetter() {
    if (TApplication* a = Self()) ReturnLogical(a->*F);
}

// A name with a leading underscore is the assignment to the property of the same name. Read-only
// properties have an entry that raises an error, so assigning to them does not go unnoticed.
static const Message kAppMessages[] = {
    {"CMDLINE", Msg_CMDLINE},               {"_CMDLINE", RaiseReadOnlyError},
    {"CREATEFORM", Msg_CREATEFORM},
    {"DEFAULTFONT", Msg_DEFAULTFONT},       {"_DEFAULTFONT", RaiseReadOnlyError},
    {"EXENAME", Msg_EXENAME},               {"_EXENAME", RaiseReadOnlyError},
    {"HELPFILE", Msg_HELPFILE},             {"_HELPFILE", Msg__HELPFILE},
    {"HELPCONTEXT", Msg_HELPCONTEXT},       {"HELPINDEX", Msg_HELPINDEX},
    {"HELPKEYWORD", Msg_HELPKEYWORD},       {"HIDE", Msg_HIDE},
    {"ICON", Msg_ICON},                     {"_ICON", RaiseReadOnlyError},
    {"INITIALIZE", Msg_INITIALIZE},
    {"INSTANCE", Msg_INSTANCE},             {"_INSTANCE", RaiseReadOnlyError},
    {"ISWINDOWSNT", FlagGetter<&TApplication::IsWindowsNT>},       {"_ISWINDOWSNT", RaiseReadOnlyError},
    {"ISWINDOWS2000", FlagGetter<&TApplication::IsWindows2000>},   {"_ISWINDOWS2000", RaiseReadOnlyError},
    {"ISWINDOWSXP", FlagGetter<&TApplication::IsWindowsXP>},       {"_ISWINDOWSXP", RaiseReadOnlyError},
    {"ISWINDOWS2003", FlagGetter<&TApplication::IsWindows2003>},   {"_ISWINDOWS2003", RaiseReadOnlyError},
    {"ISWINDOWSVISTA", FlagGetter<&TApplication::IsWindowsVista>}, {"_ISWINDOWSVISTA", RaiseReadOnlyError},
    {"ISWINDOWS2008", FlagGetter<&TApplication::IsWindows2008>},   {"_ISWINDOWS2008", RaiseReadOnlyError},
    {"ISWINDOWS7", FlagGetter<&TApplication::IsWindows7>},         {"_ISWINDOWS7", RaiseReadOnlyError},
    {"ISWINDOWS2012", FlagGetter<&TApplication::IsWindows2012>},   {"_ISWINDOWS2012", RaiseReadOnlyError},
    {"ISWINDOWS8", FlagGetter<&TApplication::IsWindows8>},         {"_ISWINDOWS8", RaiseReadOnlyError},
    {"ISWINDOWS64", FlagGetter<&TApplication::IsWindows64>},       {"_ISWINDOWS64", RaiseReadOnlyError},
    {"LANGUAGE", Msg_LANGUAGE},             {"_LANGUAGE", Msg__LANGUAGE},
    {"MAINFORM", Msg_MAINFORM},             {"_MAINFORM", RaiseReadOnlyError},
    {"MINIMIZE", Msg_MINIMIZE},             {"RESTORE", Msg_RESTORE},
    {"ONACTIVATE", EventGetter<TApplication, &TApplication::OnActivate>},
    {"_ONACTIVATE", EventSetter<TApplication, &TApplication::OnActivate>},
    {"ONDEACTIVATE", EventGetter<TApplication, &TApplication::OnDeactivate>},
    {"_ONDEACTIVATE", EventSetter<TApplication, &TApplication::OnDeactivate>},
    {"ONHELP", EventGetter<TApplication, &TApplication::OnHelp>},
    {"_ONHELP", EventSetter<TApplication, &TApplication::OnHelp>},
    {"ONMINIMIZE", EventGetter<TApplication, &TApplication::OnMinimize>},
    {"_ONMINIMIZE", EventSetter<TApplication, &TApplication::OnMinimize>},
    {"ONRESTORE", EventGetter<TApplication, &TApplication::OnRestore>},
    {"_ONRESTORE", EventSetter<TApplication, &TApplication::OnRestore>},
    {"ONSHOWHINT", EventGetter<TApplication, &TApplication::OnShowHint>},
    {"_ONSHOWHINT", EventSetter<TApplication, &TApplication::OnShowHint>},
    {"PRIORITY", Msg_PRIORITY},             {"_PRIORITY", Msg__PRIORITY},
    {"PROCESSMESSAGES", Msg_PROCESSMESSAGES},
    {"REGISTERDOCUMENT", Msg_REGISTERDOCUMENT},
    {"RUN", Msg_RUN},                       {"SHOW", Msg_SHOW},
    {"TERMINATE", Msg_TERMINATE},
    {"TITLE", Msg_TITLE},                   {"_TITLE", Msg__TITLE},
    {"USETHEMES", Msg_USETHEMES},           {"_USETHEMES", RaiseReadOnlyError},
};

// Takes over the component class and replaces only construction, destruction, the message table
// and removeComponent; insertComponent stays the inherited one.
static const ComponentOps kAppOps = {
    {&kComponentOps, "TApplication", CreateApplication, DestroyApplication, kAppMessages,
     CountOf(kAppMessages)},
    kComponentOps.insertComponent,
    RemoveAppComponent,
};

// Declared ahead because the class record names this function and the function uses the record.
static void Native_TAPPLICATION();
static GuiClass s_appClass = {&kAppOps, sizeof(TApplication), Native_TAPPLICATION, 0, nullptr};
static void Native_TAPPLICATION() { SingletonClassFunction(s_appClass, (TObject**)&g_application); }

XB_SYMBOLS SymbolRecord kAppNatives[] = {{}, {"TAPPLICATION", 0, {Native_TAPPLICATION}}};

}  // namespace xb

// TApplication, TScreen and the native timer: the process-wide objects of the GUI library
// (reached through g_application and g_screen), the message loop, hints, the task windows
// disabled around a modal form, and the services controls and forms call.
#pragma once
#include "gui/list.h"
#include <windows.h>

namespace xb {

struct TControl;
struct TTimer;

// The theme entry points of "uxtheme.dll", looked up at run time; each may be null, and a
// call through a null one answers that themes are not available.
struct ThemeEntries {
    BOOL(WINAPI* IsAppThemed)();
    BOOL(WINAPI* IsThemeActive)();
    HANDLE(WINAPI* OpenThemeData)(HWND, LPCWSTR);
    HRESULT(WINAPI* CloseThemeData)(HANDLE);
    HRESULT(WINAPI* DrawThemeBackground)(HANDLE, HDC, int, int, const RECT*, const RECT*);
    HRESULT(WINAPI* DrawThemeParentBackground)(HWND, HDC, const RECT*);
    HRESULT(WINAPI* DrawThemeText)(HANDLE, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*);
    HRESULT(WINAPI* SetWindowTheme)(HWND, LPCWSTR, LPCWSTR);
    BOOL(WINAPI* IsThemePartDefined)(HANDLE, int, int);
};
static_assert(sizeof(ThemeEntries) == 36, "nine entry points");

struct TApplication : TComponent {
    TList* Libraries;            // modules loaded for other parts; freed with the application
    TList* DisabledWindows;      // HWNDs disabled for a modal form, the active one first
    char ExeName[256];
    int32_t Active;              // the process is the active application
    HWND DialogHandle;           // the modeless system dialog, offered every message first
    UINT FindReplaceMessage;     // "commdlg_FindReplace"
    HWND Handle;                 // the application window
    Item* Hint;                  // the current long hint
    int32_t HintColor;
    TControl* HintControl;       // the control whose hint is pending or shown
    uint16_t HintPause;          // milliseconds
    TTimer* HintTimer;
    HWND HintWindow;             // "THintWindow"
    TObject* Icon;               // TIcon
    int32_t IsWindowsNT, IsWindows2000, IsWindowsXP, IsWindows2003, IsWindowsVista,
        IsWindows2008, IsWindows7, version6, IsWindows2012, IsWindows8, IsWindows64;
    TObject* DefaultFont;        // TFont
    TComponent* MainForm;
    TControl* MouseControl;      // the control under the mouse pointer
    TControl* CaptureControl;    // the control that captured the mouse in a button-down
    uint8_t Priority;
    uint8_t helpUsed;            // WinHelpA was called: HELP_QUIT at the end
    int32_t Running, ShowHint, ShowMainForm, Terminated;
    HMODULE themeLibrary;
    int32_t UseThemes;
    ThemeEntries themes;
    char* Title;
    char* HelpFile;
    Item *OnActivate, *OnDeactivate, *OnHelp, *OnMinimize, *OnRestore, *OnShowHint;
};
static_assert(sizeof(TApplication) == 552, "TApplication layout");

struct TScreen : TObject {
    TList* cursorIds;            // identifiers, parallel to cursors
    TList* cursors;              // HCURSORs
    TStringList* Fonts;          // every font family, sorted
    TStringList* TrueTypeFonts;  // the TrueType families, sorted
    TList* Forms;                // every form, the most recently active first
    HFONT hintFont, menuFont;
    HBITMAP checkMark;
    int32_t checkWidth, checkHeight;
    uint16_t PixelsPerInch;
    TComponent* ActiveForm;
};
static_assert(sizeof(TScreen) == 120, "TScreen layout");

// The two singletons, null before their Create and after their destruction.
extern TApplication* g_application;
extern TScreen* g_screen;
// The module instance every window class is registered with (set by the screen's Create).
extern HINSTANCE g_instance;

// ---- the message loop ---------------------------------------------------------------------
// One waiting message dispatched: false when none was waiting. WM_QUIT sets Terminated.
bool AppProcessMessage();
// Every waiting message, until none is left or Terminated is set.
void AppProcessMessages();
// One message, or Idle when none was waiting.
void AppHandleMessage();

// ---- services for controls and forms --------------------------------------------------------
// Hides the hint window, stops its timer and forgets HintControl.
void AppCancelHint();
// A new long hint (a selected menu item's, say): Hint and OnShowHint, then the hint timer, or
// the hint cancelled when the text is empty or no control's hint is pending.
void AppShowHint(const char* longHint);
// A control that is being destroyed: the application forgets it as mouse, capture and hint
// control.
void AppForgetControl(TControl* c);
// Around a modal form: disables the visible enabled top-level windows of this thread,
// remembering them (the active one first) in `list` (a list per modal call), and the reverse.
void AppDisableTaskWindows(TList* list);
void AppEnableTaskWindows(TList* list);
// Shows the application window while some form is visible, hides it otherwise.
void AppUpdateVisibility();
// Help through the active form's or the application's OnHelp, then WinHelpA: answers
// whether help was called (the unwind of a handler is kept pending).
bool AppDoHelp(UINT command, ULONG_PTR data);
// The theme calls: false, or null, when themes are not available.
bool AppThemed();
// Brings the application's last active popup to the foreground when visible and enabled.
void AppBringToFront();
void AppMinimize();
void AppRestore();

// TScreen: Forms membership (adding updates the application window), the screen cursor by
// identifier (an unknown one uses the first entry).
void ScreenAddForm(TComponent* form);
void ScreenRemoveForm(TComponent* form);
HCURSOR ScreenCursor(int32_t id);

// ---- the native timer -------------------------------------------------------------------------
// A component owned by the application, with a hidden child window of the application window
// carrying timer 1; every tick calls onTick(self). The TTIMER class builds on it.
struct TTimer : TComponent {
    HWND window;
    uint32_t Interval;           // milliseconds
    int32_t Enabled;
    void (*onTick)(TTimer* self);
};
static_assert(sizeof(TTimer) == 104, "TTimer layout");
extern const ComponentOps kTimerOps;
// A native timer owned by `owner` (the application), disabled, with its window.
TTimer* NewTimer(TComponent* owner, uint32_t interval, void (*onTick)(TTimer*));
// Enabled and Interval: the system timer is set again (or killed) on every change.
void TimerSetEnabled(TTimer* t, bool enabled);
void TimerSetInterval(TTimer* t, uint32_t interval);

}  // namespace xb

namespace xb {

// ---- what the application asks of the control layer ----------------------------------------
// The control layer builds on the application and registers these when it is linked; until
// then there are no controls, and each question answers "none".
struct ControlServices {
    HWND (*handle)(TComponent* winControl);        // its window, or null before one exists
    TControl* (*atPoint)(POINT screen);            // the control under a point, child refined
    const char* (*hint)(TControl* c);              // its hint, or the nearest parent's; "" none
    void (*mouseEnter)(TControl* c);               // OnMouseEnter
    void (*mouseLeave)(TControl* c);               // OnMouseLeave
    void (*themes)(TComponent* form, bool on);     // theme the form and its windowed children
};
extern const ControlServices* g_controls;

// A singleton's class function: the existing pair's language object, or a new pair whose
// native object becomes *global (cleared again by its destructor).
void SingletonClassFunction(GuiClass& cls, TObject** global);

}  // namespace xb

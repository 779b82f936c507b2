// TControl and TWinControl: the native layouts of everything with a position on a form and of
// everything with a window, their virtual-operation tables, the native callback slots, and the
// services forms, the application and every later control use: lazy windows, Perform and the
// library window procedure, the message handler tables, bounds, alignment, colours and fonts,
// and the focus and navigation operations (mouse, keys and focus live in gui/input_win32.cpp).
// Windows only: every file using it ends in _win32.cpp.
#pragma once
#include "gui/controlrules.h"
#include "gui/list.h"
#include "print/graphics.h"
#include <windows.h>

namespace xb {

struct TControl;
struct TWinControl;
struct TForm;

// ---- native callback slots ------------------------------------------------------------------
// For native owners that follow a control without a script (a grid's cells, the preview, the
// message dialog). Each slot is a function and its context; a slot runs just before the script
// event of the same occasion, and only when its function is set.
typedef void (*NotifyFn)(void* context, TControl* sender);
typedef void (*Notify2Fn)(void* context, void* context2, TControl* sender);
typedef void (*MouseFn)(void* context, int x, int y);
typedef void (*WheelFn)(void* context, TControl* control, int up, int notches);
typedef void (*DropFn)(void* context, int x, int y, Item* names);
typedef void (*PaintFn)(void* context, TWinControl* sender, HDC dc);

struct NotifySlot { NotifyFn fn; void* context; };
struct Notify2Slot { Notify2Fn fn; void* context; void* context2; };
struct MouseSlot { MouseFn fn; void* context; };
struct WheelSlot { WheelFn fn; void* context; };
struct DropSlot { DropFn fn; void* context; };
struct PaintSlot { PaintFn fn; void* context; };

// ControlStyle bits the library reads.
enum : uint16_t {
    CSF_ACCEPTS_CONTROLS = 0x0001,   // WS_CLIPCHILDREN and WS_EX_CONTROLPARENT
    CSF_CAPTURE_MOUSE = 0x0002,      // SetCapture while a button is down
    CSF_OPAQUE = 0x0040,             // invalidation keeps the background
    CSF_RECREATE_WITH_PARENT = 0x4000,
};
// Control state bits.
enum : uint8_t { CST_FOCUS_CHANGING = 0x20 };
// TabKeys bits.
enum : uint8_t {
    TK_OFF = 0x01, TK_UP_PREV = 0x02, TK_DOWN_NEXT = 0x04, TK_LEFT_PREV = 0x08,
    TK_RIGHT_NEXT = 0x10, TK_ENTER_NEXT = 0x20,
};
// Align values.
enum : uint8_t { AL_NONE, AL_TOP, AL_BOTTOM, AL_LEFT, AL_RIGHT, AL_CLIENT };

struct TControl : TComponent {
    int32_t ClientExtraWidth, ClientExtraHeight;   // the non-client frame, once a window exists
    int32_t Color;                                 // colour coding; -6 at first
    uint8_t pendingClientHeight, pendingClientWidth;  // set before the frame size was known
    uint8_t state;                                 // CST_*
    uint8_t Align;                                 // AL_*
    uint16_t ControlStyle;                         // CSF_*; 0xAA at first
    TCursor* Cursor;
    uint8_t leftDblClick, rightDblClick;
    int32_t Enabled;
    TFont* Font;
    int32_t Height;
    char* Hint;                                    // null: none
    uint8_t accelerator;                           // upper-cased, 0 none
    int32_t Left;
    int32_t NoFocus;
    NotifySlot clickSlot;
    Notify2Slot click2Slot;
    NotifySlot dblClickSlot[2];                    // left, right
    MouseSlot mouseDownSlot, mouseUpSlot, mouseMoveSlot;
    Item* clickBlock;                              // the extra click block and its argument
    Item* clickArg;
    WheelSlot wheelSlot;
    int32_t ParentFont;
    TForm* ParentForm;                             // a form is its own
    int32_t ParentColor;
    char* captionBuffer;                           // the caption while there is no window
    int32_t Top, Visible, Width;
    Item* Cargo;
    Item *OnClick, *OnDblClick, *OnMouseEnter, *OnMouseLeave, *OnMouseDown, *OnMouseMove,
        *OnMouseUp, *OnMouseWheel, *OnMove, *OnResize;
    int32_t aligning;                              // Realign is placing this control
    RECT alignRect;                                // the layout rectangle of its own Realign
};
static_assert(sizeof(TControl) == 312, "TControl layout");

// The parameter record CreateParams fills and CreateWindowHandle uses.
struct CreateParamsRec {
    const char* caption;
    DWORD style, exStyle;
    int x, y, width, height;
    HWND parent;
    LPVOID param;
    WNDCLASSA windowClass;
    char className[64];
};
static_assert(sizeof(CreateParamsRec) == 36 + sizeof(WNDCLASSA) + 64, "CreateParamsRec layout");

struct TWinControl : TControl {
    TBrush* Brush;
    int32_t Cancel;              // the cancel button; on a form, validation is bypassed
    int32_t mouseDown;
    int32_t border3D;            // WS_EX_CLIENTEDGE instead of WS_BORDER
    int32_t DragDrop, Focused, Themed;
    TWinControl* Host;
    HWND Handle;                 // the old window during RecreateWnd
    int32_t HelpContext;
    char* HelpKeyword;
    DropSlot dropSlot;
    NotifySlot enterSlot, exitSlot;
    PaintSlot paintSlot;
    HWND ParentWindow;
    TObject* PopupMenu;          // a TPopupMenu
    int32_t Showing;
    const wchar_t* ThemeClass;
    uint8_t TabKeys;             // TK_*
    int32_t TabOrder, TabStop;
    HANDLE ThemeHandle;
    uint8_t noDoubleBuffer, validating;
    TList* WinControls;          // windowed children in creation order
    WNDPROC DefWndProc;
    Item *OnDragDrop, *OnEnter, *OnExit, *OnKeyDown, *OnPaint;
};
static_assert(sizeof(TWinControl) == sizeof(TControl) + 140, "TWinControl layout");

// ---- the virtual operations ------------------------------------------------------------------
struct ControlOps : ComponentOps {
    void (*colorChanged)(TControl* self);
    void (*enabledChanged)(TControl* self);
    void (*invalidate)(TControl* self, bool keepBackground);
    void (*hintChanged)(TControl* self);
    void (*mouseEnter)(TControl* self);
    void (*mouseLeave)(TControl* self);
    void (*visibleChanged)(TControl* self);
    void (*click)(TControl* self);
    void (*fontChanged)(TControl* self);
    RECT (*getClientRect)(TControl* self);
    int32_t (*getClientWidth)(TControl* self);
    void (*setBounds)(TControl* self, int32_t left, int32_t top, int32_t width, int32_t height);
    void (*setText)(TControl* self, const char* text);
    void (*setVisible)(TControl* self, bool visible);
    void (*setZOrder)(TControl* self, bool top);
    LRESULT (*perform)(TControl* self, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT (*defaultHandler)(TControl* self, UINT msg, WPARAM wParam, LPARAM lParam);
};

// One message handler of a windowed class: receives (wParam, lParam), answers the result; a
// handler that does not consume the message answers what DefaultHandler answers.
typedef LRESULT (*WinHandler)(TWinControl* self, WPARAM wParam, LPARAM lParam);
struct WinMessage {
    UINT msg;
    WinHandler handler;
};

template <size_t N> constexpr uint16_t CountOf(const WinMessage (&)[N]) { return (uint16_t)N; }

struct WinControlOps : ControlOps {
    void (*alignNone)(TWinControl* self);   // run on a child Realign does not place by alignment
    void (*realign)(TWinControl* self);
    void (*brushChanged)(TWinControl* self);
    void (*beforeNavigate)(TWinControl* self);
    void (*borderStyleChanged)(TWinControl* self);
    LRESULT (*hostNotify)(TWinControl* self, TWinControl* control, UINT msg, WPARAM wParam,
                          LPARAM lParam);
    void (*parentColorChanged)(TWinControl* self);
    void (*createParams)(TWinControl* self, CreateParamsRec* params);
    void (*createWindowHandle)(TWinControl* self, const CreateParamsRec* params);
    void (*createWnd)(TWinControl* self);
    void (*childCreated)(TWinControl* self, TWinControl* child);
    void (*destroyWindowHandle)(TWinControl* self);
    bool (*activateByAccelerator)(TWinControl* self);
    bool (*isAccelerator)(TWinControl* self, uint8_t ch);
    bool (*canLoseFocus)(TWinControl* self);
    void (*paint)(TWinControl* self, HDC dc);
    void (*adjustClientRect)(TWinControl* self, RECT* rect);
    void (*recreateWnd)(TWinControl* self);
    void (*repaint)(TWinControl* self);
    void (*setTabStop)(TWinControl* self, bool on);
    void (*setThemed)(TWinControl* self, bool on);
    void (*updateShowing)(TWinControl* self);
    LRESULT (*childCommand)(TWinControl* self, WPARAM wParam, LPARAM lParam);
    LRESULT (*childNotify)(TWinControl* self, WPARAM wParam, LPARAM lParam);
    // The class's own message handlers; Perform looks a message up here first, then in each
    // parent class's table down to TWinControl's, and sends anything unlisted to
    // DefaultHandler. A derived class lists only the messages it handles itself.
    const WinMessage* handlers;
    uint16_t handlerCount;
    // The key-down handler after the hot keys and the host's question (WMKeyDown):
    // NativeKeyDown, or a class's own that filters keys before it (the edit).
    LRESULT (*keyDown)(TWinControl* self, WPARAM key, LPARAM data);
};

extern const ControlOps kControlOps;
extern const WinControlOps kWinControlOps;
extern GuiClass g_winControlClass;           // TWINCONTROL

// A derived class's table starts as a copy of its parent's, changed where it differs:
//   static WinControlOps FormOps() { WinControlOps o = kWinControlOps; o.parent = &kWinControlOps;
//                                    o.className = "TForm"; ...; return o; }
// (kWinControlOps is constant-initialised, so the copy is safe at static initialisation.)
// The constructor and destructor proper of each level, for the derived ones to chain to.
void CreateControl(TObject* self, TObject* owner);
void DestroyControl(TObject* self);
void CreateWinControl(TObject* self, TObject* owner);
void DestroyWinControl(TObject* self);

inline const ControlOps* OpsOf(const TControl* c) { return static_cast<const ControlOps*>(c->ops); }
inline const WinControlOps* OpsOf(const TWinControl* c) {
    return static_cast<const WinControlOps*>(c->ops);
}
inline bool IsWin(const TControl* c) { return c && c->kind.IsWinControl; }
inline TWinControl* AsWin(TControl* c) { return IsWin(c) ? static_cast<TWinControl*>(c) : nullptr; }

// The building blocks of TControl's table, for derived tables that replace a neighbour.
void ControlClick(TControl* self);
void ControlSetVisible(TControl* self, bool visible);
void ControlMouseEnter(TControl* self);
void ControlMouseLeave(TControl* self);

// A message through the class's handler tables (or DefaultHandler when none lists it), without
// Perform's hot-key and host checks; InheritedMessage starts at a parent class's table, for a
// derived handler that passes the message on.
LRESULT HandleMessage(TWinControl* c, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT InheritedMessage(const WinControlOps* parent, TWinControl* c, UINT msg, WPARAM wParam,
                         LPARAM lParam);
// The control under a screen point: the window there, refined to its deepest child control.
TControl* ControlAtPoint(POINT screen);

// ---- windows --------------------------------------------------------------------------------
// The window, created (with the parent's first) when there is none; null after a GuiError.
HWND HandleNeeded(TWinControl* c);
// The library window procedure every hooked window has.
LRESULT CALLBACK ControlWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The control of one of our windows, or null.
TWinControl* ControlOfWindow(HWND wnd);
// Copies a system class ("Button", "Edit", ...) into the parameters' window class, to be
// registered under the control's class name with the system procedure as DefWndProc.
void WrapSystemClass(CreateParamsRec* params, const char* systemClass);
// The parameters' defaults (the CreateParams of TWinControl).
void DefaultCreateParams(TWinControl* self, CreateParamsRec* params);
// The stored bounds from the window rectangle (parent client coordinates for a child).
void UpdateBounds(TWinControl* c);
void UpdateNonClientSize(TWinControl* c);
// Showing every windowed child again after a change of visibility or of the parent window.
void UpdateShowing(TWinControl* c);
// Apply (recursively when asked) or remove the visual styles of a window.
void ApplyTheme(TWinControl* c, bool recursive);
void RemoveTheme(TWinControl* c);
// Through the virtual Perform; a control without window still answers the caption messages.
LRESULT Perform(TControl* c, UINT msg, WPARAM wParam, LPARAM lParam);
// Invalidate(erase) then UpdateWindow, when there is a window.
void RepaintWindow(TWinControl* c, bool erase);

// ---- bounds, caption, colours and fonts ------------------------------------------------------
// The overridable SetBounds: sent as the SETBOUNDS message when the control has a language
// object, else the native one.
void SetBoundsOverridable(TControl* c, int32_t left, int32_t top, int32_t width, int32_t height);
// The caption (window text, or the buffer), in allocator memory the caller frees.
char* CaptionOf(TControl* c);

// ---- focus and navigation ---------------------------------------------------------------------
// The control's form (ParentForm), or null.
TForm* FormOf(TControl* c);
// The native SetFocus: whether the focus was set.
bool NativeSetFocus(TWinControl* c);
// The overridable SetFocus: sent as the SETFOCUS message when there is a language object.
bool SetFocusOverridable(TWinControl* c);
// The key-down of every windowed control: OnKeyDown, navigation by Tab, Enter and the arrows,
// Escape to the cancel button, menu shortcuts, then DefaultHandler.
LRESULT NativeKeyDown(TWinControl* c, WPARAM key, LPARAM data);
// The menu-shortcut step alone (the control's form's main menu, then every other form's):
// whether a menu took the key.
bool MenuShortcutKey(TWinControl* c, WPARAM key);
// The form's tab-list operations: select the next or previous control after `from`; `wrap`
// restarts from the other end; `navigation` skips controls whose key navigation is off.
bool SelectNext(TForm* form, TWinControl* from, bool forward, bool wrap, bool navigation);
// A hidden, disabled or destroyed active control gives the focus away (without validation).
void FocusLeaving(TWinControl* c);
// The form's tab list membership (TabStop / TabOrder).
void TabListAdd(TForm* form, TWinControl* c);
void TabListRemove(TForm* form, TWinControl* c);

// Values handed to the language.
inline Item IntItem(int32_t v) {
    Item it = {};
    it.type = T_INTEGER;
    it.width = 10;
    it.u.i = v;
    return it;
}
inline Item BoolItem(bool v) {
    Item it = {};
    it.type = T_LOGICAL;
    it.u.i = v;
    return it;
}

// A message handler that may call into the language: an unwind kept meanwhile continues in
// the handler's frame when it returns (one pending before belongs to an outer frame).
struct UnwindScope {
    bool outer = UnwindPending();
    ~UnwindScope() {
        if (!outer) ResumeUnwind();
    }
};

// ---- hooks other issues fill ------------------------------------------------------------------
// Menu routing (popup and main menus, gui/menu_win32.cpp): each answers whether the menu took
// the message (menuSelect: whether the selected item is the menu's, its long hint in *longHint).
struct MenuServices {
    bool (*command)(TObject* menu, WPARAM wParam);                  // WM_COMMAND, lParam 0
    bool (*drawItem)(TObject* menu, const DRAWITEMSTRUCT* dis);
    bool (*measureItem)(TObject* menu, MEASUREITEMSTRUCT* mis);
    bool (*menuChar)(TObject* menu, WPARAM wParam, LPARAM lParam, LRESULT* result);
    bool (*menuSelect)(TObject* menu, WPARAM wParam, LPARAM lParam, const char** longHint);
    bool (*shortcut)(TObject* menu, WPARAM key, bool alt, bool ctrl, bool shift);
    HMENU (*handle)(TObject* menu);
    // The control now names the menu as its PopupMenu (on), or no longer does: a menu being
    // destroyed clears the PopupMenu of every control that names it.
    void (*named)(TObject* menu, TWinControl* control, bool on);
};
extern const MenuServices* g_menus;

}  // namespace xb

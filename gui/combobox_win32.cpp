// TComboBox over "ComboBox": styles by recreation, the items and the selection pushed into the
// window, CBN_SELCHANGE as OnChange, CBN_DROPDOWN sizing the list to its items, the edit part
// of style 0 hooked so that the combo box's handlers serve it, the list part's theme through
// GetComboBoxInfo, arrow keys by style, and the class TCOMBOBOX.
#include "gui/application.h"
#include "gui/combobox.h"
#include "gui/memo.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <commctrl.h>

namespace xb {

void Msg_WMKEYDOWN();                // gui/input_win32.cpp

static_assert(sizeof(COMBOBOXINFO) == 0x34, "COMBOBOXINFO as user32 takes it");

static const DWORD kStyles[3] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST};
static const uint8_t kTabKeysEdit = TK_UP_PREV | TK_DOWN_NEXT | TK_ENTER_NEXT;      // 0x26
static const uint8_t kTabKeysList = TK_LEFT_PREV | TK_RIGHT_NEXT;                   // 0x18
static const uint8_t kTabKeysClosed = TK_LEFT_PREV | TK_RIGHT_NEXT | TK_ENTER_NEXT; // 0x38

static uint8_t StyleTabKeys(const TComboBox* c) {
    return (uint8_t)((c->TabKeys & TK_OFF) | (c->Style == 2 ? kTabKeysList : kTabKeysEdit));
}

// ---- the items and the selection ---------------------------------------------------------------

static void FillWindow(TComboBox* c) {
    SendMessageA(c->Handle, CB_RESETCONTENT, 0, 0);
    for (int32_t i = 0; i < c->Items->count; i++)
        SendMessageA(c->Handle, CB_ADDSTRING, 0, (LPARAM)StringsGet(c->Items, i));
    SendMessageA(c->Handle, CB_SETCURSEL, c->ItemIndex, 0);
}

static void Changed(TComboBox* c) {
    ObjectHold hold(c);
    if (c->changeFn) c->changeFn(c->changeContext, c);
    if (!hold.Gone()) KeepUnwind(EventEval(c->OnChange, c));
}

void ComboSelect(TComboBox* c, int32_t i) {
    if (i < -1) i = -1;
    if (i >= c->Items->count || i == c->ItemIndex) return;
    c->ItemIndex = i;
    if (c->Handle) SendMessageA(c->Handle, CB_SETCURSEL, i, 0);
    Changed(c);
}

uint16_t ComboSetItems(TComboBox* c, const Item* value) {
    if (!value || !IsArray(value)) return GuiError(1, 2);
    uint32_t n = ArrLen(value);
    for (uint32_t i = 1; i <= n; i++)
        if (!IsString(ArrayElement(value, i))) return GuiError(1, 2);
    StringsClear(c->Items);
    for (uint32_t i = 1; i <= n; i++) StringsAdd(c->Items, StrData(ArrayElement(value, i)));
    if (c->ItemIndex >= c->Items->count) c->ItemIndex = c->Items->count - 1;
    if (c->Handle) FillWindow(c);
    return 0;
}

// ---- the edit part -------------------------------------------------------------------------------

// The edit part's messages the combo box handles as its own, with its Handle standing for the
// edit part meanwhile and its DefaultHandler reaching the edit part's procedure. DefWndProc
// itself stays the combo box's: the combo box's own window, which the edit part notifies while
// one of these is handled, still reaches the system combo box. Moves and sizes stay the edit
// part's: the combo box's bounds follow its own window.
static const UINT kServed[] = {
    WM_SETCURSOR, WM_MOUSEMOVE,  WM_CONTEXTMENU, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
    WM_RBUTTONDOWN, WM_CHAR,     WM_KEYDOWN,     WM_KEYUP,       WM_SETFOCUS,  WM_KILLFOCUS,
};

static bool Served(UINT msg) {
    for (UINT m : kServed)
        if (m == msg) return true;
    return false;
}

static LRESULT CALLBACK EditPartProc(HWND wnd, UINT msg, WPARAM w, LPARAM l) {
    TComboBox* c = reinterpret_cast<TComboBox*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    WNDPROC own = c ? c->editProc : nullptr;
    if (!c || c->destroyed || c->editWindow != wnd || !c->Handle) {
        if (msg == WM_NCDESTROY) SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        return CallWindowProcA(own ? own : DefWindowProcA, wnd, msg, w, l);
    }
    if (c->ReadOnly && !Served(msg) && ChangesText(msg, w)) return 0;
    if (!Served(msg)) return CallWindowProcA(own, wnd, msg, w, l);
    if (msg == WM_CHAR && (w == VK_RETURN || w == VK_ESCAPE || w == VK_TAB)) return 0;
    if (msg == WM_SETFOCUS) {
        CallWindowProcA(own, wnd, EM_SETSEL, 0, -1);
        CallWindowProcA(own, wnd, EM_SCROLLCARET, 0, 0);
    } else if (msg == WM_KILLFOCUS) {
        CallWindowProcA(own, wnd, EM_SETSEL, (WPARAM)-1, 0);
    }
    ObjectHold hold(c);
    HWND combo = c->Handle;
    c->Handle = wnd;
    LRESULT r = OpsOf(c)->perform(c, msg, w, l);
    if (!hold.Gone() && c->Handle == wnd) c->Handle = combo;
    return r;
}

static void UnhookEditPart(TComboBox* c) {
    if (c->editWindow && IsWindow(c->editWindow) &&
        GetWindowLongPtrA(c->editWindow, GWLP_WNDPROC) == (LONG_PTR)EditPartProc) {
        SetWindowLongPtrA(c->editWindow, GWLP_WNDPROC, (LONG_PTR)c->editProc);
        SetWindowLongPtrA(c->editWindow, GWLP_USERDATA, 0);
    }
    c->editWindow = nullptr;
}

static void HookEditPart(TComboBox* c) {
    UnhookEditPart(c);
    if (c->Style != 0) return;
    HWND edit = GetWindow(c->Handle, GW_CHILD);
    if (!edit) return;
    c->editWindow = edit;
    c->editProc = (WNDPROC)GetWindowLongPtrA(edit, GWLP_WNDPROC);
    SetWindowLongPtrA(edit, GWLP_USERDATA, (LONG_PTR)c);
    SetWindowLongPtrA(edit, GWLP_WNDPROC, (LONG_PTR)EditPartProc);
}

// ---- the virtual operations -------------------------------------------------------------------

static void ComboCreateParams(TWinControl* self, CreateParamsRec* p) {
    TComboBox* c = static_cast<TComboBox*>(self);
    DefaultCreateParams(self, p);
    WrapSystemClass(p, "ComboBox");
    p->style |= WS_VSCROLL | CBS_AUTOHSCROLL | CBS_HASSTRINGS | kStyles[c->Style < 3 ? c->Style : 2];
    if (c->Style != 1) c->TabKeys = StyleTabKeys(c);
}

// The list part's theme follows the combo box's, found through GetComboBoxInfo (looked up by
// name: older systems lack it).
static void ComboSetThemed(TWinControl* self, bool on) {
    kWinControlOps.setThemed(self, on);
    if (!self->Handle || !AppThemed() || !g_application->themes.SetWindowTheme) return;
    typedef BOOL(WINAPI * InfoFn)(HWND, COMBOBOXINFO*);
    static InfoFn info = (InfoFn)(void*)GetProcAddress(GetModuleHandleA("User32.dll"), "GetComboBoxInfo");
    COMBOBOXINFO cbi = {};
    cbi.cbSize = sizeof cbi;
    if (!info || !info(self->Handle, &cbi) || !cbi.hwndList) return;
    if (on) g_application->themes.SetWindowTheme(cbi.hwndList, nullptr, nullptr);
    else g_application->themes.SetWindowTheme(cbi.hwndList, L" ", L" ");
}

static void ComboCreateWindowHandle(TWinControl* self, const CreateParamsRec* p) {
    kWinControlOps.createWindowHandle(self, p);
    if (self->Handle) OpsOf(self)->setThemed(self, self->Themed != 0);
}

static void ComboCreateWnd(TWinControl* self) {
    TComboBox* c = static_cast<TComboBox*>(self);
    kWinControlOps.createWnd(self);
    if (!c->Handle) return;
    HookEditPart(c);
    FillWindow(c);
}

static void ComboDestroyWindowHandle(TWinControl* self) {
    UnhookEditPart(static_cast<TComboBox*>(self));
    kWinControlOps.destroyWindowHandle(self);
}

static void ComboRecreateWnd(TWinControl* self) {
    TComboBox* c = static_cast<TComboBox*>(self);
    UnhookEditPart(c);
    kWinControlOps.recreateWnd(self);
}

static LRESULT ComboChildCommand(TWinControl* self, WPARAM w, LPARAM) {
    TComboBox* c = static_cast<TComboBox*>(self);
    switch (HIWORD(w)) {
    case CBN_SELCHANGE: {
        int32_t i = (int32_t)SendMessageA(c->Handle, CB_GETCURSEL, 0, 0);
        if (i != c->ItemIndex) {
            c->ItemIndex = i;
            Changed(c);
        }
        break;
    }
    case CBN_DROPDOWN: {
        int32_t n = c->DropDownCount < c->Items->count ? c->DropDownCount : c->Items->count;
        if (n < 1) n = 1;
        SendMessageA(c->Handle, CB_SETMINVISIBLE, n, 0);
        int32_t field = (int32_t)SendMessageA(c->Handle, CB_GETITEMHEIGHT, (WPARAM)-1, 0);
        int32_t item = (int32_t)SendMessageA(c->Handle, CB_GETITEMHEIGHT, 0, 0);
        SetBoundsOverridable(c, c->Left, c->Top, c->Width, field + item * (n + 1));
        break;
    }
    }
    return 0;
}

// While the edit part's message is served: its own procedure, except for a change of text the
// user would make to a read-only combo box.
static LRESULT ComboDefaultHandler(TControl* self, UINT msg, WPARAM w, LPARAM l) {
    TComboBox* c = static_cast<TComboBox*>(self);
    if (!c->Handle || c->Handle != c->editWindow) return kWinControlOps.defaultHandler(self, msg, w, l);
    if (c->ReadOnly && ChangesText(msg, w)) return 0;
    return CallWindowProcA(c->editProc, c->Handle, msg, w, l);
}

// SetText: the window's text, and the item of that text selected (none when absent).
static void ComboSetText(TControl* self, const char* text) {
    TComboBox* c = static_cast<TComboBox*>(self);
    kWinControlOps.setText(self, text);
    c->ItemIndex = StringsIndexOf(c->Items, text ? text : "");
    if (c->Handle) SendMessageA(c->Handle, CB_SETCURSEL, c->ItemIndex, 0);
}

// ---- construction -----------------------------------------------------------------------------

static void CreateCombo(TObject* self, TObject* owner) {
    TComboBox* c = static_cast<TComboBox*>(self);
    CreateWinControl(self, owner);
    c->DropDownCount = 8;
    c->Items = NewStringList();
    c->ControlStyle = 0x2A0;
    c->Style = 2;
    c->Width = 145;
    c->Height = 120;
    c->ParentColor = 0;
    c->Color = -6;
    OpsOf(c)->colorChanged(c);
    c->TabKeys = kTabKeysList;
    OpsOf(c)->setTabStop(c, true);
    c->ThemeClass = L"ComboBox";
}

static void DestroyCombo(TObject* self) {
    TComboBox* c = static_cast<TComboBox*>(self);
    DestroyWinControl(self);
    HeldRelease(&c->OnChange);
    DestroyNative(c->Items);
    c->Items = nullptr;
}

// ---- messages ---------------------------------------------------------------------------------

static TComboBox* Self() { return ReceiverAs<TComboBox>(); }

static void Msg_DROPDOWNCOUNT() { if (TComboBox* c = Self()) ReturnLong(c->DropDownCount); }
static void Msg__DROPDOWNCOUNT() {
    TComboBox* c = Self();
    int32_t v;
    if (!c || !SetterNumber(&v)) return;
    if (v >= 1) c->DropDownCount = v;
    ReturnLong(c->DropDownCount);
}

static void Msg_DROPPEDDOWN() {
    if (TComboBox* c = Self())
        ReturnLogical(c->Handle && SendMessageA(c->Handle, CB_GETDROPPEDSTATE, 0, 0) != 0);
}
static void Msg__DROPPEDDOWN() {
    TComboBox* c = Self();
    int32_t v;
    if (!c || !SetterLogical(&v)) return;
    UnwindScope scope;
    if (c->Handle) SendMessageA(c->Handle, CB_SHOWDROPDOWN, v != 0, 0);
    ReturnLogical(v);
}

// 1-based; 0 when nothing is selected or the stored index has no item.
static void Msg_ITEMINDEX() {
    if (TComboBox* c = Self())
        ReturnLong(c->ItemIndex >= 0 && c->ItemIndex < c->Items->count ? c->ItemIndex + 1 : 0);
}
static void Msg__ITEMINDEX() {
    TComboBox* c = Self();
    int32_t v;
    if (!c || !SetterNumber(&v)) return;
    UnwindScope scope;
    ComboSelect(c, v <= 0 ? -1 : v - 1);
    ReturnLong(v);
}

static void Msg_ITEMS() { if (TComboBox* c = Self()) ReturnStrings(c->Items); }
static void Msg__ITEMS() {
    TComboBox* c = Self();
    Item* v = c ? SetterArg() : nullptr;
    if (!v) return;
    Item* held = NewLooseItem(v);
    if (ComboSetItems(c, held) == 0) *ReturnItem() = *held;
    ReleaseLooseItem(held);
}

static void Msg_READONLY() { if (TComboBox* c = Self()) ReturnLogical(c->ReadOnly); }
static void Msg__READONLY() {
    TComboBox* c = Self();
    int32_t v;
    if (!c || !SetterLogical(&v)) return;
    c->ReadOnly = c->NoFocus = v != 0;
    ReturnLogical(c->ReadOnly);
}

// Sorting keeps the selected string selected.
static void Msg_SORTED() { if (TComboBox* c = Self()) ReturnLogical(c->Sorted); }
static void Msg__SORTED() {
    TComboBox* c = Self();
    int32_t v;
    if (!c || !SetterLogical(&v)) return;
    c->Sorted = v != 0;
    const char* at = c->ItemIndex >= 0 && c->ItemIndex < c->Items->count ? StringsGet(c->Items, c->ItemIndex) : nullptr;
    char* selected = at ? StrCopy(nullptr, at) : nullptr;
    StringsSetSorted(c->Items, c->Sorted != 0);
    if (selected) c->ItemIndex = StringsIndexOf(c->Items, selected);
    FreeMemory(selected);
    if (c->Sorted && c->Handle) FillWindow(c);
    ReturnLogical(c->Sorted);
}

static void Msg_STYLE() { if (TComboBox* c = Self()) ReturnLong(c->Style); }
static void Msg__STYLE() {
    TComboBox* c = Self();
    int32_t v;
    if (!c || !SetterNumber(&v)) return;
    if (v >= 0 && v <= 2 && v != c->Style) {
        UnwindScope scope;
        c->Style = (uint8_t)v;
        c->TabKeys = StyleTabKeys(c);
        OpsOf(c)->recreateWnd(c);
    }
    ReturnLong(c->Style);
}

// The key-down: a closed drop-down list lets Left, Right and Enter navigate and keeps Up and
// Down for its selection; afterwards the style's navigation keys again.
static void Msg_WMKEYDOWN_COMBO() {
    TComboBox* c = Self();
    if (!c) return;
    if (c->Style == 2 && c->Handle && !SendMessageA(c->Handle, CB_GETDROPPEDSTATE, 0, 0))
        c->TabKeys = (uint8_t)((c->TabKeys & TK_OFF) | kTabKeysClosed);
    ObjectHold hold(c);
    Msg_WMKEYDOWN();
    if (!hold.Gone()) c->TabKeys = StyleTabKeys(c);
}

static const Message kComboMessages[] = {
    {"DROPDOWNCOUNT", Msg_DROPDOWNCOUNT}, {"_DROPDOWNCOUNT", Msg__DROPDOWNCOUNT},
    {"DROPPEDDOWN", Msg_DROPPEDDOWN},     {"_DROPPEDDOWN", Msg__DROPPEDDOWN},
    {"ITEMINDEX", Msg_ITEMINDEX},         {"_ITEMINDEX", Msg__ITEMINDEX},
    {"ITEMS", Msg_ITEMS},                 {"_ITEMS", Msg__ITEMS},
    {"ONCHANGE", EventGetter<TComboBox, &TComboBox::OnChange>},
    {"_ONCHANGE", EventSetter<TComboBox, &TComboBox::OnChange>},
    {"READONLY", Msg_READONLY},           {"_READONLY", Msg__READONLY},
    {"SORTED", Msg_SORTED},               {"_SORTED", Msg__SORTED},
    {"STYLE", Msg_STYLE},                 {"_STYLE", Msg__STYLE},
    {"WMKEYDOWN", Msg_WMKEYDOWN_COMBO},
};

static WinControlOps ComboOps() {
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TComboBox";
    o.create = CreateCombo;
    o.destroy = DestroyCombo;
    o.messages = kComboMessages;
    o.messageCount = CountOf(kComboMessages);
    o.setText = ComboSetText;
    o.defaultHandler = ComboDefaultHandler;
    o.createParams = ComboCreateParams;
    o.createWindowHandle = ComboCreateWindowHandle;
    o.createWnd = ComboCreateWnd;
    o.destroyWindowHandle = ComboDestroyWindowHandle;
    o.recreateWnd = ComboRecreateWnd;
    o.setThemed = ComboSetThemed;
    o.childCommand = ComboChildCommand;
    return o;
}
static const WinControlOps kComboOps = ComboOps();

static void Native_TCOMBOBOX();
GuiClass g_comboBoxClass = {&kComboOps, sizeof(TComboBox), Native_TCOMBOBOX, 0, nullptr};
static void Native_TCOMBOBOX() { ClassFunction(g_comboBoxClass); }

XB_SYMBOLS SymbolRecord kComboBoxNatives[] = {{}, {"TCOMBOBOX", 0, {Native_TCOMBOBOX}}};

}  // namespace xb

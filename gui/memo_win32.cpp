// TMemo over a multi-line "Edit": styles from Alignment, BorderStyle and ScrollBars (a change
// recreates the window), Lines shown joined by CR LF and read back when the focus leaves,
// SetText and LoadFromFile splitting at any line break, EN_CHANGE as OnChange, Tab kept out,
// the wheel by one line, three lines or a page, margins and selection, a read-only memo that
// the user cannot change, and the class TMEMO.
#include "gui/memo.h"
#include "gui/memolines.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <string.h>

namespace xb {

static const DWORD kAlignStyles[3] = {ES_LEFT, ES_RIGHT, ES_CENTER};

bool ChangesText(UINT msg, WPARAM w) {
    switch (msg) {
    case WM_CHAR:
        // Every other character counts as a change, including control characters such as the one
        // Ctrl+V produces.
        return w != 0x01 && w != 0x03;       // Ctrl+A selects and Ctrl+C copies
    case WM_KEYDOWN:
        // Insert alone passes; with Shift held, shown by the high bit of the key state, it pastes.
        return w == VK_DELETE || (w == VK_INSERT && (GetKeyState(VK_SHIFT) & 0x8000));
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
        return true;
    }
    return false;
}

// ---- the lines and the window ------------------------------------------------------------------

// The lines joined become the window's text, or the caption kept until there is a window.
static void ShowLines(TMemo* m) {
    uint32_t n;
    char* text = JoinLines(m->Lines, &n);
    // Perform is used instead of a direct SendMessage because the memo may have no window yet.
    Perform(m, WM_SETTEXT, 0, (LPARAM)text);
    FreeMemory(text);
}

// The window's text split at CR LF: a line the window wraps stays whole.
static void ReadLines(TMemo* m) {
    // Without a window the list is the only copy of the text and must stay as it is.
    if (!m->Handle) return;
    int n = (int)SendMessageA(m->Handle, WM_GETTEXTLENGTH, 0, 0);
    char* text = (char*)Alloc(SizeAdd((uint32_t)n, 1));
    // The size passed includes the terminator, the count answered does not. That count replaces n
    // because WM_GETTEXTLENGTH may report more than is really copied.
    n = (int)SendMessageA(m->Handle, WM_GETTEXT, (WPARAM)n + 1, (LPARAM)text);
    SplitLines(m->Lines, text, (uint32_t)n, false);
    FreeMemory(text);
}

// A null text counts as empty and clears the lines. The window gets the joined lines and not the
// text itself, so "a\nb" is shown with a CR LF between a and b.
static void MemoSetText(TControl* self, const char* text) {
    TMemo* m = static_cast<TMemo*>(self);
    SplitLines(m->Lines, text ? text : "", text ? (uint32_t)strlen(text) : 0, true);
    ShowLines(m);
}

static void MemoLoadFromFile(TMemo* m, const char* name) {
    // Without a window nothing is read and the lines stay unchanged.
    if (!HandleNeeded(m)) return;
    // Lets the topmost window of the parent chain paint what is pending before the file is read,
    // which may take a while.
    if (TWinControl* top = m->Parent) {
        while (top->Parent) top = top->Parent;
        if (top->Handle) UpdateWindow(top->Handle);
    }
    char* text = nullptr;
    DWORD got = 0;
    // Sharing for reading and writing lets a file open that another program is still writing to,
    // if that program shares it too.
    HANDLE f = CreateFileA(name ? name : "", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f != INVALID_HANDLE_VALUE) {
        DWORD high = 0, size = GetFileSize(f, &high);
        // Sizes of 0x7FFFFFFF and more are not read, which keeps the byte count and its terminator
        // within a signed 32-bit length.
        if (size != INVALID_FILE_SIZE && high == 0 && size < 0x7FFFFFFF) {
            text = (char*)Alloc(SizeAdd(size, 1));
            // A short read counts as a failed one: got becomes 0 and no partial text is shown.
            if (!ReadFile(f, text, size, &got, nullptr) || got != size) got = 0;
        }
        CloseHandle(f);
    }
    // Reached after a failure too: got is then 0, so the lines and the window end up empty and no
    // error is raised. The buffer has no terminator; got alone bounds it.
    SplitLines(m->Lines, text ? text : "", got, true);
    FreeMemory(text);
    ShowLines(m);
}

// ---- the virtual operations -------------------------------------------------------------------

static void MemoCreateParams(TWinControl* self, CreateParamsRec* p) {
    TMemo* m = static_cast<TMemo*>(self);
    // The defaults come first, as the memo's own styles are then added to them by OR.
    DefaultCreateParams(self, p);
    WrapSystemClass(p, "Edit");
    if (m->BorderStyle == 1) {
        if (m->border3D) p->exStyle |= WS_EX_CLIENTEDGE;
        else p->style |= WS_BORDER;
    }
    // The test keeps an Alignment outside the table from indexing past kAlignStyles.
    p->style |= ES_MULTILINE | ES_AUTOVSCROLL | (m->Alignment < 3 ? kAlignStyles[m->Alignment] : 0);
    // The value works as two bits: 1 is horizontal, 2 vertical, and 3 sets both styles.
    if (m->ScrollBars & 1) p->style |= WS_HSCROLL;
    if (m->ScrollBars & 2) p->style |= WS_VSCROLL;
}

// Sends both margins at once, the left in the low word and the right in the high word, so only 16
// bits of each reach the window. Without a window it does nothing; MemoCreateWnd calls it again.
static void SetMargins(TMemo* m) {
    if (m->Handle)
        SendMessageA(m->Handle, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELONG(m->LeftMargin, m->RightMargin));
}

static void MemoCreateWnd(TWinControl* self) {
    TMemo* m = static_cast<TMemo*>(self);
    kWinControlOps.createWnd(self);
    if (!m->Handle) return;
    // Zero raises the edit control's default limit on typed text to the largest it supports.
    SendMessageA(m->Handle, EM_LIMITTEXT, 0, 0);
    // A new window knows neither margins nor lines, so both are sent from the memo's fields each
    // time one is created.
    SetMargins(m);
    ShowLines(m);
}

static LRESULT MemoChildCommand(TWinControl* self, WPARAM w, LPARAM) {
    TMemo* m = static_cast<TMemo*>(self);
    if (HIWORD(w) != EN_CHANGE) return 0;
    // Either callback may destroy the memo. The hold lets the code find that out before it reads
    // OnChange.
    ObjectHold hold(m);
    if (m->changeFn) m->changeFn(m->changeContext, m);
    if (!hold.Gone()) KeepUnwind(EventEval(m->OnChange, m));
    return 0;
}

// A read-only memo keeps its text from the user; everything else goes to the system edit.
static LRESULT MemoDefaultHandler(TControl* self, UINT msg, WPARAM w, LPARAM l) {
    TMemo* m = static_cast<TMemo*>(self);
    // Swallowed here, before the system edit sees it. Messages outside ChangesText, such as those
    // for moving the caret or selecting, still pass.
    if (m->ReadOnly && m->Handle && ChangesText(msg, w)) return 0;
    return kWinControlOps.defaultHandler(self, msg, w, l);
}

// One notch scrolls a line, two notches three lines, any other count a page.
static void MemoWheel(void*, TControl* control, int up, int notches) {
    TMemo* m = static_cast<TMemo*>(control);
    if (!m->Enabled || !m->Handle) return;
    if (notches == 1 || notches == 2) {
        for (int i = 0; i < (notches == 1 ? 1 : 3); i++)
            SendMessageA(m->Handle, EM_SCROLL, up ? SB_LINEUP : SB_LINEDOWN, 0);
    } else {
        SendMessageA(m->Handle, EM_SCROLL, up ? SB_PAGEUP : SB_PAGEDOWN, 0);
    }
}

// ---- message handlers -------------------------------------------------------------------------

static LRESULT OnChar(TWinControl* c, WPARAM w, LPARAM l) {
    // Dropped before the key block runs, so OnKeyDown is not called from here for a Tab.
    if (w == VK_TAB) return 0;
    if (c->OnKeyDown) {
        ObjectHold hold(c);
        // The block gets the character by reference and may replace it: changing 97 to 65 types
        // "A" instead of "a". Zero or a value that is not numeric drops the character.
        Item ref = IntItem((int32_t)w);
        KeepUnwind(EventEval(c->OnKeyDown, c, nullptr, 0, &ref));
        if (hold.Gone()) return 0;
        w = (ref.type & M_NUMERIC) ? (WPARAM)IntOf(&ref) : 0;
    }
    if (w == 0) return 0;
    // Going through the operations table reaches MemoDefaultHandler, whose read-only check
    // therefore applies to the replaced character. In a read-only memo the block still runs.
    return OpsOf(c)->defaultHandler(c, WM_CHAR, w, l);
}

static LRESULT OnEraseBkgnd(TWinControl* c, WPARAM w, LPARAM l) {
    // Only a message with the same value in both parameters is painted here with the memo's brush;
    // others take the inherited path.
    if (w != (WPARAM)l) return InheritedMessage(&kWinControlOps, c, WM_ERASEBKGND, w, l);
    RECT r;
    GetClientRect(c->Handle, &r);
    FillRect((HDC)w, &r, BrushHandle(c->Brush));
    return 1;
}

// Lines meet the window again once the memo no longer has the focus.
static LRESULT OnKillFocus(TWinControl* c, WPARAM w, LPARAM l) {
    ObjectHold hold(c);
    // The inherited handling comes first and may leave the memo destroyed, without a window or
    // focused again, so all three are tested before the lines are read.
    LRESULT r = InheritedMessage(&kWinControlOps, c, WM_KILLFOCUS, w, l);
    if (!hold.Gone() && c->Handle && GetFocus() != c->Handle) ReadLines(static_cast<TMemo*>(c));
    return r;
}

static const WinMessage kMemoHandlers[] = {
    {WM_CHAR, OnChar},
    {WM_ERASEBKGND, OnEraseBkgnd},
    {WM_KILLFOCUS, OnKillFocus},
};

// ---- construction -----------------------------------------------------------------------------

static void CreateMemo(TObject* self, TObject* owner) {
    TMemo* m = static_cast<TMemo*>(self);
    // Must run first: the values below replace those the base construction sets.
    CreateWinControl(self, owner);
    m->ControlStyle = 0x40A0;
    m->BorderStyle = 1;
    m->Width = 185;
    m->Height = 89;
    m->border3D = 1;
    OpsOf(m)->setTabStop(m, true);
    m->ParentColor = 0;
    // In the colour coding -(n + 1), -6 is system colour 5, COLOR_WINDOW. ParentColor is cleared
    // above, and colorChanged is called once both are set.
    m->Color = -6;
    OpsOf(m)->colorChanged(m);
    m->Cursor->id = (uint16_t)-4;
    m->ThemeClass = L"Edit";
    // Has to exist before a window is created, since MemoCreateWnd joins these lines.
    m->Lines = NewStringList();
    m->wheelSlot.fn = MemoWheel;
    m->wheelSlot.context = m;
}

static void DestroyMemo(TObject* self) {
    TMemo* m = static_cast<TMemo*>(self);
    // The base teardown leaves the structure's memory in place, so its own fields can be released
    // afterwards. Lines goes last, as messages handled during the teardown could still use it.
    DestroyWinControl(self);
    HeldRelease(&m->OnChange);
    DestroyNative(m->Lines);
    m->Lines = nullptr;
}

// ---- messages ---------------------------------------------------------------------------------

static TMemo* Self() { return ReceiverAs<TMemo>(); }

template <uint8_t TMemo::*F> void ByteGetter() {
    if (TMemo* m = Self()) ReturnLong(m->*F);
}
// A style property: a change recreates the window.
template <uint8_t TMemo::*F, uint8_t Limit> void StyleSetter() {
    TMemo* m = Self();
    int32_t v;
    if (!m || !SetterNumber(&v)) return;
    // A value out of range is ignored without an error and the setter answers the current one: 4
    // for SCROLLBARS changes nothing. An equal value is skipped to spare the window.
    if (v >= 0 && v <= Limit && v != m->*F) {
        UnwindScope scope;
        m->*F = (uint8_t)v;
        OpsOf(m)->recreateWnd(m);
    }
    ReturnLong(m->*F);
}

template <int32_t TMemo::*F> void MarginGetter() {
    if (TMemo* m = Self()) ReturnLong(m->*F);
}
// The number is stored and answered in full even without a window, which takes it over when
// created.
template <int32_t TMemo::*F> void MarginSetter() {
    TMemo* m = Self();
    int32_t v;
    if (!m || !SetterNumber(&v)) return;
    m->*F = v;
    SetMargins(m);
    ReturnLong(v);
}

// Answers a new array, so changing it does not change the memo. Text typed since the last focus
// loss is not in it yet.
static void Msg_LINES() { if (TMemo* m = Self()) ReturnStrings(m->Lines); }

// Strings only: any other element raises GuiError kind 1 and nothing changes.
static void Msg__LINES() {
    TMemo* m = Self();
    Item* v = m ? SetterArg() : nullptr;
    if (!v) return;
    if (!IsArray(v)) {
        GuiError(1, 2);
        return;
    }
    uint32_t n = ArrLen(v);
    for (uint32_t i = 1; i <= n; i++)
        if (!IsString(ArrayElement(v, i))) {
            GuiError(1, 2);
            return;
        }
    UnwindScope scope;
    // The array is held in an item of its own while the lines are replaced and the window is
    // filled, and then becomes the answer.
    Item* held = NewLooseItem(v);
    StringsClear(m->Lines);
    for (uint32_t i = 1; i <= n; i++) StringsAdd(m->Lines, StrData(ArrayElement(held, i)));
    ShowLines(m);
    *ReturnItem() = *held;
    ReleaseLooseItem(held);
}

static void Msg_LOADFROMFILE() {
    TMemo* m = Self();
    if (!m) return;
    UnwindScope scope;
    const char* name = ParamString(1);
    // The name is copied so that it does not depend on the parameter while the load updates
    // windows and sends messages.
    char* copy = StrCopy(nullptr, name ? name : "");
    // loadFromFile is not part of WinControlOps, so the operations table of every TMemo must be a
    // MemoOps.
    static_cast<const MemoOps*>(m->ops)->loadFromFile(m, copy);
    FreeMemory(copy);
    ReturnItem()->type = T_NIL;
}

static void Msg_READONLY() { if (TMemo* m = Self()) ReturnLogical(m->ReadOnly); }
static void Msg__READONLY() {
    TMemo* m = Self();
    int32_t v;
    if (!m || !SetterLogical(&v)) return;
    // Both flags change together. No window style is involved, so the window is not recreated:
    // MemoDefaultHandler reads ReadOnly at each message.
    m->ReadOnly = m->NoFocus = v != 0;
    ReturnLogical(m->ReadOnly);
}

static DWORD Selection(TMemo* m, DWORD* end) {
    DWORD start = 0;
    *end = 0;
    // The positions come back through the pointers because the message's result holds only 16 bits
    // of each. Without a window both stay 0.
    if (m->Handle) SendMessageA(m->Handle, EM_GETSEL, (WPARAM)&start, (LPARAM)end);
    return start;
}
static void Msg_SELSTART() {
    TMemo* m = Self();
    DWORD end;
    if (m) ReturnLong((int32_t)Selection(m, &end));
}
static void Msg__SELSTART() {
    TMemo* m = Self();
    int32_t v;
    if (!m || !SetterNumber(&v)) return;
    // Start and end are the same, so an existing selection collapses to a caret. A script
    // therefore sets SELSTART before SELLENGTH.
    if (m->Handle) SendMessageA(m->Handle, EM_SETSEL, v, v);
    ReturnLong(v);
}
static void Msg_SELLENGTH() {
    TMemo* m = Self();
    DWORD end;
    if (!m) return;
    DWORD start = Selection(m, &end);
    ReturnLong((int32_t)(end - start));
}
static void Msg__SELLENGTH() {
    TMemo* m = Self();
    int32_t v;
    if (!m || !SetterNumber(&v)) return;
    DWORD end, start = Selection(m, &end);
    if (m->Handle) {
        // Keeps the start and moves the end: start 5 and length 3 select 5 to 8. A negative length
        // passes -1 as the end instead of a sum.
        SendMessageA(m->Handle, EM_SETSEL, start, v < 0 ? -1 : (LPARAM)(start + v));
        // Setting the selection does not scroll by itself.
        SendMessageA(m->Handle, EM_SCROLLCARET, 0, 0);
    }
    ReturnLong(v);
}

static const Message kMemoMessages[] = {
    {"ALIGNMENT", ByteGetter<&TMemo::Alignment>},
    {"_ALIGNMENT", StyleSetter<&TMemo::Alignment, 2>},
    {"BORDERSTYLE", ByteGetter<&TMemo::BorderStyle>},
    {"_BORDERSTYLE", StyleSetter<&TMemo::BorderStyle, 1>},
    {"LEFTMARGIN", MarginGetter<&TMemo::LeftMargin>},
    {"_LEFTMARGIN", MarginSetter<&TMemo::LeftMargin>},
    {"LINES", Msg_LINES},           {"_LINES", Msg__LINES},
    {"LOADFROMFILE", Msg_LOADFROMFILE},
    {"ONCHANGE", EventGetter<TMemo, &TMemo::OnChange>},
    {"_ONCHANGE", EventSetter<TMemo, &TMemo::OnChange>},
    {"READONLY", Msg_READONLY},     {"_READONLY", Msg__READONLY},
    {"RIGHTMARGIN", MarginGetter<&TMemo::RightMargin>},
    {"_RIGHTMARGIN", MarginSetter<&TMemo::RightMargin>},
    {"SCROLLBARS", ByteGetter<&TMemo::ScrollBars>},
    {"_SCROLLBARS", StyleSetter<&TMemo::ScrollBars, 3>},
    {"SELLENGTH", Msg_SELLENGTH},   {"_SELLENGTH", Msg__SELLENGTH},
    {"SELSTART", Msg_SELSTART},     {"_SELSTART", Msg__SELSTART},
};

static MemoOps MemoOpsTable() {
    MemoOps o = {};
    // Copies the whole parent table first, so each operation not replaced below stays inherited.
    static_cast<WinControlOps&>(o) = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TMemo";
    o.create = CreateMemo;
    o.destroy = DestroyMemo;
    o.messages = kMemoMessages;
    o.messageCount = CountOf(kMemoMessages);
    o.setText = MemoSetText;
    o.defaultHandler = MemoDefaultHandler;
    o.createParams = MemoCreateParams;
    o.createWnd = MemoCreateWnd;
    o.childCommand = MemoChildCommand;
    o.handlers = kMemoHandlers;
    o.handlerCount = CountOf(kMemoHandlers);
    o.loadFromFile = MemoLoadFromFile;
    return o;
}
const MemoOps kMemoOps = MemoOpsTable();

// Declared ahead because g_memoClass and this function refer to each other.
static void Native_TMEMO();
GuiClass g_memoClass = {&kMemoOps, sizeof(TMemo), Native_TMEMO, 0, nullptr};
static void Native_TMEMO() { ClassFunction(g_memoClass); }

XB_SYMBOLS SymbolRecord kMemoNatives[] = {{}, {"TMEMO", 0, {Native_TMEMO}}};

}  // namespace xb

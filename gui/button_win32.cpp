// TButton: the system push button. Alignment and WordWrap live in the window style (a change
// recreates the window); a click copies ModalResult to the form the button sits on; Enter and
// Space press and release it as the left mouse button would; the focused button carries the
// default-button look.
#include "gui/form.h"
#include "gui/stdctrls.h"
#include "runtime/extend.h"

namespace xb {

// BS_ styles by Alignment (0 left, 1 right, 2 centred).
static const DWORD kAlignStyles[3] = {BS_LEFT, BS_RIGHT, 0};

static void CreateButton(TObject* self, TObject* owner) {
    CreateWinControl(self, owner);
    TButton* b = static_cast<TButton*>(self);
    b->ControlStyle &= (uint16_t)~CSF_CAPTURE_MOUSE;
    b->Width = 70;
    b->Height = 24;
    b->Alignment = 2;
    b->TabKeys = TK_UP_PREV | TK_DOWN_NEXT | TK_LEFT_PREV | TK_RIGHT_NEXT;
    OpsOf(b)->setTabStop(b, true);
    b->ThemeClass = L"Button";
}

static void ButtonCreateParams(TWinControl* self, CreateParamsRec* p) {
    DefaultCreateParams(self, p);
    WrapSystemClass(p, "Button");
    TButton* b = static_cast<TButton*>(self);
    p->style |= BS_PUSHBUTTON | (b->Alignment < 3 ? kAlignStyles[b->Alignment] : 0);
    if (b->WordWrap) p->style |= BS_MULTILINE;
}

// Only a form the button sits on takes its ModalResult; without one the button just clicks.
static void ButtonClick(TControl* self) {
    if (TForm* f = FormOf(self)) f->ModalResult = static_cast<TButton*>(self)->ModalResult;
    kWinControlOps.click(self);
}

static bool PressKey(WPARAM key) { return key == VK_RETURN || key == VK_SPACE; }

static LRESULT ButtonChar(TWinControl* c, WPARAM w, LPARAM l) {
    if (PressKey(w)) return HandleMessage(c, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    return InheritedMessage(&kWinControlOps, c, WM_CHAR, w, l);
}

static LRESULT ButtonSetFocus(TWinControl* c, WPARAM w, LPARAM l) {
    ObjectHold hold(c);
    LRESULT r = InheritedMessage(&kWinControlOps, c, WM_SETFOCUS, w, l);
    if (!hold.Gone() && c->Handle && GetFocus() == c->Handle)
        SendMessageA(c->Handle, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    return r;
}

static LRESULT ButtonKillFocus(TWinControl* c, WPARAM w, LPARAM l) {
    ObjectHold hold(c);
    LRESULT r = InheritedMessage(&kWinControlOps, c, WM_KILLFOCUS, w, l);
    if (!hold.Gone() && c->Handle && GetFocus() != c->Handle)
        SendMessageA(c->Handle, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    return r;
}

static const WinMessage kButtonHandlers[] = {
    {WM_CHAR, ButtonChar},
    {WM_KILLFOCUS, ButtonKillFocus},
    {WM_SETFOCUS, ButtonSetFocus},
};

// The key-up of the overridable key handlers: every control's, then Enter and Space
// release the button as the left mouse button does.
void Msg_WMKEYUP();
void ButtonMsgKeyUp() {
    TButton* b = ReceiverAs<TButton>();
    if (!b) return;
    Msg_WMKEYUP();
    if (vm.unwind || b->destroyed || !b->Handle || !PressKey((WPARAM)ParamLong(1))) return;
    UnwindScope scope;
    ObjectHold hold(b);
    HandleMessage(b, WM_LBUTTONUP, MK_LBUTTON, 0);
    ReturnLong(0);
}

static void Recreated(TButton* b) {
    UnwindScope scope;
    OpsOf(b)->recreateWnd(b);
}
static void Stored(TButton*) {}

static void Msg_CANCEL() { if (TButton* b = ReceiverAs<TButton>()) ReturnLogical(b->Cancel); }
static void Msg__CANCEL() {
    TButton* b = ReceiverAs<TButton>();
    int32_t v;
    if (!b || !SetterLogical(&v)) return;
    b->Cancel = v != 0;
    ReturnLogical(b->Cancel);
}

static const Message kButtonMessages[] = {
    {"ALIGNMENT", IntGetter<TButton, uint8_t, &TButton::Alignment>},
    {"_ALIGNMENT", IntSetter<TButton, uint8_t, &TButton::Alignment, Recreated>},
    {"CANCEL", Msg_CANCEL},
    {"_CANCEL", Msg__CANCEL},
    {"MODALRESULT", IntGetter<TButton, uint8_t, &TButton::ModalResult>},
    {"_MODALRESULT", IntSetter<TButton, uint8_t, &TButton::ModalResult, Stored>},
    {"WORDWRAP", BoolGetter<TButton, int32_t, &TButton::WordWrap>},
    {"_WORDWRAP", BoolSetter<TButton, &TButton::WordWrap, Recreated>},
    {"WMKEYUP", ButtonMsgKeyUp},
};

WinControlOps ButtonOpsCopy() {
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TButton";
    o.create = CreateButton;
    o.messages = kButtonMessages;
    o.messageCount = CountOf(kButtonMessages);
    o.click = ButtonClick;
    o.createParams = ButtonCreateParams;
    o.handlers = kButtonHandlers;
    o.handlerCount = CountOf(kButtonHandlers);
    return o;
}
const WinControlOps kButtonOps = ButtonOpsCopy();

static void Native_TBUTTON() { ClassFunction(g_buttonClass); }
GuiClass g_buttonClass = {&kButtonOps, sizeof(TButton), Native_TBUTTON, 0, nullptr};

XB_SYMBOLS SymbolRecord kButtonNatives[] = {{}, {"TBUTTON", 0, {Native_TBUTTON}}};

}  // namespace xb

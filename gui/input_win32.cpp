// Mouse, keyboard and focus of windowed controls: mouse messages offered to a child first, when
// a button-down is accepted and when a click counts, the wheel routed to the control under the
// pointer, key-down with OnKeyDown and navigation (Tab, Enter, arrows by TabKeys, Escape to the
// cancel button, menu shortcuts), Alt accelerators, the focus protocol with its validation,
// the form's tab list, and context help.
#include "gui/application.h"
#include "gui/control.h"
#include "gui/form.h"
#include "lang/console.h"
#include "lang/nation.h"
#include "runtime/extend.h"
#include "runtime/memory.h"

namespace xb {

// A form answers itself, not its own ParentForm, so callers test f == (TForm*)c to recognise that
// the control is the form. A null control gives null.
TForm* FormOf(TControl* c) {
    if (!c) return nullptr;
    return c->kind.IsForm ? static_cast<TForm*>(c) : c->ParentForm;
}

static TWinControl* ActiveOf(TForm* f) { return f ? AsWin(f->ActiveControl) : nullptr; }

// The form whose focus protocol applies: none while the form is being destroyed (its windows
// go, and the focus moves that causes are no one's choice).
static TForm* FocusFormOf(TControl* c) {
    TForm* f = FormOf(c);
    return f && !(f->flags & CF_DESTROYING) ? f : nullptr;
}

static void Fire(Item* block, TControl* c, const Item* args = nullptr, uint16_t n = 0,
                 Item* byRef = nullptr) {
    KeepUnwind(EventEval(block, c, args, n, byRef));
}

// A control is visible for navigation when its window shows (or, without one, Visible).
static bool IsShown(TWinControl* c) { return c->Handle ? IsWindowVisible(c->Handle) != 0 : c->Visible != 0; }

// ---- focus --------------------------------------------------------------------------------------

bool NativeSetFocus(TWinControl* c) {
    // The active control may veto the move through canLoseFocus, unless the form's Cancel is
    // nonzero, which lets the focus leave without validation. True means that SetFocus was called,
    // not that the control has become active: that is decided later in OnSetFocusMsg.
    if (!c->Handle) return false;
    TForm* f = FormOf(c);
    TWinControl* active = ActiveOf(f);
    if (active && active != c && !OpsOf(active)->canLoseFocus(active) && !f->Cancel) return false;
    SetFocus(c->Handle);
    return true;
}

static MessageName s_setFocus = {"SETFOCUS"};

// A control with a language object gets the SETFOCUS message, so a class can override it; the
// native handler Msg_SETFOCUS leads back to NativeSetFocus. Success needs a logical true as the
// answer and a control that survived the call.
bool SetFocusOverridable(TWinControl* c) {
    if (!c->link) return NativeSetFocus(c);
    ObjectHold hold(c);
    Item* object = NewLooseItem(c->link);
    uint16_t status = SendMessageTo(object, s_setFocus);
    ReleaseLooseItem(object);
    bool ok = status != kBreak && ReturnItem()->type == T_LOGICAL && ReturnItem()->u.i;
    KeepUnwind(status);
    return ok && !hold.Gone();
}

void Msg_SETFOCUS() {
    TWinControl* c = ReceiverAs<TWinControl>();
    if (!c) return;
    UnwindScope scope;
    ReturnLogical(NativeSetFocus(c));
}

// The native slot runs before the OnEnter block. Either may run code that destroys the control, so
// the hold is asked before the control is touched again.
static void DoEnter(TWinControl* c) {
    ObjectHold hold(c);
    if (c->enterSlot.fn) c->enterSlot.fn(c->enterSlot.context, c);
    if (!hold.Gone()) Fire(c->OnEnter, c);
}

// OnExit receives the object of the control that gains the focus, or an empty item when there is
// none or it has no language object.
static void DoExit(TWinControl* c, TWinControl* next) {
    ObjectHold hold(c);
    if (c->exitSlot.fn) c->exitSlot.fn(c->exitSlot.context, c);
    if (hold.Gone()) return;
    Item arg = {};
    if (next && next->link) arg = *next->link;
    Fire(c->OnExit, c, &arg, 1);
}

// Gaining the focus is where ActiveControl really changes: the old control's exit runs first, then
// the pointer moves, then the new control's enter runs. A hosted control takes no part itself and
// hands the message to its host.
static LRESULT OnSetFocusMsg(TWinControl* c, WPARAM w, LPARAM l) {
    if (c->Host) return HandleMessage(c->Host, WM_SETFOCUS, w, l);
    // Ends a validation that OnKillFocusMsg left open after a refusal: once the refusing control
    // has the focus back, it can be asked again.
    c->validating = 0;
    TForm* f = FocusFormOf(c);
    TWinControl* active = ActiveOf(f);
    if (!f) {
        c->Focused = 1;
        return OpsOf(c)->defaultHandler(c, WM_SETFOCUS, w, l);
    }
    if (!c->NoFocus && !(active && active->validating)) {
        ObjectHold hold(c);
        // The flag keeps a nested WM_SETFOCUS for the same control, caused by code in the events,
        // from running exit and enter a second time.
        if (!(c->state & CST_FOCUS_CHANGING)) {
            c->state |= CST_FOCUS_CHANGING;
            if (active && active != c) {
                // The form carries the flag during the exit as well. If the form's own window
                // receives the focus meanwhile, the test above skips the change and ActiveControl
                // doesn't move to the form.
                f->state |= CST_FOCUS_CHANGING;
                DoExit(active, c);
                f->state &= (uint8_t)~CST_FOCUS_CHANGING;
            }
            // ActiveControl is set before DoEnter, so OnEnter already sees the new control as
            // active. When the control is active already, as when its window merely regains the
            // focus, no enter event fires.
            if (!hold.Gone() && f->ActiveControl != c) {
                f->ActiveControl = c;
                if (g_application) g_application->CaptureControl = c;
                DoEnter(c);
            }
            if (!hold.Gone()) c->state &= (uint8_t)~CST_FOCUS_CHANGING;
        }
        if (hold.Gone() || !c->Handle) return 0;
        LRESULT r = OpsOf(c)->defaultHandler(c, WM_SETFOCUS, w, l);
        c->Focused = 1;
        return r;
    }
    // A control that takes no focus, or a move while the active control is validating: the
    // focus goes back to the active control.
    if (active && active != c) SetFocusOverridable(active);
    return 0;
}

// The control losing the focus is asked, while the mark goes on the active one. On a refusal
// validating stays 1 on purpose: the WM_SETFOCUS of the next control sees it and sends the focus
// back. Further WM_KILLFOCUS messages are ignored until the mark is cleared.
static LRESULT OnKillFocusMsg(TWinControl* c, WPARAM w, LPARAM l) {
    // A press interrupted by a loss of focus no longer counts as a click in ButtonUp.
    c->mouseDown = 0;
    TForm* f = FocusFormOf(c);
    TWinControl* active = ActiveOf(f);
    if (active && active->validating) return 0;
    if (active) {
        active->validating = 1;
        if (!OpsOf(c)->canLoseFocus(c) && !f->Cancel) return 0;
        active->validating = 0;
    }
    c->Focused = 0;
    return OpsOf(c)->defaultHandler(c, WM_KILLFOCUS, w, l);
}

// ---- the tab list -----------------------------------------------------------------------------

static void Renumber(TList* list) {
    // TabOrder is the position in the list counted from 1. After removing the second of three
    // controls, the third goes from 3 to 2.
    for (int32_t i = 0; i < list->count; i++) static_cast<TWinControl*>(list->items[i])->TabOrder = i + 1;
}

// The list is created on first use, a control already in it keeps its place, and a new one goes to
// the end.
void TabListAdd(TForm* form, TWinControl* c) {
    if (!form->TabList) form->TabList = NewList();
    if (ListIndexOf(form->TabList, c) >= 0) return;
    ListAdd(form->TabList, c);
    c->TabOrder = form->TabList->count;
}

void TabListRemove(TForm* form, TWinControl* c) {
    if (!form->TabList || ListRemove(form->TabList, c) < 0) return;
    Renumber(form->TabList);
}

// Both sides are compared as booleans, so setting the same state again doesn't move the control to
// the end of the list. A form never enters its own tab list.
void SetTabStop(TWinControl* c, bool on) {
    if ((c->TabStop != 0) == on) return;
    c->TabStop = on;
    TForm* f = FormOf(c);
    if (!f || f == (TForm*)c) return;
    if (on) TabListAdd(f, c);
    else TabListRemove(f, c);
}

// TK_OFF excludes a control only from moves by Enter and the arrows, which pass navigation as
// true. Tab passes false and still reaches it.
static bool Candidate(TWinControl* k, bool navigation) {
    return IsShown(k) && k->Enabled && !k->Host && !k->NoFocus &&
           !(navigation && (k->TabKeys & TK_OFF));
}

// Answers false when the starting control is not in the tab list, since there is then no position
// to count from.
bool SelectNext(TForm* form, TWinControl* from, bool forward, bool wrap, bool navigation) {
    TList* list = form->TabList;
    int32_t at = list ? ListIndexOf(list, from) : -1;
    if (at < 0) return false;
    int32_t n = list->count, step = forward ? 1 : -1;
    // The entries after (before) the control, then, with wrap-around, the whole list again.
    int32_t tries = wrap ? n + n - 1 : n - 1;
    // With three entries, starting at index 2, going forward with wrap-around, the five tries give
    // 0, 1, 2, 0, 1, and index 2 is skipped as the start. Without wrap-around the first try gives
    // 3 and ends the loop.
    for (int32_t i = 1; i <= tries; i++) {
        int32_t j = at + step * i;
        if (!wrap && (j < 0 || j >= n)) break;
        // The remainder of a negative number is not positive in C++, hence the second step: going
        // back from index 0 of three, -1 % 3 is -1, plus 3 is 2, the last entry.
        j = ((j % n) + n) % n;
        if (j == at) continue;
        TWinControl* k = static_cast<TWinControl*>(list->items[j]);
        // A candidate that refuses the focus doesn't end the search; the next one is tried.
        if (Candidate(k, navigation) && SetFocusOverridable(k)) return true;
        if (!list || form->destroyed) return false;
    }
    return false;
}

// Moves the focus away from a control that can no longer keep it. Cancel is raised for the move so
// that the control's own validation can't hold the focus, then put back to its earlier value,
// which may have been nonzero already.
void FocusLeaving(TWinControl* c) {
    TForm* f = FormOf(c);
    if (!f || f == (TForm*)c || f->ActiveControl != c) return;
    int32_t bypass = f->Cancel;
    f->Cancel = 1;
    bool moved = !(f->flags & CF_DESTROYING) && SelectNext(f, c, true, true, false);
    f->Cancel = bypass;
    // A successful SetFocus call may still have been turned back in OnSetFocusMsg, so
    // ActiveControl is checked too. If it hasn't moved, the form becomes its own active control.
    if (moved && f->ActiveControl != c) return;
    f->ActiveControl = f;
    if (f->Handle && !(f->flags & CF_DESTROYING)) SetFocus(f->Handle);
}

// A destroyed control leaves its form's focus and the application's pointers.
void InputForget(TWinControl* c) {
    // Leaving the focus can run handlers that make this control active again, so the pointer is
    // compared once more afterwards.
    FocusLeaving(c);
    TForm* f = FormOf(c);
    if (f && f != (TForm*)c && f->ActiveControl == c) f->ActiveControl = f;
}

// ---- mouse ----------------------------------------------------------------------------------------

// [Shift, Ctrl, Alt] as logicals.
static void KeyStates(Item* out) {
    NewArray(3, out);
    static const int kKeys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    for (uint32_t i = 0; i < 3; i++) {
        Item v = BoolItem((GetKeyState(kKeys[i]) & 0x8000) != 0);
        ArraySet(out, i + 1, &v);
    }
}

static void MouseEvent(Item* block, TWinControl* c, int x, int y, int button) {
    // Nothing is built without a block, nor while an unwind is pending, so mouse messages arriving
    // then start no further user code.
    if (!block || UnwindPending()) return;
    Item* keys = NewLooseItem();
    KeyStates(keys);
    Item args[4] = {IntItem(x), IntItem(y), IntItem(button), *keys};
    Fire(block, c, args, 4);
    ReleaseLooseItem(keys);
}

// The child control under the point, when it is another enabled, visible control of ours: the
// message goes to it in its own client coordinates.
static bool OfferToChild(TWinControl* c, UINT msg, WPARAM w, LPARAM l, LRESULT* result) {
    // The casts to short keep the sign: coordinates left of or above the client area are negative,
    // and 0xFFFB must be read as -5, not 65531.
    POINT pt = {(short)LOWORD(l), (short)HIWORD(l)};
    HWND h = ChildWindowFromPoint(c->Handle, pt);
    // ChildWindowFromPoint answers the parent itself when no child lies under the point, and null
    // when the point is outside.
    if (!h || h == c->Handle) return false;
    TWinControl* child = ControlOfWindow(h);
    if (!child || !child->Enabled || !IsWindowVisible(h)) return false;
    // For a child whose client area starts at (10, 20), the point (15, 30) becomes (5, 10).
    MapWindowPoints(c->Handle, h, &pt, 1);
    *result = HandleMessage(child, msg, w, MAKELPARAM(pt.x, pt.y));
    return true;
}

// In this unit a form's Cancel switches off focus validation, while a button's Cancel marks the
// button for Escape, so forms are excluded here.
static bool CancelButton(TWinControl* c) { return !c->kind.IsForm && c->Cancel; }

static bool ActiveRefuses(TForm* f) {
    TWinControl* active = ActiveOf(f);
    return active && !OpsOf(active)->canLoseFocus(active) && !f->Cancel;
}

// Accepts a press and records it for ButtonUp. A left press only asks whether the active control
// would refuse to let go, while a right press requests the focus at once; either refusal swallows
// the message before any event.
static LRESULT ButtonDown(TWinControl* c, UINT msg, WPARAM w, LPARAM l, int button) {
    LRESULT r;
    if (OfferToChild(c, msg, w, l, &r)) return r;
    TForm* f = FormOf(c);
    bool isActive = f && f->ActiveControl == c;
    if (f && !c->NoFocus && !isActive && !CancelButton(c)) {
        if (button == 1 ? ActiveRefuses(f) : !SetFocusOverridable(c)) return 0;
    }
    ObjectHold hold(c);
    // A hosted control takes no focus itself, but its WM_SETFOCUS is forwarded to the host, so
    // this request brings the focus to the host.
    if (button == 1 && c->NoFocus && c->Host) SetFocusOverridable(c);
    if (hold.Gone()) return 0;
    if (g_application) g_application->CaptureControl = c;
    TControl* before = f ? f->ActiveControl : nullptr;
    OpsOf(c)->defaultHandler(c, msg, w, l);
    if (hold.Gone() || !c->Handle) return 0;
    // When the default handling has changed the active control, the previous one is sent
    // WM_KILLFOCUS directly, provided it is a windowed control with a window.
    if (f && f->ActiveControl != before && IsWin(before) && AsWin(before)->Handle)
        SendMessageA(AsWin(before)->Handle, WM_KILLFOCUS, 0, 0);
    if (GetFocus() == c->Handle && c->TabStop) SetFocus(c->Handle);
    // With the capture set, the button-up reaches this control even if the pointer has left it;
    // ButtonUp releases the capture.
    if (c->ControlStyle & CSF_CAPTURE_MOUSE) SetCapture(c->Handle);
    c->mouseDown = 1;
    (button == 1 ? c->leftDblClick : c->rightDblClick) = 0;
    int x = (short)LOWORD(l), y = (short)HIWORD(l);
    if (c->mouseDownSlot.fn) c->mouseDownSlot.fn(c->mouseDownSlot.context, x, y);
    if (!hold.Gone()) MouseEvent(c->OnMouseDown, c, x, y, button);
    return 0;
}

// The second press of a double click. It fires OnMouseDown like a first press, but sets the flag
// that makes ButtonUp choose the double click. Down, up, double-click, up thus gives one click
// followed by one OnDblClick.
static LRESULT ButtonDblClk(TWinControl* c, UINT msg, WPARAM w, LPARAM l, int button) {
    LRESULT r;
    if (OfferToChild(c, msg, w, l, &r)) return r;
    ObjectHold hold(c);
    // A cancel button is processed even when it doesn't get the focus.
    if (!SetFocusOverridable(c) && !CancelButton(c)) return 0;
    if (hold.Gone()) return 0;
    OpsOf(c)->defaultHandler(c, msg, w, l);
    if (hold.Gone() || !c->Handle) return 0;
    if (c->ControlStyle & CSF_CAPTURE_MOUSE) SetCapture(c->Handle);
    c->mouseDown = 1;
    (button == 1 ? c->leftDblClick : c->rightDblClick) = 1;
    int x = (short)LOWORD(l), y = (short)HIWORD(l);
    if (c->mouseDownSlot.fn) c->mouseDownSlot.fn(c->mouseDownSlot.context, x, y);
    if (!hold.Gone()) MouseEvent(c->OnMouseDown, c, x, y, button);
    return 0;
}

static LRESULT ButtonUp(TWinControl* c, UINT msg, WPARAM w, LPARAM l, int button) {
    ObjectHold hold(c);
    OpsOf(c)->defaultHandler(c, msg, w, l);
    if (c->ControlStyle & CSF_CAPTURE_MOUSE) ReleaseCapture();
    if (g_application) g_application->CaptureControl = nullptr;
    if (hold.Gone()) return 0;
    // The press is read and cleared before the events run, so each accepted press yields at most
    // one click, and nested messages find no press left.
    int32_t wasDown = c->mouseDown;
    c->mouseDown = 0;
    int x = (short)LOWORD(l), y = (short)HIWORD(l);
    if (c->mouseUpSlot.fn) c->mouseUpSlot.fn(c->mouseUpSlot.context, x, y);
    if (hold.Gone()) return 0;
    MouseEvent(c->OnMouseUp, c, x, y, button);
    // OnMouseUp has fired by now, but a click also needs a press accepted by this control and a
    // release within its bounds. Dragging off a button before letting go, for example to x = -1,
    // gives no click.
    if (hold.Gone() || !wasDown || x < 0 || x > c->Width || y < 0 || y > c->Height) return 0;
    if (!(button == 1 ? c->leftDblClick : c->rightDblClick)) {
        OpsOf(c)->click(c);
        return 0;
    }
    // The slots are indexed from 0: the left button, 1, uses slot 0 and the right button, 2, uses
    // slot 1.
    NotifySlot& s = c->dblClickSlot[button - 1];
    if (s.fn) s.fn(s.context, c);
    if (!hold.Gone()) Fire(c->OnDblClick, c);
    return 0;
}

static LRESULT OnLButtonDown(TWinControl* c, WPARAM w, LPARAM l) { return ButtonDown(c, WM_LBUTTONDOWN, w, l, 1); }
static LRESULT OnRButtonDown(TWinControl* c, WPARAM w, LPARAM l) { return ButtonDown(c, WM_RBUTTONDOWN, w, l, 2); }
static LRESULT OnLButtonDblClk(TWinControl* c, WPARAM w, LPARAM l) { return ButtonDblClk(c, WM_LBUTTONDBLCLK, w, l, 1); }
static LRESULT OnRButtonDblClk(TWinControl* c, WPARAM w, LPARAM l) { return ButtonDblClk(c, WM_RBUTTONDBLCLK, w, l, 2); }
static LRESULT OnLButtonUp(TWinControl* c, WPARAM w, LPARAM l) { return ButtonUp(c, WM_LBUTTONUP, w, l, 1); }
static LRESULT OnRButtonUp(TWinControl* c, WPARAM w, LPARAM l) { return ButtonUp(c, WM_RBUTTONUP, w, l, 2); }

static LRESULT OnMouseMoveMsg(TWinControl* c, WPARAM w, LPARAM l) {
    LRESULT r;
    if (OfferToChild(c, WM_MOUSEMOVE, w, l, &r)) return r;
    ObjectHold hold(c);
    r = OpsOf(c)->defaultHandler(c, WM_MOUSEMOVE, w, l);
    int x = (short)LOWORD(l), y = (short)HIWORD(l);
    if (!hold.Gone() && c->mouseMoveSlot.fn) c->mouseMoveSlot.fn(c->mouseMoveSlot.context, x, y);
    // With both buttons held the left one is reported; 0 means that neither is.
    int button = (w & MK_LBUTTON) ? 1 : (w & MK_RBUTTON) ? 2 : 0;
    if (!hold.Gone()) MouseEvent(c->OnMouseMove, c, x, y, button);
    return r;
}

TControl* ControlAtPoint(POINT screen) {
    HWND h = WindowFromPoint(screen);
    TWinControl* c = nullptr;
    // The window found may not belong to a control, for instance an inner part of a native one, so
    // the parents are climbed until a control is found. Null is returned if there is none.
    for (; h && !(c = ControlOfWindow(h)); h = GetParent(h)) {}
    // Disabled children are not found by WindowFromPoint: refine through the children.
    while (c && c->Handle) {
        POINT pt = screen;
        ScreenToClient(c->Handle, &pt);
        HWND k = ChildWindowFromPointEx(c->Handle, pt, CWP_SKIPINVISIBLE);
        TWinControl* child = k && k != c->Handle ? ControlOfWindow(k) : nullptr;
        if (!child) break;
        c = child;
    }
    return c;
}

static LRESULT OnMouseWheelMsg(TWinControl* c, WPARAM w, LPARAM l) {
    // Any other control passes the wheel to its form, which then looks for the control under the
    // pointer; the focus plays no part. A target whose form is disabled gets nothing.
    if (!c->kind.IsForm) {
        TForm* f = FormOf(c);
        return f ? HandleMessage(f, WM_MOUSEWHEEL, w, l) : 0;
    }
    POINT pt;
    GetCursorPos(&pt);
    TControl* target = ControlAtPoint(pt);
    TForm* f = FormOf(target);
    if (!target || !f || !f->Handle || !IsWindowEnabled(f->Handle)) return 0;
    // One notch is 120 units, and the division drops fractions: 240 gives 2, -120 gives -1, 60
    // gives 0. The slot receives direction and size apart, so -2 arrives as 0 and 2, while the
    // block gets the signed number.
    int notches = (short)HIWORD(w) / 120;
    ObjectHold hold(target);
    if (target->wheelSlot.fn)
        target->wheelSlot.fn(target->wheelSlot.context, target, notches > 0 ? 1 : 0,
                             notches < 0 ? -notches : notches);
    if (!hold.Gone()) {
        Item arg = IntItem(notches);
        Fire(target->OnMouseWheel, target, &arg, 1);
    }
    return 0;
}

// ---- keys -----------------------------------------------------------------------------------------

static bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// The form's cancel button: the first in the tab list with Cancel, visible, taking the focus.
static TWinControl* CancelButtonOf(TForm* f) {
    for (int32_t i = 0; f->TabList && i < f->TabList->count; i++) {
        TWinControl* k = static_cast<TWinControl*>(f->TabList->items[i]);
        if (k->Cancel && IsShown(k) && !k->NoFocus) return k;
    }
    return nullptr;
}

// Navigation by key: Tab, Enter and the arrows by TabKeys; answers whether the key was taken.
struct NavKey {
    WPARAM key;
    uint8_t bit;                 // TabKeys bit, 0 for Tab
    bool forward;
};
static const NavKey kNavKeys[] = {
    {VK_TAB, 0, true},           {VK_RETURN, TK_ENTER_NEXT, true}, {VK_LEFT, TK_LEFT_PREV, false},
    {VK_UP, TK_UP_PREV, false},  {VK_RIGHT, TK_RIGHT_NEXT, true},  {VK_DOWN, TK_DOWN_NEXT, true},
};

// Tab always counts as taken, even if no other control accepts the focus, and wraps around. Enter
// and the arrows need their bit in the control's TabKeys and stop at the ends of the list. An
// answer of false leaves the key to the menus and the default handling.
static bool Navigate(TWinControl* c, TForm* f, WPARAM key) {
    for (const NavKey& n : kNavKeys) {
        if (n.key != key) continue;
        if (n.bit == 0) {
            OpsOf(c)->beforeNavigate(c);
            SelectNext(f, c, !Down(VK_SHIFT), true, false);
            return true;
        }
        if (!(c->TabKeys & n.bit)) return false;
        OpsOf(c)->beforeNavigate(c);
        SelectNext(f, c, n.forward, false, true);
        return true;
    }
    return false;
}

static bool EscapeToCancel(TForm* f) {
    TWinControl* button = CancelButtonOf(f);
    if (!button) return false;
    // Escape must get out of a control whose content is invalid, so validation is off while the
    // focus moves to the button. The click comes after Cancel is cleared.
    f->Cancel = 1;
    ObjectHold hold(f);
    bool focused = SetFocusOverridable(button);
    // The form is gone, so the key is reported as taken and the caller stops.
    if (hold.Gone()) return true;
    f->Cancel = 0;
    if (!focused) return false;
    OpsOf(button)->click(button);
    return true;
}

// The main menus: the control's form first, then every other form of the screen.
static bool MenuShortcut(TForm* f, WPARAM key) {
    bool alt = Down(VK_MENU), ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
    if (f && f->Menu && g_menus->shortcut(f->Menu, key, alt, ctrl, shift)) return true;
    for (int32_t i = 0; g_screen && g_screen->Forms && i < g_screen->Forms->count; i++) {
        TForm* other = static_cast<TForm*>(g_screen->Forms->items[i]);
        if (other != f && other->Menu && g_menus->shortcut(other->Menu, key, alt, ctrl, shift))
            return true;
    }
    return false;
}

// The key-down of windowed controls; a control with keys of its own (the grid) evaluates
// OnKeyDown itself and passes the rest here without it (withEvent false).
LRESULT InputKeyDown(TWinControl* c, WPARAM key, LPARAM data, bool withEvent) {
    TForm* f = FormOf(c);
    ObjectHold hold(c);
    // A key that reaches the form's window while another control is active is not the form's own.
    // The form asks for the focus, and if another control is still active afterwards, the key goes
    // to that control's keyDown.
    if (c->kind.IsForm && f->ActiveControl != c) {
        SetFocusOverridable(c);
        TWinControl* active = ActiveOf(f);
        if (!hold.Gone() && active && active != c) return OpsOf(active)->keyDown(active, key, data);
    }
    if (hold.Gone()) return 0;
    if (withEvent && c->OnKeyDown) {
        // The key goes to the block by reference, so OnKeyDown can replace it. Setting it to 0 or
        // to a value that isn't numeric discards the key: no navigation, no menu, no default
        // handling.
        Item ref = IntItem((int32_t)key);
        Fire(c->OnKeyDown, c, nullptr, 0, &ref);
        if (hold.Gone()) return 0;
        key = (ref.type & M_NUMERIC) ? (WPARAM)ItemLong(&ref) : 0;
    }
    // Escape is not subject to TK_OFF, unlike the navigation keys. Without a usable cancel button
    // it goes on to the menu shortcuts.
    if (f && key == VK_ESCAPE) {
        if (EscapeToCancel(f)) return 0;
    } else if (f && key != 0 && !(c->TabKeys & TK_OFF) && Navigate(c, f, key)) {
        return 0;
    }
    if (hold.Gone() || key == 0) return 0;
    if (MenuShortcut(f, key)) return 0;
    return OpsOf(c)->defaultHandler(c, WM_KEYDOWN, key, data);
}

LRESULT NativeKeyDown(TWinControl* c, WPARAM key, LPARAM data) {
    return InputKeyDown(c, key, data, true);
}

bool MenuShortcutKey(TWinControl* c, WPARAM key) { return MenuShortcut(FormOf(c), key); }

static LRESULT NativeKeyUp(TWinControl* c, WPARAM key, LPARAM data) {
    return OpsOf(c)->defaultHandler(c, WM_KEYUP, key, data);
}

static MessageName s_wmKeyDown = {"WMKEYDOWN"}, s_wmKeyUp = {"WMKEYUP"};

// The overridable key handlers: a message to the language object when there is one.
static LRESULT KeyOverridable(TWinControl* c, MessageName& m, WPARAM key, LPARAM data,
                              LRESULT (*native)(TWinControl*, WPARAM, LPARAM)) {
    // Without a language object the native function runs directly. Otherwise the message is sent,
    // and its native handler, KeyMessageHandler, calls the same function unless a class overrides
    // it. A result that isn't numeric counts as 0.
    if (!c->link) return native(c, key, data);
    ObjectHold hold(c);
    Item args[2] = {IntItem((int32_t)key), IntItem((int32_t)data)};
    Item* object = NewLooseItem(c->link);
    uint16_t status = SendMessageTo(object, m, args, 2);
    ReleaseLooseItem(object);
    LRESULT r = status != kBreak && (ReturnItem()->type & M_NUMERIC) ? ItemLong(ReturnItem()) : 0;
    KeepUnwind(status);
    return r;
}

// WM_KEYDOWN and WM_KEYUP after Perform: hot keys, the host's question, the key handler.
LRESULT KeyMessage(TWinControl* c, UINT msg, WPARAM w, LPARAM l) {
    // Hot keys come first and only on key-down; one that is taken stops the key before the host or
    // the control sees it. They are not evaluated during a pending unwind.
    if (msg == WM_KEYDOWN && !UnwindPending()) {
        uint16_t status;
        if (HotKeyCheck((int32_t)w, true, &status)) {
            KeepUnwind(status);
            return 0;
        }
    }
    if (c->Host && OpsOf(c->Host)->hostNotify(c->Host, c, msg, w, 0)) return 0;
    if (msg == WM_KEYDOWN) return KeyOverridable(c, s_wmKeyDown, w, l, OpsOf(c)->keyDown);
    return KeyOverridable(c, s_wmKeyUp, w, l, NativeKeyUp);
}

static void KeyMessageHandler(bool down) {
    TWinControl* c = ReceiverAs<TWinControl>();
    if (!c) return;
    UnwindScope scope;
    LRESULT (*native)(TWinControl*, WPARAM, LPARAM) = down ? OpsOf(c)->keyDown : NativeKeyUp;
    LRESULT r = native(c, (WPARAM)ParamLong(1), (LPARAM)ParamLong(2));
    ReturnLong((int32_t)r);
}
void Msg_WMKEYDOWN() { KeyMessageHandler(true); }
void Msg_WMKEYUP() { KeyMessageHandler(false); }

// ---- accelerators ----------------------------------------------------------------------------------

static void Descendants(TWinControl* c, TList* out) {
    // Each control is added before its own children, so the list runs depth first.
    // AcceleratorTarget relies on this order to find the control that follows another.
    for (int32_t i = 0; c->WinControls && i < c->WinControls->count; i++) {
        TWinControl* k = static_cast<TWinControl*>(c->WinControls->items[i]);
        ListAdd(out, k);
        Descendants(k, out);
    }
}

static TWinControl* AcceleratorTarget(TForm* f, uint8_t ch) {
    // Three searches, in order: focusable controls of the tab list with this accelerator, then a
    // holder that passes it on to its successor, then the controls' own isAccelerator.
    for (int32_t i = 0; f->TabList && i < f->TabList->count; i++) {
        TWinControl* k = static_cast<TWinControl*>(f->TabList->items[i]);
        if (k->accelerator == ch && IsShown(k) && k->Enabled && !k->NoFocus) return k;
    }
    TList* all = NewList();
    Descendants(f, all);
    TWinControl* found = nullptr;
    for (int32_t i = 0; i < all->count && !found; i++) {
        TWinControl* k = static_cast<TWinControl*>(all->items[i]);
        // A label with accelerator N followed by an edit control gives the edit control. Only the
        // first holder of the character counts: the break ends this search even if that holder is
        // hidden or disabled.
        if (k->accelerator != ch) continue;
        if (IsShown(k) && k->Enabled)
            for (int32_t j = i + 1; j < all->count && !found; j++)
                if (IsShown(static_cast<TWinControl*>(all->items[j])))
                    found = static_cast<TWinControl*>(all->items[j]);
        break;
    }
    for (int32_t i = 0; i < all->count && !found; i++) {
        TWinControl* k = static_cast<TWinControl*>(all->items[i]);
        if (OpsOf(k)->isAccelerator(k, ch)) found = k;
    }
    DestroyNative(all);
    return found;
}

// The click follows only if the focus was obtained, so a refused validation also blocks the
// accelerator.
bool ActivateByAccelerator(TWinControl* c) {
    ObjectHold hold(c);
    if (!SetFocusOverridable(c) || hold.Gone()) return false;
    OpsOf(c)->click(c);
    return true;
}

static LRESULT OnSysCharMsg(TWinControl* c, WPARAM w, LPARAM l) {
    // The character is upper-cased first, so Alt+n and Alt+N find the same target. The control's
    // popup menu is asked before the accelerators; the main menu is asked here only when the form
    // itself receives the message.
    uint8_t ch = UpperByte((uint8_t)w);
    if (c->PopupMenu && g_menus->shortcut(c->PopupMenu, ch, true, false, false)) return 0;
    TForm* f = FormOf(c);
    if (c->kind.IsForm && f->Menu && g_menus->shortcut(f->Menu, ch, true, false, false)) return 0;
    if (f)
        if (TWinControl* target = AcceleratorTarget(f, ch))
            if (OpsOf(target)->activateByAccelerator(target)) return 0;
    return OpsOf(c)->defaultHandler(c, WM_SYSCHAR, w, l);
}

// ---- help -----------------------------------------------------------------------------------------

static LRESULT OnHelpMsg(TWinControl* c, WPARAM w, LPARAM l) {
    bool keyword = c->HelpKeyword && *c->HelpKeyword;
    TForm* f = FormOf(c);
    // A control without help of its own passes the request to its form. A form without any ends at
    // the help finder, and a context number takes precedence over a keyword.
    if (!c->kind.IsForm && !c->HelpContext && !keyword) return f ? HandleMessage(f, WM_HELP, w, l) : 0;
    if (c->HelpContext) AppDoHelp(HELP_CONTEXT, (ULONG_PTR)c->HelpContext);
    else if (keyword) AppDoHelp(HELP_KEY, (ULONG_PTR)c->HelpKeyword);
    else AppDoHelp(HELP_FINDER, 0);
    return 0;
}

// The explicit extern is needed because a const at namespace scope is otherwise local to its
// source file in C++.
extern const WinMessage kInputHandlers[] = {
    {WM_HELP, OnHelpMsg},
    {WM_KILLFOCUS, OnKillFocusMsg},
    {WM_LBUTTONDBLCLK, OnLButtonDblClk},
    {WM_LBUTTONDOWN, OnLButtonDown},
    {WM_LBUTTONUP, OnLButtonUp},
    {WM_MOUSEMOVE, OnMouseMoveMsg},
    {WM_MOUSEWHEEL, OnMouseWheelMsg},
    {WM_RBUTTONDBLCLK, OnRButtonDblClk},
    {WM_RBUTTONDOWN, OnRButtonDown},
    {WM_RBUTTONUP, OnRButtonUp},
    {WM_SETFOCUS, OnSetFocusMsg},
    {WM_SYSCHAR, OnSysCharMsg},
};
extern const uint16_t kInputHandlerCount = CountOf(kInputHandlers);

}  // namespace xb

// TWinControl: the windowed control. Lazy window creation (CreateParams, system class wrapping,
// CreateWnd), the library window procedure and Perform's dispatch through the handler tables,
// the reflection of child notifications, painting double-buffered, bounds that follow the
// window, alignment, showing, colours, fonts, themes, RecreateWnd, and the class TWINCONTROL.
// Mouse, keyboard and focus handling are gui/input_win32.cpp's.
#include "gui/application.h"
#include "gui/control.h"
#include "gui/form.h"
#include "lang/console.h"
#include "print/color.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <string.h>

namespace xb {

// The handlers of mouse, keyboard, focus and help messages (gui/input_win32.cpp): the last
// table every windowed class's lookup reaches.
extern const WinMessage kInputHandlers[];
extern const uint16_t kInputHandlerCount;
void Msg_SETFOCUS();
void Msg_WMKEYDOWN();
void Msg_WMKEYUP();
void InputForget(TWinControl* c);

// ---- small helpers ----------------------------------------------------------------------------

static HINSTANCE Instance() { return g_instance ? g_instance : GetModuleHandleA(nullptr); }

// WinControls is null while there are no windowed children: InsertWinComponent makes the list for
// the first and RemoveWinComponent destroys it with the last. ChildAt does not check this, so its
// index must be below ChildCount.
static int32_t ChildCount(const TWinControl* c) { return c->WinControls ? c->WinControls->count : 0; }
static TWinControl* ChildAt(const TWinControl* c, int32_t i) {
    return static_cast<TWinControl*>(c->WinControls->items[i]);
}

// An unwind begun by the script's block cannot pass through the system's window code, so
// KeepUnwind takes the status and the handler goes on normally.
static void Fire(Item* block, TControl* c, const Item* args = nullptr, uint16_t n = 0) {
    KeepUnwind(EventEval(block, c, args, n));
}

TWinControl* ControlOfWindow(HWND wnd) {
    // The user data is read as a control only if the window runs the library's procedure, since
    // another window may store anything there. A window that UnhookWindow has released therefore
    // answers null as well.
    if (!wnd || GetWindowLongPtrA(wnd, GWLP_WNDPROC) != (LONG_PTR)ControlWindowProc) return nullptr;
    return reinterpret_cast<TWinControl*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
}

void RepaintWindow(TWinControl* c, bool erase) {
    if (!c->Handle) return;
    InvalidateRect(c->Handle, nullptr, erase);
    // UpdateWindow sends WM_PAINT at once instead of leaving it to the message loop, so the paint
    // handlers, OnPaint among them, can run before this returns.
    UpdateWindow(c->Handle);
}

static ThemeEntries* Themes() { return g_application ? &g_application->themes : nullptr; }

// ---- themes -----------------------------------------------------------------------------------

static const wchar_t kNoTheme[] = L" ";

// Closes the control's theme data and gives the window a blank theme name, which turns visual
// styles off for it. The frame is redrawn too, because the border also changes its look.
void RemoveTheme(TWinControl* c) {
    ThemeEntries* t = Themes();
    if (!t || !g_application->themeLibrary) return;
    if (c->ThemeHandle && t->CloseThemeData) t->CloseThemeData(c->ThemeHandle);
    c->ThemeHandle = nullptr;
    if (c->Handle && t->SetWindowTheme) {
        t->SetWindowTheme(c->Handle, kNoTheme, kNoTheme);
        RedrawWindow(c->Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

void ApplyTheme(TWinControl* c, bool recursive) {
    ThemeEntries* t = Themes();
    if (t && g_application->themeLibrary) {
        // Starting from the unthemed state closes a handle left by an earlier call. The null names
        // that follow put the window back on the system's default theme.
        RemoveTheme(c);
        if (c->Handle && t->SetWindowTheme) t->SetWindowTheme(c->Handle, nullptr, nullptr);
        if (AppThemed() && c->ThemeClass && c->Handle && t->OpenThemeData)
            c->ThemeHandle = t->OpenThemeData(c->Handle, c->ThemeClass);
    }
    // The children are visited even when there is no theme library or when this control has no
    // window yet.
    if (recursive)
        for (int32_t i = 0; i < ChildCount(c); i++) ApplyTheme(ChildAt(c, i), true);
}

static bool InThemedParent(TWinControl* c) {
    return AppThemed() && c->Parent && c->Parent->ThemeClass && c->Parent->ThemeHandle;
}

// ---- bounds -----------------------------------------------------------------------------------

void UpdateBounds(TWinControl* c) {
    RECT r;
    // The window rectangle of a minimised window is not its real place, so the fields take the
    // position it will be restored to.
    if (IsIconic(c->Handle)) {
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof wp;
        GetWindowPlacement(c->Handle, &wp);
        r = wp.rcNormalPosition;
    } else {
        GetWindowRect(c->Handle, &r);
        // A child's position counts from its parent's client area. The rectangle is mapped as two
        // points, its top-left and bottom-right corners.
        if (GetWindowLongA(c->Handle, GWL_STYLE) & WS_CHILD)
            MapWindowPoints(nullptr, GetParent(c->Handle), (POINT*)&r, 2);
    }
    c->Left = r.left;
    c->Top = r.top;
    c->Width = r.right - r.left;
    c->Height = r.bottom - r.top;
}

// Stores how much the borders and the like add to the client area: a Width of 200 with a client
// width of 184 gives 16. Width and Height must be current, so UpdateBounds has to run first.
void UpdateNonClientSize(TWinControl* c) {
    RECT r;
    GetClientRect(c->Handle, &r);
    c->ClientExtraWidth = c->Width - r.right;
    c->ClientExtraHeight = c->Height - r.bottom;
}

static void SetWinBounds(TControl* self, int32_t left, int32_t top, int32_t width, int32_t height) {
    TWinControl* c = static_cast<TWinControl*>(self);
    // Equal bounds end here, so no window is moved and no OnMove or OnResize follows.
    if (c->Left == left && c->Top == top && c->Width == width && c->Height == height) return;
    // With no window, the fields are all there is to set, and DefaultCreateParams reads them
    // later. A minimised window stays minimised: its restore rectangle alone is changed.
    if (!c->Handle || IsIconic(c->Handle)) {
        c->Left = left;
        c->Top = top;
        c->Width = width;
        c->Height = height;
        if (c->Handle) {
            WINDOWPLACEMENT wp = {};
            wp.length = sizeof wp;
            GetWindowPlacement(c->Handle, &wp);
            wp.rcNormalPosition = RECT{left, top, left + width, top + height};
            SetWindowPlacement(c->Handle, &wp);
        }
        return;
    }
    // The fields are not written here. SetWindowPos sends WM_MOVE and WM_SIZE, and their handlers
    // read the bounds the window really got through UpdateBounds.
    SetWindowPos(c->Handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // Repaints at once the part of the parent that the move uncovered.
    if (c->Parent && c->Parent->Handle) UpdateWindow(c->Parent->Handle);
}

static RECT WinClientRect(TControl* self) {
    TWinControl* c = static_cast<TWinControl*>(self);
    // Until there is a window the whole Width x Height counts as client area, since the border
    // sizes are not known yet.
    RECT r = {0, 0, c->Width, c->Height};
    if (c->Handle) GetClientRect(c->Handle, &r);
    return r;
}

// ---- alignment ----------------------------------------------------------------------------------

static void Realign(TWinControl* self) {
    // Works in two stages: AlignPass computes a step for each child from plain copies of their
    // state, then the steps are carried out. The moves can run script events, so the children are
    // taken from a copy of the list and not from WinControls.
    int32_t n = ChildCount(self);
    if (n == 0) return;
    RECT client = OpsOf(self)->getClientRect(self);
    OpsOf(self)->adjustClientRect(self, &client);
    AlignRect area = {client.left, client.top, client.right, client.bottom};
    AlignChild* kids = (AlignChild*)AllocZeroed(sizeof(AlignChild) * (size_t)n);
    AlignStep* steps = (AlignStep*)AllocZeroed(sizeof(AlignStep) * (size_t)n);
    TWinControl** order = (TWinControl**)AllocZeroed(sizeof(TWinControl*) * (size_t)n);
    for (int32_t i = 0; i < n; i++) {
        TWinControl* k = order[i] = ChildAt(self, i);
        kids[i] = AlignChild{k->Align, (uint8_t)(k->Visible != 0), (uint8_t)(k->Handle != nullptr),
                             (uint8_t)(k->aligning != 0), k->Width, k->Height};
    }
    int32_t visited = AlignPass(&area, kids, n, steps);
    // Keeps the area as it stands after AlignPass.
    self->alignRect = RECT{area.left, area.top, area.right, area.bottom};
    ObjectHold hold(self);
    for (int32_t i = 0; i < visited && !hold.Gone(); i++) {
        TWinControl* k = order[i];
        if (steps[i].action == AA_SKIP || k->destroyed) continue;
        // Marks the child while it is being moved. The flag is part of what AlignPass is given, so
        // a nested Realign, started by the move's own messages, can tell that this child is busy.
        k->aligning = 1;
        const AlignRect& b = steps[i].bounds;
        if (steps[i].action == AA_NONE_HOOK) {
            OpsOf(k)->alignNone(k);
        } else if (k->Host) {
            // A hosted child is not moved with SetWindowPos here: its fields take the new bounds
            // and the host is told with WM_MOVE.
            k->Left = b.left;
            k->Top = b.top;
            k->Width = b.right - b.left;
            k->Height = b.bottom - b.top;
            OpsOf(k->Host)->hostNotify(k->Host, k, WM_MOVE, 0, 0);
        } else {
            SetWindowPos(k->Handle, nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        k->aligning = 0;
    }
    FreeMemory(order);
    FreeMemory(steps);
    FreeMemory(kids);
}

// ---- window creation ----------------------------------------------------------------------------

void DefaultCreateParams(TWinControl* self, CreateParamsRec* p) {
    *p = CreateParamsRec{};
    // The caption is borrowed, not copied, so captionBuffer has to live until the window is made;
    // CreateWnd frees it after that.
    p->caption = self->captionBuffer ? self->captionBuffer : "";
    p->style = WS_CHILD | WS_CLIPSIBLINGS;
    if (self->ControlStyle & CSF_ACCEPTS_CONTROLS) {
        p->style |= WS_CLIPCHILDREN;
        // Lets the system's dialog navigation step into the children of this window.
        p->exStyle |= WS_EX_CONTROLPARENT;
    }
    if (!self->Enabled) p->style |= WS_DISABLED;
    if (self->TabStop) p->style |= WS_TABSTOP;
    p->x = self->Left;
    p->y = self->Top;
    p->width = self->Width;
    p->height = self->Height;
    // Asking for the parent's handle makes the parent's window if it is missing, so a child can
    // bring a whole chain of windows into being.
    p->parent = self->Parent ? HandleNeeded(self->Parent) : self->ParentWindow;
    WNDCLASSA& wc = p->windowClass;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    // The class is registered with a plain procedure. CreateWnd records it as DefWndProc, and
    // HookWindow then puts ControlWindowProc in front of it on each window.
    wc.lpfnWndProc = DefWindowProcA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hInstance = Instance();
    lstrcpynA(p->className, self->ClassName ? self->ClassName : "TWinControl", sizeof p->className);
}

static void CreateParams(TWinControl* self, CreateParamsRec* p) { DefaultCreateParams(self, p); }

// Takes over the description of a system class, its procedure included, so that the control can
// register it under its own name. The instance's own classes are searched before the system's.
void WrapSystemClass(CreateParamsRec* p, const char* systemClass) {
    WNDCLASSA wc = {};
    if (!GetClassInfoA(Instance(), systemClass, &wc)) GetClassInfoA(nullptr, systemClass, &wc);
    wc.hInstance = Instance();
    // The copy becomes a private class of this instance with ordinary device contexts, so the
    // flags for global classes and for shared or private contexts are taken out.
    wc.style &= ~(CS_GLOBALCLASS | CS_PARENTDC | CS_CLASSDC | CS_OWNDC);
    wc.style |= CS_HREDRAW | CS_VREDRAW;
    // The name is filled in by CreateWnd from className just before registration.
    wc.lpszClassName = nullptr;
    p->windowClass = wc;
}

static void CreateWindowHandle(TWinControl* self, const CreateParamsRec* p) {
    self->Handle = CreateWindowExA(p->exStyle, p->className, p->caption, p->style, p->x, p->y,
                                   p->width, p->height, p->parent, nullptr, Instance(), p->param);
    if (!self->Handle) return;
    // A control with Themed off still needs a call, because a new window starts with the system's
    // theme.
    if (self->Themed) ApplyTheme(self, false);
    else RemoveTheme(self);
}

static void HookWindow(TWinControl* self) {
    // The user data goes first: from the moment the procedure is replaced, ControlWindowProc looks
    // for its control there. Messages sent during CreateWindowExA went to the class's procedure
    // and never reached the control's handlers.
    SetWindowLongPtrA(self->Handle, GWLP_USERDATA, (LONG_PTR)self);
    SetWindowLongPtrA(self->Handle, GWLP_WNDPROC, (LONG_PTR)ControlWindowProc);
}

static void UnhookWindow(TWinControl* self, HWND wnd) {
    // The reverse order of HookWindow: the original procedure is back before the pointer is
    // cleared.
    SetWindowLongPtrA(wnd, GWLP_WNDPROC, (LONG_PTR)self->DefWndProc);
    SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
}

// Makes the window from the parameters of the virtual createParams, hooks it, and then brings the
// control's fields in line with what the system created. On each failure an error is raised and
// Handle stays null, which the callers test.
static void CreateWnd(TWinControl* self) {
    CreateParamsRec p;
    OpsOf(self)->createParams(self, &p);
    if ((p.style & WS_CHILD) && !p.parent) {
        GuiError(7, 2);
        return;
    }
    // Recorded before the hook goes in, since WinDefaultHandler passes messages on to this
    // procedure.
    self->DefWndProc = p.windowClass.lpfnWndProc;
    WNDCLASSA found;
    // Controls with the same class name share one registration, so the class details of the first
    // one created hold for the later ones.
    if (!GetClassInfoA(Instance(), p.className, &found)) {
        p.windowClass.lpszClassName = p.className;
        if (!RegisterClassA(&p.windowClass)) {
            GuiError(10, 2, p.className);
            return;
        }
    }
    const uint32_t reported = g_guiErrorsRaised;
    OpsOf(self)->createWindowHandle(self, &p);
    if (!self->Handle) {
        // A failure the step reported itself (an MDI child without an MDI main form) is one error.
        if (g_guiErrorsRaised == reported) GuiError(20, 2, p.className);
        return;
    }
    HookWindow(self);
    // From now on the window itself holds the caption.
    FreeMemory(self->captionBuffer);
    self->captionBuffer = nullptr;
    // The system may have changed the requested bounds, so they are read back. The order matters
    // because UpdateNonClientSize subtracts from the new Width and Height.
    UpdateBounds(self);
    UpdateNonClientSize(self);
    // A client size set before there was a window could not be converted then, so the requested
    // size still means the client area. With p.width = 300 and an extra width of 16, the window is
    // widened to 316.
    if (self->pendingClientWidth || self->pendingClientHeight) {
        int32_t w = self->Width, h = self->Height;
        if (self->pendingClientWidth) w = p.width + self->ClientExtraWidth;
        if (self->pendingClientHeight) h = p.height + self->ClientExtraHeight;
        self->pendingClientWidth = self->pendingClientHeight = 0;
        OpsOf(self)->setBounds(self, self->Left, self->Top, w, h);
    }
    // A new window starts with the system font and has to be told the control's.
    SendMessageA(self->Handle, WM_SETFONT, (WPARAM)FontHandle(self->Font), TRUE);
    SetWindowPos(self->Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The window is not shown yet. UpdateShowing compares this field with the wanted state and
    // shows the window when they differ.
    self->Showing = 0;
    if (TWinControl* parent = self->Parent) OpsOf(parent)->childCreated(parent, self);
}

static void CreateHandle(TWinControl* self) {
    OpsOf(self)->createWnd(self);
    if (!self->Handle) return;
    if (self->DragDrop) DragAcceptFiles(self->Handle, TRUE);
    TWinControl* parent = self->Parent;
    if (!parent) return;
    int32_t i = ListIndexOf(parent->WinControls, self);
    // Puts the window directly behind the next sibling in the list that has one, so that the
    // z-order follows the list whatever the order of creation. With children 1, 2 and 3, of which
    // 1 and 3 have windows, making the window of 2 places it just behind 3. A control not found in
    // the list gives i = -1 and skips the loop.
    for (int32_t j = i + 1; i >= 0 && j < ChildCount(parent); j++) {
        TWinControl* next = ChildAt(parent, j);
        // A child with a window elsewhere (a timer's, under the application window) is no
        // sibling to order against.
        if (!next->Handle || GetParent(next->Handle) != GetParent(self->Handle)) continue;
        SetWindowPos(self->Handle, next->Handle, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    }
}

HWND HandleNeeded(TWinControl* c) {
    if (!c->Handle) {
        // Parents come first, since the window needs theirs to be created in. If a parent fails,
        // the answer is null and nothing is tried here.
        if (c->Parent && !HandleNeeded(c->Parent)) return nullptr;
        // Tested again because making the parent's window may have made this one on the way.
        if (!c->Handle) CreateHandle(c);
    }
    return c->Handle;
}

static void DestroyWindowHandle(TWinControl* self) {
    HWND wnd = self->Handle;
    if (!wnd) return;
    // Must run while Handle is still set, as it works on the window through that field.
    RemoveTheme(self);
    // The control lets go of the window before destroying it, so OnDestroyMsg does not run for
    // this control. The windows of its children are still hooked; they go down with this one, and
    // their own OnDestroyMsg clears their Handle.
    self->Handle = nullptr;
    UnhookWindow(self, wnd);
    DestroyWindow(wnd);
}

// The old window goes after the new one has taken over its children, focus and visibility.
static void RecreateWnd(TWinControl* self) {
    HWND old = self->Handle;
    if (!old) return;
    // The focus may be on the window or on a child that survives the recreation.
    HWND focus = GetFocus();
    bool hadFocus = focus && (focus == old || IsChild(old, focus));
    bool visible = IsWindowVisible(old) != 0;
    // Read while the control still has its window, which holds the text; it then becomes
    // captionBuffer, from which createWnd takes the new caption.
    char* text = CaptionOf(self);
    ShowWindow(old, SW_HIDE);
    // From here on the old window is an ordinary one: messages sent to it, such as those of its
    // destruction, no longer touch the control.
    UnhookWindow(self, old);
    RemoveTheme(self);
    self->Handle = nullptr;
    FreeMemory(self->captionBuffer);
    self->captionBuffer = text;
    OpsOf(self)->createWnd(self);
    if (self->Handle) {
        if (self->DragDrop) DragAcceptFiles(self->Handle, TRUE);
        for (int32_t i = 0; i < ChildCount(self); i++) {
            TWinControl* k = ChildAt(self, i);
            // Children without a window, or with one that is not directly inside the old window,
            // have nothing to move.
            if (!k->Handle || GetParent(k->Handle) != old) continue;
            // Such a child needs a window made anew under the new parent and not just a move.
            // ParentWindow is set first, so its own recreation sees the new handle.
            if (k->ControlStyle & CSF_RECREATE_WITH_PARENT) {
                k->ParentWindow = self->Handle;
                OpsOf(k)->recreateWnd(k);
            }
            // Every surviving child must leave the old window now, since DestroyWindow destroys
            // whatever is still inside it.
            SetParent(k->Handle, self->Handle);
            k->ParentWindow = self->Handle;
        }
        if (visible) {
            // Shown without activation, so a recreation does not bring the window to the
            // foreground.
            ShowWindow(self->Handle, SW_SHOWNA);
            self->Showing = 1;
        }
        if (hadFocus) SetFocus(focus == old ? self->Handle : focus);
    }
    DestroyWindow(old);
}

// ---- showing --------------------------------------------------------------------------------------

void UpdateShowing(TWinControl* c) {
    bool showing = c->Visible != 0;
    // A control that becomes visible gets its window here; if that fails there is nothing to show.
    // One being hidden without a window needs none.
    if (showing && !c->Handle && !HandleNeeded(c)) return;
    // Only an aligned child changes its siblings' layout by showing.
    if (c->Align != AL_NONE && c->Parent && c->Parent->Handle) OpsOf(c->Parent)->realign(c->Parent);
    // The children are brought up before this control's own window, so they appear together with
    // it. Hiding needs no such loop, as hiding a window hides the ones inside it.
    if (showing)
        for (int32_t i = 0; i < ChildCount(c); i++) OpsOf(ChildAt(c, i))->updateShowing(ChildAt(c, i));
    if (c->Handle && (c->Showing != 0) != showing) {
        c->Showing = showing;
        SetWindowPos(c->Handle, nullptr, 0, 0, 0, 0,
                     (showing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOACTIVATE | SWP_NOZORDER |
                         SWP_NOMOVE | SWP_NOSIZE);
    }
}

// Whether every ancestor shows, up to the form or to a top-level window with a ParentWindow.
static bool AncestorsShowing(TWinControl* c) {
    // If top still equals c after the loop, there is no parent, and then just a form or a control
    // with a ParentWindow counts as showing.
    TWinControl* top = c;
    for (TWinControl* p = c->Parent; p; p = p->Parent) {
        if (!p->Showing) return false;
        top = p;
    }
    return top != c || c->kind.IsForm || c->ParentWindow;
}

static void WinVisibleChanged(TControl* self) {
    TWinControl* c = static_cast<TWinControl*>(self);
    // FocusLeaving may lead to script events. If the control is gone afterwards, nothing more is
    // done with it.
    ObjectHold hold(c);
    if (!c->Visible && c->Parent) FocusLeaving(c);
    if (hold.Gone()) return;
    if (AncestorsShowing(c)) OpsOf(c)->updateShowing(c);
    // Once this window exists, the children get theirs too, even when they are not shown yet.
    if (c->Handle)
        for (int32_t i = 0; i < ChildCount(c); i++) HandleNeeded(ChildAt(c, i));
}

static void WinEnabledChanged(TControl* self) {
    TWinControl* c = static_cast<TWinControl*>(self);
    if (!c->Enabled && c->Parent) FocusLeaving(c);
    // EnableWindow sends WM_ENABLE when the state changes, and OnEnableMsg then writes the same
    // value back to Enabled.
    if (c->Handle) EnableWindow(c->Handle, c->Enabled != 0);
}

static void WinInvalidate(TControl* self, bool keepBackground) {
    TWinControl* c = static_cast<TWinControl*>(self);
    if (c->Handle)
        InvalidateRect(c->Handle, nullptr, !keepBackground && !(c->ControlStyle & CSF_OPAQUE));
}

static void WinSetText(TControl* self, const char* text) {
    // Sent through Perform so that it works both with and without a window: WinDefaultHandler
    // passes it to the window's procedure or to the plain control's handler. A null text is sent
    // as an empty one.
    Perform(self, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
    self->accelerator = AcceleratorOf(text);
}

static void WinSetZOrder(TControl* self, bool top) {
    TWinControl* c = static_cast<TWinControl*>(self);
    if (c->Handle)
        SetWindowPos(c->Handle, top ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- colours and fonts --------------------------------------------------------------------------

static MessageName s_color = {"_COLOR"};

// The brush takes a colour through its own setter, so its handle is remade and its change
// notification (BrushChanged) runs; `notify` false keeps the owner out of it.
static void BrushSetColor(TWinControl* c, int32_t color, bool notify) {
    // The change context is the control that BrushNotify would call. With `notify` false it is
    // taken away during the change and put back afterwards in either case.
    TBrush* b = c->Brush;
    void* context = b->changeContext;
    if (!notify) b->changeContext = nullptr;
    Item v = IntItem(color);
    // The brush's script object is put in a temporary item so that it can receive the _COLOR
    // message; the item is released once the message is done.
    Item* object = NewLooseItem(b->link);
    SendMessageTo(object, s_color, &v, 1);
    ReleaseLooseItem(object);
    b->changeContext = context;
}

static void WinColorChanged(TControl* self) {
    TWinControl* c = static_cast<TWinControl*>(self);
    WinInvalidate(c, false);
    // Skipped when the brush already has this colour, so no second change notification is started.
    if (c->Brush->color != c->Color) BrushSetColor(c, c->Color, true);
}

// The brush is the source of the colour here: Color is copied from it, the window is repainted and
// the children are told. Those with ParentColor set their own brush in ParentColorChanged, whose
// notification comes back to this function for them, and so the colour travels down the tree.
static void BrushChanged(TWinControl* self) {
    self->Color = self->Brush->color;
    RepaintWindow(self, true);
    for (int32_t i = 0; i < ChildCount(self); i++) {
        TWinControl* k = ChildAt(self, i);
        OpsOf(k)->parentColorChanged(k);
    }
}

static void ParentColorChanged(TWinControl* self) {
    if (!self->ParentColor || !self->Parent) return;
    self->Color = self->Parent->Brush->color;
    BrushSetColor(self, self->Color, true);
    // Set again at the end, so that whatever the brush change ran, the control goes on following
    // its parent.
    self->ParentColor = 1;
}

static void BrushNotify(void* context, TGraphic*) {
    TWinControl* c = static_cast<TWinControl*>(context);
    OpsOf(c)->brushChanged(c);
}

// The child whose font is being copied from its parent: its change keeps ParentFont.
static TControl* s_fontFromParent;

static void WinFontChanged(TControl* self) {
    TWinControl* c = static_cast<TWinControl*>(self);
    if (c->Handle) {
        SendMessageA(c->Handle, WM_SETFONT, (WPARAM)FontHandle(c->Font), TRUE);
        RepaintWindow(c, true);
    }
    // A font set on the control itself ends its link to the parent's font. While the font is being
    // copied down from the parent, s_fontFromParent names this control and the link stays.
    if (s_fontFromParent != c) c->ParentFont = 0;
    for (int32_t i = 0; i < ChildCount(c); i++) {
        TWinControl* k = ChildAt(c, i);
        if (!k->ParentFont) continue;
        // Saved and restored because FontAssign can bring the child into this same function, which
        // then marks its own children in turn.
        TControl* saved = s_fontFromParent;
        s_fontFromParent = k;
        FontAssign(k->Font, c->Font);
        s_fontFromParent = saved;
    }
}

// The parent must exist; Msg__PARENTFONT tests that before calling.
static void CopyParentFont(TWinControl* c) {
    TControl* saved = s_fontFromParent;
    s_fontFromParent = c;
    FontAssign(c->Font, c->Parent->Font);
    s_fontFromParent = saved;
}

// ---- painting -------------------------------------------------------------------------------------

static LRESULT DefaultFor(TWinControl* c, UINT msg, WPARAM w, LPARAM l) {
    return OpsOf(c)->defaultHandler(c, msg, w, l);
}

static LRESULT OnPaintMsg(TWinControl* c, WPARAM w, LPARAM l) {
    // A device context in w means that the caller wants the picture drawn there, so the default
    // handling does it without a buffer.
    if (w != 0 || c->noDoubleBuffer) return DefaultFor(c, WM_PAINT, w, l);
    ObjectHold hold(c);
    HWND wnd = c->Handle;
    RECT r;
    GetClientRect(wnd, &r);
    // The bitmap is made to match the screen, because a fresh memory context is monochrome. A size
    // of at least 1 x 1 avoids the monochrome bitmap the system returns for a zero size.
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, r.right > 0 ? r.right : 1, r.bottom > 0 ? r.bottom : 1);
    HDC mem = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    // The same context in both parameters is the sign by which OnEraseBkgnd knows that it should
    // really fill the background.
    Perform(c, WM_ERASEBKGND, (WPARAM)mem, (LPARAM)mem);
    // Drawing goes in layers into the buffer: the window class's own picture, the virtual paint,
    // the native slot and last the script's OnPaint. Each may destroy the control, so each step
    // asks the hold first.
    if (!hold.Gone()) DefaultFor(c, WM_PAINT, (WPARAM)mem, l);
    if (!hold.Gone()) OpsOf(c)->paint(c, mem);
    if (!hold.Gone() && c->paintSlot.fn) c->paintSlot.fn(c->paintSlot.context, c, mem);
    if (!hold.Gone() && c->OnPaint) {
        Item dcArg = IntItem((int32_t)(intptr_t)mem);
        Fire(c->OnPaint, c, &dcArg, 1);
    }
    // Copying and cleaning up use the locals wnd, r, dc and mem, so they run even if the control
    // is gone. EndPaint must follow BeginPaint in every case.
    BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
    EndPaint(wnd, &ps);
    // The bitmap is taken out of the context first, since a bitmap still selected cannot be
    // deleted.
    SelectObject(mem, oldBmp);
    DeleteDC(mem);
    DeleteObject(bmp);
    return 0;
}

static LRESULT OnEraseBkgnd(TWinControl* c, WPARAM w, LPARAM l) {
    // An erase request from the system has different values in the two parameters. It is answered
    // as done without drawing, which avoids flicker, as OnPaintMsg fills the buffer itself.
    if (w != (WPARAM)l) return 1;
    HDC dc = (HDC)w;
    RECT r;
    GetClientRect(c->Handle, &r);
    bool themed = AppThemed();
    ThemeEntries* t = Themes();
    // A control with theme data of its own leaves the background to its themed drawing.
    if (themed && c->ThemeHandle) return 1;
    // On a themed parent the parent's background is drawn instead of the brush's colour, so the
    // control blends in.
    if (themed && c->Brush->style == 0 && InThemedParent(c) && t->DrawThemeParentBackground)
        t->DrawThemeParentBackground(c->Handle, dc, &r);
    else
        FillRect(dc, &r, BrushHandle(c->Brush));
    return 1;
}

static LRESULT OnNcPaint(TWinControl* c, WPARAM w, LPARAM l) {
    LRESULT result = DefaultFor(c, WM_NCPAINT, w, l);
    ThemeEntries* t = Themes();
    HWND wnd = c->Handle;
    if (AppThemed() && c->ThemeHandle && t->DrawThemeBackground &&
        (GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)) {
        HDC dc = GetWindowDC(wnd);
        RECT r;
        GetWindowRect(wnd, &r);
        // The window context starts at the window's own corner, so the screen rectangle is moved
        // to 0,0.
        OffsetRect(&r, -r.left, -r.top);
        LONG style = GetWindowLongA(wnd, GWL_STYLE);
        // With both scroll bars present, the square where they meet belongs to neither of them and
        // is filled here.
        if ((style & WS_HSCROLL) && (style & WS_VSCROLL)) {
            RECT box = {r.right - 2 - GetSystemMetrics(SM_CXVSCROLL),
                        r.bottom - 2 - GetSystemMetrics(SM_CYHSCROLL), r.right - 2, r.bottom - 2};
            FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
        }
        // Keeps the inside out of the drawing so that just a frame 2 pixels wide is painted: in a
        // 100 x 50 window the part from 2,2 to 98,48 is left alone.
        ExcludeClipRect(dc, r.left + 2, r.top + 2, r.right - 2, r.bottom - 2);
        t->DrawThemeBackground(c->ThemeHandle, dc, 1, 1, &r, nullptr);
        ReleaseDC(wnd, dc);
    }
    if (c->OnPaint && !c->destroyed && c->Handle) {
        HDC dc = GetDC(c->Handle);
        Item dcArg = IntItem((int32_t)(intptr_t)dc);
        Fire(c->OnPaint, c, &dcArg, 1);
        ReleaseDC(wnd, dc);
    }
    return result;
}

// ---- window messages -------------------------------------------------------------------------------

static LRESULT OnDestroyMsg(TWinControl* c, WPARAM w, LPARAM l) {
    // The theme and the default handling both need Handle, so it is cleared after them. Afterwards
    // the control counts as having no window, and HandleNeeded can make a new one.
    RemoveTheme(c);
    LRESULT r = DefaultFor(c, WM_DESTROY, w, l);
    c->Handle = nullptr;
    c->Showing = 0;
    return r;
}

static LRESULT OnMoveMsg(TWinControl* c, WPARAM w, LPARAM l) {
    // The background was drawn from the parent's at the old place, so it has to be drawn again at
    // the new one.
    if (c->Themed && InThemedParent(c)) InvalidateRect(c->Handle, nullptr, FALSE);
    LRESULT r = DefaultFor(c, WM_MOVE, w, l);
    UpdateBounds(c);
    if (c->Host) OpsOf(c->Host)->hostNotify(c->Host, c, WM_MOVE, w, l);
    // OnMove stays silent while the main form is being created; the bounds and the host are
    // brought up to date all the same.
    if (!(c->flags & CF_CREATING_MAIN)) Fire(c->OnMove, c);
    return r;
}

static LRESULT OnSizeMsg(TWinControl* c, WPARAM w, LPARAM l) {
    // Comes first, so that the default handling, the host and the alignment find the new size.
    UpdateBounds(c);
    LRESULT r = DefaultFor(c, WM_SIZE, w, l);
    if (c->Host) OpsOf(c->Host)->hostNotify(c->Host, c, WM_SIZE, w, l);
    ObjectHold hold(c);
    OpsOf(c)->realign(c);
    // OnResize needs the application to be running as well, so the first layout of a form does not
    // fire it. Alignment runs in either case.
    if (!hold.Gone() && c->OnResize && !(c->flags & CF_CREATING_MAIN) && g_application &&
        g_application->Running) {
        UpdateWindow(c->Handle);
        Fire(c->OnResize, c);
    }
    return r;
}

static LRESULT OnEnableMsg(TWinControl* c, WPARAM w, LPARAM l) {
    // Keeps the field right when something other than the control's own setter enabled or disabled
    // the window.
    c->Enabled = w != 0;
    return DefaultFor(c, WM_ENABLE, w, l);
}

static LRESULT OnSysColorChange(TWinControl* c, WPARAM w, LPARAM l) {
    TBrush* b = c->Brush;
    // Setting the same colour again makes the brush build a new handle, which picks up the changed
    // system colours.
    BrushSetColor(c, b->color, true);
    // The system sends this message to top-level windows, so each control passes it on to its
    // children.
    for (int32_t i = 0; i < ChildCount(c); i++)
        if (HWND h = ChildAt(c, i)->Handle) SendMessageA(h, WM_SYSCOLORCHANGE, w, l);
    return DefaultFor(c, WM_SYSCOLORCHANGE, w, l);
}

// For a scroll bar control, l is the bar's window and the message arrives at its parent. It is
// sent on to the bar with l = 0, so that the bar's handler goes straight to the default and does
// not reflect it again.
static LRESULT OnScroll(TWinControl* c, UINT msg, WPARAM w, LPARAM l) {
    if (TWinControl* bar = ControlOfWindow((HWND)l))
        if (bar != c) SendMessageA(bar->Handle, msg, w, 0);
    return DefaultFor(c, msg, w, l);
}
static LRESULT OnHScroll(TWinControl* c, WPARAM w, LPARAM l) { return OnScroll(c, WM_HSCROLL, w, l); }
static LRESULT OnVScroll(TWinControl* c, WPARAM w, LPARAM l) { return OnScroll(c, WM_VSCROLL, w, l); }

// ---- reflection to the child --------------------------------------------------------------------

static LRESULT OnCommandMsg(TWinControl* c, WPARAM w, LPARAM l) {
    // With l set, the command comes from a child control, which hears of it first through
    // childCommand. The parent's default handling follows unless the parent or its window went
    // away meanwhile.
    if (l) {
        if (TWinControl* child = ControlOfWindow((HWND)l)) {
            ObjectHold hold(c);
            OpsOf(child)->childCommand(child, w, l);
            if (hold.Gone() || !c->Handle) return 0;
        }
        return DefaultFor(c, WM_COMMAND, w, l);
    }
    // A high word of 0 marks a menu choice; an accelerator would have 1 there.
    if (HIWORD(w) == 0 && c->PopupMenu) {
        g_menus->command(c->PopupMenu, w);
        return 0;
    }
    return DefaultFor(c, WM_COMMAND, w, l);
}

static LRESULT OnNotifyMsg(TWinControl* c, WPARAM w, LPARAM l) {
    const NMHDR* hdr = (const NMHDR*)l;
    // The child's answer is returned as it is, because the control that sent the notification acts
    // on it.
    if (TWinControl* child = hdr ? ControlOfWindow(hdr->hwndFrom) : nullptr)
        return OpsOf(child)->childNotify(child, w, l);
    return DefaultFor(c, WM_NOTIFY, w, l);
}

static LRESULT OnDrawItem(TWinControl* c, WPARAM w, LPARAM l) {
    const DRAWITEMSTRUCT* dis = (const DRAWITEMSTRUCT*)l;
    // Tested first, because for a menu hwndItem is a menu handle and not a window.
    if (dis->CtlType == ODT_MENU) {
        if (c->PopupMenu && g_menus->drawItem(c->PopupMenu, dis)) return TRUE;
    } else if (TWinControl* child = ControlOfWindow(dis->hwndItem)) {
        // The child's handler tables get the same message. There c is the child itself, and this
        // test then lets it fall through to the default instead of calling itself again.
        if (child != c) return HandleMessage(child, WM_DRAWITEM, w, l);
    }
    return DefaultFor(c, WM_DRAWITEM, w, l);
}

static LRESULT OnMeasureItem(TWinControl* c, WPARAM w, LPARAM l) {
    MEASUREITEMSTRUCT* mis = (MEASUREITEMSTRUCT*)l;
    if (mis->CtlType == ODT_MENU && c->PopupMenu && g_menus->measureItem(c->PopupMenu, mis))
        return TRUE;
    return DefaultFor(c, WM_MEASUREITEM, w, l);
}

static LRESULT OnMenuChar(TWinControl* c, WPARAM w, LPARAM l) {
    LRESULT r;
    if (c->PopupMenu && g_menus->menuChar(c->PopupMenu, w, l, &r)) return r;
    return DefaultFor(c, WM_MENUCHAR, w, l);
}

static LRESULT OnMenuSelect(TWinControl* c, WPARAM w, LPARAM l) {
    if (!c->PopupMenu) return DefaultFor(c, WM_MENUSELECT, w, l);
    // The hint shown now is the menu item's, so no control stays recorded as the source. If
    // menuSelect sets no hint, the empty text clears the display.
    if (g_application) g_application->HintControl = nullptr;
    const char* hint = "";
    g_menus->menuSelect(c->PopupMenu, w, l, &hint);
    AppShowHint(hint);
    return 0;
}

static LRESULT CtlColor(TWinControl* c, UINT msg, WPARAM w, LPARAM l) {
    // The system asks the parent for the colours, but they are taken from the child's own font and
    // brush.
    TWinControl* child = ControlOfWindow((HWND)l);
    if (!child) return DefaultFor(c, msg, w, l);
    HDC dc = (HDC)w;
    ThemeEntries* t = Themes();
    if (msg == WM_CTLCOLORSTATIC && AppThemed() && child->ThemeHandle && child->Parent &&
        child->Parent->ThemeClass && t->DrawThemeParentBackground) {
        RECT r;
        GetClientRect(child->Handle, &r);
        // A themed static control gets the parent's background drawn under it. Transparent text
        // and a null brush keep the system from painting over that.
        t->DrawThemeParentBackground(child->Handle, dc, &r);
        SetTextColor(dc, ResolveColor(child->Font->color));
        SetBkMode(dc, TRANSPARENT);
        return (LRESULT)GetStockObject(NULL_BRUSH);
    }
    SetTextColor(dc, ResolveColor(child->Font->color));
    SetBkColor(dc, ResolveColor(child->Brush->color));
    // The returned brush remains the property of the child's Brush; the system uses it for filling
    // and does not delete it.
    return (LRESULT)BrushHandle(child->Brush);
}
static LRESULT OnCtlColorBtn(TWinControl* c, WPARAM w, LPARAM l) { return CtlColor(c, WM_CTLCOLORBTN, w, l); }
static LRESULT OnCtlColorEdit(TWinControl* c, WPARAM w, LPARAM l) { return CtlColor(c, WM_CTLCOLOREDIT, w, l); }
static LRESULT OnCtlColorList(TWinControl* c, WPARAM w, LPARAM l) { return CtlColor(c, WM_CTLCOLORLISTBOX, w, l); }
static LRESULT OnCtlColorBar(TWinControl* c, WPARAM w, LPARAM l) { return CtlColor(c, WM_CTLCOLORSCROLLBAR, w, l); }
static LRESULT OnCtlColorStatic(TWinControl* c, WPARAM w, LPARAM l) { return CtlColor(c, WM_CTLCOLORSTATIC, w, l); }

static LRESULT OnContextMenu(TWinControl* c, WPARAM w, LPARAM l) {
    TWinControl* target = c;
    // The message climbs from the window that was clicked, so w may name a child; if that is one
    // of the library's controls, its menu is used and not this control's.
    if ((HWND)w != c->Handle)
        if (TWinControl* child = ControlOfWindow((HWND)w)) target = child;
    if (!target->PopupMenu) return DefaultFor(c, WM_CONTEXTMENU, w, l);
    if (HMENU menu = g_menus->handle(target->PopupMenu))
        TrackPopupMenu(menu, TPM_RIGHTBUTTON, (short)LOWORD(l), (short)HIWORD(l), 0, target->Handle,
                       nullptr);
    return 0;
}

static LRESULT OnSetCursor(TWinControl* c, WPARAM w, LPARAM l) {
    // The message also arrives here for child windows, and those are left to the default handling.
    if ((HWND)w == c->Handle) {
        if (LOWORD(l) == HTCLIENT) {
            // Identifiers are signed (-4 the I-beam) in the cursor's 16 bits.
            SetCursor(ScreenCursor(c->Cursor ? (int16_t)c->Cursor->id : 0));
            return 1;
        }
        // A click on a window disabled by a modal dialog arrives as HTERROR with the button
        // message. The dialog is then brought to the front, so that the user sees what is waiting.
        if ((short)LOWORD(l) == HTERROR && HIWORD(l) == WM_LBUTTONDOWN && g_application &&
            g_application->Handle) {
            HWND popup = GetLastActivePopup(g_application->Handle);
            if (popup && GetForegroundWindow() != popup) {
                SetForegroundWindow(popup);
                return 0;
            }
        }
    }
    return DefaultFor(c, WM_SETCURSOR, w, l);
}

static LRESULT OnDropFiles(TWinControl* c, WPARAM w, LPARAM) {
    HDROP drop = (HDROP)w;
    if (c->dropSlot.fn || c->OnDragDrop) {
        POINT pt;
        DragQueryPoint(drop, &pt);
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        UINT n = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        Item* names = NewLooseItem();
        NewArray(n, names);
        for (UINT i = 0; i < n; i++) {
            char file[261];
            UINT len = DragQueryFileA(drop, i, file, sizeof file);
            Item v = {};
            NewStringFrom(file, len < sizeof file ? len : sizeof file - 1, &v);
            // The script array counts from 1, the system's file list from 0.
            ArraySet(names, i + 1, &v);
        }
        ObjectHold hold(c);
        // The native slot runs before the script's event. Both get the same array, which is
        // released after the two have run.
        if (c->dropSlot.fn) c->dropSlot.fn(c->dropSlot.context, (short)pt.x, (short)pt.y, names);
        if (!hold.Gone() && c->OnDragDrop) {
            Item args[3] = {IntItem((short)pt.x), IntItem((short)pt.y), *names};
            Fire(c->OnDragDrop, c, args, 3);
        }
        ReleaseLooseItem(names);
    }
    // Frees the system's drop data, and so must run even when nobody takes the files.
    DragFinish(drop);
    return 0;
}

// The window messages of TWinControl; the input messages follow in kInputHandlers.
static const WinMessage kWindowHandlers[] = {
    {WM_COMMAND, OnCommandMsg},
    {WM_CONTEXTMENU, OnContextMenu},
    {WM_CTLCOLORBTN, OnCtlColorBtn},
    {WM_CTLCOLOREDIT, OnCtlColorEdit},
    {WM_CTLCOLORLISTBOX, OnCtlColorList},
    {WM_CTLCOLORSCROLLBAR, OnCtlColorBar},
    {WM_CTLCOLORSTATIC, OnCtlColorStatic},
    {WM_DESTROY, OnDestroyMsg},
    {WM_DRAWITEM, OnDrawItem},
    {WM_DROPFILES, OnDropFiles},
    {WM_ENABLE, OnEnableMsg},
    {WM_ERASEBKGND, OnEraseBkgnd},
    {WM_HSCROLL, OnHScroll},
    {WM_MEASUREITEM, OnMeasureItem},
    {WM_MENUCHAR, OnMenuChar},
    {WM_MENUSELECT, OnMenuSelect},
    {WM_MOVE, OnMoveMsg},
    {WM_NCPAINT, OnNcPaint},
    {WM_NOTIFY, OnNotifyMsg},
    {WM_PAINT, OnPaintMsg},
    {WM_SETCURSOR, OnSetCursor},
    {WM_SIZE, OnSizeMsg},
    {WM_SYSCOLORCHANGE, OnSysColorChange},
    {WM_VSCROLL, OnVScroll},
};

// ---- dispatch ------------------------------------------------------------------------------------

static WinHandler Find(const WinMessage* table, uint16_t n, UINT msg) {
    for (uint16_t i = 0; i < n; i++)
        if (table[i].msg == msg) return table[i].handler;
    return nullptr;
}

// The class's own table, then each parent's down to TWinControl's, then the input handlers.
static WinHandler HandlerOf(const WinControlOps* ops, UINT msg) {
    // A class that adds no handlers has its parent's table pointer, copied with the rest of the
    // operations. Remembering the last table avoids searching it twice.
    const WinMessage* last = nullptr;
    for (const WinControlOps* o = ops;; o = static_cast<const WinControlOps*>(o->parent)) {
        if (o->handlers != last)
            if (WinHandler h = Find(o->handlers, o->handlerCount, msg)) return h;
        last = o->handlers;
        // The walk ends at TWinControl's table, so every table passed in must descend from
        // kWinControlOps.
        if (o == &kWinControlOps) break;
    }
    return Find(kInputHandlers, kInputHandlerCount, msg);
}

// Searches from the control's own class, whereas InheritedMessage starts at a given parent, so
// that an overriding handler can go on to the one it replaced.
LRESULT HandleMessage(TWinControl* c, UINT msg, WPARAM w, LPARAM l) {
    return InheritedMessage(OpsOf(c), c, msg, w, l);
}

LRESULT InheritedMessage(const WinControlOps* parent, TWinControl* c, UINT msg, WPARAM w, LPARAM l) {
    if (WinHandler h = HandlerOf(parent, msg)) return h(c, w, l);
    // The default is taken from the object's real class even when the search began at a parent.
    return OpsOf(c)->defaultHandler(c, msg, w, l);
}

static LRESULT WinDefaultHandler(TControl* self, UINT msg, WPARAM w, LPARAM l) {
    TWinControl* c = static_cast<TWinControl*>(self);
    // With no window there is no system procedure to call, so the plain control's handler answers.
    if (!c->Handle) return kControlOps.defaultHandler(self, msg, w, l);
    // Calls the procedure that was there before the hook. Sending the message to the window
    // instead would come back through ControlWindowProc without end.
    return CallWindowProcA(c->DefWndProc ? c->DefWndProc : DefWindowProcA, c->Handle, msg, w, l);
}

extern LRESULT KeyMessage(TWinControl* c, UINT msg, WPARAM w, LPARAM l);

static LRESULT WinPerform(TControl* self, UINT msg, WPARAM w, LPARAM l) {
    TWinControl* c = static_cast<TWinControl*>(self);
    // Keys and hot keys are looked at before the handler tables. A hot key that was found ends the
    // message here; otherwise it goes on to HandleMessage.
    switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        return KeyMessage(c, msg, w, l);
    case WM_HELP:
        if (HotKeyCheck(VK_F1, false)) return 0;
        break;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are used by the system and must be masked off.
        // With l = 0 the menu was called by the key alone, without a letter, and that is where a
        // hot key on F10 is tried.
        if ((w & 0xFFF0) == SC_KEYMENU && l == 0 && !UnwindPending()) {
            uint16_t status;
            if (HotKeyCheck(VK_F10, true, &status)) {
                KeepUnwind(status);
                return 0;
            }
        }
        break;
    }
    return HandleMessage(c, msg, w, l);
}

LRESULT CALLBACK ControlWindowProc(HWND wnd, UINT msg, WPARAM w, LPARAM l) {
    TWinControl* c = reinterpret_cast<TWinControl*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    // A control that is destroyed, or that already has another window, must not handle this
    // window's messages. They go to the original procedure, if it can still be found.
    if (!c || c->destroyed || c->Handle != wnd) {
        WNDPROC proc = c ? c->DefWndProc : nullptr;
        if (msg == WM_NCDESTROY) SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        return CallWindowProcA(proc ? proc : DefWindowProcA, wnd, msg, w, l);
    }
    // An event run by any handler may destroy the control. The hold keeps its memory until the
    // message is finished, so handlers can still read its fields afterwards.
    ObjectHold hold(c);
    return OpsOf(c)->perform(c, msg, w, l);
}

// ---- construction ----------------------------------------------------------------------------------

static void InsertWinComponent(TComponent* self, TComponent* child) {
    // Every component is owned through the base operation, a control also gets its Parent, and a
    // windowed control is entered in WinControls as well, whose order decides the z-order in
    // CreateHandle.
    kComponentOps.insertComponent(self, child);
    TWinControl* parent = static_cast<TWinControl*>(self);
    if (!child->kind.IsControl) return;
    child->Parent = parent;
    if (!child->kind.IsWinControl) return;
    if (!parent->WinControls) parent->WinControls = NewList();
    ListAdd(parent->WinControls, child);
}

static void RemoveWinComponent(TComponent* self, TComponent* child) {
    TWinControl* parent = static_cast<TWinControl*>(self);
    if (child->kind.IsWinControl && parent->WinControls) {
        TWinControl* k = static_cast<TWinControl*>(child);
        ListRemove(parent->WinControls, k);
        // The tab list belongs to the form and not to the parent, so the control has to be taken
        // out of it separately.
        if (TForm* f = FormOf(k)) TabListRemove(f, k);
        if (parent->WinControls->count == 0) {
            DestroyNative(parent->WinControls);
            parent->WinControls = nullptr;
        }
    }
    kComponentOps.removeComponent(self, child);
    // The others move up into the free space, except when the parent itself is going away.
    if (!(parent->flags & CF_DESTROYING) && parent->Handle) OpsOf(parent)->realign(parent);
}

extern const ControlServices kControlServices;

void CreateWinControl(TObject* self, TObject* owner) {
    TWinControl* c = static_cast<TWinControl*>(self);
    g_controls = &kControlServices;
    // InsertWinComponent tests this bit to enter the control in WinControls, so it is set before
    // the base construction takes up the owner.
    c->kind.IsWinControl = 1;
    CreateControl(self, owner);
    c->Brush = static_cast<TBrush*>(NewOwnedGraphic(g_brushClass, BrushNotify, c));
    c->Themed = 1;
    int32_t color = c->Color;
    // With ParentColor the first colour comes from the owner's brush if the owner is a windowed
    // control.
    if (c->ParentColor && owner && owner->kind.IsWinControl)
        color = static_cast<TWinControl*>(owner)->Brush->color;
    c->Color = color;
    // Without notification, as the object is still being built and should not repaint itself or
    // tell any children yet.
    BrushSetColor(c, color, false);
}

// The menu learns which controls name it, so that its destruction clears their PopupMenu.
static void SetPopupMenu(TWinControl* c, TObject* m) {
    if (c->PopupMenu) g_menus->named(c->PopupMenu, c, false);
    c->PopupMenu = m;
    if (m) g_menus->named(m, c, true);
}

// The order counts: input handling and the menu drop their references first, then the window goes
// while the brush still exists, then the events and the base part.
void DestroyWinControl(TObject* self) {
    TWinControl* c = static_cast<TWinControl*>(self);
    InputForget(c);
    SetPopupMenu(c, nullptr);
    FreeMemory(c->HelpKeyword);
    c->HelpKeyword = nullptr;
    OpsOf(c)->destroyWindowHandle(c);
    if (c->Brush) DestroyNative(c->Brush);
    c->Brush = nullptr;
    Item** events[] = {&c->OnDragDrop, &c->OnEnter, &c->OnExit, &c->OnKeyDown, &c->OnPaint};
    for (Item** e : events) HeldRelease(e);
    DestroyControl(self);
    // Destroyed after the base part, because RemoveWinComponent still works on this list while
    // children are taken out, and may already have freed it and set it to null.
    if (c->WinControls) DestroyNative(c->WinControls);
    c->WinControls = nullptr;
}

// ---- the remaining virtual operations' defaults -------------------------------------------------

static void NoAlign(TWinControl*) {}
static void NoNavigate(TWinControl*) {}
static LRESULT NoHostNotify(TWinControl*, TWinControl*, UINT, WPARAM, LPARAM) { return 0; }
static void NoChildCreated(TWinControl*, TWinControl*) {}
static bool NoAccelerator(TWinControl*, uint8_t) { return false; }
static bool CanLoseFocus(TWinControl*) { return true; }
static void NoPaint(TWinControl*, HDC) {}
static void NoAdjust(TWinControl*, RECT*) {}
static void Repaint(TWinControl* self) { RepaintWindow(self, false); }
static LRESULT NoChildMessage(TWinControl*, WPARAM, LPARAM) { return 0; }
// Without a window the flag alone is stored; CreateWindowHandle reads it when the window is made.
static void SetThemed(TWinControl* self, bool on) {
    self->Themed = on;
    if (!self->Handle || !AppThemed()) return;
    if (on) ApplyTheme(self, false);
    else RemoveTheme(self);
}
static void WinUpdateShowing(TWinControl* self) { UpdateShowing(self); }
static void NoHint(TControl*) {}
// ClientExtraWidth is measured from a real window by UpdateNonClientSize.
static int32_t WinClientWidth(TControl* self) { return self->Width - self->ClientExtraWidth; }

extern bool ActivateByAccelerator(TWinControl* self);
extern void SetTabStop(TWinControl* self, bool on);

// ---- messages --------------------------------------------------------------------------------------

static TWinControl* Self() { return ReceiverAs<TWinControl>(); }

// Create([oOwner]) -> Self: constructs as every component does; a control made on a parent
// that already shows gets its window and shows at once.
static void Msg_CREATE() {
    bool fresh;
    TObject* o = ConstructReceiver(&fresh);
    if (!o) return;
    // Just a newly constructed object is shown here; another call of Create simply answers the
    // object. Forms are left out.
    if (fresh) {
        TWinControl* c = static_cast<TWinControl*>(o);
        if (!c->kind.IsForm && c->Visible && c->Parent && AncestorsShowing(c)) {
            UnwindScope scope;
            OpsOf(c)->updateShowing(c);
        }
    }
    AnswerSelf(o);
}

static void Msg_BRINGTOFRONT() { if (TWinControl* c = Self()) OpsOf(c)->setZOrder(c, true); }
static void Msg_SENDTOBACK() { if (TWinControl* c = Self()) OpsOf(c)->setZOrder(c, false); }

static void Msg_BRUSH() {
    if (TWinControl* c = Self())
        if (c->Brush->link) *ReturnItem() = *c->Brush->link;
}

static void Msg_CONTROLS() {
    TWinControl* c = Self();
    if (!c) return;
    // The array starts empty and grows by one for each child with a script object, so native
    // helper controls do not appear as gaps.
    ReturnNewArray(0);
    for (int32_t i = 0; i < ChildCount(c); i++) {
        TWinControl* k = ChildAt(c, i);
        if (!k->link) continue;
        ResizeArray(ReturnItem(), 1);
        ArraySet(ReturnItem(), ArrLen(ReturnItem()), k->link);
    }
}

static void Msg_DRAGDROP() { if (TWinControl* c = Self()) ReturnLogical(c->DragDrop); }
static void Msg__DRAGDROP() {
    TWinControl* c = Self();
    if (!c || !SetterArg()) return;
    c->DragDrop = ParamLogical(1) != 0;
    // Without a window the flag is enough, because CreateHandle passes it on when the window is
    // made.
    if (c->Handle) DragAcceptFiles(c->Handle, c->DragDrop);
    ReturnLogical(c->DragDrop);
}

static void Msg_FOCUSED() { if (TWinControl* c = Self()) ReturnLogical(c->Focused); }
static void Msg_HANDLE() { if (TWinControl* c = Self()) ReturnLong((int32_t)(intptr_t)c->Handle); }

static void Msg_HELPCONTEXT() { if (TWinControl* c = Self()) ReturnLong(c->HelpContext); }
static void Msg__HELPCONTEXT() {
    TWinControl* c = Self();
    if (!c || !SetterArg()) return;
    c->HelpContext = ParamLong(1);
    // A control has either a help context or a keyword: a context other than 0 drops the keyword,
    // while 0 leaves it as it is.
    if (c->HelpContext) {
        FreeMemory(c->HelpKeyword);
        c->HelpKeyword = nullptr;
    }
    ReturnLong(c->HelpContext);
}
static void Msg_HELPKEYWORD() { if (TWinControl* c = Self()) ReturnString(c->HelpKeyword ? c->HelpKeyword : ""); }
static void Msg__HELPKEYWORD() {
    TWinControl* c = Self();
    if (!c || !SetterArg()) return;
    const char* k = ParamString(1);
    c->HelpKeyword = StrCopy(c->HelpKeyword, k ? k : "");
    // The other half of the rule in Msg__HELPCONTEXT: a keyword that is not empty sets the context
    // to 0.
    if (*c->HelpKeyword) c->HelpContext = 0;
    ReturnString(c->HelpKeyword);
}

static void Msg_PARENTFONT() { if (TWinControl* c = Self()) ReturnLogical(c->ParentFont); }
static void Msg__PARENTFONT() {
    TWinControl* c = Self();
    if (!c || !SetterArg()) return;
    UnwindScope scope;
    int32_t v = ParamLogical(1) != 0;
    // A control without a parent keeps its setting. Turning the flag on copies the parent's font
    // at once; turning it off leaves the present font.
    if (v != c->ParentFont && c->Parent) {
        c->ParentFont = v;
        if (v) CopyParentFont(c);
    }
    ReturnLogical(c->ParentFont);
}

static void Msg_POPUPMENU() {
    if (TWinControl* c = Self())
        if (c->PopupMenu && c->PopupMenu->link) *ReturnItem() = *c->PopupMenu->link;
}
static void Msg__POPUPMENU() {
    TWinControl* c = Self();
    if (!c || !SetterArg()) return;
    Item* v = ParamItem(1, 0xFFFF);
    // NIL takes the menu away. Any other value must be a popup menu object, or an error is raised
    // and the old menu stays.
    TObject* m = v->type == T_NIL ? nullptr : NativeParam(1);
    if (v->type != T_NIL && (!m || !m->kind.IsPopupMenu)) {
        GuiError(1, 2);
        return;
    }
    SetPopupMenu(c, m);
    if (m && m->link) *ReturnItem() = *m->link;
}

static void Msg_REFRESH() {
    TWinControl* c = Self();
    if (!c) return;
    UnwindScope scope;
    // Refresh goes through the class's own repaint, which by default does not erase, whereas
    // Repaint below always redraws with erasing.
    OpsOf(c)->repaint(c);
    ReturnItem()->type = T_NIL;
}
static void Msg_REPAINT() {
    TWinControl* c = Self();
    if (!c) return;
    UnwindScope scope;
    RepaintWindow(c, true);
    ReturnItem()->type = T_NIL;
}

// The flag is stored the other way round: TK_OFF set means that TabKeys answers false.
static void Msg_TABKEYS() { if (TWinControl* c = Self()) ReturnLogical(!(c->TabKeys & TK_OFF)); }
static void Msg__TABKEYS() {
    TWinControl* c = Self();
    if (!c || !SetterArg()) return;
    if (ParamLogical(1)) c->TabKeys &= (uint8_t)~TK_OFF;
    else c->TabKeys |= TK_OFF;
    ReturnLogical(!(c->TabKeys & TK_OFF));
}

static void Msg_TABSTOP() { if (TWinControl* c = Self()) ReturnLogical(c->TabStop); }
static void Msg__TABSTOP() {
    TWinControl* c = Self();
    if (!c || !SetterArg()) return;
    OpsOf(c)->setTabStop(c, ParamLogical(1) != 0);
    ReturnLogical(c->TabStop);
}
static void Msg_TABORDER() { if (TWinControl* c = Self()) ReturnLong(c->TabOrder); }
static void Msg__TABORDER() {
    TWinControl* c = Self();
    if (!c || !SetterArg()) return;
    int32_t n = ParamLong(1);
    TForm* f = FormOf(c);
    TList* list = f ? f->TabList : nullptr;
    int32_t at = list ? ListIndexOf(list, c) : -1;
    // Positions count from 1, and one outside the list changes nothing. In a list of four, moving
    // the last control to 2 deletes index 3, inserts at index 1 and numbers all four again from 1.
    if (at >= 0 && n >= 1 && n <= list->count && n != c->TabOrder) {
        ListDelete(list, at);
        ListInsert(list, n - 1, c);
        for (int32_t i = 0; i < list->count; i++)
            static_cast<TWinControl*>(list->items[i])->TabOrder = i + 1;
    }
    ReturnLong(c->TabOrder);
}

static void Msg_THEMED() { if (TWinControl* c = Self()) ReturnLogical(c->Themed); }
static void Msg__THEMED() {
    TWinControl* c = Self();
    if (!c || !SetterArg()) return;
    OpsOf(c)->setThemed(c, ParamLogical(1) != 0);
    ReturnLogical(c->Themed);
}

// Each event gets two messages: the plain name reads the block, and the name with "_" in front
// assigns it.
#define XB_EVENT(NAME, FIELD)                                      \
    {NAME, EventGetter<TWinControl, &TWinControl::FIELD>},         \
    {"_" NAME, EventSetter<TWinControl, &TWinControl::FIELD>}

static const Message kWinControlMessages[] = {
    {"BRINGTOFRONT", Msg_BRINGTOFRONT}, {"SENDTOBACK", Msg_SENDTOBACK},
    {"CREATE", Msg_CREATE},
    {"BRUSH", Msg_BRUSH},               {"_BRUSH", RaiseReadOnlyError},
    {"CONTROLS", Msg_CONTROLS},         {"_CONTROLS", RaiseReadOnlyError},
    {"DRAGDROP", Msg_DRAGDROP},         {"_DRAGDROP", Msg__DRAGDROP},
    {"FOCUSED", Msg_FOCUSED},           {"_FOCUSED", RaiseReadOnlyError},
    {"HANDLE", Msg_HANDLE},             {"_HANDLE", RaiseReadOnlyError},
    {"HELPCONTEXT", Msg_HELPCONTEXT},   {"_HELPCONTEXT", Msg__HELPCONTEXT},
    {"HELPKEYWORD", Msg_HELPKEYWORD},   {"_HELPKEYWORD", Msg__HELPKEYWORD},
    XB_EVENT("ONDRAGDROP", OnDragDrop), XB_EVENT("ONENTER", OnEnter),
    XB_EVENT("ONEXIT", OnExit),         XB_EVENT("ONKEYDOWN", OnKeyDown),
    XB_EVENT("ONPAINT", OnPaint),
    {"PARENTFONT", Msg_PARENTFONT},     {"_PARENTFONT", Msg__PARENTFONT},
    {"POPUPMENU", Msg_POPUPMENU},       {"_POPUPMENU", Msg__POPUPMENU},
    {"REFRESH", Msg_REFRESH},           {"REPAINT", Msg_REPAINT},
    {"TABKEYS", Msg_TABKEYS},           {"_TABKEYS", Msg__TABKEYS},
    {"TABORDER", Msg_TABORDER},         {"_TABORDER", Msg__TABORDER},
    {"TABSTOP", Msg_TABSTOP},           {"_TABSTOP", Msg__TABSTOP},
    {"THEMED", Msg_THEMED},             {"_THEMED", Msg__THEMED},
    {"SETFOCUS", Msg_SETFOCUS},
    {"WMKEYDOWN", Msg_WMKEYDOWN},       {"WMKEYUP", Msg_WMKEYUP},
};
#undef XB_EVENT

// The root of the windowed classes' tables: derived ones start as a copy and replace single
// entries, and HandlerOf ends its walk here. The entries go by position, so their order has to
// match the structure's.
const WinControlOps kWinControlOps = {
    {{{&kControlOps, "TWinControl", CreateWinControl, DestroyWinControl, kWinControlMessages,
       CountOf(kWinControlMessages)},
      InsertWinComponent, RemoveWinComponent},
     WinColorChanged, WinEnabledChanged, WinInvalidate,
     NoHint, ControlMouseEnter, ControlMouseLeave, WinVisibleChanged, ControlClick,
     WinFontChanged, WinClientRect, WinClientWidth, SetWinBounds, WinSetText, ControlSetVisible,
     WinSetZOrder, WinPerform, WinDefaultHandler},
    NoAlign, Realign, BrushChanged, NoNavigate,
    NoNavigate,          // borderStyleChanged
    NoHostNotify, ParentColorChanged, CreateParams, CreateWindowHandle, CreateWnd, NoChildCreated,
    DestroyWindowHandle, ActivateByAccelerator, NoAccelerator, CanLoseFocus, NoPaint, NoAdjust,
    RecreateWnd, Repaint, SetTabStop, SetThemed, WinUpdateShowing, NoChildMessage, NoChildMessage,
    kWindowHandlers, CountOf(kWindowHandlers), NativeKeyDown,
};

// ---- what the application asks of controls -------------------------------------------------------

static HWND ServiceHandle(TComponent* c) { return IsWin((TControl*)c) ? static_cast<TWinControl*>(c)->Handle : nullptr; }

// The control's hint, else the nearest parent's that has one.
static const char* ServiceHint(TControl* c) {
    // An empty hint counts as none and the search goes on upwards.
    for (TControl* k = c; k; k = k->Parent)
        if (k->Hint && *k->Hint) return k->Hint;
    return "";
}

static void ServiceMouseEnter(TControl* c) { OpsOf(c)->mouseEnter(c); }
static void ServiceMouseLeave(TControl* c) { OpsOf(c)->mouseLeave(c); }

static void ThemeTree(TWinControl* c, bool on) {
    // Applied without its own recursion, since the loop below already visits every descendant.
    if (on) ApplyTheme(c, false);
    else RemoveTheme(c);
    for (int32_t i = 0; i < ChildCount(c); i++) ThemeTree(ChildAt(c, i), on);
}
static void ServiceThemes(TComponent* form, bool on) {
    if (IsWin((TControl*)form)) ThemeTree(static_cast<TWinControl*>(form), on);
}

const ControlServices kControlServices = {ServiceHandle, ControlAtPoint, ServiceHint,
                                          ServiceMouseEnter, ServiceMouseLeave, ServiceThemes};

// ---- the class ------------------------------------------------------------------------------------

static void Native_TWINCONTROL();
// The record and the function refer to each other, which is why the function is declared first.
GuiClass g_winControlClass = {&kWinControlOps, sizeof(TWinControl), Native_TWINCONTROL, 0, nullptr};
static void Native_TWINCONTROL() { ClassFunction(g_winControlClass); }

XB_SYMBOLS SymbolRecord kWinControlNatives[] = {{}, {"TWINCONTROL", 0, {Native_TWINCONTROL}}};

}  // namespace xb

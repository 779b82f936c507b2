// TForm: the top-level window class. Its construction and destruction, the window it asks
// for (styles from gui/formlayout.h, MDI children by WM_MDICREATE, the MDI client with its
// double-buffered paint), showing and hiding with the placement rule, the window-procedure
// additions (limits, activation, close, state), the close protocol, ShowModal's loop, and the
// TFORM class function with its messages.
#include "gui/form.h"
#include "gui/application.h"
#include "gui/list.h"
#include "gui/menu.h"
#include "print/graphics.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"

namespace xb {

// The portable arithmetic uses Win32's values.
static_assert(fs::kPopup == WS_POPUP && fs::kChild == WS_CHILD && fs::kMinimize == WS_MINIMIZE &&
                  fs::kMaximize == WS_MAXIMIZE && fs::kCaption == WS_CAPTION &&
                  fs::kSysMenu == WS_SYSMENU && fs::kThickFrame == WS_THICKFRAME &&
                  fs::kMinimizeBox == WS_MINIMIZEBOX && fs::kMaximizeBox == WS_MAXIMIZEBOX &&
                  fs::kModalFrame == DS_MODALFRAME,
              "window styles");
static_assert(fs::kExDlgModalFrame == WS_EX_DLGMODALFRAME && fs::kExToolWindow == WS_EX_TOOLWINDOW &&
                  fs::kExWindowEdge == WS_EX_WINDOWEDGE && fs::kExContextHelp == WS_EX_CONTEXTHELP &&
                  fs::kExAppWindow == WS_EX_APPWINDOW,
              "extended styles");
static_assert(fs::kClsDblClks == CS_DBLCLKS && fs::kClsSaveBits == CS_SAVEBITS &&
                  fs::kClsByteAlignWindow == CS_BYTEALIGNWINDOW && fs::kUseDefault == (int32_t)CW_USEDEFAULT,
              "class styles and the default position");
// WmGetMinMaxInfo passes the system's MINMAXINFO to ApplyMinMax through a cast of lParam, so the
// two structures must agree in size.
static_assert(sizeof(FormMinMax) == sizeof(MINMAXINFO), "MINMAXINFO");
// WmSizing and WmMoving let the clamping code write straight into the system's RECT through this
// type.
static_assert(sizeof(FormRect) == sizeof(RECT), "RECT");

// Each value is minus the system colour index plus one: COLOR_WINDOW is 5 and gives -6,
// COLOR_APPWORKSPACE is 12 and gives -13, COLOR_BTNFACE is 15 and gives -16.
static const int32_t kColorWindow = -6, kColorAppWorkspace = -13, kColorBtnFace = -16;
static const uint32_t kMdiClientStyle = 0x56330001u;
// The identifier the MDI client gives its first child window, with later children counting up from
// it. It lies above 0x8000, so it cannot clash with the main menu's range in MenuForId.
static const UINT kFirstMdiChild = 0xFF00;
// The show command of each WindowState.
static const uint8_t kShowByState[] = {SW_SHOWNORMAL, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED};

static bool IsMdiChild(const TForm* f) { return f->FormStyle == FS_MDICHILD; }
static bool IsMdiParent(const TForm* f) { return f->FormStyle == FS_MDIFORM; }
// Null without an application, and also while no main form is set or after it was destroyed, so
// callers test the result before use.
static TForm* MainForm() {
    return g_application ? static_cast<TForm*>(g_application->MainForm) : nullptr;
}
// The initialiser is positional: the values must stay in the order of the fields of FormLimits.
static FormLimits LimitsOf(const TForm* f) {
    return {f->MaxHeight, f->MaxWidth, f->MinHeight, f->MinLeft, f->MinTop, f->MinWidth};
}

static MessageName s_setColor = {"_COLOR", nullptr};

// The form's colour and its brush's, through the messages (so the brush remakes its handle).
static void SetFormColor(TForm* f, int32_t color) {
    f->Color = color;
    // A brush without a link has no item to send the message to; the form's own field is changed
    // all the same.
    if (!f->Brush || !f->Brush->link) return;
    Item arg;
    SetInt(&arg, color);
    Item* brush = NewLooseItem(f->Brush->link);
    KeepUnwind(SendMessageTo(brush, s_setColor, &arg, 1));
    ReleaseLooseItem(brush);
}

// The colour rule of a bordered form: the default window colour becomes the button face.
static void ApplyColorRule(TForm* f) {
    // An MDI parent changes from -13 to -16, another form from -6 to -16. Any other colour counts
    // as chosen and is left alone.
    if (f->border3D && f->Color == (IsMdiParent(f) ? kColorAppWorkspace : kColorWindow))
        SetFormColor(f, kColorBtnFace);
}

static HICON IconHandle(TForm* f) { return f->Icon ? (HICON)f->Icon->handle : nullptr; }

// The icon calls this with the form that CreateForm gave it as context. Without a window nothing
// is sent, because FormCreateWnd sets the icon once the window exists.
static void IconChanged(void* context, TGraphic*) {
    TForm* f = (TForm*)context;
    if (f->Handle) SendMessageA(f->Handle, WM_SETICON, ICON_BIG, (LPARAM)IconHandle(f));
}

// ---- construction and destruction ------------------------------------------------------------

static void CreateForm(TObject* self, TObject* owner) {
    TForm* f = static_cast<TForm*>(self);
    // Set before the inherited construction, so that whatever it runs already sees a form.
    f->kind.IsForm = 1;
    CreateWinControl(self, owner);
    f->ParentForm = f;
    f->ControlStyle = 0xAB;
    OpsOf(static_cast<TControl*>(f))->setBounds(f, f->Left, f->Top, 320, 240);   // not constructed yet
    f->Visible = 0;
    f->ParentColor = f->ParentFont = 0;
    f->border3D = 1;
    // Needs border3D, set just above, and the colour left by the inherited construction.
    ApplyColorRule(f);
    f->BorderIcons = NewFormIcons(f);
    // These fields are written directly, without the recreation their setters do, since there is
    // no window yet.
    f->BorderStyle = BS_SIZEABLE;
    f->WindowState = 0;
    f->Icon = static_cast<TImage*>(NewOwnedGraphic(g_iconClass, IconChanged, f));
    ScreenAddForm(f);
    // A form that is its own ActiveControl has no control chosen; WmSetFocus then looks for the
    // first focusable one in TabList.
    f->ActiveControl = f;
    f->TabList = NewList();
    f->accelLists[0] = NewList();
    f->accelLists[1] = NewList();
}

static void DestroyForm(TObject* self) {
    TForm* f = static_cast<TForm*>(self);
    // OnDestroy runs first, while the form still has its window, menu and lists for the handler to
    // use.
    KeepUnwind(EventEval(f->OnDestroy, f));
    if (f->Menu) MenuSetForm(f->Menu, nullptr, nullptr);
    ScreenRemoveForm(f);
    if (g_application && g_application->MainForm == f) g_application->MainForm = nullptr;
    // The window goes before the inherited part and the owned objects, because its last messages
    // still reach the handlers above, which read the form's fields.
    if (f->Handle) OpsOf(static_cast<TWinControl*>(f))->destroyWindowHandle(f);
    DestroyWinControl(self);
    // The objects CreateForm made for this form. They are destroyed after the inherited part, and
    // an entry that is null is passed over.
    TObject* owned[] = {f->BorderIcons, f->Icon, f->TabList, f->accelLists[0], f->accelLists[1]};
    for (TObject* o : owned)
        if (o) DestroyNative(o);
    Item** events[] = {&f->OnClose, &f->OnCloseQuery, &f->OnCreate, &f->OnDestroy,
                       &f->OnHelp,  &f->OnHide,       &f->OnShow};
    for (Item** e : events) HeldRelease(e);
}

// ---- the window --------------------------------------------------------------------------------

static void FormCreateParams(TWinControl* self, CreateParamsRec* p) {
    TForm* f = static_cast<TForm*>(self);
    // The inherited values come first; ApplyFormStyle then adjusts a copy of them in w, and the
    // result is written back field by field.
    kWinControlOps.createParams(self, p);
    const bool hasParent = f->Parent || f->ParentWindow;
    // A form without a parent is owned by the application's window, so the system keeps it above
    // that window and hides it when that window is minimised.
    if (!hasParent) p->parent = g_application ? g_application->Handle : nullptr;
    const TBorderIcons* b = f->BorderIcons;
    // Both initialisers are positional and must follow the field order in gui/formlayout.h. The
    // last two values of w, 0 and false, are only starting values for the state and the MDI child
    // flag that ApplyFormStyle hands back.
    FormStyleInput in = {f->BorderStyle, f->FormStyle, f->Position, f->WindowState,
                         b->Help != 0, b->Maximize != 0, b->Minimize != 0, b->SystemMenu != 0,
                         f->ShowInTaskBar != 0, hasParent};
    FormWindowParams w = {p->style, p->exStyle, p->windowClass.style, p->x, p->y, p->width, p->height, 0, false};
    ApplyFormStyle(in, w);
    p->style = w.style;
    p->exStyle = w.exStyle;
    p->windowClass.style = w.classStyle;
    p->x = w.x;
    p->y = w.y;
    p->width = w.width;
    p->height = w.height;
    // The style rule may settle on another state than the one requested, and the later ShowWindow
    // calls choose their command from this field.
    f->WindowState = w.windowState;
    // An MDI child needs DefMDIChildProc in place of DefWindowProc as its default procedure, or
    // maximising, activation and the window menu would not work.
    if (w.mdiChildProc) p->windowClass.lpfnWndProc = DefMDIChildProcA;
}

// What a dialog-style form removes from its system menu, in this order.
static const struct {
    // "by" tells DeleteMenu whether item is a command or a position. The order matters because
    // deleting an entry moves those behind it up by one: position 7 goes before 5, as otherwise
    // the entry at 7 would already be at 6. The commands in front of position 5 follow last for
    // the same reason.
    UINT item, by;
} kDialogMenuTrim[] = {
    {SC_TASKLIST, MF_BYCOMMAND}, {7, MF_BYPOSITION},      {5, MF_BYPOSITION},     {SC_MAXIMIZE, MF_BYCOMMAND},
    {SC_MINIMIZE, MF_BYCOMMAND}, {SC_SIZE, MF_BYCOMMAND}, {SC_RESTORE, MF_BYCOMMAND},
};

// The main menu on the window (an MDI child gets no menu bar); the menu records both.
static void AttachMenu(TForm* f) {
    // Can be called repeatedly: it runs after the window is made, after the MDI client is made,
    // after a recreation and when the menu changes.
    if (f->Menu) MenuSetForm(f->Menu, f, IsMdiChild(f) ? nullptr : f->Handle);
    if (!f->Handle || IsMdiChild(f)) return;
    HMENU m = f->Menu ? g_menus->handle(f->Menu) : nullptr;
    // Comparing first makes a repeated call leave the menu bar alone. With no menu m is null, and
    // a bar still on the window is taken off.
    if (GetMenu(f->Handle) != m) SetMenu(f->Handle, m);
    if (IsMdiParent(f) && f->MDIClient && m) SendMessageA(f->MDIClient, WM_MDISETMENU, (WPARAM)m, 0);
}

static void FormCreateWindowHandle(TWinControl* self, const CreateParamsRec* p) {
    TForm* f = static_cast<TForm*>(self);
    if (IsMdiChild(f)) {
        TForm* main = MainForm();
        // An MDI child can live only inside the main form's MDI client. Without one, or when the
        // child is itself the main form, the error is raised and no window is made.
        if (!main || main == f || !main->MDIClient) {
            KeepUnwind(GuiError(9, 2));
            return;
        }
        MDICREATESTRUCTA mcs = {p->className, p->caption, g_instance, p->x, p->y, p->width, p->height,
                                p->style, (LPARAM)p->param};
        f->Handle = (HWND)SendMessageA(main->MDIClient, WM_MDICREATE, 0, (LPARAM)&mcs);
        // Records how this window was made. Msg__FORMSTYLE changes FormStyle before the old window
        // is destroyed, so FormDestroyWindowHandle has to go by this flag and not by the style.
        f->formFlags |= FF_MDI_CHILD;
        // Client sizes set before the frame was known are applied again in CreateWnd's step 10.
    } else {
        kWinControlOps.createWindowHandle(self, p);
        f->formFlags &= (uint8_t)~FF_MDI_CHILD;
    }
    if (!f->Handle) return;
    AttachMenu(f);
    if (EffectiveBorderStyle(f->BorderStyle, f->FormStyle) == BS_DIALOG) {
        // FALSE returns the window's own copy of the system menu, so the deletions do not touch
        // other windows.
        HMENU m = GetSystemMenu(f->Handle, FALSE);
        for (const auto& t : kDialogMenuTrim) DeleteMenu(m, t.item, t.by);
    }
}

// The MDI client's procedure: double-buffered paint with the form's brush, then OnPaint.
static LRESULT CALLBACK MdiClientProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    // MakeMdiClient stores the form here before it installs this procedure.
    TForm* f = (TForm*)GetWindowLongPtrA(w, GWLP_USERDATA);
    // clientProc is null until the original procedure has been saved and again after the form
    // dropped its window; messages then get the plain default handling.
    if (!f || !f->clientProc) return DefWindowProcA(w, msg, wParam, lParam);
    // Reports the background as erased without drawing. The fill happens in the memory bitmap
    // during WM_PAINT, which keeps the client from flickering.
    if (msg == WM_ERASEBKGND) return 1;
    if (msg != WM_PAINT) return CallWindowProcA(f->clientProc, w, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT r;
    GetClientRect(w, &r);
    HDC mem = CreateCompatibleDC(dc);
    // Made from the window's DC and not from mem: a new memory DC holds a monochrome bitmap, so a
    // bitmap compatible with it would have no colours.
    HBITMAP bmp = CreateCompatibleBitmap(dc, r.right, r.bottom);
    HGDIOBJ old = SelectObject(mem, bmp);
    FillRect(mem, &r, BrushHandle(f->Brush));
    // The original procedure gets the memory DC in wParam, so its drawing lands on the bitmap,
    // above the brush and below what OnPaint adds.
    CallWindowProcA(f->clientProc, w, WM_PAINT, (WPARAM)mem, 0);
    Item arg;
    // OnPaint receives the DC as a number. GDI handles have only 32 significant bits, so the cast
    // keeps them whole on 64-bit Windows too.
    SetInt(&arg, (int32_t)(uintptr_t)mem);
    KeepUnwind(EventEval(f->OnPaint, f, &arg, 1));
    BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected in a DC, so the old one goes back first.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    EndPaint(w, &ps);
    return 0;
}

static void MakeMdiClient(TForm* f) {
    RECT r;
    GetClientRect(f->Handle, &r);
    // No window menu is named here; the client gets its frame menu from AttachMenu through
    // WM_MDISETMENU.
    CLIENTCREATESTRUCT ccs = {nullptr, kFirstMdiChild};
    f->MDIClient = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, kMdiClientStyle, 0, 0, r.right,
                                   r.bottom, f->Handle, nullptr, g_instance, &ccs);
    if (!f->MDIClient) return;
    // The form pointer must be in place before the procedure is exchanged, because MdiClientProc
    // finds its form through it.
    SetWindowLongPtrA(f->MDIClient, GWLP_USERDATA, (LONG_PTR)f);
    f->clientProc = (WNDPROC)SetWindowLongPtrA(f->MDIClient, GWLP_WNDPROC, (LONG_PTR)MdiClientProc);
}

static void FormCreateWnd(TWinControl* self) {
    TForm* f = static_cast<TForm*>(self);
    kWinControlOps.createWnd(self);
    // The handle stays null when creation failed, for example for an MDI child without a main
    // form's client; the steps below all need a window.
    if (!f->Handle) return;
    SendMessageA(f->Handle, WM_SETICON, ICON_BIG, (LPARAM)IconHandle(f));
    if (IsMdiParent(f)) {
        MakeMdiClient(f);
        // FormCreateWindowHandle attached the menu before the client existed. This second call
        // finds the bar in place, skips SetMenu and sends the client its WM_MDISETMENU.
        AttachMenu(f);
    }
    if (f->FormStyle == FS_STAYONTOP)
        SetWindowPos(f->Handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

static void FormDestroyWindowHandle(TWinControl* self) {
    TForm* f = static_cast<TForm*>(self);
    HWND w = f->Handle;
    TForm* main = MainForm();
    // An MDI child has to be destroyed by its client, which keeps the list of children, the active
    // child and the window menu. A plain DestroyWindow would leave that record out of step.
    if ((f->formFlags & FF_MDI_CHILD) && main && main->MDIClient)
        SendMessageA(main->MDIClient, WM_MDIDESTROY, (WPARAM)w, 0);
    else
        DestroyWindow(w);
    // Cleared after the destruction and not before: WmDestroy runs inside the calls above and
    // still needs the handle. The MDI client, a child window of the frame, has gone with it.
    f->Handle = nullptr;
    f->MDIClient = nullptr;
    f->clientProc = nullptr;
}

static LRESULT FormDefaultHandler(TControl* self, UINT msg, WPARAM wParam, LPARAM lParam) {
    TForm* f = static_cast<TForm*>(self);
    if (f->Handle && f->MDIClient) {
        // DefFrameProc would answer WM_SIZE by stretching the MDI client over the whole client
        // area, across the aligned controls. FormRealign places the client instead.
        if (msg == WM_SIZE) return DefWindowProcA(f->Handle, msg, wParam, lParam);
        return DefFrameProcA(f->Handle, f->MDIClient, msg, wParam, lParam);
    }
    return kWinControlOps.defaultHandler(self, msg, wParam, lParam);
}

static void FormRealign(TWinControl* self) {
    TForm* f = static_cast<TForm*>(self);
    kWinControlOps.realign(self);
    if (!f->MDIClient) return;
    // The rectangle the alignment left; the alignment sets none without children.
    bool children = f->WinControls && f->WinControls->count > 0;
    RECT r = children ? f->alignRect : OpsOf(static_cast<TControl*>(f))->getClientRect(f);
    // If the alignment leaves {0, 30, 600, 400}, the client is placed at 0, 30 with a size of 600
    // by 370. HWND_BOTTOM keeps it behind the form's controls.
    SetWindowPos(f->MDIClient, HWND_BOTTOM, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
    InvalidateRect(f->MDIClient, nullptr, TRUE);
}

// RecreateWnd keeps the menu off the old window while the new one is made.
static void FormRecreateWnd(TWinControl* self) {
    TForm* f = static_cast<TForm*>(self);
    // Destroying a window also destroys the menu attached to it. Taking the menu off first keeps
    // its handle valid for the new window.
    if (f->Handle && !IsMdiChild(f)) SetMenu(f->Handle, nullptr);
    kWinControlOps.recreateWnd(self);
    AttachMenu(f);
}

// The window goes, the object stays: its caption waits in the buffer for the next window.
static void DestroyKeepingCaption(TForm* f) {
    // The caption is fetched while the window still exists. The form then owns the new text, and
    // the buffer it replaces is freed.
    char* text = CaptionOf(f);
    OpsOf(static_cast<TWinControl*>(f))->destroyWindowHandle(f);
    FreeMemory(f->captionBuffer);
    f->captionBuffer = text;
}

void FormRecreate(TForm* f) {
    // Without a window nothing needs doing: the changed fields are read by FormCreateParams when
    // the window is first made.
    if (f->Handle) OpsOf(static_cast<TWinControl*>(f))->recreateWnd(f);
}

// A minimised form's client rectangle comes from its outer size and its frame.
static RECT FormGetClientRect(TControl* self) {
    TForm* f = static_cast<TForm*>(self);
    // The system reports the client area of the icon for a minimised window, which would be
    // useless for laying out the children.
    if (!f->Handle || !IsIconic(f->Handle)) return kWinControlOps.getClientRect(self);
    RECT frame = {0, 0, 0, 0};
    // Starting from an empty rectangle, the result is the frame alone. With {-4, -23, 4, 4} a form
    // of 320 by 240 has a client area of 312 by 213.
    AdjustWindowRectEx(&frame, (DWORD)GetWindowLongA(f->Handle, GWL_STYLE), GetMenu(f->Handle) != nullptr,
                       (DWORD)GetWindowLongA(f->Handle, GWL_EXSTYLE));
    RECT r = {0, 0, f->Width - (frame.right - frame.left), f->Height - (frame.bottom - frame.top)};
    return r;
}

// ---- showing and hiding ------------------------------------------------------------------------

static FormRect RectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The placement of a showing: Position 4 centres on the screen (an MDI child in the main
// form's client area), 5 over the form whose window was active when it is visible.
static void Place(TForm* f, HWND active) {
    // The other positions keep the bounds the form already has.
    if (f->Position != POS_SCREENCENTER && f->Position != POS_OWNERCENTER) return;
    FormRect area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    TForm* main = MainForm();
    RECT r;
    if (f->Position == POS_SCREENCENTER && IsMdiChild(f) && main && main->MDIClient) {
        // An MDI child's coordinates are relative to the client window, so the client rectangle,
        // which starts at 0, 0, is the right area without conversion.
        GetClientRect(main->MDIClient, &r);
        area = RectOf(r);
    } else if (f->Position == POS_OWNERCENTER && active && active != f->Handle && IsWindowVisible(active)) {
        // The active window counts only if it belongs to a form; otherwise the screen area set
        // above stays in use.
        TWinControl* c = ControlOfWindow(active);
        if (c && c->kind.IsForm && GetWindowRect(active, &r)) area = RectOf(r);
    }
    int32_t x, y;
    CentreOn(area, f->Width, f->Height, &x, &y);
    SetBoundsOverridable(f, x, y, f->Width, f->Height);
}

static void ShowMdiChild(TForm* f) {
    TForm* main = MainForm();
    HWND client = main ? main->MDIClient : nullptr;
    if (f->WindowState == 2 && client) {
        // The client is told first, so that it records this child as its maximised one.
        SendMessageA(client, WM_MDIMAXIMIZE, (WPARAM)f->Handle, 0);
        ShowWindow(f->Handle, SW_SHOWMAXIMIZED);
    } else {
        ShowWindow(f->Handle, kShowByState[f->WindowState]);
        // Goes directly to the default procedure, past WmSize, which would take SIZE_RESTORED as a
        // change and set WindowState to 0.
        DefMDIChildProcA(f->Handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(f->Width, f->Height));
        BringWindowToTop(f->Handle);
    }
    // The window menu lists the children, so the client has to rebuild it after one was shown.
    if (client) SendMessageA(client, WM_MDIREFRESHMENU, 0, 0);
}

// Showing or hiding the window: OnShow or OnHide first, then the system calls.
static void UpdateShowWindow(TForm* f, bool show) {
    // The events below may destroy the form. The hold tells whether that happened, and f must not
    // be touched once Gone() is true.
    ObjectHold hold(f);
    AppUpdateVisibility();
    f->formFlags |= FF_SHOWING;
    if (!show) {
        KeepUnwind(EventEval(f->OnHide, f));
        if (!hold.Gone() && f->Handle) {
            // An MDI child loses its window when hidden and gets a new one at the next showing. A
            // form in its modal loop is hidden without activating another window, because the
            // thread's other windows are still disabled at that point.
            if (IsMdiChild(f))
                DestroyKeepingCaption(f);
            else if (f->formFlags & FF_MODAL)
                SetWindowPos(f->Handle, nullptr, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
            else
                ShowWindow(f->Handle, SW_HIDE);
        }
    } else {
        // Read before OnShow, whose handler may change the active window; Place centres over the
        // window that was active when the showing began.
        HWND active = GetActiveWindow();
        // Forgets the control of an earlier showing, so the focus starts at the first focusable
        // control unless OnShow chooses another.
        f->ActiveControl = f;
        KeepUnwind(EventEval(f->OnShow, f));
        // OnShow may have destroyed the form, hidden it again or dropped its window, so each is
        // tested before the window is shown.
        if (!hold.Gone() && f->Visible && f->Handle) {
            Place(f, active);
            if (IsMdiChild(f)) {
                ShowMdiChild(f);
            } else {
                ShowWindow(f->Handle, kShowByState[f->WindowState]);
                UpdateWindow(f->Handle);
                // OnResize is raised here for a form that opens minimised or maximised, but not
                // while the main form is still being created.
                if (f->WindowState != 0 && !(f->flags & CF_CREATING_MAIN)) KeepUnwind(EventEval(f->OnResize, f));
            }
        }
    }
    if (hold.Gone()) return;
    f->formFlags &= (uint8_t)~FF_SHOWING;
    AppUpdateVisibility();
}

// SetVisible: the window is made when the form is first shown; a shown form comes to the
// foreground.
static void FormSetVisible(TControl* self, bool visible) {
    TForm* f = static_cast<TForm*>(self);
    bool windowShown = f->Handle && IsWindowVisible(f->Handle);
    // Nothing to do only if the field and the real window both match the request. A form marked
    // visible whose window is still hidden goes on.
    if (visible == (f->Visible != 0) && visible == windowShown) return;
    ObjectHold hold(f);
    // Set before HandleNeeded, so the window is created with the new value in place.
    f->Visible = visible;
    // Showing stops if no window could be made. Hiding a form without a window is finished with
    // the field alone, and OnHide is not raised.
    if (visible ? !HandleNeeded(f) : !f->Handle) return;
    // The children have their windows before OnShow and the activation, so that OnShow can
    // focus one and the activation finds the focusable ones.
    if (visible && f->WinControls)
        for (int32_t i = 0; i < f->WinControls->count && !hold.Gone(); i++) {
            // The count and the hold are tested again on each pass, because showing a child can
            // run code that removes children or destroys the form.
            TWinControl* c = static_cast<TWinControl*>(f->WinControls->items[i]);
            OpsOf(c)->updateShowing(c);
        }
    if (hold.Gone()) return;
    UpdateShowWindow(f, visible);
    if (hold.Gone() || !f->Handle) return;
    // The window itself is shown or hidden already; the children follow.
    f->Showing = f->Visible;
    UpdateShowing(f);
    // The steps before may have hidden the form again or dropped its window; it is then not
    // brought forward.
    if (!hold.Gone() && visible && f->Visible && f->Handle) SetForegroundWindow(f->Handle);
}

static void SetWindowState(TForm* f, uint8_t state) {
    // Without a visible window the state is only stored, and the next showing applies it through
    // kShowByState.
    if (!f->Visible || !f->Handle) {
        f->WindowState = state;
        return;
    }
    // The field is not written here. ShowWindow causes a WM_SIZE, and WmSize stores the state: for
    // state 2 it arrives as SIZE_MAXIMIZED and WindowState becomes 2. The caller must keep state
    // within 0..2, since it indexes the table.
    ShowWindow(f->Handle, kShowByState[state]);
    UpdateWindow(f->Handle);
}

// ---- the close protocol ------------------------------------------------------------------------
enum CloseAction : int32_t { CA_NONE, CA_HIDE, CA_FREE, CA_MINIMIZE };

// Reached from WM_CLOSE and from the CLOSE message. The result is kBreak when an event started an
// unwind, which the callers pass on to KeepUnwind.
uint16_t FormClose(TForm* f) {
    ObjectHold hold(f);
    // ShowModal sets this flag for its own WM_CLOSE, because the query was already answered or
    // does not apply. It is good for one close.
    if (f->formFlags & FF_NO_QUERY) {
        f->formFlags &= (uint8_t)~FF_NO_QUERY;
    } else {
        if (f->OnCloseQuery) {
            Item mayClose;
            // The answer starts as true, so a handler that does not change it allows the close.
            // Only a logical false refuses; a value of another type lets the form close.
            SetLogical(&mayClose, true);
            uint16_t st = EventEval(f->OnCloseQuery, f, nullptr, 0, &mayClose);
            if (st == kBreak || hold.Gone()) return st;
            if (mayClose.type == T_LOGICAL && !mayClose.u.i) return 0;
        }
        // The modal loop ends and closes the form again, without the query.
        if ((f->formFlags & FF_MODAL) && f->ModalResult == 0) {
            // Any non-zero value ends the loop in ShowModal; 2 is also what the loop stores when
            // the form hides itself. OnClose has not run yet and follows with the second close.
            f->ModalResult = 2;
            return 0;
        }
    }
    Item action;
    // The handler may put another action here. If it leaves something that is not a number,
    // CA_HIDE applies as well.
    SetInt(&action, CA_HIDE);
    if (f->OnClose) {
        uint16_t st = EventEval(f->OnClose, f, nullptr, 0, &action);
        if (st == kBreak || hold.Gone()) return st;
    }
    int32_t a = IsNumeric(&action) ? IntOf(&action) : CA_HIDE;
    if (a == CA_NONE) return 0;
    // For the main form, every action but CA_NONE ends the program's message loop. For other forms
    // a number that is none of the named cases, 7 for instance, falls through to the last branch
    // like CA_FREE: the window is destroyed and the object stays.
    if (MainForm() == f) PostQuitMessage(0);
    else if (a == CA_HIDE) OpsOf(static_cast<TControl*>(f))->setVisible(f, false);
    else if (a == CA_MINIMIZE) SetWindowState(f, 1);
    else if (f->Handle) DestroyKeepingCaption(f);
    return 0;
}

// ---- modal showing -----------------------------------------------------------------------------

static void ShowModal(TForm* f) {
    // A form that is already visible or already in a modal loop is left as it is, and no second
    // loop is nested on it.
    if (f->Visible || (f->formFlags & FF_MODAL) || !g_application) return;
    ObjectHold hold(f);
    f->ModalResult = 0;
    // Cancels the capture and the hint, remembers the active window and disables the visible
    // enabled windows of the thread; the form, not shown yet, is not among them.
    TList* disabled = NewList();
    AppDisableTaskWindows(disabled);
    OpsOf(static_cast<TControl*>(f))->setVisible(f, true);
    if (!hold.Gone() && f->Visible && !UnwindPending()) {
        // Drops a result set while the form was being shown, so the loop below starts from zero.
        f->ModalResult = 0;
        // Set only now, after the form is shown: from here on FormClose ends the loop instead of
        // closing, and hiding does not activate another window.
        f->formFlags |= FF_MODAL;
        // The hold is tested first, since f may have been destroyed by the last message. A
        // termination of the application or a pending unwind also ends the loop, without a
        // ModalResult.
        while (!hold.Gone() && f->ModalResult == 0 && !g_application->Terminated && !UnwindPending()) {
            AppHandleMessage();
            // A form hidden by its own events ends its loop as if closed.
            if (!hold.Gone() && f->ModalResult == 0 && !f->Visible) f->ModalResult = 2;
        }
        if (!hold.Gone()) f->formFlags &= (uint8_t)~FF_MODAL;
    }
    // Taken from the list before the list is destroyed; it is null when no window was disabled.
    HWND previous = disabled->count ? (HWND)disabled->items[0] : nullptr;
    // The other windows are enabled before the form closes. If they were still disabled, the
    // system would find none of them to activate and could bring another program forward.
    AppEnableTaskWindows(disabled);
    DestroyNative(disabled);
    if (!hold.Gone() && f->Handle) {
        // WM_CLOSE runs WmClose and FormClose, which clears the flag at once. Clearing it again
        // afterwards covers a close that never got there, so that the next ordinary close asks its
        // query.
        f->formFlags |= FF_NO_QUERY;
        SendMessageA(f->Handle, WM_CLOSE, 0, 0);
        if (!hold.Gone()) f->formFlags &= (uint8_t)~FF_NO_QUERY;
    }
    if (previous && IsWindow(previous)) UpdateWindow(previous);
}

// ---- the window procedure's additions ------------------------------------------------------------

static LRESULT Inherited(TForm* f, UINT msg, WPARAM wParam, LPARAM lParam) {
    return InheritedMessage(&kWinControlOps, f, msg, wParam, lParam);
}

static TForm* AsForm(TWinControl* c) { return static_cast<TForm*>(c); }

static LRESULT WmGetMinMaxInfo(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    // When ApplyMinMax reports that it handled the message, the inherited handling is skipped;
    // otherwise it supplies the system's defaults.
    if (ApplyMinMax(LimitsOf(AsForm(self)), (FormMinMax*)lParam)) return 0;
    return Inherited(AsForm(self), WM_GETMINMAXINFO, wParam, lParam);
}

static LRESULT WmWindowPosChanging(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    TForm* f = AsForm(self);
    // Applies to a maximised top-level form. An MDI child is maximised within its client, so the
    // screen's work area would be wrong for it.
    if (f->Handle && IsZoomed(f->Handle) && !IsMdiChild(f) && !(f->flags & CF_DESTROYING)) {
        WINDOWPOS* wp = (WINDOWPOS*)lParam;
        RECT work;
        // The work area leaves out the taskbar, so a maximised form does not cover it.
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        int32_t x, y, w, h;
        MaximisedBounds(LimitsOf(f), RectOf(work), GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME),
                        &x, &y, &w, &h);
        wp->x = x;
        wp->y = y;
        wp->cx = w;
        wp->cy = h;
    }
    // Goes to the default handler directly, past the inherited handlers for this message, with the
    // changed WINDOWPOS still in lParam.
    return OpsOf(static_cast<TControl*>(f))->defaultHandler(f, WM_WINDOWPOSCHANGING, wParam, lParam);
}

static LRESULT WmSizing(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    // Changes the drag rectangle in place, so the system continues with the limited size.
    ClampSizing(LimitsOf(AsForm(self)), (FormRect*)lParam);
    return Inherited(AsForm(self), WM_SIZING, wParam, lParam);
}

static LRESULT WmMoving(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    ClampMoving(LimitsOf(AsForm(self)), (FormRect*)lParam);
    return Inherited(AsForm(self), WM_MOVING, wParam, lParam);
}

static LRESULT WmActivate(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    // Puts the focus on the form's own window, which leads to WmSetFocus; that makes it the active
    // form and passes the focus to a control.
    if (LOWORD(wParam) == WA_ACTIVE || LOWORD(wParam) == WA_CLICKACTIVE) SetFocus(self->Handle);
    return Inherited(AsForm(self), WM_ACTIVATE, wParam, lParam);
}

static LRESULT WmClose(TWinControl* self, WPARAM, LPARAM) {
    KeepUnwind(FormClose(AsForm(self)));
    // Does not go on to the default procedure, which would destroy the window even when the close
    // was refused or only hides the form.
    return 0;
}

static LRESULT WmShowWindow(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    TForm* f = AsForm(self);
    if (lParam == SW_PARENTCLOSING) {
        // The owner is being minimised, so the form's state is kept for the moment it returns. All
        // three commands are non-zero, which lets 0 mean that nothing is stored.
        f->showCommand = IsIconic(f->Handle) ? SW_SHOWMINNOACTIVE
                         : IsZoomed(f->Handle) ? SW_SHOWMAXIMIZED : SW_SHOWNOACTIVATE;
    } else if (lParam == SW_PARENTOPENING && f->showCommand) {
        ShowWindow(f->Handle, f->showCommand);
        f->showCommand = 0;
        return 0;
    }
    return Inherited(f, WM_SHOWWINDOW, wParam, lParam);
}

static LRESULT WmSysCommand(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    TForm* f = AsForm(self);
    // The system uses the low four bits of wParam itself, so they are masked off before the
    // comparison. Minimising the main form minimises the whole application.
    if ((wParam & 0xFFF0) == SC_MINIMIZE && MainForm() == f) {
        AppMinimize();
        return 0;
    }
    return Inherited(f, WM_SYSCOMMAND, wParam, lParam);
}

static LRESULT WmEraseBkgnd(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    TForm* f = AsForm(self);
    if (f->Handle && IsIconic(f->Handle))
        return OpsOf(static_cast<TControl*>(f))->defaultHandler(f, WM_ICONERASEBKGND, wParam, lParam);
    return Inherited(f, WM_ERASEBKGND, wParam, lParam);
}

// The form's menu for an item identifier: the main menu below 0x8000, the popup menu its
// Popup showed from 0x8000 on (a PopupMenu's go through the inherited handling).
static TObject* MenuForId(TForm* f, UINT id) { return id < 0x8000 ? f->Menu : f->shownPopup; }

// Menu commands (lParam 0) go to the form's menu for the identifier first.
static LRESULT WmCommand(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    TForm* f = AsForm(self);
    // A non-zero lParam is a control's window handle, so that notification goes to the inherited
    // handling. Among menu identifiers, 0x7FFF is looked up in the main menu and 0x8000 in the
    // shown popup.
    TObject* m = lParam == 0 ? MenuForId(f, LOWORD(wParam)) : nullptr;
    if (m && g_menus->command(m, wParam)) return 0;
    return Inherited(f, WM_COMMAND, wParam, lParam);
}

// Owner-drawn items and menu characters go to the form's menus first.
static LRESULT WmDrawItem(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    TForm* f = AsForm(self);
    const DRAWITEMSTRUCT* dis = (const DRAWITEMSTRUCT*)lParam;
    // Owner-drawn controls send the same message; only menu items are offered to the menus.
    TObject* m = dis->CtlType == ODT_MENU ? MenuForId(f, dis->itemID) : nullptr;
    if (m && g_menus->drawItem(m, dis)) return TRUE;
    return Inherited(f, WM_DRAWITEM, wParam, lParam);
}

static LRESULT WmMeasureItem(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    TForm* f = AsForm(self);
    MEASUREITEMSTRUCT* mis = (MEASUREITEMSTRUCT*)lParam;
    TObject* m = mis->CtlType == ODT_MENU ? MenuForId(f, mis->itemID) : nullptr;
    if (m && g_menus->measureItem(m, mis)) return TRUE;
    return Inherited(f, WM_MEASUREITEM, wParam, lParam);
}

static LRESULT WmMenuChar(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    TForm* f = AsForm(self);
    LRESULT result = 0;
    TObject* menus[] = {f->Menu, f->shownPopup};
    // The main menu is asked before the shown popup, and the first one that knows the character
    // supplies the result.
    for (TObject* m : menus)
        if (m && g_menus->menuChar(m, wParam, lParam, &result)) return result;
    return Inherited(f, WM_MENUCHAR, wParam, lParam);
}

// The selected item's long hint (empty without one) goes to the application's hint.
static LRESULT WmMenuSelect(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    TForm* f = AsForm(self);
    // A form with neither a main menu nor a shown popup leaves the message to the inherited
    // handling, even if it has a PopupMenu.
    if (!f->Menu && !f->shownPopup) return Inherited(f, WM_MENUSELECT, wParam, lParam);
    if (g_application) g_application->HintControl = nullptr;
    const char* hint = "";
    TObject* menus[] = {f->Menu, f->shownPopup, f->PopupMenu};
    // The first menu that recognises the item sets the hint. If none does, the empty text clears
    // the hint shown before.
    for (TObject* m : menus)
        if (m && g_menus->menuSelect(m, wParam, lParam, &hint)) break;
    AppShowHint(hint);
    return 0;
}

// The first visible enabled form other than f.
static void FocusNextForm(TForm* f) {
    if (!g_screen || !g_screen->Forms) return;
    // WmSetFocus moves each newly active form to the front of this list, so the search meets
    // recently used forms first.
    for (int32_t i = 0; i < g_screen->Forms->count; i++) {
        TForm* o = (TForm*)g_screen->Forms->items[i];
        if (o != f && o->Handle && IsWindowVisible(o->Handle) && IsWindowEnabled(o->Handle)) {
            SetFocus(o->Handle);
            return;
        }
    }
}

static LRESULT WmDestroy(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    TForm* f = AsForm(self);
    // As in FormRecreateWnd, the menu must be off the window before it dies, or the system would
    // destroy the menu's handle with it.
    if (!IsMdiChild(f) && f->Menu && f->Handle) SetMenu(f->Handle, nullptr);
    // The menu keeps its form but forgets the window, which is about to become invalid.
    if (f->Menu) MenuSetForm(f->Menu, f, nullptr);
    if (GetActiveWindow() == f->Handle) FocusNextForm(f);
    return Inherited(f, WM_DESTROY, wParam, lParam);
}

static LRESULT WmSize(TWinControl* self, WPARAM wParam, LPARAM lParam) {
    TForm* f = AsForm(self);
    static const uint8_t kStateOfSize[] = {0, 1, 2};   // SIZE_RESTORED, SIZE_MINIMIZED, SIZE_MAXIMIZED
    // WM_SIZE also has the values 3 and 4, sent when another window is maximised or restored; they
    // say nothing about this form and leave the state unchanged.
    if (wParam < sizeof kStateOfSize) f->WindowState = kStateOfSize[wParam];
    return Inherited(f, WM_SIZE, wParam, lParam);
}

// ---- activation ----------------------------------------------------------------------------------
static uint32_t s_activations;   // counts form activations, so a nested one is noticed

static void DoEnter(TWinControl* c) {
    if (c->enterSlot.fn) c->enterSlot.fn(c->enterSlot.context, c);
    KeepUnwind(EventEval(c->OnEnter, c));
}

// OnExit receives the form that takes over as its argument, or NIL when that form has no link.
static void DoExit(TWinControl* c, TWinControl* next) {
    if (c->exitSlot.fn) c->exitSlot.fn(c->exitSlot.context, c);
    Item arg;
    arg.type = T_NIL;
    if (next->link) arg = *next->link;
    KeepUnwind(EventEval(c->OnExit, c, &arg, 1));
}

static bool Focusable(TControl* c) {
    TWinControl* w = AsWin(c);
    // IsWindowVisible also requires every parent window to be visible, so a control inside a
    // hidden container does not qualify.
    return w && w->Visible && w->Enabled && !w->Host && !w->NoFocus && w->Handle && IsWindowVisible(w->Handle);
}

// WM_SETFOCUS of the form: it becomes the active form, then the focus goes on to a control.
static LRESULT WmSetFocus(TWinControl* self, WPARAM, LPARAM) {
    TForm* f = AsForm(self);
    ObjectHold hold(f);
    // With the counter at 5 this activation is number 6. If the old form's OnExit activates a
    // third form, that one makes it 7; this call then finds 6 and 7 different and stops, leaving
    // the third form active.
    uint32_t generation = ++s_activations;
    // An event below can send this form another WM_SETFOCUS. The flag makes that nested call skip
    // the exit and enter events and go straight to focusing a control.
    if (!f->focusChanging) {
        f->focusChanging = 1;
        TForm* previous = g_screen ? static_cast<TForm*>(g_screen->ActiveForm) : nullptr;
        if (previous && previous != f) DoExit(previous, f);
        if (hold.Gone()) return 0;
        if (generation != s_activations) {
            f->focusChanging = 0;
            return 0;
        }
        if (g_screen && g_screen->ActiveForm != f) {
            // The list is kept with the active form at index 0, which FocusNextForm relies on.
            ListRemove(g_screen->Forms, f);
            ListInsert(g_screen->Forms, 0, f);
            g_screen->ActiveForm = f;
            SetWindowPos(f->Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            DoEnter(f);
            if (hold.Gone()) return 0;
        }
    }
    f->focusChanging = 0;
    TControl* active = f->ActiveControl;
    // No control is chosen, so the tab order is tried from the start. A control that refuses the
    // focus is passed over for the next one.
    if (active == f) {
        for (int32_t i = 0; i < f->TabList->count; i++) {
            TWinControl* c = (TWinControl*)f->TabList->items[i];
            if (Focusable(c) && SetFocusOverridable(c)) break;
        }
    } else if (!Focusable(active)) {
        // The chosen control is hidden, disabled or has no window at the moment, so the search
        // goes on from it to another one.
        SelectNext(f, AsWin(active), true, true, false);
    } else {
        SetFocus(AsWin(active)->Handle);
    }
    return 0;
}

static const WinMessage kFormHandlers[] = {
    {WM_ACTIVATE, WmActivate},       {WM_CLOSE, WmClose},
    {WM_COMMAND, WmCommand},         {WM_DESTROY, WmDestroy},
    {WM_DRAWITEM, WmDrawItem},       {WM_MEASUREITEM, WmMeasureItem},
    {WM_MENUCHAR, WmMenuChar},       {WM_MENUSELECT, WmMenuSelect},
    {WM_ERASEBKGND, WmEraseBkgnd},   {WM_GETMINMAXINFO, WmGetMinMaxInfo},
    {WM_MOVING, WmMoving},           {WM_SETFOCUS, WmSetFocus},
    {WM_SHOWWINDOW, WmShowWindow},   {WM_SIZE, WmSize},
    {WM_SIZING, WmSizing},           {WM_SYSCOMMAND, WmSysCommand},
    {WM_WINDOWPOSCHANGING, WmWindowPosChanging},
};

// ---- messages ------------------------------------------------------------------------------------

static TForm* Self() { return ReceiverAs<TForm>(); }

// NIL, unless an unwind is under way (its value is the answer then).
static void AnswerNil() {
    if (vm.unwind != kBreak) ReturnItem()->type = T_NIL;
}

static void AnswerObject(TObject* o) {
    if (o && o->link) *ReturnItem() = *o->link;
    else ReturnItem()->type = T_NIL;
}

template <typename T, T TForm::*F> void FieldGetter() {
    // The member pointer is a template argument, so each property gets its own plain function for
    // the message table.
    if (TForm* f = Self()) ReturnLong((int32_t)(f->*F));
}

// A numeric setter's value within 0..max: false after GuiError kind 1 (not a number) or
// kind 2 (out of range); nothing is changed then.
static bool RangeArg(int32_t max, int32_t* v) {
    if (!SetterNumber(v)) return false;
    if (*v >= 0 && *v <= max) return true;
    GuiError(2, 2);
    return false;
}

// The limits: any number, 0 for none.
template <int32_t TForm::*F> void LimitSetter() {
    TForm* f = Self();
    int32_t v;
    // Storing a limit does not resize the form; it takes effect at the next message that reads
    // LimitsOf, such as WM_SIZING or WM_GETMINMAXINFO.
    if (f && SetterNumber(&v)) f->*F = v;
}

static void Msg_ACTIVECONTROL() { if (TForm* f = Self()) AnswerObject(f->ActiveControl); }
static void Msg_BORDERICONS() { if (TForm* f = Self()) AnswerObject(f->BorderIcons); }
static void Msg_ICON() { if (TForm* f = Self()) AnswerObject(f->Icon); }
static void Msg_MENU() { if (TForm* f = Self()) AnswerObject(f->Menu); }
static void Msg_CANCEL() { if (TForm* f = Self()) ReturnLogical(f->Cancel != 0); }
static void Msg_SHOWINTASKBAR() { if (TForm* f = Self()) ReturnLogical(f->ShowInTaskBar != 0); }

static void Msg__BORDERSTYLE() {
    TForm* f = Self();
    int32_t v;
    // An unchanged value returns early, since recreating the window is costly and visible. The new
    // style needs a new window because FormCreateParams reads it only at creation.
    if (!f || !RangeArg(BS_SIZETOOLWIN, &v) || v == f->BorderStyle) return;
    f->BorderStyle = (uint8_t)v;
    UnwindScope resume;
    FormRecreate(f);
}

static void Msg__FORMSTYLE() {
    TForm* f = Self();
    int32_t v;
    if (!f || !RangeArg(FS_STAYONTOP, &v) || v == f->FormStyle) return;
    f->FormStyle = (uint8_t)v;
    // The reverse of ApplyColorRule: a form that carries the button face takes the application
    // workspace colour when it becomes an MDI parent. Another colour is kept.
    if (v == FS_MDIFORM && f->Color == kColorBtnFace) SetFormColor(f, kColorAppWorkspace);
    UnwindScope resume;
    FormRecreate(f);
}

static void Msg__POSITION() {
    TForm* f = Self();
    int32_t v;
    // Nothing moves now; Place reads the new value at the next showing.
    if (f && RangeArg(POS_OWNERCENTER, &v)) f->Position = (uint8_t)v;
}

static void Msg__WINDOWSTATE() {
    TForm* f = Self();
    int32_t v;
    if (f && RangeArg(2, &v)) SetWindowState(f, (uint8_t)v);
}

static void Msg__MODALRESULT() {
    TForm* f = Self();
    int32_t v;
    // A non-zero value ends a running ShowModal at its next test; zero keeps it going.
    if (f && SetterNumber(&v)) f->ModalResult = (uint8_t)v;
}

static void Msg__SHOWINTASKBAR() {
    TForm* f = Self();
    int32_t v;
    if (!f || !SetterLogical(&v) || v == f->ShowInTaskBar) return;
    f->ShowInTaskBar = v;
    UnwindScope resume;
    FormRecreate(f);
}

// _Menu: a TMainMenu or NIL; another object (or value) is an argument error.
static void Msg__MENU() {
    TForm* f = Self();
    Item* v = f ? SetterArg() : nullptr;
    if (!v) return;
    TObject* m = nullptr;
    if (v->type != T_NIL) {
        m = NativeOf(v);
        // All checks come before the first change, so a refused value leaves the old menu in
        // place.
        if (!m || !m->kind.IsMainMenu) {
            GuiError(1, 2);
            return;
        }
        // A menu serves one form at a time. Setting it again on the same form is allowed.
        if (MenuForm(m) && MenuForm(m) != f) {
            GuiError(3, 2);
            return;
        }
    }
    // The old menu is released from the form before the new one is attached, so that it can be
    // given to another form.
    if (f->Menu && f->Menu != m) MenuSetForm(f->Menu, nullptr, nullptr);
    if (f->Handle && !m && f->Menu) SetMenu(f->Handle, nullptr);
    f->Menu = m;
    AttachMenu(f);
}

static void Msg_BRINGTOFRONT() {
    TForm* f = Self();
    // A hidden or disabled form is left where it is, which keeps a window behind a modal form from
    // coming forward.
    if (f && f->Handle && IsWindowVisible(f->Handle) && IsWindowEnabled(f->Handle)) SetForegroundWindow(f->Handle);
    ReturnItem()->type = T_NIL;
}

static void Msg_CLOSE() {
    TForm* f = Self();
    if (!f) return;
    UnwindScope resume;
    KeepUnwind(FormClose(f));
    AnswerNil();
}

static void ShowOrHide(bool show) {
    TForm* f = Self();
    if (!f) return;
    UnwindScope resume;
    OpsOf(static_cast<TControl*>(f))->setVisible(f, show);
    AnswerNil();
}
static void Msg_SHOW() { ShowOrHide(true); }
static void Msg_HIDE() { ShowOrHide(false); }

static void Msg_SHOWMODAL() {
    TForm* f = Self();
    if (!f) return;
    UnwindScope resume;
    // The answer is NIL and not the result; the caller reads MODALRESULT after the loop has ended.
    ShowModal(f);
    AnswerNil();
}

// Makes the getter and the setter entry of one event: ONCLOSE gives "ONCLOSE" and "_ONCLOSE",
// joined as adjacent string literals.
#define XB_FORM_EVENT(NAME, FIELD) \
    {NAME, EventGetter<TForm, &TForm::FIELD>}, {"_" NAME, EventSetter<TForm, &TForm::FIELD>}

// A name with a leading underscore assigns, the same name without it reads. Properties that cannot
// be assigned have a setter entry that raises the read-only error.
static const Message kFormMessages[] = {
    {"ACTIVECONTROL", Msg_ACTIVECONTROL},
    {"_ACTIVECONTROL", RaiseReadOnlyError},
    {"BORDERICONS", Msg_BORDERICONS},
    {"_BORDERICONS", RaiseReadOnlyError},
    {"BORDERSTYLE", FieldGetter<uint8_t, &TForm::BorderStyle>},
    {"_BORDERSTYLE", Msg__BORDERSTYLE},
    {"BRINGTOFRONT", Msg_BRINGTOFRONT},
    {"CANCEL", Msg_CANCEL},
    {"_CANCEL", RaiseReadOnlyError},
    {"CLOSE", Msg_CLOSE},
    {"FORMSTYLE", FieldGetter<uint8_t, &TForm::FormStyle>},
    {"_FORMSTYLE", Msg__FORMSTYLE},
    {"HIDE", Msg_HIDE},
    {"SHOW", Msg_SHOW},
    {"ICON", Msg_ICON},
    {"_ICON", RaiseReadOnlyError},
    {"MENU", Msg_MENU},
    {"_MENU", Msg__MENU},
    {"MAXHEIGHT", FieldGetter<int32_t, &TForm::MaxHeight>},
    {"_MAXHEIGHT", LimitSetter<&TForm::MaxHeight>},
    {"MAXWIDTH", FieldGetter<int32_t, &TForm::MaxWidth>},
    {"_MAXWIDTH", LimitSetter<&TForm::MaxWidth>},
    {"MINHEIGHT", FieldGetter<int32_t, &TForm::MinHeight>},
    {"_MINHEIGHT", LimitSetter<&TForm::MinHeight>},
    {"MINWIDTH", FieldGetter<int32_t, &TForm::MinWidth>},
    {"_MINWIDTH", LimitSetter<&TForm::MinWidth>},
    {"MINLEFT", FieldGetter<int32_t, &TForm::MinLeft>},
    {"_MINLEFT", LimitSetter<&TForm::MinLeft>},
    {"MINTOP", FieldGetter<int32_t, &TForm::MinTop>},
    {"_MINTOP", LimitSetter<&TForm::MinTop>},
    {"MODALRESULT", FieldGetter<uint8_t, &TForm::ModalResult>},
    {"_MODALRESULT", Msg__MODALRESULT},
    XB_FORM_EVENT("ONCLOSE", OnClose),
    XB_FORM_EVENT("ONCLOSEQUERY", OnCloseQuery),
    XB_FORM_EVENT("ONCREATE", OnCreate),
    XB_FORM_EVENT("ONDESTROY", OnDestroy),
    XB_FORM_EVENT("ONHELP", OnHelp),
    XB_FORM_EVENT("ONHIDE", OnHide),
    XB_FORM_EVENT("ONSHOW", OnShow),
    {"POSITION", FieldGetter<uint8_t, &TForm::Position>},
    {"_POSITION", Msg__POSITION},
    {"SHOWINTASKBAR", Msg_SHOWINTASKBAR},
    {"_SHOWINTASKBAR", Msg__SHOWINTASKBAR},
    {"SHOWMODAL", Msg_SHOWMODAL},
    {"WINDOWSTATE", FieldGetter<uint8_t, &TForm::WindowState>},
    {"_WINDOWSTATE", Msg__WINDOWSTATE},
};
#undef XB_FORM_EVENT

static WinControlOps FormOps() {
    // Starts from a copy of the inherited table, so an operation not replaced below behaves as in
    // any window control.
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TForm";
    o.create = CreateForm;
    o.destroy = DestroyForm;
    o.messages = kFormMessages;
    o.messageCount = CountOf(kFormMessages);
    o.getClientRect = FormGetClientRect;
    o.setVisible = FormSetVisible;
    o.defaultHandler = FormDefaultHandler;
    o.realign = FormRealign;
    o.createParams = FormCreateParams;
    o.createWindowHandle = FormCreateWindowHandle;
    o.createWnd = FormCreateWnd;
    o.destroyWindowHandle = FormDestroyWindowHandle;
    o.recreateWnd = FormRecreateWnd;
    o.handlers = kFormHandlers;
    // Counted from the array, so a new entry in kFormHandlers needs no change here.
    o.handlerCount = (uint16_t)(sizeof kFormHandlers / sizeof kFormHandlers[0]);
    return o;
}
const WinControlOps kFormOps = FormOps();

static void Native_TFORM() { ClassFunction(g_formClass); }
// Ties the operations, the object's size and the class function together; Native_TFORM refers back
// to this record, so the two belong together.
GuiClass g_formClass = {&kFormOps, sizeof(TForm), Native_TFORM, 0, nullptr};

XB_SYMBOLS SymbolRecord kFormNatives[] = {{}, {"TFORM", 0, {Native_TFORM}}};

}  // namespace xb

// TPreview and TPreviewPanel (see preview.h): the layout of the panel and its shadows, the
// scroll bars, the page and zoom changes with their events, keys, wheel, drag and double-click,
// and the panel's painting of the recorded page.
#include "print/preview.h"
#include "print/printer.h"
#include "runtime/extend.h"
#include "runtime/raise.h"
#include "runtime/symbols.h"

namespace xb {

// ---- events ---------------------------------------------------------------------------------

// A preview event is evaluated without arguments; an unwind out of it stays pending.
static void FireBare(TPreview* v, Item* block) {
    // An event that holds no code block is skipped, and so is one that comes while an earlier
    // unwind is still pending.
    if (!block || block->type != T_BLOCK || UnwindPending()) return;
    // The block is script code and may destroy the preview, hence the hold.
    ObjectHold hold(v);
    SetSymbol(Push(), g_symEval);
    *Push() = *block;
    KeepUnwind(CallEval(0));
}

// ---- layout -----------------------------------------------------------------------------------

static void Layout(TPreview* v) {
    TPreviewPanel* panel = v->panel;
    // The laying flag stops re-entry: setting a scroll bar can show or hide it, which resizes the
    // client area and sends WM_SIZE, and OnSize calls Layout again.
    if (!panel || v->laying) return;
    v->laying = 1;
    int32_t pw, ph;
    PrinterPageExtent(&pw, &ph);
    const PreviewLayout l = LayOutPreview(v->zoom, v->Width, v->Height, pw, ph, panel->Width,
                                          panel->Height, v->hPos, v->vPos);
    // The answered positions replace the stored ones. Callers can therefore put a raw position
    // into hPos or vPos and leave its correction to this function.
    v->hPos = l.hPos, v->vPos = l.vPos;
    SetBoundsOverridable(panel, l.left, l.top, l.width, l.height);
    const int32_t* r = l.rightShadow;
    const int32_t* b = l.bottomShadow;
    if (v->rightShadow) SetBoundsOverridable(v->rightShadow, r[0], r[1], r[2], r[3]);
    if (v->bottomShadow) SetBoundsOverridable(v->bottomShadow, b[0], b[1], b[2], b[3]);
    // Before the window exists there are no bars to set; PreviewCreateWnd runs the layout again
    // once it does.
    if (HWND h = v->Handle) {
        // The range is 1 to the panel's size plus 100, with the preview's own size as the page.
        // For a panel 400 wide in a preview 146 wide, nMax is 500 and the thumb reaches at most
        // 500 - 145 = 355.
        SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 1, panel->Width + 100,
                         (UINT)v->Width, v->hPos, 0};
        SetScrollInfo(h, SB_HORZ, &si, TRUE);
        si.nMax = panel->Height + 100, si.nPage = (UINT)v->Height, si.nPos = v->vPos;
        SetScrollInfo(h, SB_VERT, &si, TRUE);
    }
    v->laying = 0;
}

static void RepaintPanel(TPreview* v) {
    // The panel is null until CreatePreview has made it and again once DestroyPreview has let it
    // go.
    if (v->panel) RepaintWindow(v->panel, true);
}

// ---- pages and zoom -----------------------------------------------------------------------------

static void ShowPage(TPreview* v, int32_t n) {
    // A number outside 1 to the page count is ignored without an event, so the key actions may
    // step past either end. Asking for the page already shown still repaints and fires the event.
    if (n < 1 || n > PrinterPageCount() || !v->panel) return;
    v->panel->page = n;
    RepaintPanel(v);
    // Fired last: the block then reads the new number from PAGE, and v is not used here after
    // script code has run.
    FireBare(v, v->OnPageChanged);
}

void PreviewRestart(TPreview* v) {
    v->hPos = v->vPos = 1;
    Layout(v);
    // Without finished pages this is refused, and the panel keeps its old number.
    ShowPage(v, 1);
}

// The panel shows nothing while it is laid out for the new zoom.
static bool SetZoom(TPreview* v, int zoom) {
    // False means that nothing changed, which ZoomBy uses to fire the event just for a real
    // change.
    if (zoom < kZoomFull || zoom > kZoomZoomed || zoom == v->zoom || !v->panel) return false;
    const int32_t page = v->panel->page;
    // One past the last page, 4 with three pages: PrinterPage answers null for it and PanelPaint
    // draws nothing.
    v->panel->page = PrinterPageCount() + 1;
    RepaintPanel(v);
    v->zoom = (uint8_t)zoom;
    Layout(v);
    v->panel->page = page;
    RepaintPanel(v);
    return true;
}

// ---- scrolling ----------------------------------------------------------------------------------

static void Scroll(TPreview* v, bool vertical, ScrollStep step) {
    if (!v->panel) return;
    // A reference to the position of the chosen axis, so one body serves both; Layout then
    // corrects and shows the new value.
    int32_t& pos = vertical ? v->vPos : v->hPos;
    pos = ScrollPosition(step, v->zoom, pos, vertical ? v->panel->Height : v->panel->Width,
                         vertical ? v->Height : v->Width);
    Layout(v);
}

// The scroll bar codes the preview takes; others go to the base handler.
struct BarCode {
    WORD code;
    ScrollStep step;
};
static const BarCode kBarCodes[] = {
    {SB_LINEUP, kLineBack}, {SB_LINEDOWN, kLineForward},
    {SB_PAGEUP, kPageBack}, {SB_PAGEDOWN, kPageForward},
};

static LRESULT OnBar(TPreview* v, UINT msg, WPARAM w, LPARAM l) {
    const bool vertical = msg == WM_VSCROLL;
    // Followed during the drag, so the page moves along with the thumb. The position is the upper
    // word of w, and releasing the thumb sends another code, which goes to the base handler.
    if (LOWORD(w) == SB_THUMBTRACK) {
        (vertical ? v->vPos : v->hPos) = (int16_t)HIWORD(w);
        Layout(v);
        return 0;
    }
    for (const BarCode& c : kBarCodes) {
        if (c.code != LOWORD(w)) continue;
        Scroll(v, vertical, c.step);
        return 0;
    }
    return InheritedMessage(&kWinControlOps, v, msg, w, l);
}
// The handler table passes no message number, so one small handler per bar supplies it to OnBar.
static LRESULT OnHScroll(TWinControl* c, WPARAM w, LPARAM l) {
    return OnBar(static_cast<TPreview*>(c), WM_HSCROLL, w, l);
}
static LRESULT OnVScroll(TWinControl* c, WPARAM w, LPARAM l) {
    return OnBar(static_cast<TPreview*>(c), WM_VSCROLL, w, l);
}

static LRESULT OnSize(TWinControl* c, WPARAM w, LPARAM l) {
    TPreview* v = static_cast<TPreview*>(c);
    ObjectHold hold(v);
    LRESULT r = InheritedMessage(&kWinControlOps, v, WM_SIZE, w, l);
    // If the preview went away while the base handler ran, v must not be touched any more.
    if (hold.Gone()) return r;
    // Run twice, because Layout feeds the panel's present size into the calculation: the second
    // pass starts from the size that the first one set.
    Layout(v);
    Layout(v);
    RepaintPanel(v);
    return r;
}

// The wheel sent to the preview itself (it has the focus, or a message was posted to it);
// over a form the wheel reaches it through the wheel slot of the control under the cursor.
static void Wheel(void* context, TControl*, int up, int notches);
static LRESULT WheelMessage(TPreview* v, WPARAM w) {
    // The upper word is the signed wheel distance, 120 for a notch. For example, -240 gives -2,
    // passed on as up = 0 with 2 notches; a distance below 120 counts as 0.
    const int notches = (short)HIWORD(w) / 120;
    Wheel(v, v, notches > 0, notches < 0 ? -notches : notches);
    return 0;
}
static LRESULT OnWheel(TWinControl* c, WPARAM w, LPARAM) {
    return WheelMessage(static_cast<TPreview*>(c), w);
}
static LRESULT OnPanelWheel(TWinControl* c, WPARAM w, LPARAM) {
    // The pointer is set after the panel has been created, so a message that comes earlier is
    // answered with 0.
    TPreview* v = static_cast<TPreviewPanel*>(c)->preview;
    return v ? WheelMessage(v, w) : 0;
}

static const WinMessage kPreviewHandlers[] = {
    {WM_HSCROLL, OnHScroll},
    {WM_VSCROLL, OnVScroll},
    {WM_SIZE, OnSize},
    {WM_MOUSEWHEEL, OnWheel},
};

// ---- keys -----------------------------------------------------------------------------------------

static void PrevPage(TPreview* v) { ShowPage(v, v->panel->page - 1); }
// Reads the panel without a check, because PreviewDefaultHandler runs the key actions just when
// there is one.
static void NextPage(TPreview* v) { ShowPage(v, v->panel->page + 1); }
static void LastPage(TPreview* v) { ShowPage(v, PrinterPageCount()); }
static void FirstPage(TPreview* v) { ShowPage(v, 1); }
static void LineLeft(TPreview* v) { Scroll(v, false, kLineBack); }
static void LineRight(TPreview* v) { Scroll(v, false, kLineForward); }
static void LineUp(TPreview* v) { Scroll(v, true, kLineBack); }
static void LineDown(TPreview* v) { Scroll(v, true, kLineForward); }

struct KeyAction {
    WPARAM key;
    void (*action)(TPreview* v);
};
static const KeyAction kKeys[] = {
    {VK_PRIOR, PrevPage}, {VK_NEXT, NextPage}, {VK_END, LastPage},   {VK_HOME, FirstPage},
    {VK_LEFT, LineLeft},  {VK_RIGHT, LineRight}, {VK_UP, LineUp},    {VK_DOWN, LineDown},
};

static LRESULT PreviewDefaultHandler(TControl* self, UINT msg, WPARAM w, LPARAM l) {
    TPreview* v = static_cast<TPreview*>(self);
    // A key from the table ends here with 0; other keys and messages go on to the base handler.
    if (msg == WM_KEYDOWN && v->panel)
        for (const KeyAction& k : kKeys)
            if (k.key == w) {
                k.action(v);
                return 0;
            }
    return kWinControlOps.defaultHandler(self, msg, w, l);
}

// ---- the mouse ------------------------------------------------------------------------------------

static void Wheel(void* context, TControl*, int up, int notches) {
    TPreview* v = (TPreview*)context;
    if (!v->panel) return;
    v->vPos = WheelPosition(up != 0, notches, v->zoom, v->vPos, v->panel->Height, v->Height);
    Layout(v);
}

static void DragStart(void* context, int, int) {
    // Screen coordinates are needed, because the panel itself moves during the drag and its client
    // coordinates would shift under a resting cursor.
    GetCursorPos(&((TPreview*)context)->dragFrom);
}

static void DragMove(void* context, int, int) {
    TPreview* v = (TPreview*)context;
    TPreviewPanel* panel = v->panel;
    if (!panel || !panel->mouseDown) return;
    POINT pt;
    GetCursorPos(&pt);
    const int32_t h = DragPosition(pt.x - v->dragFrom.x, v->hPos, panel->Width, v->Width);
    const int32_t vv = DragPosition(pt.y - v->dragFrom.y, v->vPos, panel->Height, v->Height);
    // Moved on before the early return, so that each step counts from the last cursor position.
    // Distance dragged beyond a limit is thus used up and does not pile up for later.
    v->dragFrom = pt;
    if (h == v->hPos && vv == v->vPos) return;
    v->hPos = h, v->vPos = vv;
    Layout(v);
}

static void ZoomBy(TPreview* v, int step) {
    // At the smallest or largest zoom SetZoom answers false and no event is fired.
    if (SetZoom(v, v->zoom + step)) FireBare(v, v->OnZoomChanged);
}
static void ZoomIn(void* context, TControl*) { ZoomBy((TPreview*)context, 1); }
static void ZoomOut(void* context, TControl*) { ZoomBy((TPreview*)context, -1); }

// ---- the panel ------------------------------------------------------------------------------------

static void PanelCreateParams(TWinControl* self, CreateParamsRec* p) {
    DefaultCreateParams(self, p);
    p->style |= WS_BORDER;
    // Without these class styles a new size does not invalidate the whole window; the preview asks
    // for the repaint itself when it needs one.
    p->windowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

static void PanelPaint(TWinControl* self, HDC dc) {
    TPreviewPanel* panel = static_cast<TPreviewPanel*>(self);
    HENHMETAFILE page = PrinterPage(panel->page);
    // Null for a number outside the finished pages, which leaves the panel blank; SetZoom relies
    // on this.
    if (!page) return;
    int32_t pw, ph;
    PrinterPageExtent(&pw, &ph);
    // The mode has to be set before the extents, which the system ignores in its default mode. The
    // whole page then maps onto the whole panel, whatever the zoom has made its size.
    const int mode = SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, pw, ph, nullptr);
    SetViewportExtEx(dc, panel->Width, panel->Height, nullptr);
    RECT all = {0, 0, pw, ph};
    PlayEnhMetaFile(dc, page, &all);
    SetMapMode(dc, mode);
}

static void CreatePanel(TObject* self, TObject* owner) {
    TPreviewPanel* panel = static_cast<TPreviewPanel*>(self);
    CreateWinControl(self, owner);
    panel->page = 1;
    panel->ControlStyle |= CSF_OPAQUE;
    // Cleared so that the white set below is the panel's own and not its parent's colour.
    panel->ParentColor = 0;
    BrushSetColor(panel->Brush, 0xFFFFFF);
    panel->NoFocus = 1;
    panel->Cursor->id = (uint16_t)-21;   // the hand
}

static const WinMessage kPanelHandlers[] = {{WM_MOUSEWHEEL, OnPanelWheel}};

static WinControlOps PanelOps() {
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TPreviewPanel";
    o.create = CreatePanel;
    // The copied pointer would list the base class's messages a second time under this class; they
    // belong to the parent.
    o.messages = nullptr;
    o.messageCount = 0;
    o.createParams = PanelCreateParams;
    o.paint = PanelPaint;
    o.handlers = kPanelHandlers;
    o.handlerCount = CountOf(kPanelHandlers);
    return o;
}
static const WinControlOps kPanelOps = PanelOps();
// The panel's class function: the preview makes its panel, no script does (it is no symbol).
static void Native_TPREVIEWPANEL();
static GuiClass s_panelClass = {&kPanelOps, sizeof(TPreviewPanel), Native_TPREVIEWPANEL, 0, nullptr};
static void Native_TPREVIEWPANEL() { ClassFunction(s_panelClass); }

// A child made by the preview itself: its language object is never handed to a script.
static TWinControl* NewChild(GuiClass& cls, TPreview* owner) {
    // ClassFunction leaves the new object in the return item. Its native part is taken from there
    // and the item set to nil, so that the script creating a preview does not receive the child
    // instead.
    ClassFunction(cls);
    TWinControl* c = static_cast<TWinControl*>(NativeOf(ReturnItem()));
    ReturnItem()->type = T_NIL;
    // The preview is passed as the owner, so the child is one of its owned components.
    c->ops->create(c, owner);
    c->constructed = 1;
    return c;
}

// ---- the preview ------------------------------------------------------------------------------------

static void PreviewCreateParams(TWinControl* self, CreateParamsRec* p) {
    DefaultCreateParams(self, p);
    p->style |= WS_HSCROLL | WS_VSCROLL;
    p->windowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

static void PreviewCreateWnd(TWinControl* self) {
    kWinControlOps.createWnd(self);
    if (!self->Handle) return;
    TPreview* v = static_cast<TPreview*>(self);
    // The scroll bars could not be set before there was a window, so the layout is repeated now.
    Layout(v);
    RepaintPanel(v);
}

static void CreatePreview(TObject* self, TObject* owner) {
    TPreview* v = static_cast<TPreview*>(self);
    CreateWinControl(self, owner);
    v->ControlStyle |= CSF_ACCEPTS_CONTROLS | CSF_OPAQUE;
    v->Width = 146, v->Height = 150;
    OpsOf(v)->setTabStop(v, true);
    v->ParentColor = 0;
    BrushSetColor(v->Brush, 0xC0C0C0);
    v->zoom = kZoomNormal;
    v->hPos = v->vPos = 1;
    v->panel = static_cast<TPreviewPanel*>(NewChild(s_panelClass, v));
    v->panel->preview = v;
    TWinControl** shadows[] = {&v->rightShadow, &v->bottomShadow};
    for (TWinControl** s : shadows) {
        *s = NewChild(g_winControlClass, v);
        (*s)->ParentColor = 0;
        BrushSetColor((*s)->Brush, 0);
    }
    TPreviewPanel* p = v->panel;
    // The preview is the context of these slots, so the handlers work on it although the mouse is
    // over the panel.
    p->mouseDownSlot = {DragStart, v};
    p->mouseMoveSlot = {DragMove, v};
    p->dblClickSlot[0] = {ZoomIn, v};
    p->dblClickSlot[1] = {ZoomOut, v};
    p->wheelSlot = v->wheelSlot = {Wheel, v};
    // Registered last, when the panel and its shadows exist, because the printer restarts the
    // previews on its list.
    PrinterAddPreview(v);
}

static void DestroyPreview(TObject* self) {
    TPreview* v = static_cast<TPreview*>(self);
    HeldRelease(&v->OnPageChanged);
    HeldRelease(&v->OnZoomChanged);
    PrinterRemovePreview(v);
    // Nulled before the base destroys the owned children, so that a late layout, paint or key
    // request finds no panel.
    v->panel = nullptr, v->rightShadow = v->bottomShadow = nullptr;
    DestroyWinControl(self);
}

// ---- messages -----------------------------------------------------------------------------------------

static TPreview* Self() { return ReceiverAs<TPreview>(); }

static void Msg_PAGE() { if (TPreview* v = Self()) ReturnLong(v->panel ? v->panel->page : 0); }
static void Msg__PAGE() {
    TPreview* v = Self();
    int32_t n;
    if (!v || !SetterNumber(&n)) return;
    UnwindScope scope;
    ShowPage(v, n);
    // Answers the page now in effect, so a refused number gives the old page back.
    ReturnLong(v->panel ? v->panel->page : 0);
}
static void Msg_PAGES() { if (Self()) ReturnLong(PrinterPageCount()); }
static void Msg_ZOOM() { if (TPreview* v = Self()) ReturnLong(v->zoom); }
static void ViewAt(int zoom) {
    // Calls SetZoom directly, so unlike a double-click these messages fire no OnZoomChanged.
    if (TPreview* v = Self()) SetZoom(v, zoom);
}
static void Msg_VIEWFULLSIZE() { ViewAt(kZoomFull); }
static void Msg_VIEWNORMAL() { ViewAt(kZoomNormal); }
static void Msg_VIEWZOOM() { ViewAt(kZoomZoomed); }

static const Message kPreviewMessages[] = {
    {"PAGE", Msg_PAGE},                 {"_PAGE", Msg__PAGE},
    {"PAGES", Msg_PAGES},               {"_PAGES", RaiseReadOnlyError},
    {"ZOOM", Msg_ZOOM},                 {"_ZOOM", RaiseReadOnlyError},
    {"VIEWFULLSIZE", Msg_VIEWFULLSIZE}, {"VIEWNORMAL", Msg_VIEWNORMAL},
    {"VIEWZOOM", Msg_VIEWZOOM},
    {"ONPAGECHANGED", EventGetter<TPreview, &TPreview::OnPageChanged>},
    {"_ONPAGECHANGED", EventSetter<TPreview, &TPreview::OnPageChanged>},
    {"ONZOOMCHANGED", EventGetter<TPreview, &TPreview::OnZoomChanged>},
    {"_ONZOOMCHANGED", EventSetter<TPreview, &TPreview::OnZoomChanged>},
};

static WinControlOps PreviewOps() {
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TPreview";
    o.create = CreatePreview;
    o.destroy = DestroyPreview;
    o.messages = kPreviewMessages;
    o.messageCount = CountOf(kPreviewMessages);
    o.defaultHandler = PreviewDefaultHandler;
    o.createParams = PreviewCreateParams;
    o.createWnd = PreviewCreateWnd;
    o.handlers = kPreviewHandlers;
    o.handlerCount = CountOf(kPreviewHandlers);
    return o;
}
static const WinControlOps kPreviewOps = PreviewOps();

static void Native_TPREVIEW();
static GuiClass s_previewClass = {&kPreviewOps, sizeof(TPreview), Native_TPREVIEW, 0, nullptr};
static void Native_TPREVIEW() { ClassFunction(s_previewClass); }

XB_SYMBOLS SymbolRecord kPreviewNatives[] = {{}, {"TPREVIEW", 0, {Native_TPREVIEW}}};

}  // namespace xb

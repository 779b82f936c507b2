// TLabel: a caption drawn by the control itself in a window of its own class, sized to its
// text after every change of text, font, border or bounds while AutoSize is on, with a themed
// single-line border; and the erase shared by the controls that draw themselves.
#include "gui/application.h"
#include "gui/stdctrls.h"
#include "print/color.h"
#include "runtime/extend.h"
#include "runtime/memory.h"

namespace xb {

// ---- shared by the controls that draw themselves --------------------------------------------------

void EraseOwnDrawn(TWinControl* c, HDC dc, bool parentBackground) {
    RECT r;
    GetClientRect(c->Handle, &r);
    ThemeEntries* t = g_application ? &g_application->themes : nullptr;
    // The parent's themed background is drawn only if theming is active, the parent has a theme
    // class and the entry point was found. Otherwise the control's own brush fills the area.
    if (parentBackground && AppThemed() && c->Parent && c->Parent->ThemeClass && t &&
        t->DrawThemeParentBackground)
        t->DrawThemeParentBackground(c->Handle, dc, &r);
    else
        FillRect(dc, &r, BrushHandle(c->Brush));
}

// Creates the control the way the language does: class function first, then the CREATE message
// with the owner's object, or an empty item without one. Null is returned if CREATE broke off,
// left the object unconstructed or destroyed it.
TWinControl* NewStdControl(GuiClass& cls, TComponent* owner) {
    static MessageName s_create = {"CREATE"};
    ClassFunction(cls);
    TObject* o = NativeOf(ReturnItem());
    if (!o) return nullptr;
    Item* object = NewLooseItem(ReturnItem());
    Item arg = {};
    if (owner && owner->link) arg = *owner->link;
    uint16_t status = SendMessageTo(object, s_create, &arg, 1);
    ReleaseLooseItem(object);
    ReturnItem()->type = T_NIL;
    if (status == kBreak || !o->constructed || o->destroyed) return nullptr;
    return static_cast<TWinControl*>(o);
}

// ---- the label ------------------------------------------------------------------------------------

static const UINT kAlignFlags[3] = {DT_LEFT, DT_RIGHT, DT_CENTER};
// Values 0, 1 and 2 select left, right and centre; a larger one falls back to left instead of
// reading past the table.
static UINT AlignFlag(uint8_t alignment) { return alignment < 3 ? kAlignFlags[alignment] : DT_LEFT; }

// Measures on a screen device context, so the size can be computed before the label has a window.
// DT_CALCRECT only fills in the rectangle and draws nothing. The caption text is freed here.
void LabelAdjustSize(TLabel* l) {
    char* text = CaptionOf(l);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle(l->Font));
    RECT r = {0, 0, GetSystemMetrics(SM_CXSCREEN), 0};
    DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    FreeMemory(text);
    int32_t w = r.right - r.left, h = r.bottom - r.top;
    // The border needs room around the text: a text of 60 by 13 gives a label of 65 by 16.
    if (l->BorderStyle == 1) w += 5, h += 3;
    // The base setBounds is called directly. Going through LabelSetBounds would start the next
    // adjustment from within this one, without end.
    kWinControlOps.setBounds(l, l->Left, l->Top, w, h);
}

static void AdjustIfAuto(TLabel* l) {
    if (l->AutoSize) LabelAdjustSize(l);
}

// The defaults are set after the base creation. NoFocus keeps the label out of navigation and
// makes OnSetFocusMsg return the focus to the active control.
static void CreateLabel(TObject* self, TObject* owner) {
    CreateWinControl(self, owner);
    TLabel* l = static_cast<TLabel*>(self);
    l->AutoSize = l->Transparent = 1;
    l->NoFocus = 1;
    l->ParentColor = 0;
}

// The base reaction comes first, so the measuring that follows it works with the changed font.
static void LabelFontChanged(TControl* self) {
    kWinControlOps.fontChanged(self);
    AdjustIfAuto(static_cast<TLabel*>(self));
}

// With AutoSize on, only the position lasts: a request for 200 by 50 is applied and then replaced
// by the size of the text.
static void LabelSetBounds(TControl* self, int32_t left, int32_t top, int32_t width, int32_t height) {
    kWinControlOps.setBounds(self, left, top, width, height);
    AdjustIfAuto(static_cast<TLabel*>(self));
}

static void LabelSetText(TControl* self, const char* text) {
    kWinControlOps.setText(self, text);
    TLabel* l = static_cast<TLabel*>(self);
    AdjustIfAuto(l);
    // A new text may have the same size as the old one, so the repaint is requested separately
    // from the adjustment.
    if (l->Handle) InvalidateRect(l->Handle, nullptr, TRUE);
}

static void LabelParentColorChanged(TWinControl* self) {
    kWinControlOps.parentColorChanged(self);
    // A transparent label shows its parent's background, so it must be repainted when the parent's
    // colour changes.
    if (static_cast<TLabel*>(self)->Transparent) RepaintWindow(self, true);
}

static void LabelCreateParams(TWinControl* self, CreateParamsRec* p) {
    DefaultCreateParams(self, p);
    // CS_DBLCLKS is needed for the window to receive double-click messages. The two redraw styles
    // repaint it whole after a change of size, since centred or right-aligned text then moves.
    p->windowClass.style = CS_SAVEBITS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    if (static_cast<TLabel*>(self)->BorderStyle == 1) p->style |= WS_BORDER;
}

static void LabelPaint(TWinControl* self, HDC dc) {
    TLabel* l = static_cast<TLabel*>(self);
    char* text = CaptionOf(l);
    RECT r;
    GetClientRect(l->Handle, &r);
    if (l->BorderStyle == 1) r.left += 1;
    SetTextColor(dc, ResolveColor(l->Font->color));
    // The text is drawn without a background of its own, so what LabelEraseBkgnd painted stays
    // visible between the letters.
    int oldMode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, FontHandle(l->Font));
    UINT flags = AlignFlag(l->Alignment) | DT_EXPANDTABS | DT_VCENTER;
    if (l->WordWrap) flags |= DT_WORDBREAK;
    DrawTextA(dc, text, -1, &r, flags);
    SelectObject(dc, oldFont);
    SetBkMode(dc, oldMode);
    FreeMemory(text);
}

static LRESULT LabelEraseBkgnd(TWinControl* c, WPARAM w, LPARAM l) {
    // Painting happens only when both parameters carry the same device context. In the other case
    // nothing is drawn, yet the answer 1 still tells Windows that no erasing is left to do.
    if (w == (WPARAM)l) EraseOwnDrawn(c, (HDC)w, static_cast<TLabel*>(c)->Transparent != 0);
    return 1;
}

// The border of a bordered label drawn as the theme's edit frame.
static LRESULT LabelNcPaint(TWinControl* c, WPARAM w, LPARAM l) {
    // The default border is drawn first and remains as it is when the label has no border or
    // theming isn't available.
    LRESULT result = OpsOf(c)->defaultHandler(c, WM_NCPAINT, w, l);
    ThemeEntries* t = g_application ? &g_application->themes : nullptr;
    if (static_cast<TLabel*>(c)->BorderStyle != 1 || !AppThemed() || !c->Themed || !t ||
        !t->OpenThemeData || !t->DrawThemeBackground || !c->Handle)
        return result;
    HANDLE theme = t->OpenThemeData(c->Handle, L"Edit");
    if (!theme) return result;
    HDC dc = GetWindowDC(c->Handle);
    RECT r;
    GetWindowRect(c->Handle, &r);
    // The window rectangle is in screen coordinates, but the window's device context starts at its
    // own corner: (100, 200, 160, 216) becomes (0, 0, 60, 16).
    OffsetRect(&r, -r.left, -r.top);
    // Everything but a frame one pixel wide is excluded, here (1, 1, 59, 15), so the theme's
    // background can't cover the text.
    ExcludeClipRect(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    t->DrawThemeBackground(theme, dc, 1, 1, &r, nullptr);
    ReleaseDC(c->Handle, dc);
    t->CloseThemeData(theme);
    return result;
}

static const WinMessage kLabelHandlers[] = {
    {WM_ERASEBKGND, LabelEraseBkgnd},
    {WM_NCPAINT, LabelNcPaint},
};

// ---- messages ---------------------------------------------------------------------------------------

static void AlignmentChanged(TLabel* l) {
    RepaintWindow(l, true);
    if (l->Parent && l->Parent->Handle) UpdateWindow(l->Parent->Handle);
}
static void AutoSizeChanged(TLabel* l) { AdjustIfAuto(l); }
static void BorderStyleChanged(TLabel* l) {
    // The border is a window style given in LabelCreateParams, so the window is created anew. The
    // size follows because a border adds to it.
    OpsOf(l)->recreateWnd(l);
    AdjustIfAuto(l);
}
static void Repainted(TLabel* l) { RepaintWindow(l, true); }

static const Message kLabelMessages[] = {
    {"ALIGNMENT", IntGetter<TLabel, uint8_t, &TLabel::Alignment>},
    {"_ALIGNMENT", IntSetter<TLabel, uint8_t, &TLabel::Alignment, AlignmentChanged>},
    {"AUTOSIZE", BoolGetter<TLabel, int32_t, &TLabel::AutoSize>},
    {"_AUTOSIZE", BoolSetter<TLabel, &TLabel::AutoSize, AutoSizeChanged>},
    {"BORDERSTYLE", IntGetter<TLabel, uint8_t, &TLabel::BorderStyle>},
    {"_BORDERSTYLE", IntSetter<TLabel, uint8_t, &TLabel::BorderStyle, BorderStyleChanged>},
    {"TRANSPARENT", BoolGetter<TLabel, int32_t, &TLabel::Transparent>},
    {"_TRANSPARENT", BoolSetter<TLabel, &TLabel::Transparent, Repainted>},
    {"WORDWRAP", BoolGetter<TLabel, int32_t, &TLabel::WordWrap>},
    {"_WORDWRAP", BoolSetter<TLabel, &TLabel::WordWrap, Repainted>},
};

static WinControlOps LabelOps() {
    // Starting from a copy of the base table, entries not replaced below keep the behaviour of a
    // windowed control.
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TLabel";
    o.create = CreateLabel;
    o.messages = kLabelMessages;
    o.messageCount = CountOf(kLabelMessages);
    o.fontChanged = LabelFontChanged;
    o.setBounds = LabelSetBounds;
    o.setText = LabelSetText;
    o.parentColorChanged = LabelParentColorChanged;
    o.createParams = LabelCreateParams;
    o.paint = LabelPaint;
    o.handlers = kLabelHandlers;
    o.handlerCount = CountOf(kLabelHandlers);
    return o;
}
const WinControlOps kLabelOps = LabelOps();

static void Native_TLABEL() { ClassFunction(g_labelClass); }
GuiClass g_labelClass = {&kLabelOps, sizeof(TLabel), Native_TLABEL, 0, nullptr};

XB_SYMBOLS SymbolRecord kLabelNatives[] = {{}, {"TLABEL", 0, {Native_TLABEL}}};

}  // namespace xb

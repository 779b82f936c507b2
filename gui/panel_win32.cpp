// TPanel: a container drawn by the control itself: raised or lowered outer and inner bevels,
// a caption centred vertically between them, and the layout rectangle its aligned children
// are placed in, inside the bevels.
#include "gui/stdctrls.h"
#include "print/color.h"
#include "runtime/extend.h"
#include "runtime/memory.h"

namespace xb {

// DrawEdge flags by bevel value (0 none, 1 lowered, 2 raised).
static const UINT kOuterEdge[3] = {0, BDR_SUNKENOUTER, BDR_RAISEDOUTER};
static const UINT kInnerEdge[3] = {0, BDR_SUNKENINNER, BDR_RAISEDINNER};
static const UINT kAlignFlags[3] = {DT_LEFT, DT_RIGHT, DT_CENTER};

static UINT Edge(const UINT (&table)[3], uint8_t bevel) { return bevel < 3 ? table[bevel] : 0; }

static void CreatePanel(TObject* self, TObject* owner) {
    CreateWinControl(self, owner);
    TPanel* p = static_cast<TPanel*>(self);
    p->Width = 185;
    p->Height = 41;
    p->Alignment = p->BevelInner = p->BevelOuter = 2;
    p->NoFocus = 1;
    p->ParentColor = 0;
    // A container: its painting must leave the children's windows alone.
    p->ControlStyle |= CSF_ACCEPTS_CONTROLS;
}

static void PanelPaint(TWinControl* self, HDC dc) {
    TPanel* p = static_cast<TPanel*>(self);
    RECT r;
    GetClientRect(p->Handle, &r);
    UINT edge = Edge(kOuterEdge, p->BevelOuter) | Edge(kInnerEdge, p->BevelInner);
    if (edge) DrawEdge(dc, &r, edge, BF_RECT);
    char* text = CaptionOf(p);
    if (*text) {
        int n = (p->BevelOuter != 0) + (p->BevelInner != 0);
        InflateRect(&r, -(n + 1), -(n + 1));
        // The font height is negative for character heights: the caption box is narrowed
        // around the middle by the rest of the panel's height.
        int v = (p->Height - 4 + p->Font->height) / 2;
        r.top += v - 1;
        r.bottom -= v - 1;
        SetTextColor(dc, ResolveColor(p->Font->color));
        SetBkColor(dc, ResolveColor(p->Brush->color));
        HGDIOBJ oldFont = SelectObject(dc, FontHandle(p->Font));
        int oldMode = SetBkMode(dc, TRANSPARENT);
        UINT align = p->Alignment < 3 ? kAlignFlags[p->Alignment] : DT_LEFT;
        DrawTextA(dc, text, -1, &r, align | DT_VCENTER | DT_EXPANDTABS);
        SetBkMode(dc, oldMode);
        SelectObject(dc, oldFont);
    }
    FreeMemory(text);
}

static void PanelAdjustClientRect(TWinControl* self, RECT* r) {
    TPanel* p = static_cast<TPanel*>(self);
    int inset = p->BevelInner ? 2 : p->BevelOuter ? 1 : 0;
    InflateRect(r, -inset, -inset);
}

static void PanelSetText(TControl* self, const char* text) {
    kWinControlOps.setText(self, text);
    RepaintWindow(static_cast<TWinControl*>(self), true);
}

static void PanelParentColorChanged(TWinControl* self) {
    kWinControlOps.parentColorChanged(self);
    if (static_cast<TPanel*>(self)->Transparent) RepaintWindow(self, true);
}

static LRESULT PanelEraseBkgnd(TWinControl* c, WPARAM w, LPARAM l) {
    if (w == (WPARAM)l) EraseOwnDrawn(c, (HDC)w, static_cast<TPanel*>(c)->Transparent != 0);
    return 1;
}

static const WinMessage kPanelHandlers[] = {
    {WM_ERASEBKGND, PanelEraseBkgnd},
};

// A bevel change moves the layout rectangle: aligned children are placed again.
static void BevelChanged(TPanel* p) {
    if (p->Handle) OpsOf(p)->realign(p);
    RepaintWindow(p, true);
}
static void Repainted(TPanel* p) { RepaintWindow(p, true); }

static const Message kPanelMessages[] = {
    {"ALIGNMENT", IntGetter<TPanel, uint8_t, &TPanel::Alignment>},
    {"_ALIGNMENT", IntSetter<TPanel, uint8_t, &TPanel::Alignment, Repainted>},
    {"BEVELINNER", IntGetter<TPanel, uint8_t, &TPanel::BevelInner>},
    {"_BEVELINNER", IntSetter<TPanel, uint8_t, &TPanel::BevelInner, BevelChanged>},
    {"BEVELOUTER", IntGetter<TPanel, uint8_t, &TPanel::BevelOuter>},
    {"_BEVELOUTER", IntSetter<TPanel, uint8_t, &TPanel::BevelOuter, BevelChanged>},
    {"TRANSPARENT", BoolGetter<TPanel, int32_t, &TPanel::Transparent>},
    {"_TRANSPARENT", BoolSetter<TPanel, &TPanel::Transparent, Repainted>},
};

static WinControlOps PanelOps() {
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TPanel";
    o.create = CreatePanel;
    o.messages = kPanelMessages;
    o.messageCount = CountOf(kPanelMessages);
    o.setText = PanelSetText;
    o.parentColorChanged = PanelParentColorChanged;
    o.paint = PanelPaint;
    o.adjustClientRect = PanelAdjustClientRect;
    o.handlers = kPanelHandlers;
    o.handlerCount = CountOf(kPanelHandlers);
    return o;
}
const WinControlOps kPanelOps = PanelOps();

static void Native_TPANEL() { ClassFunction(g_panelClass); }
GuiClass g_panelClass = {&kPanelOps, sizeof(TPanel), Native_TPANEL, 0, nullptr};

XB_SYMBOLS SymbolRecord kPanelNatives[] = {{}, {"TPANEL", 0, {Native_TPANEL}}};

}  // namespace xb

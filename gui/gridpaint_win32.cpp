// TStringGrid's layout and painting: effective widths and the columns and rows that fit, the
// places of the header, footer, scroll bars and corner panel, the paint that walks only the
// visible records around the current one and leaves the data source on it, and the drawing of
// rows and cells (OnDrawCell with its colours by reference, images, word wrap and multi-line
// text, grid lines, focus marks).
#include "gui/grid.h"
#include "gui/application.h"
#include "gui/header.h"
#include "lang/display.h"
#include "print/color.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include <string.h>

namespace xb {

// ---- metrics and layout ---------------------------------------------------------------------

static int32_t TextHeightOf(TFont* f) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle(f));
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return tm.tmHeight;
}

static int32_t BarCharWidth(TWinControl* bar) {
    return bar ? HeaderCharWidth(static_cast<THeaderControl*>(bar)) : 0;
}

void GridFontMetrics(TStringGrid* g) {
    int32_t h = g->Font ? g->Font->height : -11;
    g->RowHeight = (h < 0 ? -h : h) + 5;
    g->lineHeight = g->Font ? TextHeightOf(g->Font) : 13;
}

// The caption lengths of a bar, into a new array the caller frees (null when none).
static int32_t* CaptionLengths(TWinControl* bar, int32_t* n) {
    *n = 0;
    THeaderControl* h = static_cast<THeaderControl*>(bar);
    if (!h || h->Items->count == 0) return nullptr;
    int32_t* lens = (int32_t*)AllocZeroed(sizeof(int32_t) * (size_t)h->Items->count);
    for (int32_t i = 0; i < h->Items->count; i++) lens[i] = (int32_t)strlen(StringsGet(h->Items, i));
    *n = h->Items->count;
    return lens;
}

static int32_t* WidthArray(TStringGrid* g) { return (int32_t*)g->widths->items; }

int32_t GridColumnCount(TStringGrid* g) { return g->widths->count; }

static void PlaceChild(TWinControl* c, int32_t x, int32_t y, int32_t w, int32_t h, bool show) {
    if (!c) return;
    if (show) SetBoundsOverridable(c, x, y, w, h);
    if ((c->Visible != 0) != show) OpsOf(c)->setVisible(c, show);
}

// A header or footer gets the drawn widths of its sections in pixels (the last visible column
// widened by AutoExpand), refuses the drag of LeftCol's section and, with AutoExpand, of the
// last one, and sits shifted left by the columns before LeftCol.
static void PlaceBar(TStringGrid* g, TWinControl* bar, int32_t x, int32_t y, bool show) {
    THeaderControl* h = static_cast<THeaderControl*>(bar);
    if (!h) return;
    h->fillLast = 0;
    h->lastFixed = g->AutoExpand;
    h->fixedSection = g->LeftCol;
    int32_t n = h->Items->count, lastShown = g->LeftCol + g->fit.visible - 1;
    int32_t* w = (int32_t*)AllocZeroed(sizeof(int32_t) * (size_t)(n + 1));
    bool same = h->Sizes->count == n;
    for (int32_t i = 0; i < n; i++) {
        w[i] = i < GridColumnCount(g) ? WidthArray(g)[i] : 0;
        if (i == lastShown && !g->fit.cutOff) w[i] = g->fit.lastWidth;
        if (same && HeaderWidthOf(h, i) != w[i]) same = false;
    }
    if (!same) HeaderSetWidths(h, w, n);
    int32_t sum = 0;
    for (int32_t i = 0; i < n; i++) sum += w[i];
    FreeMemory(w);
    PlaceChild(h, x, y, sum, h->Height, show);
}

void GridLayout(TStringGrid* g) {
    int32_t nh = 0, nf = 0;
    int32_t* hl = CaptionLengths(g->header, &nh);
    int32_t* fl = CaptionLengths(g->footer, &nf);
    int32_t ns = g->Sizes->count;
    int32_t n = ns > nh ? ns : nh;
    if (nf > n) n = nf;
    int32_t* sizes = (int32_t*)AllocZeroed(sizeof(int32_t) * (size_t)(ns + 1));
    for (int32_t i = 0; i < ns; i++) sizes[i] = (int32_t)(intptr_t)g->Sizes->items[i];
    int32_t* out = (int32_t*)AllocZeroed(sizeof(int32_t) * (size_t)(n + 1));
    GridEffectiveWidths(sizes, ns, hl, nh, BarCharWidth(g->header), fl, nf, BarCharWidth(g->footer),
                        out);
    ListClear(g->widths);
    for (int32_t i = 0; i < n; i++) ListAdd(g->widths, (void*)(intptr_t)out[i]);
    FreeMemory(out);
    FreeMemory(sizes);
    FreeMemory(hl);
    FreeMemory(fl);

    RECT client = {0, 0, g->Width, g->Height};
    if (g->Handle) GetClientRect(g->Handle, &client);
    bool vShow = g->vbar && (g->ScrollBars & 2), hShow = g->hbar && (g->ScrollBars & 1);
    int32_t vw = vShow ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    int32_t hh = hShow ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    int32_t cw = client.right - vw, ch = client.bottom;
    if (g->LeftCol >= n) g->LeftCol = n > 0 ? n - 1 : 0;
    g->fit = GridFitColumns(WidthArray(g), n, g->LeftCol, cw, g->AutoExpand != 0);
    g->visibleCols = g->fit.visible;

    // Header and footer, shifted left by the columns before LeftCol.
    int32_t shift = 0;
    for (int32_t i = 0; i < g->LeftCol && i < n; i++) shift += WidthArray(g)[i];
    bool headerShows = g->header && g->ShowHeader;
    bool footerShows = g->footer && g->ShowFooter;
    int32_t headerH = headerShows ? g->header->Height : 0;
    int32_t footerH = footerShows ? g->footer->Height : 0;
    PlaceBar(g, g->header, -shift, 0, headerShows);
    PlaceBar(g, g->footer, -shift, ch - hh - footerH, footerShows);
    g->headerOffset = headerH;
    PlaceChild(g->vbar, cw, 0, vw, ch - hh, vShow);
    PlaceChild(g->hbar, 0, ch - hh, cw, hh, hShow);
    PlaceChild(g->corner, cw, ch - hh, vw, hh, vShow && hShow);
    g->VisibleRows = GridVisibleRows(ch, headerH, footerH, hh, g->RowHeight);
    if (g->RowPos > g->VisibleRows && g->VisibleRows > 0) g->RowPos = g->VisibleRows;
}

void GridRepaint(TStringGrid* g) {
    if (g->Handle) RepaintWindow(g, false);
}

// ---- drawing ---------------------------------------------------------------------------------

struct DrawState {
    HDC dc;
    int32_t right;               // the rows' right edge (the vertical bar excluded)
};

// OnDrawCell (grid, ordinal, column, text colour, background colour, image holder, cell font)
// with the two colours by reference; they come back changed when the block set numbers.
static void CellEvent(TStringGrid* g, int32_t column, int32_t* text, int32_t* back,
                      const Item* holder) {
    if (UnwindPending() || !g->link) return;
    Item* refs[2] = {NewLooseItem(), NewLooseItem()};
    *refs[0] = IntItem(*text);
    *refs[1] = IntItem(*back);
    SetSymbol(Push(), g_symEval);
    *Push() = *g->OnDrawCell;
    *Push() = *g->link;
    *Push() = IntItem(g->Row);
    *Push() = IntItem(column);
    for (Item* r : refs) {
        Item* p = Push();
        p->type = T_ITEMREF;
        p->u.ref = r;
    }
    *Push() = *holder;
    if (g->cellFont->link) *Push() = *g->cellFont->link;
    else Push()->type = T_NIL;
    StackOverflowCheck();
    uint16_t status = CallEval(7);
    KeepUnwind(status);
    if (status != kBreak) {
        if (IsNumeric(refs[0])) *text = IntOf(refs[0]);
        if (IsNumeric(refs[1])) *back = IntOf(refs[1]);
    }
    ReleaseLooseItem(refs[0]);
    ReleaseLooseItem(refs[1]);
}

static int32_t AlignmentOf(TStringGrid* g, int32_t column) {
    if (column < 0 || column >= g->Alignments->count) return 0;
    return (int32_t)(intptr_t)g->Alignments->items[column];
}

static const UINT kAlignFlags[3] = {DT_LEFT, DT_RIGHT, DT_CENTER};

// The image kind of a value answered by GetData (0 for anything that is no graphic object).
static uint8_t ImageKindOf(const Item* v) {
    TObject* o = NativeOf(v);
    if (!o) return GI_NONE;
    if (o->kind.IsPicture) return GI_PICTURE;
    if (o->kind.IsIcon) return GI_ICON;
    if (o->kind.IsBitmap) return GI_BITMAP;
    if (o->kind.IsJPeg) return GI_JPEG;
    if (o->kind.IsGif) return GI_GIF;
    return GI_NONE;
}

// The holder's image of a kind and its kind letter.
static const int kHolderIndex[6] = {0, 0, PK_ICON, PK_BITMAP, PK_JPEG, PK_GIF};
static const char kKindLetter[PK_COUNT] = {'B', 'I', 'J', 'G'};

// The holder of the cell's kind shares the answered object's image (handle, palette and size;
// the holder's own mask colour stays); the object is not changed. Answers the holder object
// handed to OnDrawCell, the holder's image in *dst and the object's in *src. What the holder
// shows after OnDrawCell is drawn (an image the event loaded into it, too).
static TObject* ShareImage(TStringGrid* g, TObject* o, uint8_t kind, TImage** dst, TImage** src) {
    TPicture* holder = g->imageHolder;
    *dst = *src = nullptr;
    int k = kHolderIndex[kind];
    if (kind == GI_PICTURE) {
        TPicture* p = static_cast<TPicture*>(o);
        for (int i = 0; i < PK_COUNT; i++)
            if (kKindLetter[i] == p->current) k = i;
        if (p->current) *src = p->image[k];
    } else {
        *src = static_cast<TImage*>(o);
    }
    TImage* d = holder->image[k];
    if (d && d->handle) ImageRelease(d);   // something a script loaded into the holder
    *dst = d;
    if (d && *src && (*src)->handle) {
        d->handle = (*src)->handle;
        d->palette = (*src)->palette;
        d->width = (*src)->width;
        d->height = (*src)->height;
        holder->current = kKindLetter[k];
    }
    return kind == GI_PICTURE ? static_cast<TObject*>(holder) : static_cast<TObject*>(d);
}

static void Unshare(TImage* dst, TImage* src) {
    if (!dst || !src || dst->handle != src->handle) return;
    dst->handle = nullptr;
    dst->palette = nullptr;
    dst->width = dst->height = 0;
}

// The icon at 32 x 32; bitmaps, JPEG and GIF transparent over their mask colour.
static void DrawImage(HDC dc, TImage* img, bool icon, int x, int y) {
    if (!img || !img->handle) return;
    if (icon) {
        DrawIconEx(dc, x, y, (HICON)img->handle, 32, 32, 0, nullptr, DI_NORMAL);
        return;
    }
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    RECT dst = {x, y, x + img->width, y + img->height};
    RECT src = {0, 0, img->width, img->height};
    StretchDraw(dc, (HBITMAP)img->handle, img->palette, dst, src, img->maskColor);
}

static void DrawCell(TStringGrid* g, DrawState& s, int32_t top, int32_t c, bool selected,
                     bool lastSelectedCell, int32_t rowText, int32_t rowBack) {
    int32_t left, width;
    GridColumnSpan(WidthArray(g), GridColumnCount(g), g->LeftCol, g->fit, c, &left, &width);
    int32_t column = g->LeftCol + c;
    Item* value = g->work;
    GridData(g, GO_GETDATA, column + 1, value);
    if (g->destroyed) return;
    uint8_t kind = ImageKindOf(value);
    g->imageKind = kind;
    DisplayText text = {};
    if (kind == GI_NONE) MakeDisplayText(value, true, &text);
    else text.text = "", text.length = 0;
    int32_t textColor = rowText, back = rowBack;
    TFont* font = selected ? g->SelectedFont : g->Font;
    TImage *shared = nullptr, *source = nullptr;
    TObject* holderObject = kind != GI_NONE ? ShareImage(g, NativeOf(value), kind, &shared, &source) : nullptr;
    if (g->OnDrawCell) {
        FontAssign(g->cellFont, font);
        Item holder = {};
        if (holderObject && holderObject->link) holder = *holderObject->link;
        int32_t t = textColor, b = back;
        CellEvent(g, column + 1, &t, &b, &holder);
        if (g->destroyed) return;
        textColor = t;
        if (!selected) back = b;
        font = g->cellFont;
    }
    SelectObject(s.dc, FontHandle(font));
    RECT r = {left, top + 1, left + width, top + g->RowHeight};
    SetBkColor(s.dc, ResolveColor(back));
    ExtTextOutA(s.dc, 0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
    RECT box = {r.left + 6, r.top, r.right - 6, r.bottom};
    if (shared) DrawImage(s.dc, shared, kind == GI_ICON || shared->kind.IsIcon, box.left, box.top);
    Unshare(shared, source);
    SetTextColor(s.dc, ResolveColor(textColor));
    SetBkMode(s.dc, TRANSPARENT);
    UINT flags = kAlignFlags[AlignmentOf(g, column)] | DT_NOPREFIX;
    flags |= g->WordWrap ? DT_WORDBREAK : DT_SINGLELINE;
    if (g->MultiLine && text.length) {
        int32_t starts[64], lens[64];
        int32_t n = GridSplitLines(text.text, (int32_t)text.length, starts, lens, 64);
        if (n > 64) n = 64;
        RECT line = box;
        for (int32_t i = 0; i < n && line.top < box.bottom; i++) {
            DrawTextA(s.dc, text.text + starts[i], lens[i], &line, flags);
            line.top += g->lineHeight;
        }
    } else if (text.length) {
        DrawTextA(s.dc, text.text, (int)text.length, &box, flags | DT_VCENTER);
    }
    SetBkMode(s.dc, OPAQUE);
    if (g->GridVertical && !(g->RowSelect && selected && !lastSelectedCell)) {
        MoveToEx(s.dc, r.right - 1, top, nullptr);
        LineTo(s.dc, r.right - 1, top + g->RowHeight);
    }
}

// Draws visible row r for the record the data source is on (Row is its ordinal).
static void DrawRow(TStringGrid* g, DrawState& s, int32_t r, bool selected) {
    if (!g->AllowSelect) selected = false;
    int32_t top = GridRowTop(r, g->headerOffset, g->RowHeight);
    int32_t normalText = g->Font ? g->Font->color : -9;
    int32_t selText = g->SelectedFont->color;
    int32_t selBack = g->Focused ? g->SelectedFocusColor : g->SelectedUnfocusColor;
    HGDIOBJ oldPen = SelectObject(s.dc, PenHandle(g->gridPen));
    ObjectHold hold(g);
    for (int32_t c = 0; c < g->fit.visible && !hold.Gone(); c++) {
        bool cellSelected = selected && (g->RowSelect || g->LeftCol + c == g->Col);
        DrawCell(g, s, top, c, cellSelected, c == g->fit.visible - 1,
                 cellSelected ? selText : normalText, cellSelected ? selBack : g->NormalColor);
    }
    if (hold.Gone()) return;
    int32_t bottom = top + g->RowHeight;
    if (g->GridHorizontal) {
        MoveToEx(s.dc, 0, bottom, nullptr);
        LineTo(s.dc, s.right, bottom);
        if (g->FocusStyle >= 2) {
            MoveToEx(s.dc, 0, top, nullptr);
            LineTo(s.dc, s.right, top);
        }
    }
    SelectObject(s.dc, oldPen);
    if (!selected || g->FocusStyle == 0 || !g->Focused) return;
    RECT mark;
    if (g->RowSelect) {
        int32_t l, w;
        GridColumnSpan(WidthArray(g), GridColumnCount(g), g->LeftCol, g->fit, g->fit.visible - 1, &l, &w);
        mark = RECT{0, top + 1, l + w, bottom};
    } else {
        int32_t c = g->Col - g->LeftCol, l, w;
        if (c < 0 || c >= g->fit.visible) return;
        GridColumnSpan(WidthArray(g), GridColumnCount(g), g->LeftCol, g->fit, c, &l, &w);
        mark = RECT{l, top + 1, l + w, bottom};
    }
    if (g->FocusStyle == 1) {
        SetTextColor(s.dc, RGB(0, 0, 0));
        SetBkColor(s.dc, RGB(255, 255, 255));
        DrawFocusRect(s.dc, &mark);
    } else if (g->FocusStyle == 2 || !AppThemed()) {
        DrawEdge(s.dc, &mark, EDGE_RAISED, BF_RECT);
    }
}

static DrawState BeginDraw(TStringGrid* g, HDC dc) {
    DrawState s = {dc, 0};
    RECT client;
    GetClientRect(g->Handle, &client);
    s.right = client.right - ((g->vbar && (g->ScrollBars & 2)) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    IntersectClipRect(dc, 0, g->headerOffset, s.right, client.bottom);
    return s;
}

void GridDrawRowNow(TStringGrid* g, int32_t r, bool selected) {
    if (!g->Handle || r < 1 || r > g->VisibleRows) return;
    HDC dc = GetDC(g->Handle);
    int saved = SaveDC(dc);
    DrawState s = BeginDraw(g, dc);
    DrawRow(g, s, r, selected);
    RestoreDC(dc, saved);
    if (g->Handle) ReleaseDC(g->Handle, dc);
}

void GridPaint(TWinControl* self, HDC dc) {
    TStringGrid* g = static_cast<TStringGrid*>(self);
    ObjectHold hold(g);
    if (g->recountPending) {
        g->recountPending = 0;
        g->vbarMax = GridData(g, GO_COUNT);
        GridUpdateVBar(g);
    }
    if (hold.Gone()) return;
    if (g->RowPos < 1) g->RowPos = 1;
    int saved = SaveDC(dc);
    DrawState s = BeginDraw(g, dc);
    RECT client;
    GetClientRect(g->Handle, &client);
    RECT rows = {0, g->headerOffset, s.right, client.bottom};
    FillRect(dc, &rows, BrushHandle(g->Brush));
    int32_t current = g->Row;
    g->Row += GridData(g, GO_MOVEBY, 1 - g->RowPos);
    // Fewer records above the current one than rows above it: it shows lower.
    g->RowPos = current - g->Row + 1;
    if (g->RowPos < 1) g->RowPos = 1;
    SetTextColor(dc, ResolveColor(g->Font ? g->Font->color : -9));
    SetBkColor(dc, ResolveColor(g->NormalColor));
    for (int32_t r = 1; r <= g->VisibleRows && !hold.Gone() && !GridEof(g); r++) {
        DrawRow(g, s, r, false);
        if (hold.Gone()) break;
        GridData(g, GO_NEXT);
        g->Row += 1;
    }
    if (!hold.Gone()) {
        g->Row += GridData(g, GO_MOVEBY, current - g->Row);
        if (g->RowPos <= g->VisibleRows && !GridEof(g)) DrawRow(g, s, g->RowPos, true);
    }
    RestoreDC(dc, saved);
}

}  // namespace xb

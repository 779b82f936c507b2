// TStringGrid's moves and input: the current record by line, page, Home, End, the thumb and
// Refresh (two-row redraws and one-row scrolls where each move allows them), columns and
// LeftCol, the grid's keys, its scroll bars, the wheel, the mouse, focus, incremental search
// with its label, the in-place editor, WM_SIZE filling, and the grid's message handler table.
#include "gui/grid.h"
#include "gui/form.h"
#include "gui/edit.h"
#include "gui/header.h"
#include "gui/stdctrls.h"
#include "lang/display.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include <string.h>

namespace xb {

LRESULT InputKeyDown(TWinControl* c, WPARAM key, LPARAM data, bool withEvent);

static void Fire(Item* block, TControl* c, const Item* args = nullptr, uint16_t n = 0,
                 Item* byRef = nullptr) {
    KeepUnwind(EventEval(block, c, args, n, byRef));
}

void GridChanged(TStringGrid* g) { Fire(g->OnChange, g); }

// ---- the scroll bars ----------------------------------------------------------------------------

void GridUpdateVBar(TStringGrid* g) {
    if (g->Row > g->vbarMax) g->vbarMax = GridData(g, GO_COUNT);
    TScrollBar* b = static_cast<TScrollBar*>(g->vbar);
    if (!b) return;
    int32_t max = g->vbarMax > 1 ? g->vbarMax : 1;
    // Each change of the bar redraws it: only a change is sent.
    if (b->Min != 1 || b->Max != max || b->LargeChange != 1 || b->Position != g->Row)
        ScrollBarSetParams(b, 1, max, 1, g->Row);
}

// Columns LeftCol can scroll over: those after the first that do not fit.
static int32_t ScrollableColumns(TStringGrid* g) {
    int32_t n = GridColumnCount(g);
    int32_t hidden = n - g->LeftCol - g->fit.visible + (g->fit.cutOff ? 1 : 0);
    int32_t max = g->LeftCol + hidden;
    return max > 0 ? max : 0;
}

void GridUpdateHBar(TStringGrid* g) {
    TScrollBar* b = static_cast<TScrollBar*>(g->hbar);
    int32_t max = ScrollableColumns(g);
    if (b && (b->Min != 0 || b->Max != max || b->LargeChange != 1 || b->Position != g->LeftCol))
        ScrollBarSetParams(b, 0, max, 1, g->LeftCol);
}

// ---- rows -------------------------------------------------------------------------------------------

static RECT RowsArea(TStringGrid* g) {
    RECT client;
    GetClientRect(g->Handle, &client);
    int32_t right = client.right - ((g->vbar && (g->ScrollBars & 2)) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    int32_t top = GridRowTop(1, g->headerOffset, g->RowHeight);
    return RECT{0, top, right, top + g->VisibleRows * g->RowHeight + 1};
}

// The rows area moved by one row (dir -1 up, +1 down), without invalidating.
static void ScrollRows(TStringGrid* g, int dir) {
    if (!g->Handle) return;
    RECT area = RowsArea(g);
    ScrollWindowEx(g->Handle, 0, dir * g->RowHeight, &area, &area, nullptr, nullptr, 0);
}

static void Moved(TStringGrid* g, int32_t before, int32_t colBefore) {
    GridUpdateVBar(g);
    if (g->Row != before || g->Col != colBefore) GridChanged(g);
}

// Redraws the current row, the data source being on it.
static void DrawCurrent(TStringGrid* g, bool selected) { GridDrawRowNow(g, g->RowPos, selected); }

void GridLineDown(TStringGrid* g) {
    int32_t before = g->Row;
    ObjectHold hold(g);
    GridData(g, GO_NEXT);
    g->Row += 1;
    if (GridEof(g)) {
        g->Row = GridData(g, GO_LAST);
        Moved(g, before, g->Col);
        return;
    }
    GridData(g, GO_PREV);
    g->Row -= 1;
    DrawCurrent(g, false);
    GridData(g, GO_NEXT);
    g->Row += 1;
    if (hold.Gone()) return;
    if (g->RowPos < g->VisibleRows) g->RowPos++;
    else ScrollRows(g, -1);
    DrawCurrent(g, true);
    if (g->Handle) UpdateWindow(g->Handle);
    Moved(g, before, g->Col);
}

void GridLineUp(TStringGrid* g) {
    if (g->Row <= 1) return;
    int32_t before = g->Row;
    ObjectHold hold(g);
    DrawCurrent(g, false);
    GridData(g, GO_PREV);
    g->Row -= 1;
    if (g->Row < 1) g->Row = 1;
    if (hold.Gone()) return;
    if (g->RowPos == 1) ScrollRows(g, 1);
    else g->RowPos--;
    DrawCurrent(g, true);
    if (g->Handle) UpdateWindow(g->Handle);
    Moved(g, before, g->Col);
}

static void Lines(TStringGrid* g, int32_t n, bool down) {
    ObjectHold hold(g);
    for (int32_t i = 0; i < n && !hold.Gone(); i++) {
        int32_t before = g->Row;
        if (down) GridLineDown(g);
        else GridLineUp(g);
        if (g->Row == before) break;
    }
}

void GridPageDown(TStringGrid* g) {
    int32_t before = g->Row;
    ObjectHold hold(g);
    if (g->RowPos < g->VisibleRows) {
        DrawCurrent(g, false);
        int32_t k = GridData(g, GO_MOVEBY, g->VisibleRows - g->RowPos);
        g->Row += k;
        g->RowPos += k;
        if (hold.Gone()) return;
        DrawCurrent(g, true);
    } else {
        int32_t step = g->VisibleRows > 2 ? g->VisibleRows - 2 : 1;
        int32_t k = GridData(g, GO_MOVEBY, step);
        g->Row += k;
        if (k && !hold.Gone()) GridRepaint(g);
    }
    if (!hold.Gone()) Moved(g, before, g->Col);
}

void GridPageUp(TStringGrid* g) {
    if (g->Row <= 1) return;
    int32_t before = g->Row;
    ObjectHold hold(g);
    if (g->RowPos < 2) {
        int32_t k = GridData(g, GO_MOVEBY, g->VisibleRows > 1 ? 1 - g->VisibleRows : -1);
        g->Row += k;
        g->RowPos = 1;
        if (!hold.Gone()) GridRepaint(g);
    } else {
        DrawCurrent(g, false);
        int32_t k = GridData(g, GO_MOVEBY, 1 - g->RowPos);
        g->Row += k;
        g->RowPos += k;
        if (g->RowPos < 1) g->RowPos = 1;
        if (!hold.Gone()) DrawCurrent(g, true);
    }
    if (!hold.Gone()) Moved(g, before, g->Col);
}

void GridHome(TStringGrid* g) {
    if (g->Row <= 1) return;
    int32_t before = g->Row;
    g->Row = GridData(g, GO_FIRST);
    g->RowPos = 1;
    GridRepaint(g);
    Moved(g, before, g->Col);
}

void GridEnd(TStringGrid* g) {
    int32_t before = g->Row;
    GridData(g, GO_NEXT);
    if (GridEof(g)) {
        // Already on the last record: back onto it.
        GridData(g, GO_PREV);
        return;
    }
    g->Row = GridData(g, GO_LAST);
    g->RowPos = g->Row < g->VisibleRows ? g->Row : g->VisibleRows;
    if (g->RowPos < 1) g->RowPos = 1;
    GridRepaint(g);
    Moved(g, before, g->Col);
}

void GridGoTo(TStringGrid* g, int32_t n) {
    if (g->vbarMax <= 1) {
        g->vbarMax = GridData(g, GO_COUNT);
        if (g->vbarMax == 0) return;
    }
    if (n <= 1) {
        GridHome(g);
        return;
    }
    int32_t before = g->Row, top = g->Row - g->RowPos + 1;
    ObjectHold hold(g);
    if (n >= top && n < top + g->VisibleRows) {
        DrawCurrent(g, false);
        int32_t k = GridData(g, GO_MOVEBY, n - g->Row);
        g->Row += k;
        g->RowPos += k;
        if (!hold.Gone()) DrawCurrent(g, true);
    } else {
        bool up = n < g->Row;
        g->Row = GridData(g, GO_MOVETO, n);
        if (g->Row < 1) g->Row = 1;
        g->RowPos = up ? 1 : (g->Row < g->VisibleRows ? g->Row : g->VisibleRows);
        if (g->RowPos < 1) g->RowPos = 1;
        if (!hold.Gone()) GridRepaint(g);
    }
    if (!hold.Gone()) Moved(g, before, g->Col);
}

void GridRefresh(TStringGrid* g) {
    ObjectHold hold(g);
    int32_t before = g->Row;
    int32_t row = GridData(g, GO_GETBOOKMARK);
    int32_t count = GridData(g, GO_COUNT);
    if (hold.Gone()) return;
    g->vbarMax = count;
    if (row <= 1) {
        g->Row = GridData(g, GO_FIRST);
        g->RowPos = 1;
    } else if (row >= count) {
        g->Row = GridData(g, GO_LAST);
        g->RowPos = g->Row < g->VisibleRows ? g->Row : g->VisibleRows;
    } else {
        g->RowPos = GridRefreshRowPos(g->Row, g->RowPos, row, count, g->VisibleRows);
        g->Row = row;
    }
    if (g->RowPos < 1) g->RowPos = 1;
    if (hold.Gone()) return;
    GridUpdateVBar(g);
    GridRepaint(g);
    (void)before;
}

void GridSetRow(TStringGrid* g, int32_t n) {
    ObjectHold hold(g);
    int32_t count = GridData(g, GO_COUNT);
    if (n > count) n = count;
    if (n < 1) n = 1;
    int32_t before = g->Row;
    int32_t pos = g->RowPos + (n - before);
    GridData(g, GO_SETBOOKMARK, n);
    if (hold.Gone()) return;
    if (pos > g->VisibleRows) pos = g->VisibleRows;
    if (pos > n) pos = n;
    if (pos < 1) pos = 1;
    g->RowPos = pos;
    g->Row = n;
    GridRepaint(g);
    Moved(g, before, g->Col);
}

// ---- columns ----------------------------------------------------------------------------------

// Whether column col (0-based) shows whole.
static bool ColumnShows(TStringGrid* g, int32_t col) {
    int32_t whole = g->fit.visible - (g->fit.cutOff ? 1 : 0);
    if (whole < 1) whole = 1;
    return col >= g->LeftCol && col < g->LeftCol + whole;
}

static void AfterColumns(TStringGrid* g) {
    GridLayout(g);
    GridRepaint(g);
    GridUpdateHBar(g);
    GridChanged(g);
}

static bool ScrollLeft(TStringGrid* g) {
    if (g->LeftCol <= 0) return false;
    g->LeftCol--;
    if (g->RowSelect) g->Col = g->LeftCol;
    AfterColumns(g);
    return true;
}

static bool ScrollRight(TStringGrid* g) {
    if (!g->fit.cutOff && g->LeftCol + g->fit.visible >= GridColumnCount(g)) return false;
    int32_t firstCut = g->LeftCol + g->fit.visible - (g->fit.cutOff ? 1 : 0);
    if (!g->RowSelect && g->Col > firstCut) return false;
    if (g->LeftCol + 1 >= GridColumnCount(g)) return false;
    g->LeftCol++;
    if (g->RowSelect) g->Col = g->LeftCol;
    AfterColumns(g);
    return true;
}

static bool ColumnKey(TStringGrid* g, bool right) {
    ObjectHold hold(g);
    if (g->RowSelect) return right ? ScrollRight(g) : ScrollLeft(g);
    int32_t n = GridColumnCount(g);
    int32_t col = g->Col + (right ? 1 : -1);
    if (col < 0 || col >= n) return false;
    g->Col = col;
    if (ColumnShows(g, col)) {
        GridRepaint(g);
        GridChanged(g);
        return true;
    }
    while (!hold.Gone() && !ColumnShows(g, g->Col)) {
        int32_t left = g->LeftCol;
        if (right) ScrollRight(g);
        else ScrollLeft(g);
        if (g->LeftCol == left) break;
    }
    return true;
}

void GridSetCol(TStringGrid* g, int32_t col) {
    ObjectHold hold(g);
    while (!hold.Gone() && g->Col != col) {
        int32_t before = g->Col;
        ColumnKey(g, col > g->Col);
        if (g->Col == before) break;
    }
}

// ---- keys ----------------------------------------------------------------------------------------

LRESULT GridKeyDown(TWinControl* self, WPARAM key, LPARAM data) {
    TStringGrid* g = static_cast<TStringGrid*>(self);
    ObjectHold hold(g);
    if (g->OnKeyDown) {
        Item ref = IntItem((int32_t)key);
        Fire(g->OnKeyDown, g, nullptr, 0, &ref);
        if (hold.Gone()) return 0;
        key = IsNumeric(&ref) ? (WPARAM)IntOf(&ref) : 0;
    }
    switch (key) {
    case 0: break;
    case VK_RETURN: GridShowEditor(g); break;
    case VK_PRIOR: GridPageUp(g); break;
    case VK_NEXT: GridPageDown(g); break;
    case VK_END: GridEnd(g); break;
    case VK_HOME: GridHome(g); break;
    case VK_LEFT: ColumnKey(g, false); break;
    case VK_UP: GridLineUp(g); break;
    case VK_RIGHT: ColumnKey(g, true); break;
    case VK_DOWN: GridLineDown(g); break;
    default: InputKeyDown(g, key, data, false); break;
    }
    return 0;
}

void GridMsgWmKeyDown() {
    TStringGrid* g = ReceiverAs<TStringGrid>();
    if (!g) return;
    UnwindScope scope;
    GridKeyDown(g, (WPARAM)ParamLong(1), (LPARAM)ParamLong(2));
    ReturnLong(0);
}

// ---- incremental search ----------------------------------------------------------------------------

// The label shows the text (in the tooltip colour) while it is not empty.
static void ShowSearchText(TStringGrid* g) {
    TWinControl* l = g->searchLabel;
    if (!l) return;
    Item text = {};
    HeldGet(&g->searchText, &text);
    bool shows = g->ShowSearch && IsString(&text) && StrLen(&text) > 0;
    if (shows) {
        char* copy = DupString(&text);
        OpsOf(l)->setText(l, copy);
        FreeMemory(copy);
        LabelAdjustSize(static_cast<TLabel*>(l));
    }
    if ((l->Visible != 0) != shows) ControlSetVisible(l, shows);
}

void GridClearSearch(TStringGrid* g) {
    Item empty = {};
    NewStringFrom("", 0, &empty);
    HeldSet(&g->searchText, &empty);
    TWinControl* l = g->searchLabel;
    if (!l) return;
    OpsOf(l)->setText(l, "");
    if (l->Visible) ControlSetVisible(l, false);
}

static LRESULT OnChar(TWinControl* self, WPARAM w, LPARAM l) {
    TStringGrid* g = static_cast<TStringGrid*>(self);
    if (!g->OnSearch || w == VK_RETURN || w == VK_TAB || w == VK_ESCAPE)
        return InheritedMessage(&kWinControlOps, self, WM_CHAR, w, l);
    Item text = {};
    HeldGet(&g->searchText, &text);
    uint32_t n = IsString(&text) ? StrLen(&text) : 0;
    char buf[256];
    if (n > 255) n = 255;
    if (n) memcpy(buf, StrData(&text), n);
    if (w == VK_BACK) {
        if (n == 0) return 0;
        n--;
    } else if (n < 255) {
        buf[n++] = (char)w;
    } else {
        MessageBeep(0);
        return 0;
    }
    Item ref = {};
    NewStringFrom(buf, n, &ref);
    HeldSet(&g->searchText, &ref);
    ObjectHold hold(g);
    Fire(g->OnSearch, g, nullptr, 0, &ref);
    if (hold.Gone()) return 0;
    if (IsString(&ref)) HeldSet(&g->searchText, &ref);
    GridRefresh(g);
    if (!hold.Gone()) ShowSearchText(g);
    return 0;
}

static void EditorEnter(TStringGrid* g);

// ---- focus -----------------------------------------------------------------------------------------

static LRESULT OnSetFocus(TWinControl* self, WPARAM w, LPARAM l) {
    TStringGrid* g = static_cast<TStringGrid*>(self);
    ObjectHold hold(g);
    LRESULT r = InheritedMessage(&kWinControlOps, self, WM_SETFOCUS, w, l);
    if (hold.Gone() || !g->Handle) return r;
    if (g->editorOpen && g->editorRequested && g->editor->Handle && GetFocus() == g->editor->Handle)
        EditorEnter(g);
    else if (!GridEof(g)) DrawCurrent(g, true);
    return r;
}

static LRESULT OnKillFocus(TWinControl* self, WPARAM w, LPARAM l) {
    TStringGrid* g = static_cast<TStringGrid*>(self);
    ObjectHold hold(g);
    LRESULT r = InheritedMessage(&kWinControlOps, self, WM_KILLFOCUS, w, l);
    if (hold.Gone()) return r;
    GridClearSearch(g);
    if (g->Handle && !GridEof(g)) DrawCurrent(g, true);
    return r;
}

// ---- mouse -------------------------------------------------------------------------------------------

// Makes the cell under the point current (two rows redrawn); answers whether it moved.
static bool CellAtPoint(TStringGrid* g, int x, int y) {
    int32_t r = GridRowAt(y, g->headerOffset, g->RowHeight);
    if (r < 1 || r > g->VisibleRows || g->fit.visible == 0) return false;
    int32_t col = g->LeftCol + GridColumnAt(x, (int32_t*)g->widths->items, g->widths->count,
                                            g->LeftCol, g->fit);
    if (r == g->RowPos && col == g->Col) return false;
    int32_t before = g->Row, colBefore = g->Col;
    ObjectHold hold(g);
    DrawCurrent(g, false);
    int32_t k = GridData(g, GO_MOVEBY, r - g->RowPos);
    g->Row += k;
    g->RowPos += k;
    g->Col = col;
    if (hold.Gone()) return false;
    DrawCurrent(g, true);
    Moved(g, before, colBefore);
    return true;
}

static void MouseDown(void* context, int x, int y) {
    TStringGrid* g = static_cast<TStringGrid*>(context);
    // The grid draws itself: no system class gives it the focus on a click.
    ObjectHold hold(g);
    if (!g->Focused && !SetFocusOverridable(g)) return;
    if (hold.Gone()) return;
    g->downRow = g->Row;
    g->downCol = g->Col;
    CellAtPoint(g, x, y);
}

static void MouseMove(void* context, int x, int y) {
    TStringGrid* g = static_cast<TStringGrid*>(context);
    if (!g->mouseDown || !(GetKeyState(VK_LBUTTON) & 0x8000)) return;
    int32_t r = GridRowAt(y, g->headerOffset, g->RowHeight);
    if (r < 1) GridLineUp(g);
    else if (r > g->VisibleRows) GridLineDown(g);
    else CellAtPoint(g, x, y);
}

static LRESULT OnLButtonUp(TWinControl* self, WPARAM w, LPARAM l) {
    TStringGrid* g = static_cast<TStringGrid*>(self);
    bool wasDown = g->mouseDown != 0, dbl = g->leftDblClick != 0;
    ObjectHold hold(g);
    LRESULT r = InheritedMessage(&kWinControlOps, self, WM_LBUTTONUP, w, l);
    if (hold.Gone() || !wasDown) return r;
    if (dbl || (g->Row == g->downRow && g->Col == g->downCol)) GridShowEditor(g);
    return r;
}

// ---- the wheel -----------------------------------------------------------------------------------

void GridWheel(void* context, TControl*, int up, int notches) {
    TStringGrid* g = static_cast<TStringGrid*>(context);
    if (notches <= 0) return;
    int32_t lines = GridWheelLines(notches, g->VisibleRows);
    if (notches >= 3) {
        if (up) GridPageUp(g);
        else GridPageDown(g);
        return;
    }
    Lines(g, lines, !up);
}

// ---- scroll bars ------------------------------------------------------------------------------------

// The vertical bar's codes after the bar took them (its position then is the thumb's).
static void VScroll(void* context, TScrollBar* bar, int code) {
    TStringGrid* g = static_cast<TStringGrid*>(context);
    switch (code) {
    case SB_LINEUP: GridLineUp(g); break;
    case SB_LINEDOWN: GridLineDown(g); break;
    case SB_PAGEUP: GridPageUp(g); break;
    case SB_PAGEDOWN: GridPageDown(g); break;
    case SB_THUMBTRACK: GridGoTo(g, bar->Position); break;
    case SB_TOP: GridHome(g); break;
    case SB_BOTTOM: GridEnd(g); break;
    default: return;   // thumb position and end-scroll
    }
    GridUpdateVBar(g);
}

// The horizontal bar: line, page and thumb-track codes scroll LeftCol to its position.
static void HScroll(void* context, TScrollBar* bar, int code) {
    TStringGrid* g = static_cast<TStringGrid*>(context);
    if (code > SB_THUMBTRACK || code == SB_THUMBPOSITION) return;
    int32_t pos = bar->Position, max = ScrollableColumns(g);
    if (pos > max) pos = max;
    if (pos < 0) pos = 0;
    if (pos == g->LeftCol) return;
    g->LeftCol = pos;
    GridLayout(g);
    if (g->RowSelect || !ColumnShows(g, g->Col)) g->Col = g->LeftCol;
    AfterColumns(g);
}

// ---- resizing ----------------------------------------------------------------------------------------

static LRESULT OnSize(TWinControl* self, WPARAM w, LPARAM l) {
    TStringGrid* g = static_cast<TStringGrid*>(self);
    ObjectHold hold(g);
    LRESULT r = InheritedMessage(&kWinControlOps, self, WM_SIZE, w, l);
    if (hold.Gone()) return r;
    int32_t before = g->VisibleRows;
    GridLayout(g);
    if (g->VisibleRows < 1) return r;
    if (g->RowPos > g->VisibleRows) {
        g->RowPos = g->VisibleRows;
    } else if (g->VisibleRows > before && before > 0) {
        // Fill the extra rows with earlier records: the top moves up while there are some.
        int32_t extra = g->VisibleRows - before;
        int32_t saved = g->Row;
        g->Row += GridData(g, GO_MOVEBY, 1 - g->RowPos);
        int32_t steps = 0;
        while (steps < extra && g->Row > 1 && !hold.Gone()) {
            GridData(g, GO_PREV);
            g->Row--;
            steps++;
        }
        if (hold.Gone()) return r;
        g->Row += GridData(g, GO_MOVEBY, saved - g->Row);
        g->RowPos += steps;
    }
    GridUpdateHBar(g);
    return r;
}

// ---- the editor ----------------------------------------------------------------------------------

void GridFitToCol(TStringGrid* g, TWinControl* c, int32_t col, bool inside) {
    int32_t vc = col - g->LeftCol;
    if (vc < 0 || vc >= g->fit.visible) return;
    int32_t left, width;
    GridColumnSpan((int32_t*)g->widths->items, g->widths->count, g->LeftCol, g->fit, vc, &left, &width);
    int32_t top = GridRowTop(g->RowPos, g->headerOffset, g->RowHeight);
    RECT r = {left, top, left + width, top + g->RowHeight + 1};
    if (inside) InflateRect(&r, -1, -1);
    SetBoundsOverridable(c, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void GridShowEditor(TStringGrid* g) {
    if (!g->AllowEdit || g->RowSelect || !g->editor || g->editorOpen || GridEof(g)) return;
    ObjectHold hold(g);
    g->savedAllowSelect = g->AllowSelect;
    g->AllowSelect = 0;
    g->editorOpen = 1;
    g->editorRequested = 1;
    DrawCurrent(g, false);
    TWinControl* e = g->editor;
    GridFitToCol(g, e, g->Col, true);
    int32_t right = e->Left + e->Width - 1, bottom = e->Top + e->Height - 1;
    RECT client = {0, 0, g->Width, g->Height};
    if (g->Handle) GetClientRect(g->Handle, &client);
    int32_t edge = client.right - ((g->vbar && (g->ScrollBars & 2)) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    if (right > edge) right = edge;
    SetBoundsOverridable(e, e->Left - 1, e->Top - 1, right - e->Left + 1, bottom - e->Top + 1);
    if (hold.Gone()) return;
    ControlSetVisible(e, true);
    // The hosted editor's focus reaches the grid's WM_SETFOCUS, which enters it.
    if (e->Handle && !hold.Gone()) SetFocus(e->Handle);
}

static void CloseEditor(TStringGrid* g) {
    g->editorOpen = 0;
    g->AllowSelect = g->savedAllowSelect;
    if (g->editor) ControlSetVisible(g->editor, false);
    if (!GridEof(g)) DrawCurrent(g, true);
}

// The editor took the focus: its picture, its text from the current cell, OnEnterEditor.
static void EditorEnter(TStringGrid* g) {
    TEdit* e = static_cast<TEdit*>(g->editor);
    g->editorRequested = 0;
    if (e->TabOrder < g->TabOrder) e->TabOrder = g->TabOrder;
    char mask[257];
    memset(mask, 'X', 256);
    mask[256] = 0;
    EditSetPicture(e, mask);
    GridData(g, GO_GETDATA, g->Col + 1, g->work);
    DisplayText shown = {};
    MakeDisplayText(g->work, true, &shown);
    Item text = {};
    NewStringFrom(shown.text, shown.length, &text);
    *g->work = text;
    EditSetCaption(e, g->work);
    Item arg = e->link ? *e->link : Item{};
    Fire(g->OnEnterEditor, g, &arg, 1);
}

// The editor lost the focus: OnExitEditor, the text into an existing cell of an in-memory
// row, and the editor closes unless it was asked for again meanwhile.
static void EditorExit(TStringGrid* g) {
    TEdit* e = static_cast<TEdit*>(g->editor);
    ObjectHold hold(g);
    Item arg = e->link ? *e->link : Item{};
    Fire(g->OnExitEditor, g, &arg, 1);
    if (hold.Gone()) return;
    Item* items = g->Items;
    if (items && IsArray(items) && g->Row >= 1 && (uint32_t)g->Row <= ArrLen(items)) {
        Item* row = ArrData(items) + (g->Row - 1);
        if (IsArray(row) && g->Col >= 0 && (uint32_t)(g->Col + 1) <= ArrLen(row)) {
            EditValue(e, g->work);
            ArraySet(row, (uint32_t)g->Col + 1, g->work);
        }
    }
    if (!g->editorRequested && !hold.Gone()) CloseEditor(g);
}

void GridHideEditor(TStringGrid* g, bool focusGrid) {
    ObjectHold hold(g);
    if (g->editorOpen) {
        g->editorRequested = 0;
        if (focusGrid && g->Handle) SetFocus(g->Handle);
        if (!hold.Gone() && g->editorOpen) EditorExit(g);
    }
    if (focusGrid && !hold.Gone()) SetFocusOverridable(g);
}

// The grid leaves the form's focus while its editor is open: the editor is left too.
static void GridExit(void* context, TControl*) {
    TStringGrid* g = static_cast<TStringGrid*>(context);
    if (g->editorOpen) {
        g->editorRequested = 0;
        EditorExit(g);
    }
}

// ---- header and footer -----------------------------------------------------------------------

static void BarClicked(void* context, THeaderControl* h, int32_t section) {
    TStringGrid* g = static_cast<TStringGrid*>(context);
    ObjectHold hold(g);
    Item arg = IntItem(section + 1);
    Fire(h == static_cast<THeaderControl*>(g->header) ? g->OnHeaderClick : g->OnFooterClick, g, &arg, 1);
    if (!hold.Gone()) SetFocusOverridable(g);
}

static void BarResized(void* context, THeaderControl*, int32_t section, int32_t width) {
    TStringGrid* g = static_cast<TStringGrid*>(context);
    ObjectHold hold(g);
    // Sizes reaches the section, the columns before it keeping their effective widths.
    while (g->Sizes->count <= section) {
        int32_t i = g->Sizes->count;
        ListAdd(g->Sizes, (void*)(intptr_t)(i < GridColumnCount(g) ? (int32_t)(intptr_t)g->widths->items[i] : 0));
    }
    // A full drag reports the width on every move and again at its end: once per change.
    if ((int32_t)(intptr_t)g->Sizes->items[section] == width && section < GridColumnCount(g) &&
        (int32_t)(intptr_t)g->widths->items[section] == width)
        return;
    g->Sizes->items[section] = (void*)(intptr_t)width;
    GridLayout(g);
    GridRepaint(g);
    Item args[2] = {IntItem(section + 1), IntItem(width)};
    Fire(g->OnColResize, g, args, 2);
    if (!hold.Gone()) SetFocusOverridable(g);
}

static void BarItems(void* context, THeaderControl*) {
    TStringGrid* g = static_cast<TStringGrid*>(context);
    GridLayout(g);
    GridRepaint(g);
}

// The editor's Enter, Down and Escape give the focus back to the grid; a header or footer
// whose height changed (its font did) lays the grid out again.
LRESULT GridHostNotify(TWinControl* self, TWinControl* control, UINT msg, WPARAM w, LPARAM) {
    TStringGrid* g = static_cast<TStringGrid*>(self);
    if (msg == WM_SIZE && (control == g->header || control == g->footer)) {
        static int s_depth;   // the layout places the bars, which report their sizes again
        int32_t rows = g->VisibleRows, offset = g->headerOffset;
        if (s_depth == 0 && control->Visible) {
            s_depth++;
            GridLayout(g);
            s_depth--;
            if (g->VisibleRows != rows || g->headerOffset != offset) GridRepaint(g);
        }
        return 0;
    }
    if (control != g->editor || msg != WM_KEYDOWN) return 0;
    if (w != VK_RETURN && w != VK_DOWN && w != VK_ESCAPE) return 0;
    GridHideEditor(g, true);
    return 1;
}

// The native callbacks of the grid and of the children it made.
void GridConnect(TStringGrid* g) {
    g->mouseDownSlot = MouseSlot{MouseDown, g};
    g->mouseMoveSlot = MouseSlot{MouseMove, g};
    if (g->vbar) {
        static_cast<TScrollBar*>(g->vbar)->scrollFn = VScroll;
        static_cast<TScrollBar*>(g->vbar)->scrollContext = g;
    }
    if (g->hbar) {
        static_cast<TScrollBar*>(g->hbar)->scrollFn = HScroll;
        static_cast<TScrollBar*>(g->hbar)->scrollContext = g;
    }
    TWinControl* bars[] = {g->header, g->footer};
    for (TWinControl* b : bars) {
        THeaderControl* h = static_cast<THeaderControl*>(b);
        if (!h) continue;
        h->clicked = BarClicked;
        h->clickContext = g;
        h->resized = BarResized;
        h->resizeContext = g;
        h->itemsChanged = BarItems;
        h->itemsContext = g;
    }
    g->exitSlot = NotifySlot{GridExit, g};
}

extern const WinMessage kGridHandlers[] = {
    {WM_CHAR, OnChar},
    {WM_KILLFOCUS, OnKillFocus},
    {WM_LBUTTONUP, OnLButtonUp},
    {WM_SETFOCUS, OnSetFocus},
    {WM_SIZE, OnSize},
};
extern const uint16_t kGridHandlerCount = CountOf(kGridHandlers);

}  // namespace xb

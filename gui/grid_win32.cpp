// TStringGrid's class: construction with its sub-objects and children, the data protocol sent
// to the language object and the native answers from Items, the properties and events, and
// the class TSTRINGGRID. Painting is gridpaint_win32.cpp's, moves and input gridmove_win32.cpp's.
#include "gui/grid.h"
#include "gui/form.h"
#include "gui/edit.h"
#include "gui/header.h"
#include "gui/stdctrls.h"
#include "lang/classes.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include "runtime/symbols.h"
#include <string.h>

namespace xb {

// Builds the grid object and answers its messages. Code that needs a row calls GridData, which
// sends a protocol message to the grid's language object; a derived class may answer it, otherwise
// the Msg_ handlers here answer from Items, RecordCount and Row. Construction makes the pens,
// fonts, lists and child controls, and destruction gives them back. Property setters check their
// argument, store it, then lay out and repaint as far as the change needs. Row and RowPos are
// 1-based and Col is 0-based, so the column messages convert at the border.
static TStringGrid* Self() { return ReceiverAs<TStringGrid>(); }

// ---- the data protocol --------------------------------------------------------------------------

static MessageName s_protocol[GO_OPS] = {
    {"DATAEOF"},     {"DATAFIRST"},   {"DATALAST"},        {"DATANEXT"},
    {"DATAPREV"},    {"DATAMOVEBY"},  {"DATAMOVETO"},      {"DATARECORDCOUNT"},
    {"GETBOOKMARK"}, {"SETBOOKMARK"}, {"GETDATA"},
};
// Indexed by GridOp, in the same order as s_protocol: 1 passes the argument, 0 sends none. Only
// DATAMOVEBY, DATAMOVETO, SETBOOKMARK and GETDATA take one. A new operation needs its entry at the
// same place in the enum and both tables.
static const uint8_t kTakesArg[GO_OPS] = {0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1};

int32_t GridData(TStringGrid* g, GridOp op, int32_t arg, Item* out) {
    // Cleared before the early returns, so a caller that passes out finds NIL, not an old value,
    // when no message could be sent.
    if (out) out->type = T_NIL;
    // With no language object, an unwind already pending or the grid destroyed, nothing is sent.
    // End-of-data then answers 1 rather than 0, so that a loop running until GridEof stops instead
    // of spinning on a source that no longer answers.
    if (!g->link || UnwindPending() || g->destroyed) return op == GO_EOF ? 1 : 0;
    // The message can run language code, so the grid is held until the answer has been read.
    ObjectHold hold(g);
    Item self = *g->link;
    Item a = IntItem(arg);
    uint16_t status = SendMessageTo(&self, s_protocol[op], &a, kTakesArg[op]);
    if (status == kBreak) {
        KeepUnwind(status);
        return op == GO_EOF ? 1 : 0;
    }
    Item* r = ReturnItem();
    if (out) *out = *r;
    // A logical becomes 1 or 0 and a number its integer value. Anything else, such as the string
    // from GETDATA or the NIL from DATANEXT, counts as 0, so callers wanting the value itself must
    // pass out.
    if (r->type == T_LOGICAL) return r->u.i != 0;
    return IsNumeric(r) ? IntOf(r) : 0;
}

// The native answers, from Items and Row.
static Item* RowArray(TStringGrid* g, int32_t row) {
    // Rows are 1-based. RecordCount is a stored number while ArrLen reads the array as it is now,
    // so both are checked before indexing. Null means there is no such row, or that the element is
    // not itself an array.
    if (!g->Items || row < 1 || row > g->RecordCount) return nullptr;
    Item* items = g->Items;
    if (!IsArray(items) || (uint32_t)row > ArrLen(items)) return nullptr;
    Item* r = ArrData(items) + (row - 1);
    return IsArray(r) ? r : nullptr;
}

static void Msg_DATAEOF() {
    // An empty grid is at its end although Row is kept at 1; otherwise the end is one past the
    // last row. With 10 records, Row 10 answers false and Row 11 true.
    if (TStringGrid* g = Self()) ReturnLogical(g->RecordCount == 0 || g->Row > g->RecordCount);
}
static void Msg_DATAFIRST() { if (Self()) ReturnLong(1); }
static void Msg_DATALAST() {
    // Answers 1 for an empty grid, the same lowest row that _ITEMS keeps.
    if (TStringGrid* g = Self()) ReturnLong(g->RecordCount > 0 ? g->RecordCount : 1);
}
// Serves both DATANEXT and DATAPREV. Items has no cursor besides Row, and this handler leaves Row
// alone, so a step has nothing to do and answers NIL.
static void Msg_DATASTEP() { if (Self()) ReturnItem()->type = T_NIL; }
static void Msg_DATAMOVEBY() {
    TStringGrid* g = Self();
    if (!g) return;
    // Answers how far the move can really go and leaves Row unchanged. At Row 8 of 10 a move by 5
    // aims at 13, is cut to 10 and answers 2. The lower limit comes last, so with no records the
    // target 0 becomes 1 and the answer from Row 1 is 0.
    int32_t n = ParamLong(1), target = g->Row + n;
    if (target > g->RecordCount) target = g->RecordCount;
    if (target < 1) target = 1;
    ReturnLong(target - g->Row);
}
static void Msg_DATAMOVETO() {
    TStringGrid* g = Self();
    if (!g) return;
    int32_t n = ParamLong(1);
    ReturnLong(n < g->RecordCount ? n : g->RecordCount);
}
static void Msg_DATARECORDCOUNT() { if (TStringGrid* g = Self()) ReturnLong(g->RecordCount); }
// The bookmark for Items is simply the row number, and SETBOOKMARK puts it back into Row. A data
// source with other bookmarks has to replace both messages together.
static void Msg_GETBOOKMARK() { if (TStringGrid* g = Self()) ReturnLong(g->Row); }
static void Msg_SETBOOKMARK() {
    TStringGrid* g = Self();
    if (!g) return;
    g->Row = ParamLong(1);
    ReturnLong(g->Row);
}
static void Msg_GETDATA() {
    TStringGrid* g = Self();
    if (!g) return;
    int32_t col = ParamLong(1);
    // The column argument is 1-based like the row. Only string cells are answered as they are; a
    // missing row, a column outside the row or a cell of another type gives the empty string, so
    // the default handler's answer is a string in each case.
    Item* row = RowArray(g, g->Row);
    if (row && col >= 1 && (uint32_t)col <= ArrLen(row)) {
        Item* cell = ArrData(row) + (col - 1);
        if (IsString(cell)) {
            *ReturnItem() = *cell;
            return;
        }
    }
    ReturnString("");
}

// ---- graphics sub-objects ---------------------------------------------------------------------

static MessageName s_color = {"_COLOR"};

static void GraphicColor(TObject* o, int32_t color) {
    // The colour goes through the object's own _COLOR message, which needs a language object;
    // without one nothing happens. An unwind is kept pending, so the caller carries on with its
    // remaining steps.
    if (!o || !o->link) return;
    Item v = IntItem(color);
    Item object = *o->link;
    KeepUnwind(SendMessageTo(&object, s_color, &v, 1));
}

// ---- children -------------------------------------------------------------------------------

static MessageName s_create = {"CREATE"};

TWinControl* GridNewChild(TStringGrid* g, const char* classFunction) {
    DynamicSymbol* s = FindSymbol(classFunction);
    // A class that is not linked into the program has no symbol or no entry, and the child is then
    // null. Code that uses the children therefore has to test them.
    if (!s || !s->entry || !g->link) return nullptr;
    PushSymbol(s);
    PushNil();
    if (CallDo(0) == kBreak) {
        KeepUnwind(kBreak);
        return nullptr;
    }
    // The class function leaves the new object in the return item, which the CREATE message is
    // free to overwrite, so the object is kept in a loose item meanwhile. The native pointer is
    // read before that item is released, and the status is tested afterwards so that the release
    // happens on both paths.
    Item* object = NewLooseItem(ReturnItem());
    Item owner = *g->link;
    uint16_t status = SendMessageTo(object, s_create, &owner, 1);
    TObject* o = NativeOf(object);
    ReleaseLooseItem(object);
    if (status == kBreak) {
        KeepUnwind(status);
        return nullptr;
    }
    // The named symbol could be any function, so the result is cast only once it proves to be a
    // window control.
    if (!o || !o->kind.IsWinControl) return nullptr;
    return Hosted(g, static_cast<TWinControl*>(o));
}

TWinControl* Hosted(TStringGrid* g, TWinControl* c) {
    if (!c) return nullptr;
    c->Host = g;
    // A hosted control takes no part in tab navigation.
    if (TForm* f = FormOf(c)) TabListRemove(f, c);
    return c;
}

void GridTell(TWinControl* child, MessageName& m, const Item* args, uint16_t n) {
    // Skipping missing and destroyed children here lets the setters forward to a bar without
    // testing it first.
    if (!child || !child->link || child->destroyed) return;
    Item object = *child->link;
    KeepUnwind(SendMessageTo(&object, m, args, n));
}

static void FontNotify(void* context, TGraphic*) {
    TStringGrid* g = static_cast<TStringGrid*>(context);
    // CreateGrid sets the selected font's colour before the lists and children exist, so a change
    // notice must not repaint until construction is complete. The second test keeps a grid being
    // destroyed from painting.
    if (g->constructed && !g->destroyed) GridRepaint(g);
}

// ---- construction ---------------------------------------------------------------------------------

static MessageName s_visible = {"_VISIBLE"};

// The order matters: the base control comes first, then the graphics and lists, then the children,
// and GridConnect only once the children exist for it to connect. The fields set here are plain
// stores, since there is no layout to refresh yet.
static void CreateGrid(TObject* self, TObject* owner) {
    TStringGrid* g = static_cast<TStringGrid*>(self);
    CreateWinControl(self, owner);
    // The window class follows the language class: TDBGRID objects are "TDbGrid" windows.
    if (g->link && (g->link->type & T_ARRAY) &&
        strcmp(ClassName(g->link->u.hdr->classHandle), "TDBGRID") == 0) {
        g->isDbGrid = 1;
        g->ClassName = "TDbGrid";
    }
    g->ControlStyle |= CSF_ACCEPTS_CONTROLS;
    g->Width = 281;
    g->Height = 150;
    g->border3D = 1;
    OpsOf(static_cast<TWinControl*>(g))->setTabStop(g, true);
    g->Row = g->RowPos = 1;
    g->NormalColor = -6;
    g->SelectedFocusColor = -3;
    g->SelectedUnfocusColor = -4;
    g->GridColor = 0xC0C0C0;
    g->gridPen = static_cast<TPen*>(NewOwnedGraphic(g_penClass, nullptr, g));
    GraphicColor(g->gridPen, g->GridColor);
    g->GridHorizontal = g->GridVertical = 1;
    g->AllowSelect = 1;
    g->AutoExpand = 1;
    g->ShowSearch = g->ShowHeader = 1;
    g->SelectedFont = static_cast<TFont*>(NewOwnedGraphic(g_fontClass, FontNotify, g));
    GraphicColor(g->SelectedFont, -10);
    g->cellFont = static_cast<TFont*>(NewOwnedGraphic(g_fontClass, nullptr, g));
    g->Sizes = NewList();
    g->widths = NewList();
    g->Alignments = NewList();
    // Items starts as an empty array and searchText as an empty string, so later readers find a
    // value of the right type before the program assigns one.
    Item empty = {};
    NewArray(0, &empty);
    HeldSet(&g->Items, &empty);
    Item text = {};
    NewStringFrom("", 0, &text);
    HeldSet(&g->searchText, &text);
    g->work = NewLooseItem();
    // The class function only makes the object; no CREATE message is sent, so create is called
    // directly with no owner and constructed is set by hand. The grid keeps the native pointer and
    // DestroyGrid destroys it. The return item is cleared so the picture does not remain as an
    // answer.
    ClassFunction(g_pictureClass);
    g->imageHolder = static_cast<TPicture*>(NativeOf(ReturnItem()));
    g->imageHolder->ops->create(g->imageHolder, nullptr);
    g->imageHolder->constructed = 1;
    ReturnItem()->type = T_NIL;
    // Icons are left out because they carry their own mask, and kinds without an image object are
    // skipped.
    for (int k = PK_BITMAP; k < PK_COUNT; k++)
        if (k != PK_ICON && g->imageHolder->image[k]) g->imageHolder->image[k]->maskColor = 0x8080;
    GridFontMetrics(g);

    // The children, hidden until the grid shows them: the header and footer and the editor
    // through their class functions, the bars, label and corner panel as the scripts make them.
    Item no = BoolItem(false);
    // The header is left visible to match ShowHeader, set to 1 above, while the footer is told to
    // hide. Each may be null if THEADERCONTROL is not available, which GridTell tolerates.
    g->header = GridNewChild(g, "THEADERCONTROL");
    g->footer = GridNewChild(g, "THEADERCONTROL");
    GridTell(g->footer, s_visible, &no, 1);
    g->vbar = Hosted(g, NewStdControl(g_scrollBarClass, g));
    g->hbar = Hosted(g, NewStdControl(g_scrollBarClass, g));
    if (g->vbar) static_cast<TScrollBar*>(g->vbar)->Kind = 1;
    g->corner = Hosted(g, NewStdControl(g_panelClass, g));
    g->searchLabel = Hosted(g, NewStdControl(g_labelClass, g));
    g->editor = GridNewChild(g, "TEDIT");
    // Casting a null pointer gives null, so this test also covers a program without TEDIT. The
    // corner panel and search label below rely on the same rule.
    if (TEdit* e = static_cast<TEdit*>(g->editor)) {
        e->BorderStyle = 0;
        e->AutoSize = 0;
        EditSetMargins(e, 6, 6);
    }
    TWinControl* hidden[] = {g->vbar, g->hbar, g->corner, g->searchLabel, g->editor};
    for (TWinControl* c : hidden)
        if (c) ControlSetVisible(c, false);
    if (TPanel* p = static_cast<TPanel*>(g->corner)) {
        p->BevelInner = p->BevelOuter = 0;
        // System colours are passed as negative numbers: the index plus 1, negated. COLOR_BTNFACE
        // is 15, so the brush gets -16. The added 1 keeps system colour 0 apart from plain black,
        // which is also 0.
        GraphicColor(p->Brush, -(COLOR_BTNFACE + 1));
    }
    if (TWinControl* l = g->searchLabel) {
        l->ParentColor = 0;
        GraphicColor(l->Brush, -(COLOR_INFOBK + 1));
        kWinControlOps.setBounds(l, 2, 2, l->Width, l->Height);
    }
    GridConnect(g);
    // The grid and its sub-controls share one slot whose context is the grid, so turning the wheel
    // over the header, a bar or the editor reaches GridWheel with the same grid.
    WheelSlot wheel = {GridWheel, g};
    g->wheelSlot = wheel;
    TWinControl* subs[] = {g->header, g->footer, g->vbar, g->hbar, g->editor};
    for (TWinControl* c : subs)
        if (c) c->wheelSlot = wheel;
}

static void DestroyGrid(TObject* self) {
    TStringGrid* g = static_cast<TStringGrid*>(self);
    // The window goes first, while the fonts, lists, items and event blocks are still there for
    // whatever runs during its destruction. The child controls are not in the list below because
    // they belong to the grid as controls, not as loose native objects.
    DestroyWinControl(self);
    TObject* owned[] = {g->gridPen, g->SelectedFont, g->cellFont, g->Sizes, g->widths,
                        g->Alignments, g->imageHolder};
    for (TObject* o : owned)
        if (o) DestroyNative(o);
    HeldRelease(&g->Items);
    HeldRelease(&g->searchText);
    HeldRelease(&g->work);
    Item** events[] = {&g->OnChange,     &g->OnDrawCell,  &g->OnHeaderClick, &g->OnFooterClick,
                       &g->OnSearch,     &g->OnColResize, &g->OnEnterEditor, &g->OnExitEditor};
    for (Item** e : events) HeldRelease(e);
}

static void GridCreateParams(TWinControl* self, CreateParamsRec* p) {
    TStringGrid* g = static_cast<TStringGrid*>(self);
    DefaultCreateParams(self, p);
    // The border flags are added to the default parameters, so they take effect only when a window
    // is made. Border style 1 gives a sunken edge when border3D is set and a plain line otherwise;
    // it never gives both.
    if (g->BorderStyle == 1) {
        if (g->border3D) p->exStyle |= WS_EX_CLIENTEDGE;
        else p->style |= WS_BORDER;
    }
}

static void GridCreateWnd(TWinControl* self) {
    TStringGrid* g = static_cast<TStringGrid*>(self);
    kWinControlOps.createWnd(self);
    // Without a window there is nothing to measure against, so the rest is skipped. The font
    // metrics come before the layout because the row height decides how many rows fit.
    if (!g->Handle) return;
    g->recountPending = 1;
    GridFontMetrics(g);
    GridLayout(g);
}

static void GridFontChanged(TControl* self) {
    TStringGrid* g = static_cast<TStringGrid*>(self);
    kWinControlOps.fontChanged(self);
    // The metrics are refreshed even without a window, since they can be read before one exists;
    // GridCreateWnd does the layout later.
    GridFontMetrics(g);
    if (g->Handle) {
        GridLayout(g);
        GridRepaint(g);
    }
}

// ---- properties ---------------------------------------------------------------------------------

template <typename T, T TStringGrid::*F> static void Getter() {
    if (TStringGrid* g = Self()) ReturnLong((int32_t)(g->*F));
}
template <uint8_t TStringGrid::*F> static void LogicalGetter() {
    if (TStringGrid* g = Self()) ReturnLogical(g->*F);
}
// A logical option; the display options repaint.
template <uint8_t TStringGrid::*F, bool Display> static void LogicalSetter() {
    TStringGrid* g = Self();
    int32_t v;
    if (!g || !SetterLogical(&v)) return;
    // Both sides are compared as truth values, and an unchanged option returns before the layout
    // and repaint.
    if ((g->*F != 0) == (v != 0)) return;
    g->*F = (uint8_t)v;
    // Display is fixed for each property in the message table. AllowEdit and ShowSearch pass false
    // because storing them changes nothing already drawn. Before the window exists only the field
    // is stored.
    if (Display && g->Handle) {
        GridLayout(g);
        GridRepaint(g);
    }
}
template <int32_t TStringGrid::*F> static void ColorSetter() {
    TStringGrid* g = Self();
    int32_t v;
    if (!g || !SetterNumber(&v) || g->*F == v) return;
    g->*F = v;
    GridRepaint(g);
}

static void Msg_ROW() { if (TStringGrid* g = Self()) ReturnLong(g->Row); }
static void Msg__ROW() {
    TStringGrid* g = Self();
    int32_t v;
    if (!g || !SetterNumber(&v)) return;
    // GridSetRow can run language code, and GridData and GridTell keep an unwind pending instead
    // of returning it, so the scope is opened before the work. The answer is the row really
    // reached, which may differ from the one asked for.
    UnwindScope scope;
    GridSetRow(g, v);
    ReturnLong(g->Row);
}
static void Msg_COL() { if (TStringGrid* g = Self()) ReturnLong(g->Col + 1); }
static void Msg__COL() {
    TStringGrid* g = Self();
    int32_t v;
    if (!g || !SetterNumber(&v)) return;
    UnwindScope scope;
    // The program counts columns from 1 and the field from 0: setting COL to 3 asks for Col 2, and
    // the answer adds the 1 back.
    GridSetCol(g, v - 1);
    ReturnLong(g->Col + 1);
}
// The record shown in the first visible row. With Row 12 shown in visible row 4 it is 12 - 4 + 1 =
// 9.
static void Msg_TOPROW() { if (TStringGrid* g = Self()) ReturnLong(g->Row - g->RowPos + 1); }

static void Msg__ROWHEIGHT() {
    TStringGrid* g = Self();
    int32_t v;
    if (!g || !SetterNumber(&v) || v == g->RowHeight) return;
    if (v < 1) {
        GuiError(2, 2);
        return;
    }
    g->RowHeight = v;
    GridLayout(g);
    // Taller rows leave fewer visible ones, so this must follow the layout that recounts them.
    // With RowPos 8 and 5 rows left, RowPos becomes 5: the same record stays current and the top
    // row moves instead. The second test keeps RowPos from becoming 0 when no row fits.
    if (g->RowPos > g->VisibleRows && g->VisibleRows > 0) g->RowPos = g->VisibleRows;
    GridRepaint(g);
}

// A small numeric setter of the receiver: the value stored in its field when within low ..
// high (GuiError kind 2 outside, nothing changed); the grid when the field changed, else null.
static TStringGrid* SetSmall(uint8_t TStringGrid::*field, int32_t low, int32_t high) {
    TStringGrid* g = Self();
    int32_t v;
    if (!g || !SetterNumber(&v)) return nullptr;
    // Checked on the full number before the cast to a byte, where 256 would otherwise arrive as 0
    // and pass.
    if (v < low || v > high) {
        GuiError(2, 2);
        return nullptr;
    }
    if (g->*field == v) return nullptr;
    g->*field = (uint8_t)v;
    return g;
}

static void Msg__FOCUSSTYLE() {
    if (TStringGrid* g = SetSmall(&TStringGrid::FocusStyle, 0, 3)) GridRepaint(g);
}

static void Msg__BORDERSTYLE() {
    TStringGrid* g = SetSmall(&TStringGrid::BorderStyle, 0, 1);
    if (!g) return;
    UnwindScope scope;
    // GridCreateParams reads BorderStyle only while a window is being made, so the change needs a
    // new window. GridCreateWnd then repeats the metrics and layout.
    OpsOf(static_cast<TWinControl*>(g))->recreateWnd(g);
}

static void Msg__SCROLLBARS() {
    TStringGrid* g = SetSmall(&TStringGrid::ScrollBars, 0, 3);
    if (!g) return;
    UnwindScope scope;
    // The layout places the bars and counts the visible rows and columns, so it runs before the
    // two bar updates.
    GridLayout(g);
    GridUpdateVBar(g);
    GridUpdateHBar(g);
    GridRepaint(g);
}

static void Msg__GRIDCOLOR() {
    TStringGrid* g = Self();
    int32_t v;
    if (!g || !SetterNumber(&v) || v == g->GridColor) return;
    // The colour is kept twice: the field answers GRIDCOLOR and the pen carries it for drawing.
    // Both must change together.
    g->GridColor = v;
    GraphicColor(g->gridPen, v);
    GridRepaint(g);
}

static void Msg__WORDWRAP() {
    TStringGrid* g = Self();
    int32_t v;
    if (!g || !SetterLogical(&v)) return;
    g->WordWrap = (uint8_t)v;
    // Word wrap and multi-line exclude each other: turning one on clears the other, while turning
    // one off leaves the other as it is. _MULTILINE keeps the same rule from its side.
    if (v) g->MultiLine = 0;
    GridRepaint(g);
}
static void Msg__MULTILINE() {
    TStringGrid* g = Self();
    int32_t v;
    if (!g || !SetterLogical(&v)) return;
    g->MultiLine = (uint8_t)v;
    if (v) g->WordWrap = 0;
    GridRepaint(g);
}

// Lists of numbers: Sizes and Alignments. Answers false (after kind 1 for Sizes) on bad input.
static bool NumberArray(Item* v, bool raise) {
    bool ok = v && IsArray(v);
    // The scan ends at the first element that is not a number, and a missing argument never
    // reaches ArrLen. An empty array is accepted and simply empties the list.
    for (uint32_t i = 0; ok && i < ArrLen(v); i++) ok = IsNumeric(ArrData(v) + i);
    if (!ok && raise) GuiError(1, 2);
    return ok;
}
static void StoreNumbers(TList* l, Item* v) {
    // The numbers are stored in the pointer slots themselves, so clearing the list has no memory
    // to free for them. The caller must have checked the array already, because the old list is
    // gone from here on.
    ListClear(l);
    for (uint32_t i = 0; i < ArrLen(v); i++)
        ListAdd(l, (void*)(intptr_t)IntOf(ArrData(v) + i));
}
static void AnswerNumbers(TList* l) {
    // A new array is built for each call, so changing the answer does not change the grid; the
    // program has to assign it back. List items count from 0 and ArraySet from 1.
    ReturnNewArray((uint32_t)l->count);
    for (int32_t i = 0; i < l->count; i++) {
        Item n = IntItem((int32_t)(intptr_t)l->items[i]);
        ArraySet(ReturnItem(), (uint32_t)i + 1, &n);
    }
}

static void Msg_SIZES() { if (TStringGrid* g = Self()) AnswerNumbers(g->Sizes); }
static void Msg__SIZES() {
    TStringGrid* g = Self();
    Item* v = g ? SetterArg() : nullptr;
    if (!v || !NumberArray(v, true)) return;
    StoreNumbers(g->Sizes, v);
    UnwindScope scope;
    GridLayout(g);
    GridRepaint(g);
}
static void Msg_ALIGNMENTS() { if (TStringGrid* g = Self()) AnswerNumbers(g->Alignments); }
static void Msg__ALIGNMENTS() {
    TStringGrid* g = Self();
    Item* v = g ? SetterArg() : nullptr;
    if (!v || !NumberArray(v, false)) return;
    // All values are checked before any is stored, so {0, 1, 3} leaves the old alignments whole.
    // Only the text position changes, hence a repaint without a layout.
    for (uint32_t i = 0; i < ArrLen(v); i++) {
        int32_t a = IntOf(ArrData(v) + i);
        if (a < 0 || a > 2) return;
    }
    StoreNumbers(g->Alignments, v);
    GridRepaint(g);
}

static void Msg_ITEMS() { if (TStringGrid* g = Self()) HeldAnswer(&g->Items); }
static void Msg__ITEMS() {
    TStringGrid* g = Self();
    Item* v = g ? SetterArg() : nullptr;
    if (!v) return;
    if (!IsArray(v)) {
        GuiError(1, 2);
        return;
    }
    HeldSet(&g->Items, v);
    g->RecordCount = (int32_t)ArrLen(v);
    // Keeps the current row inside the new array. Going from Row 40 at RowPos 10 to 6 rows gives
    // Row 6 and RowPos 6, so the top row is 1. An empty array leaves both at 1 with RecordCount 0,
    // which DATAEOF reports as the end.
    int32_t top = g->RecordCount > 0 ? g->RecordCount : 1;
    if (g->Row > top) g->Row = top;
    if (g->Row < 1) g->Row = 1;
    // RowPos may not exceed Row, or the top row, Row - RowPos + 1, would fall below 1.
    if (g->RowPos > g->Row) g->RowPos = g->Row;
    if (g->RowPos < 1) g->RowPos = 1;
    UnwindScope scope;
    GridLayout(g);
    GridUpdateVBar(g);
    GridRepaint(g);
}

// Header and footer captions: arrays of strings, forwarded to the bar.
static MessageName s_items = {"_ITEMS"}, s_alignments = {"_ALIGNMENTS"},
                   s_fixedCols = {"_FIXEDCOLS"}, s_font = {"FONT"}, s_imageList = {"IMAGELIST"},
                   s_getItems = {"ITEMS"}, s_getAlignments = {"ALIGNMENTS"},
                   s_getFixedCols = {"FIXEDCOLS"};

static bool StringArray(Item* v) {
    bool ok = v && IsArray(v);
    for (uint32_t i = 0; ok && i < ArrLen(v); i++) ok = IsString(ArrData(v) + i);
    if (!ok) GuiError(1, 2);
    return ok;
}

static void AskBar(TWinControl* bar, MessageName& m) {
    // Set first, so a bar that does not exist answers NIL rather than whatever the return item
    // held before.
    ReturnItem()->type = T_NIL;
    if (!bar || !bar->link) return;
    Item object = *bar->link;
    KeepUnwind(SendMessageTo(&object, m));
    UnwindScope scope;
}

// One body serves HEADER and FOOTER, with the bar's field as the template argument. An answer that
// is not an array, as when the bar is missing, is replaced by an empty array, so the program can
// loop over the result without a test.
template <TWinControl* TStringGrid::*Bar> static void Msg_CAPTIONS() {
    TStringGrid* g = Self();
    if (!g) return;
    AskBar(g->*Bar, s_getItems);
    if (!IsArray(ReturnItem())) ReturnNewArray(0);
}
template <TWinControl* TStringGrid::*Bar> static void Msg__CAPTIONS() {
    TStringGrid* g = Self();
    Item* v = g ? SetterArg() : nullptr;
    if (!v || !StringArray(v)) return;
    UnwindScope scope;
    Item copy = *v;
    // The captions live in the bar and not in the grid, so they are sent on from a local copy of
    // the argument, and the grid is then laid out and drawn again.
    GridTell(g->*Bar, s_items, &copy, 1);
    GridLayout(g);
    GridRepaint(g);
}
// The message name is passed as the address of one of the static names above, which lets a single
// body serve FIXEDCOLS and the alignments of both bars.
template <TWinControl* TStringGrid::*Bar, MessageName* M> static void Msg_BARASK() {
    TStringGrid* g = Self();
    if (g) AskBar(g->*Bar, *M);
}
template <TWinControl* TStringGrid::*Bar> static void Msg_BARFONT() {
    TStringGrid* g = Self();
    if (g) AskBar(g->*Bar, s_font);
}
template <TWinControl* TStringGrid::*Bar> static void Msg_BARIMAGES() {
    TStringGrid* g = Self();
    if (g) AskBar(g->*Bar, s_imageList);
}
template <TWinControl* TStringGrid::*Bar> static void Msg__BARALIGNMENTS() {
    TStringGrid* g = Self();
    Item* v = g ? SetterArg() : nullptr;
    if (!v) return;
    UnwindScope scope;
    Item copy = *v;
    // Unlike the captions, the value is not checked here; judging it is left to the bar's own
    // setter.
    GridTell(g->*Bar, s_alignments, &copy, 1);
}
static void Msg__FIXEDCOLS() {
    TStringGrid* g = Self();
    Item* v = g ? SetterArg() : nullptr;
    if (!v) return;
    UnwindScope scope;
    Item copy = *v;
    // Both bars get the same value so that their columns stay in step. FIXEDCOLS is read back from
    // the header alone.
    GridTell(g->header, s_fixedCols, &copy, 1);
    GridTell(g->footer, s_fixedCols, &copy, 1);
}

template <uint8_t TStringGrid::*F, TWinControl* TStringGrid::*Bar> static void Msg__SHOWBAR() {
    TStringGrid* g = Self();
    int32_t v;
    if (!g || !SetterLogical(&v)) return;
    // The flag is stored and the bar told before the layout, which has to work with the new state
    // because a visible header takes height from the rows.
    g->*F = (uint8_t)v;
    UnwindScope scope;
    Item show = BoolItem(v != 0);
    GridTell(g->*Bar, s_visible, &show, 1);
    GridLayout(g);
    GridRepaint(g);
}

static void Msg_SELECTEDFONT() {
    if (TStringGrid* g = Self())
        if (g->SelectedFont->link) *ReturnItem() = *g->SelectedFont->link;
}

static void Msg__ONSEARCH() {
    TStringGrid* g = Self();
    if (!g) return;
    EventSet(&g->OnSearch);
    // Search text typed for the previous handler has no meaning for the new one, so the event has
    // its own setter instead of the macro's.
    GridClearSearch(g);
}

// FitToCol(control, column, inside)
static void Msg_FITTOCOL() {
    TStringGrid* g = Self();
    if (!g) return;
    TObject* o = NativeParam(1);
    // The argument may be any object or none, so its kind is tested before the cast; a wrong one
    // raises the error and moves nothing.
    if (!o || !o->kind.IsWinControl) {
        GuiError(1, 2);
        return;
    }
    UnwindScope scope;
    GridFitToCol(g, static_cast<TWinControl*>(o), ParamLong(2) - 1, ParamLogical(3) != 0);
    // Work that sends messages can leave their answers in the return item, so it is reset last.
    // The editor and refresh messages below end the same way.
    ReturnItem()->type = T_NIL;
}

static void Msg_SHOWEDITOR() {
    TStringGrid* g = Self();
    if (!g) return;
    UnwindScope scope;
    GridShowEditor(g);
    ReturnItem()->type = T_NIL;
}
static void Msg_HIDEEDITOR() {
    TStringGrid* g = Self();
    if (!g) return;
    UnwindScope scope;
    // True returns the focus to the grid, which would otherwise be left with the editor being
    // hidden.
    GridHideEditor(g, true);
    ReturnItem()->type = T_NIL;
}

static void Msg_REFRESH() {
    TStringGrid* g = Self();
    if (!g) return;
    UnwindScope scope;
    GridRefresh(g);
    ReturnItem()->type = T_NIL;
}

// Each property takes two rows, the getter under its name and the setter under the name with a
// leading underscore. The underscore is joined by the compiler, so NAME must be a string literal.
#define XB_GRID_EVENT(NAME, FIELD) \
    {NAME, EventGetter<TStringGrid, &TStringGrid::FIELD>}, {"_" NAME, EventSetter<TStringGrid, &TStringGrid::FIELD>}
#define XB_LOGICAL(NAME, FIELD, DISPLAY) \
    {NAME, LogicalGetter<&TStringGrid::FIELD>}, {"_" NAME, LogicalSetter<&TStringGrid::FIELD, DISPLAY>}
#define XB_COLOR(NAME, FIELD) \
    {NAME, Getter<int32_t, &TStringGrid::FIELD>}, {"_" NAME, ColorSetter<&TStringGrid::FIELD>}
// The setter row exists so that an assignment raises the read-only error. A getter with a comma in
// its template arguments must be given in parentheses, or the preprocessor would split it into two
// arguments.
#define XB_READONLY(NAME, HANDLER) {NAME, HANDLER}, {"_" NAME, RaiseReadOnlyError}

// The protocol rows come first and are only the defaults: GridData sends its messages to the
// language object, where a derived class can answer them itself.
static const Message kGridMessages[] = {
    {"DATAEOF", Msg_DATAEOF},
    {"DATAFIRST", Msg_DATAFIRST},
    {"DATALAST", Msg_DATALAST},
    {"DATAMOVEBY", Msg_DATAMOVEBY},
    {"DATAMOVETO", Msg_DATAMOVETO},
    {"DATANEXT", Msg_DATASTEP},
    {"DATAPREV", Msg_DATASTEP},
    {"DATARECORDCOUNT", Msg_DATARECORDCOUNT},
    {"GETBOOKMARK", Msg_GETBOOKMARK},
    {"SETBOOKMARK", Msg_SETBOOKMARK},
    {"GETDATA", Msg_GETDATA},
    {"ALIGNMENTS", Msg_ALIGNMENTS},
    {"_ALIGNMENTS", Msg__ALIGNMENTS},
    XB_LOGICAL("ALLOWEDIT", AllowEdit, false),
    XB_LOGICAL("ALLOWSELECT", AllowSelect, true),
    XB_LOGICAL("AUTOEXPAND", AutoExpand, true),
    XB_LOGICAL("ROWSELECT", RowSelect, true),
    XB_LOGICAL("GRIDHORIZONTAL", GridHorizontal, true),
    XB_LOGICAL("GRIDVERTICAL", GridVertical, true),
    XB_LOGICAL("SHOWSEARCH", ShowSearch, false),
    {"BORDERSTYLE", Getter<uint8_t, &TStringGrid::BorderStyle>},
    {"_BORDERSTYLE", Msg__BORDERSTYLE},
    {"COL", Msg_COL},
    {"_COL", Msg__COL},
    {"ROW", Msg_ROW},
    {"_ROW", Msg__ROW},
    XB_READONLY("ROWPOS", (Getter<int32_t, &TStringGrid::RowPos>)),
    XB_READONLY("TOPROW", Msg_TOPROW),
    XB_READONLY("LEFTCOL", (Getter<int32_t, &TStringGrid::LeftCol>)),
    {"ROWHEIGHT", Getter<int32_t, &TStringGrid::RowHeight>},
    {"_ROWHEIGHT", Msg__ROWHEIGHT},
    {"FITTOCOL", Msg_FITTOCOL},
    {"FIXEDCOLS", Msg_BARASK<&TStringGrid::header, &s_getFixedCols>},
    {"_FIXEDCOLS", Msg__FIXEDCOLS},
    {"FOCUSSTYLE", Getter<uint8_t, &TStringGrid::FocusStyle>},
    {"_FOCUSSTYLE", Msg__FOCUSSTYLE},
    {"FOOTER", Msg_CAPTIONS<&TStringGrid::footer>},
    {"_FOOTER", Msg__CAPTIONS<&TStringGrid::footer>},
    {"HEADER", Msg_CAPTIONS<&TStringGrid::header>},
    {"_HEADER", Msg__CAPTIONS<&TStringGrid::header>},
    {"FOOTERALIGNMENTS", Msg_BARASK<&TStringGrid::footer, &s_getAlignments>},
    {"_FOOTERALIGNMENTS", Msg__BARALIGNMENTS<&TStringGrid::footer>},
    {"HEADERALIGNMENTS", Msg_BARASK<&TStringGrid::header, &s_getAlignments>},
    {"_HEADERALIGNMENTS", Msg__BARALIGNMENTS<&TStringGrid::header>},
    XB_READONLY("FOOTERFONT", Msg_BARFONT<&TStringGrid::footer>),
    XB_READONLY("HEADERFONT", Msg_BARFONT<&TStringGrid::header>),
    XB_READONLY("FOOTERIMAGELIST", Msg_BARIMAGES<&TStringGrid::footer>),
    XB_READONLY("HEADERIMAGELIST", Msg_BARIMAGES<&TStringGrid::header>),
    XB_READONLY("SELECTEDFONT", Msg_SELECTEDFONT),
    {"GRIDCOLOR", Getter<int32_t, &TStringGrid::GridColor>},
    {"_GRIDCOLOR", Msg__GRIDCOLOR},
    {"HIDEEDITOR", Msg_HIDEEDITOR},
    {"SHOWEDITOR", Msg_SHOWEDITOR},
    {"ITEMS", Msg_ITEMS},
    {"_ITEMS", Msg__ITEMS},
    {"MULTILINE", LogicalGetter<&TStringGrid::MultiLine>},
    {"_MULTILINE", Msg__MULTILINE},
    {"WORDWRAP", LogicalGetter<&TStringGrid::WordWrap>},
    {"_WORDWRAP", Msg__WORDWRAP},
    XB_COLOR("NORMALCOLOR", NormalColor),
    XB_COLOR("SELECTEDFOCUSCOLOR", SelectedFocusColor),
    XB_COLOR("SELECTEDUNFOCUSCOLOR", SelectedUnfocusColor),
    {"SCROLLBARS", Getter<uint8_t, &TStringGrid::ScrollBars>},
    {"_SCROLLBARS", Msg__SCROLLBARS},
    {"SHOWFOOTER", LogicalGetter<&TStringGrid::ShowFooter>},
    {"_SHOWFOOTER", Msg__SHOWBAR<&TStringGrid::ShowFooter, &TStringGrid::footer>},
    {"SHOWHEADER", LogicalGetter<&TStringGrid::ShowHeader>},
    {"_SHOWHEADER", Msg__SHOWBAR<&TStringGrid::ShowHeader, &TStringGrid::header>},
    {"SIZES", Msg_SIZES},
    {"_SIZES", Msg__SIZES},
    {"REFRESH", Msg_REFRESH},
    {"WMKEYDOWN", GridMsgWmKeyDown},
    XB_GRID_EVENT("ONCHANGE", OnChange),
    XB_GRID_EVENT("ONCOLRESIZE", OnColResize),
    XB_GRID_EVENT("ONDRAWCELL", OnDrawCell),
    XB_GRID_EVENT("ONENTEREDITOR", OnEnterEditor),
    XB_GRID_EVENT("ONEXITEDITOR", OnExitEditor),
    XB_GRID_EVENT("ONFOOTERCLICK", OnFooterClick),
    XB_GRID_EVENT("ONHEADERCLICK", OnHeaderClick),
    {"ONSEARCH", EventGetter<TStringGrid, &TStringGrid::OnSearch>},
    {"_ONSEARCH", Msg__ONSEARCH},
};
#undef XB_GRID_EVENT
#undef XB_LOGICAL
#undef XB_COLOR
#undef XB_READONLY

static WinControlOps GridOps() {
    // Starts from a copy of the base operations, so any slot not set below keeps the plain window
    // control's behaviour. The overrides for creation, window making and fonts call the base step
    // themselves.
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TStringGrid";
    o.create = CreateGrid;
    o.destroy = DestroyGrid;
    o.messages = kGridMessages;
    o.messageCount = CountOf(kGridMessages);
    o.fontChanged = GridFontChanged;
    o.createParams = GridCreateParams;
    o.createWnd = GridCreateWnd;
    o.paint = GridPaint;
    o.hostNotify = GridHostNotify;
    o.handlers = kGridHandlers;
    o.handlerCount = kGridHandlerCount;
    return o;
}
const WinControlOps kGridOps = GridOps();

// The function and the class record name each other; this works because the header already
// declares g_gridClass. The record's size is that of the whole TStringGrid, so added fields are
// allowed for.
static void Native_TSTRINGGRID() { ClassFunction(g_gridClass); }
GuiClass g_gridClass = {&kGridOps, sizeof(TStringGrid), Native_TSTRINGGRID, 0, nullptr};

// Registers TSTRINGGRID as a function the language can call, the same kind of class function that
// GridNewChild looks up by name for the header and editor.
XB_SYMBOLS SymbolRecord kGridNatives[] = {{}, {"TSTRINGGRID", 0, {Native_TSTRINGGRID}}};

}  // namespace xb

// TStringGrid: the native layout of the browse grid, and the operations its files share. The
// grid reads its rows only through the data protocol sent to its language object (DataEof,
// DataFirst, DataLast, DataNext, DataPrev, DataMoveBy, DataMoveTo, DataRecordCount,
// GetBookmark, SetBookmark, GetData), so a class derived in the language supplies them.
// grid_win32.cpp: the class, its properties and the protocol; gridpaint_win32.cpp: painting;
// gridmove_win32.cpp: moves, keys, scroll bars, wheel, mouse, focus, search and the editor.
// Windows only.
#pragma once
#include "gui/control.h"
#include "gui/gridlayout.h"

namespace xb {

enum GridOp : uint8_t {
    GO_EOF, GO_FIRST, GO_LAST, GO_NEXT, GO_PREV, GO_MOVEBY, GO_MOVETO, GO_COUNT, GO_GETBOOKMARK,
    GO_SETBOOKMARK, GO_GETDATA, GO_OPS
};

// Image kinds of the cell being drawn.
enum : uint8_t { GI_NONE, GI_PICTURE, GI_ICON, GI_BITMAP, GI_JPEG, GI_GIF };

struct TStringGrid : TWinControl {
    int32_t LeftCol;             // columns scrolled out at the left (0-based)
    int32_t Col;                 // current column, 0-based from the first column
    int32_t visibleCols;
    int32_t RecordCount;         // rows of Items
    int32_t Row;                 // ordinal of the current record (1-based)
    int32_t RowPos;              // visible row showing it (1-based)
    int32_t VisibleRows;
    int32_t RowHeight;
    int32_t headerOffset;        // the header's height when it shows, else 0
    int32_t lineHeight;          // tmHeight of the font
    int32_t NormalColor, SelectedFocusColor, SelectedUnfocusColor, GridColor;
    TPen* gridPen;
    uint8_t FocusStyle;
    uint8_t GridHorizontal, GridVertical, AllowEdit, AllowSelect, savedAllowSelect, RowSelect,
        AutoExpand;
    int32_t downRow, downCol;    // the cell current at the last button-down
    uint8_t BorderStyle, ScrollBars;
    uint8_t editorRequested;
    uint8_t isDbGrid;            // the language object's class is TDBGRID
    TWinControl *hbar, *vbar, *searchLabel, *corner, *header, *footer, *editor;
    TFont* SelectedFont;
    TFont* cellFont;
    TList *Sizes, *widths, *Alignments;
    uint8_t ShowSearch, ShowHeader, ShowFooter, WordWrap, MultiLine, recountPending, imageKind,
        editorOpen;
    Item* Items;                 // held array
    Item* searchText;            // held string
    Item* work;                  // held work item for data access
    TPicture* imageHolder;
    GridFit fit;                 // the columns of the last layout
    int32_t vbarMax;             // the vertical bar's range maximum
    Item *OnChange, *OnDrawCell, *OnHeaderClick, *OnFooterClick, *OnSearch, *OnColResize,
        *OnEnterEditor, *OnExitEditor;
};
static_assert(sizeof(TStringGrid) == sizeof(TWinControl) + 200, "TStringGrid layout");

extern const WinControlOps kGridOps;
extern GuiClass g_gridClass;

// ---- the data protocol (grid_win32.cpp) -------------------------------------------------------
// Sends the operation to the grid's language object with up to one argument and answers its
// value as a number (GetData leaves the value in *out when given); an unwind is kept pending.
int32_t GridData(TStringGrid* g, GridOp op, int32_t arg = 0, Item* out = nullptr);
inline bool GridEof(TStringGrid* g) { return GridData(g, GO_EOF) != 0; }

// ---- layout and painting (gridpaint_win32.cpp) ------------------------------------------------
// Widths, visible columns and rows, the bars' places; call after any size, font or column change.
void GridLayout(TStringGrid* g);
void GridPaint(TWinControl* self, HDC dc);
// Draws visible row r directly on the window (two-row moves).
void GridDrawRowNow(TStringGrid* g, int32_t r, bool selected);
// Invalidate and update the window.
void GridRepaint(TStringGrid* g);
int32_t GridColumnCount(TStringGrid* g);   // effective columns
// The font metrics behind RowHeight and the text line height.
void GridFontMetrics(TStringGrid* g);

// ---- moves (gridmove_win32.cpp) -------------------------------------------------------------------
void GridLineDown(TStringGrid* g);
void GridLineUp(TStringGrid* g);
void GridPageDown(TStringGrid* g);
void GridPageUp(TStringGrid* g);
void GridHome(TStringGrid* g);
void GridEnd(TStringGrid* g);
void GridGoTo(TStringGrid* g, int32_t n);
void GridRefresh(TStringGrid* g);
void GridSetRow(TStringGrid* g, int32_t n);
void GridSetCol(TStringGrid* g, int32_t col);
void GridUpdateVBar(TStringGrid* g);
void GridUpdateHBar(TStringGrid* g);
void GridChanged(TStringGrid* g);          // OnChange
void GridShowEditor(TStringGrid* g);
void GridHideEditor(TStringGrid* g, bool focusGrid);
void GridClearSearch(TStringGrid* g);
void GridFitToCol(TStringGrid* g, TWinControl* c, int32_t col, bool inside);
LRESULT GridKeyDown(TWinControl* self, WPARAM key, LPARAM data);
void GridMsgWmKeyDown();            // WMKEYDOWN(key, data): the grid's overridable key-down
// The editor's keys that give the focus back (the grid's HostNotify).
LRESULT GridHostNotify(TWinControl* self, TWinControl* control, UINT msg, WPARAM w, LPARAM l);
// The native callbacks of the grid and of the children it made.
void GridConnect(TStringGrid* g);
extern const WinMessage kGridHandlers[];
extern const uint16_t kGridHandlerCount;
// The wheel over the grid or one of its sub-controls.
void GridWheel(void* context, TControl* control, int up, int notches);

// Children made through their class functions (null when the class is not available), owned
// by the grid, with the grid as Host.
TWinControl* GridNewChild(TStringGrid* g, const char* classFunction);
// A child the grid made, hosted by it (out of the tab list); null stays null.
TWinControl* Hosted(TStringGrid* g, TWinControl* c);
// A message with arguments to a child's language object (nothing without one).
void GridTell(TWinControl* child, MessageName& m, const Item* args = nullptr, uint16_t n = 0);

}  // namespace xb

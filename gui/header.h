// THeaderControl: a row of column captions over the system header control, with widths in
// pixels, alignments, images from an owned image list, and the native callbacks the grids
// follow it with (items changed, a section resized by its divider, a section clicked).
// Windows only.
#pragma once
#include "gui/control.h"
#include "gui/imagelist.h"

namespace xb {

struct THeaderControl;
typedef void (*HeaderItemsFn)(void* context, THeaderControl* header);
typedef void (*HeaderResizeFn)(void* context, THeaderControl* header, int32_t section, int32_t width);
typedef void (*HeaderClickFn)(void* context, THeaderControl* header, int32_t section);

struct THeaderControl : TWinControl {
    TList* Alignments;           // numbers (intptr_t): 0 left, 1 right, 2 centred
    int32_t fillLast;            // the last section takes the remaining width; 1 at first
    int32_t fullDrag;            // HDS_FULLDRAG; 1 at first
    int32_t FixedCols;           // no section can be resized
    int32_t lastFixed;           // the last section cannot be resized
    int32_t fixedSection;        // a section that cannot be resized, -1 none
    int32_t refuseReorder;       // sections cannot be dragged to another place; 1 at first
    int32_t clickedSection;      // pressed and not yet released, -1 none
    int32_t trackingAllowed;     // a divider drag in progress was allowed
    TImageList* ImageList;       // owned, with its language object
    TStringList* Items;          // captions
    HeaderItemsFn itemsChanged;
    HeaderResizeFn resized;
    HeaderClickFn clicked;
    TList* Sizes;                // section widths in pixels (intptr_t)
    void* itemsContext;
    void* resizeContext;
    void* clickContext;
};
static_assert(sizeof(THeaderControl) == sizeof(TWinControl) + 72, "THeaderControl layout");

extern GuiClass g_headerClass;       // THEADERCONTROL

// A constructed header with its language object, owned by (and a child of) `owner`.
THeaderControl* NewHeaderControl(TWinControl* owner);
// The Items setter: every element a string, else GuiError kind 1 and nothing changes. Answers
// 0 or the GuiError's status.
uint16_t HeaderSetItems(THeaderControl* h, const Item* array);
// The Alignments setter (numbers only; anything else changes nothing).
void HeaderSetAlignments(THeaderControl* h, const Item* array);
// Section widths in pixels, replacing Sizes, then UpdateSections.
void HeaderSetWidths(THeaderControl* h, const int32_t* widths, int32_t n);
// The width of section i in Sizes, 0 when it has none.
int32_t HeaderWidthOf(const THeaderControl* h, int32_t i);
void HeaderSetFixedCols(THeaderControl* h, bool on);
// The width of "B" in the header's font: the unit of widths given in characters.
int32_t HeaderCharWidth(THeaderControl* h);
// Formats, captions, images and widths of every section pushed into the window.
void UpdateSections(THeaderControl* h);

}  // namespace xb

// TComboBox: a list of strings over the system combo box in its three styles, the selection as
// a 1-based ItemIndex, the edit part of style 0 served by the combo box's own handlers, the
// drop-down sized to its items, and its change callback for native owners. Windows only.
#pragma once
#include "gui/control.h"

namespace xb {

struct TComboBox : TWinControl {
    int32_t DropDownCount;       // rows shown dropped down; 8 at first
    int32_t ItemIndex;           // 0-based; -1 none (0 at first: the first item once there is one)
    TStringList* Items;
    NotifyFn changeFn;           // the native change callback, run before OnChange
    int32_t Sorted;
    uint8_t Style;               // 0 drop-down with an edit part, 1 simple, 2 drop-down list
    HWND editWindow;             // style 0: the edit part
    WNDPROC editProc;            // the edit part's own window procedure
    int32_t ReadOnly;
    Item* OnChange;
    void* changeContext;
};
static_assert(sizeof(TComboBox) == sizeof(TWinControl) + 44, "TComboBox layout");

extern GuiClass g_comboBoxClass;     // TCOMBOBOX

// The Items setter: every element a string, else GuiError kind 1 and nothing changes; the
// selection is kept within the items; no change event. Answers 0 or the GuiError's status.
uint16_t ComboSetItems(TComboBox* c, const Item* array);
// The selection by 0-based index (-1 none), with the change events when it changes.
void ComboSelect(TComboBox* c, int32_t index);

}  // namespace xb

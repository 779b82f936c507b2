// TMemo: multi-line text over the system edit control, kept as a list of lines that meets the
// window when the script sets it and when the memo loses the focus; its change callback for
// native owners; and the rule that keeps a read-only text field's text from the user, shared
// with the combo box's edit part. Windows only.
#pragma once
#include "gui/control.h"

namespace xb {

struct TMemo : TWinControl {
    uint8_t Alignment;           // 0 left, 1 right, 2 centred
    uint8_t BorderStyle;         // 1 bordered
    NotifyFn changeFn;           // the native change callback, run before OnChange
    int32_t LeftMargin;
    TStringList* Lines;
    int32_t ReadOnly;
    int32_t RightMargin;
    uint8_t ScrollBars;          // 0 none, 1 horizontal, 2 vertical, 3 both
    Item* OnChange;
    void* changeContext;
};
static_assert(sizeof(TMemo) == sizeof(TWinControl) + 36, "TMemo layout");

// TWinControl's operations and one more.
struct MemoOps : WinControlOps {
    void (*loadFromFile)(TMemo* self, const char* name);
};

extern const MemoOps kMemoOps;
extern GuiClass g_memoClass;         // TMEMO

// Whether a message to a read-only text field would change its text on the user's behalf:
// characters (Backspace included; Ctrl+C copies and stays), Delete, paste, cut, clear and undo
// (by key or from the system's context menu). The script's own WM_SETTEXT is not among them.
bool ChangesText(UINT msg, WPARAM wParam);

}  // namespace xb

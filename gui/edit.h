// TEdit: the single-line entry field bound to a typed value shown through a picture. Its
// native layout, its class, and the services native owners use (the grid's in-place editor,
// the input dialog): the value in and out, the picture, margins and the password character,
// and the key and change callbacks. Windows only: every file using it ends in _win32.cpp.
#pragma once
#include "gui/control.h"
#include "gui/editpicture.h"

namespace xb {

// The native key callback: runs first on every key-down with the key by reference (a key
// turned to 0 is consumed).
typedef void (*EditKeyFn)(void* context, WPARAM* key);
struct EditKeySlot { EditKeyFn fn; void* context; };

struct TEdit : TWinControl {
    uint8_t Alignment;           // 0 left, 1 right, 2 centred
    uint8_t BorderStyle;         // 1 bordered, 0 none
    uint8_t PasswordChar;        // 0 none
    uint8_t pad;
    int32_t AutoSelect;          // select everything when the focus comes
    int32_t AutoSize;            // the height follows the font
    int32_t LeftMargin, RightMargin;   // pixels
    int32_t textHeight;          // tmHeight of the font on the screen + 2
    int32_t ReadOnly;            // NoFocus follows it; every user change is dropped
    EditPicture picture;         // templates, flags and the value type
    Item* Picture;               // held: the picture string
    Item* value;                 // held: what Caption reads and writes
    NotifySlot changeSlot;       // after every change, before OnChange
    EditKeySlot keySlot;
    Item* OnChange;
};
static_assert(sizeof(TEdit) == sizeof(TWinControl) + 88, "TEdit layout");

extern const WinControlOps kEditOps;
extern GuiClass g_editClass;                 // TEDIT

// The _Caption of scripts: the value (any type) becomes the field's, its picture is parsed
// again and shown, and the change is notified (not while the form is being shown or hidden).
void EditSetCaption(TEdit* e, const Item* value);
// The value the field holds now (the window text taken back first when there is a window).
void EditValue(TEdit* e, Item* out);
// The picture (null: ""), parsed for the value and shown.
void EditSetPicture(TEdit* e, const char* picture);
void EditSetMargins(TEdit* e, int32_t left, int32_t right);
void EditSetPasswordChar(TEdit* e, uint8_t ch);
// The window text back into the value.
void EditTakeText(TEdit* e);

}  // namespace xb

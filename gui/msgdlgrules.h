// The portable rules of the dialog built-ins: the message dialog's captions, icons and button
// sets in both languages, its geometry from the label's measured size, and the geometry of
// the selection, input, progress and list dialogs.
#pragma once
#include <stdint.h>

namespace xb {

const int kDialogButtonWidth = 70;     // a new button's width (its height is 24)

// A message dialog type: its caption in Spanish and in English (null: none) and its system
// icon (0: none). Types outside 0-4 have neither.
struct MessageType {
    const char* caption[2];
    uint16_t icon;
};
const MessageType& MessageTypeOf(int32_t type);

// A button of a set: its caption in both languages and its ModalResult.
struct DialogButton {
    const char* caption[2];
    uint8_t result;
};
// A button set 0-5: its buttons from left to right and which one is the cancel button
// (0-based). Any other set has no buttons.
struct ButtonSet {
    uint8_t count;
    uint8_t cancel;
    DialogButton button[3];
};
const ButtonSet& ButtonSetOf(int32_t set);
// The text index of a Language value: 0 for 1 (Spanish), 1 for anything else.
inline int LanguageIndex(int32_t language) { return language == 1 ? 0 : 1; }

// The message dialog's client size and placements from the label's measured size.
struct MessageGeometry {
    int32_t clientWidth, clientHeight;
    int32_t imageLeft, imageTop;
    int32_t buttonLeft[3];             // of the visible buttons
    int32_t buttonTop;
};
MessageGeometry MessageDialogGeometry(int32_t labelWidth, int32_t labelHeight, bool window,
                                      int buttons);

// The selection and input dialogs: client width from the label's and the input control's
// widths, and the gap g of the OK (left g) and Cancel buttons.
int32_t SelectDialogWidth(int32_t labelWidth, int32_t comboWidth);
int32_t InputDialogWidth(int32_t labelWidth, int32_t editWidth);
inline int32_t DialogButtonGap(int32_t clientWidth) { return ((clientWidth - 140) / 16) * 5; }

// The progress window's client width for the label's width.
inline int32_t ProcessDialogWidth(int32_t labelWidth) { return labelWidth >= 48 ? labelWidth + 72 : 120; }

// The small texts of the four companions in both languages.
extern const char* const kOkCaption[2];
extern const char* const kCancelCaption[2];
extern const char* const kProcessingCaption[2];

}  // namespace xb

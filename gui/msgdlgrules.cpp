// The tables and the geometry of the dialog built-ins (see gui/msgdlgrules.h).
#include "gui/msgdlgrules.h"

namespace xb {

// The position is the type number, so the order matters. The escape \xF3 ends at the n because
// that is no hex digit; a following letter from a to f would be read as part of it.
static const MessageType kTypes[] = {
    {{"Informaci\xF3n", "Information"}, 32516},    // IDI_ASTERISK
    {{"Aviso", "Warning"}, 32515},                 // IDI_EXCLAMATION
    {{"Error", "Error"}, 32513},                   // IDI_HAND
    {{"Confirmaci\xF3n", "Confirmation"}, 32514},  // IDI_QUESTION
    {{nullptr, nullptr}, 32516},                   // the message window
};
static const MessageType kNoType = {{nullptr, nullptr}, 0};

const MessageType& MessageTypeOf(int32_t type) {
    return type >= 0 && type < (int32_t)(sizeof kTypes / sizeof kTypes[0]) ? kTypes[type] : kNoType;
}

#define YES {{"&Si", "&Yes"}, 6}
#define NO {{"&No", "&No"}, 7}
#define OK {{"&Aceptar", "&Ok"}, 1}
#define CANCEL {{"&Cancelar", "&Cancel"}, 2}
// The position is the set number. The Cancel of the retry set answers 3, not the 2 of the CANCEL
// macro.
static const ButtonSet kSets[] = {
    {1, 0, {YES}},
    {2, 1, {YES, NO}},
    {1, 0, {OK}},
    {2, 1, {OK, CANCEL}},
    {3, 2, {YES, NO, CANCEL}},
    {3, 2, {{{"&Cancelar", "&Cancel"}, 3}, {{"&Reintentar", "&Retry"}, 4}, {{"&Ignorar", "&Ignore"}, 5}}},
};
#undef YES
#undef NO
#undef OK
#undef CANCEL
static const ButtonSet kNoButtons = {0, 0, {}};

const ButtonSet& ButtonSetOf(int32_t set) {
    return set >= 0 && set < (int32_t)(sizeof kSets / sizeof kSets[0]) ? kSets[set] : kNoButtons;
}

static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }

// For a 200 by 13 label and two buttons in a dialog: height 13 + 82 - 13 = 82, width 267, button
// top 46, gap (127 / 16) * 5 = 35, so the buttons start at 35 and 267 - 35 - 70 = 162.
MessageGeometry MessageDialogGeometry(int32_t lw, int32_t lh, bool window, int buttons) {
    const int32_t base = window ? 74 : 82, w = kDialogButtonWidth;
    MessageGeometry g = {};
    g.clientHeight = lh + base - 13;
    g.clientWidth = lw + 67;
    g.imageLeft = 10;
    g.imageTop = 10;
    g.buttonTop = 17 + lh + 16;
    switch (buttons) {
    case 1:
        g.clientWidth = Max(g.clientWidth, 120);
        g.buttonLeft[0] = (g.clientWidth - w) / 2;
        break;
    case 2: {
        g.clientWidth = Max(g.clientWidth, 232);
        const int32_t gap = DialogButtonGap(g.clientWidth);
        g.buttonLeft[0] = gap;
        g.buttonLeft[1] = g.clientWidth - gap - w;
        break;
    }
    case 3:
        g.clientWidth = Max(g.clientWidth, 308);
        // At the minimum width of 308 this gives 35, then 119 and 203 for the others, 14 apart.
        g.buttonLeft[0] = ((g.clientWidth - 140) / 24) * 5;
        g.buttonLeft[1] = (g.clientWidth - w) / 2;
        g.buttonLeft[2] = g.clientWidth - g.buttonLeft[0] - w;
        break;
    default:
        // Without a button row the client is 26 lower, and buttonLeft stays zero.
        g.imageTop = 8;
        g.clientHeight -= 26;
        g.clientWidth = lw + 71;
        break;
    }
    return g;
}

int32_t SelectDialogWidth(int32_t labelWidth, int32_t comboWidth) {
    // SELECTDLG puts the list at labelWidth + 67, so 83 leaves 16 to its right; the minimum of 232
    // keeps room for both buttons.
    return Max(labelWidth + comboWidth + 83, 232);
}

int32_t InputDialogWidth(int32_t labelWidth, int32_t editWidth) {
    // The edit box starts at labelWidth + 62, so 78 leaves the same 16.
    return Max(labelWidth + editWidth + 78, 232);
}

// Indexed by LanguageIndex, Spanish first. The extern declarations in the header give these const
// arrays external linkage.
const char* const kOkCaption[2] = {"&Aceptar", "&Ok"};
const char* const kCancelCaption[2] = {"&Cancelar", "&Cancel"};
const char* const kProcessingCaption[2] = {"Procesando", "Processing"};

}  // namespace xb

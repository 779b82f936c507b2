// The dialog built-ins (MESSAGEDLG, SELECTDLG, INPUTDLG, PROCESSDLG, LISTDLG) build their forms
// through the language objects of the library's own form and controls, so every property is
// set by the message a script would send and overrides and events run as for a script's form.
// The builder here is what they share. Windows only: every file using it ends in _win32.cpp.
#pragma once
#include "gui/form.h"
#include "gui/msgdlgrules.h"
#include "gui/stdctrls.h"
#include <optional>

namespace xb {

// A dialog form under construction. Each step is skipped once an unwind is pending (a BREAK
// out of an event or an override): the built-in then frees the form and the unwind goes on in
// its frame (an UnwindScope of the built-in).
struct DialogBuilder {
    TForm* form = nullptr;

    // The form, without owner, held while the builder lives (an event may destroy it during
    // ShowModal); false when it could not be made.
    bool MakeForm();
    // Keeps a control's memory until the builder ends, for one read after the modal loop.
    void Hold(TObject* o);
    // A control of the class owned by (and placed on) the form, or null.
    TWinControl* Make(GuiClass& cls);
    bool Stopped() const { return UnwindPending() || !form || form->destroyed; }

    // The message sent to the control's language object with the value, as `o:X := v`.
    void Set(TObject* o, const char* message, const Item& v);
    void SetInt(TObject* o, const char* message, int32_t v) { Set(o, message, IntItem(v)); }
    void SetBool(TObject* o, const char* message, bool v) { Set(o, message, BoolItem(v)); }
    void SetText(TObject* o, const char* message, const char* text);
    void Bounds(TObject* o, int32_t left, int32_t top, int32_t width, int32_t height);
    // The message's answer, as `o:X`; NIL once stopped.
    Item Get(TObject* o, const char* message);
    int32_t GetInt(TObject* o, const char* message);
    // Sends a message without arguments (SHOWMODAL, SHOW).
    void Run(TObject* o, const char* message);

    // The form's window made, then its client size.
    void ClientSize(int32_t width, int32_t height);
    // Frees the form (its controls go with it).
    void Free();

private:
    std::optional<ObjectHold> holds_[3];
    int held_ = 0;
};

// Parameter n's value (NIL when absent); the frame keeps it alive.
Item ParamValue(uint16_t n);
// The text of a parameter: its string, "" for any other value.
const char* ParamText(uint16_t n);
// Parameter n's number when it is one, else the default.
int32_t ParamNumberOr(uint16_t n, int32_t otherwise);
// Whether parameter n is the logical false (absent or another type is not).
bool ParamIsFalse(uint16_t n);
// The GUI language's text index (0 Spanish, 1 English).
int TextLanguage();

// The strings of an array up to the first element that is not one, as a new array in *out.
void LeadingStrings(const Item* items, Item* out);

// A dialog's form made with the fixed dialog border and the caption; false when it could not
// be made.
bool MakeDialogForm(DialogBuilder& d, const char* caption);
// The end of a modal companion: the placement from parameter `positionParam` (4 when it is not
// a number), the border style from parameter `borderParam` when it is one, the client size,
// then shown modally and the waiting messages let through. The form's modal result, 0 once
// stopped.
int32_t ShowDialog(DialogBuilder& d, uint16_t positionParam, uint16_t borderParam, int32_t width,
                   int32_t height);

// A system icon by identifier into an image control's picture (the image sizes itself to it).
void LoadIconInto(DialogBuilder& d, TWinControl* image, int32_t id);
// The parts the companions share: the information icon at (10, 10) sized to itself with the
// prompt's label at (54, 17) (answering the label's width), and a push button.
int32_t AddInfoPrompt(DialogBuilder& d, const char* text);
TWinControl* AddButton(DialogBuilder& d, const char* caption, int32_t left, int32_t top,
                       int32_t modalResult, bool cancel);

}  // namespace xb

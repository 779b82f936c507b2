// The asking dialogs: INPUTDLG (one value in an edit box) and SELECTDLG (a choice in a drop-down
// list), each with a prompt, the information icon, OK and Cancel; OK refuses an empty text or
// no choice when the caller asks so, and the answer goes back through the by-reference
// parameter.
#include "gui/application.h"
#include "gui/edit.h"
#include "gui/msgdlg.h"
#include "runtime/memory.h"

namespace xb {

// The OK button's decision when an empty text is refused: something besides leading blanks
// closes the form with 1; otherwise the field is emptied and takes the focus.
static void RefuseEmpty(void* formContext, void* editContext, TControl*) {
    TForm* form = static_cast<TForm*>(formContext);
    TEdit* edit = static_cast<TEdit*>(editContext);
    char* text = CaptionOf(edit);
    const char* p = text;
    while (*p == ' ') p++;
    const bool empty = *p == 0;
    FreeMemory(text);
    if (!empty) {
        form->ModalResult = 1;
        return;
    }
    Item blank = {};
    NewStringFrom("", 0, &blank);
    EditSetCaption(edit, &blank);
    SetFocusOverridable(edit);
}

// INPUTDLG(caption, prompt, @value, picture, width, position, allow-empty, border style,
// password character) -> 1 OK (the value stored back) or 2.
static void Native_INPUTDLG() {
    UnwindScope scope;
    const int lang = TextLanguage();
    DialogBuilder d;
    if (!d.MakeForm()) return;
    TForm* form = d.form;
    d.SetInt(form, "_BORDERSTYLE", 3);
    d.SetText(form, "_CAPTION", ParamText(1));
    AddInfoImage(d);
    const int32_t lw = AddPrompt(d, ParamText(2));
    TEdit* edit = static_cast<TEdit*>(d.Make(g_editClass));
    const Item value = ParamValue(3);
    if (edit) d.Bounds(edit, lw + 62, 14, ParamNumberOr(5, edit->Width), 0);
    if (IsNumeric(&value)) d.SetInt(edit, "_ALIGNMENT", 1);
    d.Set(edit, "_CAPTION", value);
    d.Set(edit, "_PICTURE", ParamValue(4));
    const Item password = ParamValue(9);
    if (IsString(&password)) d.Set(edit, "_PASSWORDCHAR", password);
    const int32_t cw = InputDialogWidth(lw, edit ? edit->Width : 0), gap = DialogButtonGap(cw);
    const Item allow = ParamValue(7);
    const bool refuseEmpty = allow.type == T_LOGICAL && !allow.u.i;
    TWinControl* ok = AddButton(d, kOkCaption[lang], gap, 46, refuseEmpty ? 0 : 1, false);
    if (ok && edit && refuseEmpty) ok->click2Slot = Notify2Slot{RefuseEmpty, form, edit};
    AddButton(d, kCancelCaption[lang], cw - gap - 77, 46, 2, true);
    d.SetInt(form, "_POSITION", ParamNumberOr(6, 4));
    const Item border = ParamValue(8);
    if (IsNumeric(&border)) d.Set(form, "_BORDERSTYLE", border);
    d.ClientSize(cw, 80);
    d.Run(form, "SHOWMODAL");
    if (!d.Stopped()) AppProcessMessages();
    int32_t result = 0;
    if (!d.Stopped()) {
        result = form->ModalResult;
        if (result == 1 && edit) {
            Item v = d.Get(edit, "CAPTION");
            if (!d.Stopped()) {
                *Push() = v;
                StoreToParam(3);
            }
        }
    }
    d.Free();
    ReturnLong(result);
}

XB_SYMBOLS SymbolRecord kInputDlgNatives[] = {{}, {"INPUTDLG", 0, {Native_INPUTDLG}}};

}  // namespace xb

// The asking dialogs: INPUTDLG (one value in an edit box) and SELECTDLG (a choice in a drop-down
// list), each with a prompt, the information icon, OK and Cancel; OK refuses an empty text or
// no choice when the caller asks so, and the answer goes back through the by-reference
// parameter.
#include "gui/combobox.h"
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
    if (!MakeDialogForm(d, ParamText(1))) return;
    TForm* form = d.form;
    const int32_t lw = AddInfoPrompt(d, ParamText(2));
    TEdit* edit = static_cast<TEdit*>(d.Make(g_editClass));
    d.Hold(edit);
    const Item value = ParamValue(3);
    if (edit) d.Bounds(edit, lw + 62, 14, ParamNumberOr(5, edit->Width), 0);
    if (IsNumeric(&value)) d.SetInt(edit, "_ALIGNMENT", 1);
    d.Set(edit, "_CAPTION", value);
    d.Set(edit, "_PICTURE", ParamValue(4));
    const Item password = ParamValue(9);
    if (IsString(&password)) d.Set(edit, "_PASSWORDCHAR", password);
    const int32_t cw = InputDialogWidth(lw, edit ? edit->Width : 0), gap = DialogButtonGap(cw);
    const bool refuseEmpty = ParamIsFalse(7);
    TWinControl* ok = AddButton(d, kOkCaption[lang], gap, 46, refuseEmpty ? 0 : 1, false);
    if (ok && edit && refuseEmpty) ok->click2Slot = Notify2Slot{RefuseEmpty, form, edit};
    AddButton(d, kCancelCaption[lang], cw - gap - 77, 46, 2, true);
    const int32_t result = ShowDialog(d, 6, 8, cw, 80);
    if (result == 1 && edit && !edit->destroyed) {
        Item v = d.Get(edit, "CAPTION");
        if (!d.Stopped()) {
            *Push() = v;
            StoreToParam(3);
        }
    }
    d.Free();
    ReturnLong(result);
}

// The OK button's decision when no choice is refused: without a selection the list takes the
// focus; with one the form closes with 1.
static void RefuseNone(void* formContext, void* comboContext, TControl*) {
    TComboBox* combo = static_cast<TComboBox*>(comboContext);
    if (combo->ItemIndex < 0) SetFocusOverridable(combo);
    else static_cast<TForm*>(formContext)->ModalResult = 1;
}

// SELECTDLG(caption, prompt, @index, items, width, position, allow-none, border style, block)
// -> 1 OK (the 1-based choice, 0 none, stored back) or 2.
static void Native_SELECTDLG() {
    UnwindScope scope;
    const int lang = TextLanguage();
    DialogBuilder d;
    if (!MakeDialogForm(d, ParamText(1))) return;
    TForm* form = d.form;
    const int32_t lw = AddInfoPrompt(d, ParamText(2));
    TComboBox* combo = static_cast<TComboBox*>(d.Make(g_comboBoxClass));
    d.Hold(combo);
    if (combo) d.Bounds(combo, lw + 67, 14, ParamNumberOr(5, combo->Width), 0);
    const Item items = ParamValue(4);
    Item* list = NewLooseItem();
    LeadingStrings(&items, list);
    d.Set(combo, "_ITEMS", *list);
    const uint32_t count = ArrLen(list);
    ReleaseLooseItem(list);
    // A new list selects its first item; an index beyond the items leaves it so, 0 selects none.
    const int32_t index = ParamNumberOr(3, 0);
    if (index <= (int32_t)count) d.SetInt(combo, "_ITEMINDEX", index);
    const int32_t cw = SelectDialogWidth(lw, combo ? combo->Width : 0), gap = DialogButtonGap(cw);
    const bool refuseNone = ParamIsFalse(7);
    TWinControl* ok = AddButton(d, kOkCaption[lang], gap, 46, refuseNone ? 0 : 1, false);
    const Item block = ParamValue(9);
    if (ok && combo && block.type == T_BLOCK && !d.Stopped()) {
        HeldSet(&ok->clickBlock, &block);
        HeldSet(&ok->clickArg, combo->link);
    }
    if (ok && combo && refuseNone) ok->click2Slot = Notify2Slot{RefuseNone, form, combo};
    TWinControl* cancel = AddButton(d, kCancelCaption[lang], 0, 46, 2, true);
    if (cancel) d.SetInt(cancel, "_LEFT", cw - gap - cancel->Width);
    const int32_t result = ShowDialog(d, 6, 8, cw, 82);
    if (result == 1 && combo && !combo->destroyed)
        StoreLong(combo->ItemIndex >= 0 && combo->ItemIndex < combo->Items->count ? combo->ItemIndex + 1 : 0, 3);
    d.Free();
    ReturnLong(result);
}

XB_SYMBOLS SymbolRecord kInputDlgNatives[] = {{}, {"INPUTDLG", 0, {Native_INPUTDLG}},
                                              {"SELECTDLG", 0, {Native_SELECTDLG}}};

}  // namespace xb

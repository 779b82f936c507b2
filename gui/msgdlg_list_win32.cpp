// LISTDLG: lines of text in a memo with one button that closes the form, shown modally.
#include "gui/application.h"
#include "gui/memo.h"
#include "gui/msgdlg.h"
#include "runtime/memory.h"

namespace xb {

// The strings of an array up to the first element that is not one, as a new array in *out.
static void LeadingStrings(const Item* lines, Item* out) {
    uint32_t n = 0;
    if (lines->type & T_ARRAY)
        while (n < ArrLen(lines) && IsString(ArrData(lines) + n)) n++;
    NewArray(n, out);
    for (uint32_t i = 0; i < n; i++) ArraySet(out, i + 1, ArrData(lines) + i);
}

// LISTDLG(caption, lines, width, height, scroll bars, position, border style) -> 2.
static void Native_LISTDLG() {
    UnwindScope scope;
    const int lang = TextLanguage();
    DialogBuilder d;
    if (!d.MakeForm()) return;
    TForm* form = d.form;
    d.SetInt(form, "_BORDERSTYLE", 3);
    d.SetText(form, "_CAPTION", ParamText(1));
    TWinControl* memo = d.Make(g_memoClass);
    const Item lines = ParamValue(2);
    Item* shown = NewLooseItem();
    LeadingStrings(&lines, shown);
    d.Set(memo, "_LINES", *shown);
    ReleaseLooseItem(shown);
    const int32_t w = ParamNumberOr(3, 260), h = ParamNumberOr(4, 180);
    d.Bounds(memo, 6, 6, w, h);
    d.SetInt(memo, "_SCROLLBARS", ParamNumberOr(5, 3) & 0xFF);
    TWinControl* ok = d.Make(g_buttonClass);
    d.SetText(ok, "_CAPTION", kOkCaption[lang]);
    d.SetBool(ok, "_CANCEL", true);
    d.SetInt(ok, "_MODALRESULT", 2);
    const int32_t bw = ok ? ok->Width : kDialogButtonWidth, bh = ok ? ok->Height : 24;
    d.Bounds(ok, (w + 12 - bw) / 2, h + 18, bw, bh);
    d.SetInt(form, "_POSITION", ParamNumberOr(6, 4));
    const Item border = ParamValue(7);
    if (IsNumeric(&border)) d.Set(form, "_BORDERSTYLE", border);
    d.ClientSize(w + 12, h + 18 + bh + 12);
    d.Run(form, "SHOWMODAL");
    if (!d.Stopped()) AppProcessMessages();
    const int32_t result = d.Stopped() ? 0 : form->ModalResult;
    d.Free();
    ReturnLong(result);
}

XB_SYMBOLS SymbolRecord kListDlgNatives[] = {{}, {"LISTDLG", 0, {Native_LISTDLG}}};

}  // namespace xb

// LISTDLG: lines of text in a memo with one button that closes the form, shown modally.
#include "gui/memo.h"
#include "gui/msgdlg.h"
#include "runtime/memory.h"

namespace xb {

// LISTDLG(caption, lines, width, height, scroll bars, position, border style) -> 2.
static void Native_LISTDLG() {
    UnwindScope scope;
    const int lang = TextLanguage();
    DialogBuilder d;
    if (!MakeDialogForm(d, ParamText(1))) return;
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
    const int32_t result = ShowDialog(d, 6, 7, w + 12, h + 18 + bh + 12);
    d.Free();
    ReturnLong(result);
}

XB_SYMBOLS SymbolRecord kListDlgNatives[] = {{}, {"LISTDLG", 0, {Native_LISTDLG}}};

}  // namespace xb

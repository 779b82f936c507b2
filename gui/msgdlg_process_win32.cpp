// PROCESSDLG: the process's one progress window. The first call with arguments makes and shows
// it (text, maximum, an optional cancel button running a block, placement); every call with
// arguments moves the bar and lets the waiting messages through; a call without arguments
// fills the bar, hides and frees the window.
#include "gui/application.h"
#include "gui/msgdlg.h"

namespace xb {

// The window's form and bar, held by their language objects: a form a script destroyed
// meanwhile reads as none.
static Item* s_form;
static Item* s_bar;

static void Forget() {
    HeldRelease(&s_form);
    HeldRelease(&s_bar);
}

static TForm* Window() {
    TObject* f = s_form ? NativeOf(s_form) : nullptr;
    if (!f) Forget();
    return static_cast<TForm*>(f);
}

static void Open() {
    const int lang = TextLanguage();
    DialogBuilder d;
    if (!MakeDialogForm(d, kProcessingCaption[lang])) return;
    TForm* form = d.form;
    d.SetInt(form, "_FORMSTYLE", 3);
    const int32_t lw = AddInfoPrompt(d, ParamText(3));
    const int32_t cw = ProcessDialogWidth(lw);
    TWinControl* bar = d.Make(g_progressBarClass);
    d.Bounds(bar, 54, 36, lw, 15);
    d.Set(bar, "_MAX", ParamValue(2));
    int32_t ch = 72;
    const Item block = ParamValue(4);
    if (block.type == T_BLOCK) {
        TWinControl* cancel = AddButton(d, kCancelCaption[lang], (cw - kDialogButtonWidth) / 2, 64, 2, true);
        d.Set(cancel, "_ONCLICK", block);
        ch = 98;
    }
    d.SetInt(form, "_POSITION", ParamNumberOr(5, 4));
    d.ClientSize(cw, ch);
    d.SetBool(form, "_VISIBLE", true);
    if (d.Stopped() || !bar) {
        d.Free();
        return;
    }
    HeldSet(&s_form, form->link);
    HeldSet(&s_bar, bar->link);
}

// PROCESSDLG([position, maximum, text, block, placement]) -> NIL.
static void Native_PROCESSDLG() {
    UnwindScope scope;
    TForm* form = Window();
    if (vm.argCount == 0) {
        if (!form) return;
        DialogBuilder d;
        d.form = form;
        d.Hold(form);
        TObject* bar = NativeOf(s_bar);
        d.Set(bar, "_POSITION", d.Get(bar, "MAX"));
        AppProcessMessages();
        d.SetBool(form, "_VISIBLE", false);
        AppProcessMessages();
        Forget();
        d.Free();
        ReturnItem()->type = T_NIL;
        return;
    }
    if (!form) Open();
    if (!Window()) return;
    DialogBuilder d;
    d.form = Window();
    d.Hold(d.form);
    d.Set(NativeOf(s_bar), "_POSITION", ParamValue(1));
    if (!d.Stopped()) AppProcessMessages();
    ReturnItem()->type = T_NIL;
}

XB_SYMBOLS SymbolRecord kProcessDlgNatives[] = {{}, {"PROCESSDLG", 0, {Native_PROCESSDLG}}};

}  // namespace xb

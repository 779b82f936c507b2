// MESSAGEDLG(text, type, buttons, position, border style): a form with the type's system icon,
// the text in a label sized to it and up to three buttons of a set, in the application's
// language; shown modally (the pressed button's number), or for type 4 left up as a message
// window without border (its form object).
#include "gui/msgdlg.h"

namespace xb {

static const int32_t kMessageWindow = 4;

static void Native_MESSAGEDLG() {
    UnwindScope scope;
    const int lang = TextLanguage();
    const int32_t type = ParamNumberOr(2, 0);
    const bool window = type == kMessageWindow;
    const ButtonSet& set = ButtonSetOf(ParamNumberOr(3, -1));
    const MessageType& kind = MessageTypeOf(type);

    DialogBuilder d;
    if (!d.MakeForm()) return;
    TForm* form = d.form;
    TWinControl* panel = d.Make(g_panelClass);
    TWinControl* label = d.Make(g_labelClass);
    d.Bounds(label, 54, 17, 0, 0);
    TWinControl* image = d.Make(g_imageControlClass);
    if (image) d.Bounds(image, 10, 10, image->Width, image->Height);
    TWinControl* buttons[3] = {};
    for (TWinControl*& b : buttons) b = d.Make(g_buttonClass);

    if (window) {
        d.SetInt(panel, "_ALIGN", AL_CLIENT);
    } else {
        d.SetInt(form, "_BORDERSTYLE", ParamNumberOr(5, 3));
        d.SetBool(panel, "_VISIBLE", false);
    }
    d.SetText(label, "_CAPTION", ParamText(1));
    const int32_t lw = label ? label->Width : 0, lh = label ? label->Height : 0;
    if (kind.caption[lang]) d.SetText(form, "_CAPTION", kind.caption[lang]);
    if (kind.icon && image) LoadIconInto(d, image, kind.icon);
    if (window) d.SetInt(form, "_BORDERSTYLE", 0);

    for (int i = 0; i < set.count; i++) {
        d.SetText(buttons[i], "_CAPTION", set.button[i].caption[lang]);
        d.SetInt(buttons[i], "_MODALRESULT", set.button[i].result);
        if (i == set.cancel) d.SetBool(buttons[i], "_CANCEL", true);
    }
    const MessageGeometry g = MessageDialogGeometry(lw, lh, window, set.count);
    for (int i = 0; i < 3; i++) {
        if (i >= set.count) {
            d.SetBool(buttons[i], "_VISIBLE", false);
            continue;
        }
        d.SetInt(buttons[i], "_LEFT", g.buttonLeft[i]);
        d.SetInt(buttons[i], "_TOP", g.buttonTop);
    }
    if (set.count == 0 && image) d.Bounds(image, g.imageLeft, g.imageTop, image->Width, image->Height);
    d.SetInt(form, "_POSITION", ParamNumberOr(4, 4));
    d.ClientSize(g.clientWidth, g.clientHeight);

    if (window && !d.Stopped()) {
        d.SetBool(form, "_VISIBLE", true);
        if (!d.Stopped()) {
            *ReturnItem() = *form->link;
            return;
        }
    }
    int32_t result = 0;
    if (!window) {
        d.Run(form, "SHOWMODAL");
        if (!d.Stopped()) result = form->ModalResult;
    }
    d.Free();
    ReturnLong(result);
}

XB_SYMBOLS SymbolRecord kMessageDlgNatives[] = {{}, {"MESSAGEDLG", 0, {Native_MESSAGEDLG}}};

}  // namespace xb

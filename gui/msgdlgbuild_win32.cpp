// The builder of the dialog built-ins' forms: controls made as `TXxx():Create(oForm)` makes
// them and properties set by the messages scripts send, an unwind out of any of them kept
// until the built-in has freed its form.
#include "gui/application.h"
#include "gui/msgdlg.h"
#include "runtime/memory.h"
#include <string.h>

namespace xb {

// The builder's setters, getters and calls go through here. A null, unlinked or destroyed object
// is skipped with 0, the status of an ordinary call, so callers may pass on the null that Make can
// give without testing it.
static uint16_t SendNamed(TObject* o, const char* message, const Item* args, uint16_t n) {
    if (!o || !o->link || o->destroyed) return 0;
    MessageName m = {message, nullptr};
    // The handler may destroy o. The hold keeps its memory until the send is over, and the loose
    // copy of the link keeps a receiver when destruction releases the link itself.
    ObjectHold hold(o);
    Item* receiver = NewLooseItem(o->link);
    uint16_t status = SendMessageTo(receiver, m, args, n);
    ReleaseLooseItem(receiver);
    return status;
}

// The form has no owner, so the built-in must free it itself. The hold keeps its memory readable,
// for instance for ModalResult, if a script destroys it meanwhile.
bool DialogBuilder::MakeForm() {
    form = static_cast<TForm*>(NewStdControl(g_formClass, nullptr));
    Hold(form);
    return form != nullptr;
}

void DialogBuilder::Hold(TObject* o) {
    if (o && held_ < (int)(sizeof holds_ / sizeof holds_[0])) holds_[held_++].emplace(o);
}

// The form is passed as owner, so freeing the form frees the control with it.
TWinControl* DialogBuilder::Make(GuiClass& cls) {
    if (Stopped()) return nullptr;
    return NewStdControl(cls, form);
}

void DialogBuilder::Set(TObject* o, const char* message, const Item& v) {
    if (!Stopped()) KeepUnwind(SendNamed(o, message, &v, 1));
}

void DialogBuilder::SetText(TObject* o, const char* message, const char* text) {
    if (Stopped()) return;
    // The new string sits in a loose item because the message runs language code, across which a
    // plain C variable must not be what keeps a value alive.
    Item* v = NewLooseItem();
    NewStringFrom(text, (uint32_t)strlen(text), v);
    KeepUnwind(SendNamed(o, message, v, 1));
    ReleaseLooseItem(v);
}

void DialogBuilder::Bounds(TObject* o, int32_t left, int32_t top, int32_t width, int32_t height) {
    if (Stopped()) return;
    const Item args[] = {IntItem(left), IntItem(top), IntItem(width), IntItem(height)};
    KeepUnwind(SendNamed(o, "SETBOUNDS", args, 4));
}

Item DialogBuilder::Get(TObject* o, const char* message) {
    Item answer = {};
    if (!Stopped() && KeepUnwind(SendNamed(o, message, nullptr, 0)) != kBreak) answer = *ReturnItem();
    // By now the value is copied, or KeepUnwind holds the BREAK value, so the return item can be
    // emptied; a property read on the way must not stay behind as the built-in's own answer.
    ReturnItem()->type = T_NIL;
    return answer;
}

int32_t DialogBuilder::GetInt(TObject* o, const char* message) {
    Item v = Get(o, message);
    return IsNumeric(&v) ? IntOf(&v) : 0;
}

void DialogBuilder::Run(TObject* o, const char* message) {
    if (!Stopped()) KeepUnwind(SendNamed(o, message, nullptr, 0));
}

void DialogBuilder::ClientSize(int32_t width, int32_t height) {
    if (Stopped()) return;
    HandleNeeded(form);
    SetInt(form, "_CLIENTWIDTH", width);
    SetInt(form, "_CLIENTHEIGHT", height);
}

// Unlike the setters this also runs after a stop, since the form has to go either way; a second
// unwind raised here is dropped in favour of the first. With form cleared, a repeated call does
// nothing.
void DialogBuilder::Free() {
    if (form && !form->destroyed) KeepUnwind(xb::Free(form));
    form = nullptr;
}

// ---- parameters ---------------------------------------------------------------------------------

Item ParamValue(uint16_t n) {
    Item v = {};
    // Argument n lies at frame + n + 1, so parameter 1 is read from frame + 2; an absent one stays
    // the zeroed item.
    if (n <= vm.argCount) v = *Dereference(vm.frame + n + 1);
    return v;
}

const char* ParamText(uint16_t n) {
    const char* s = ParamString(n);
    return s ? s : "";
}

int32_t ParamNumberOr(uint16_t n, int32_t otherwise) {
    Item* it = n <= vm.argCount ? Dereference(vm.frame + n + 1) : nullptr;
    return it && IsNumeric(it) ? IntOf(it) : otherwise;
}

bool ParamIsFalse(uint16_t n) {
    const Item v = ParamValue(n);
    // An omitted or non-logical argument answers false here, so the input dialogs refuse an empty
    // answer only on an explicit false.
    return v.type == T_LOGICAL && !v.u.i;
}

int TextLanguage() { return LanguageIndex(g_guiLanguage); }

// ---- the parts the companions share ---------------------------------------------------------------

void LeadingStrings(const Item* items, Item* out) {
    // Counting stops at the first element that is no string: {"a", "b", 5, "c"} gives two
    // elements, and a value that is no array gives an empty array.
    uint32_t n = 0;
    if (items->type & T_ARRAY)
        while (n < ArrLen(items) && IsString(ArrData(items) + n)) n++;
    NewArray(n, out);
    for (uint32_t i = 0; i < n; i++) ArraySet(out, i + 1, ArrData(items) + i);
}

bool MakeDialogForm(DialogBuilder& d, const char* caption) {
    if (!d.MakeForm()) return false;
    d.SetInt(d.form, "_BORDERSTYLE", 3);
    d.SetText(d.form, "_CAPTION", caption);
    return true;
}

int32_t ShowDialog(DialogBuilder& d, uint16_t positionParam, uint16_t borderParam, int32_t width,
                   int32_t height) {
    d.SetInt(d.form, "_POSITION", ParamNumberOr(positionParam, 4));
    const Item border = ParamValue(borderParam);
    // MakeDialogForm has already set style 3, so an omitted or non-numeric argument leaves that in
    // place.
    if (IsNumeric(&border)) d.Set(d.form, "_BORDERSTYLE", border);
    d.ClientSize(width, height);
    d.Run(d.form, "SHOWMODAL");
    if (!d.Stopped()) AppProcessMessages();
    // The 0 after a stop is no button's result, so the callers' test for 1 fails and nothing is
    // stored back.
    return d.Stopped() ? 0 : d.form->ModalResult;
}

static const int32_t kInfoIcon = 32516;   // IDI_ASTERISK

// Loads a system icon by identifier into the image control's picture, as `oImage:Picture:Icon:Name
// := nId` does; the image sizes itself to it.
void LoadIconInto(DialogBuilder& d, TWinControl* image, int32_t id) {
    Item picture = d.Get(image, "PICTURE");
    if (TObject* p = NativeOf(&picture)) {
        Item icon = d.Get(p, "ICON");
        d.SetInt(NativeOf(&icon), "_NAME", id);
    }
}

int32_t AddInfoPrompt(DialogBuilder& d, const char* text) {
    TWinControl* image = d.Make(g_imageControlClass);
    d.Bounds(image, 10, 10, 0, 0);
    LoadIconInto(d, image, kInfoIcon);
    TWinControl* label = d.Make(g_labelClass);
    d.Bounds(label, 54, 17, 0, 0);
    d.SetText(label, "_CAPTION", text);
    // Read only after the caption is set, because the label sizes itself to its text; callers
    // place their input control and compute the client width from it.
    return label ? label->Width : 0;
}

TWinControl* AddButton(DialogBuilder& d, const char* caption, int32_t left, int32_t top,
                       int32_t modalResult, bool cancel) {
    TWinControl* b = d.Make(g_buttonClass);
    d.SetText(b, "_CAPTION", caption);
    d.SetInt(b, "_LEFT", left);
    d.SetInt(b, "_TOP", top);
    // With 0 the button gets no result of its own, and the click slot the caller installs decides
    // whether the form closes.
    if (modalResult) d.SetInt(b, "_MODALRESULT", modalResult);
    if (cancel) d.SetBool(b, "_CANCEL", true);
    return b;
}

}  // namespace xb

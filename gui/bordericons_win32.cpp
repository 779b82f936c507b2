// TBorderIcons: the four icon switches of a form's title bar. The form's own object recreates
// the form's window when a switch changes and ignores a script's Destroy; one made by a
// script (TBORDERICONS():Create()) belongs to no form and only stores.
#include "gui/form.h"
#include "print/graphics.h"
#include "runtime/extend.h"

namespace xb {

static void CreateIcons(TObject* self, TObject* owner) {
    kObjectOps.create(self, owner);
    TBorderIcons* b = static_cast<TBorderIcons*>(self);
    b->Maximize = b->Minimize = b->SystemMenu = 1;
}

static void DestroyIcons(TObject* self) { kObjectOps.destroy(self); }

template <int32_t TBorderIcons::*F> void IconGetter() {
    if (TBorderIcons* b = ReceiverAs<TBorderIcons>()) ReturnLogical(b->*F != 0);
}

template <int32_t TBorderIcons::*F> void IconSetter() {
    TBorderIcons* b = ReceiverAs<TBorderIcons>();
    int32_t v;
    if (!b || !SetterLogical(&v) || b->*F == v) return;
    b->*F = v;
    if (b->form) FormRecreate(b->form);
}

// Destroy: the form's own object lives and dies with the form.
static void Msg_DESTROY() {
    TBorderIcons* b = ReceiverAs<TBorderIcons>();
    if (!b) return;
    if (!b->form) DestroyNative(b);
    ReturnItem()->type = T_NIL;
}

static const Message kIconMessages[] = {
    {"DESTROY", Msg_DESTROY},
    {"HELP", IconGetter<&TBorderIcons::Help>},
    {"_HELP", IconSetter<&TBorderIcons::Help>},
    {"MAXIMIZE", IconGetter<&TBorderIcons::Maximize>},
    {"_MAXIMIZE", IconSetter<&TBorderIcons::Maximize>},
    {"MINIMIZE", IconGetter<&TBorderIcons::Minimize>},
    {"_MINIMIZE", IconSetter<&TBorderIcons::Minimize>},
    {"SYSTEMMENU", IconGetter<&TBorderIcons::SystemMenu>},
    {"_SYSTEMMENU", IconSetter<&TBorderIcons::SystemMenu>},
};

static const ObjectOps kBorderIconsOps = {&kObjectOps, "TBorderIcons", CreateIcons, DestroyIcons,
                                          kIconMessages, CountOf(kIconMessages)};

static void Native_TBORDERICONS();
static GuiClass s_iconsClass = {&kBorderIconsOps, sizeof(TBorderIcons), Native_TBORDERICONS, 0, nullptr};
static void Native_TBORDERICONS() { ClassFunction(s_iconsClass); }

TBorderIcons* NewFormIcons(TForm* form) {
    ClassFunction(s_iconsClass);
    TBorderIcons* b = static_cast<TBorderIcons*>(NativeOf(ReturnItem()));
    b->ops->create(b, nullptr);
    b->constructed = 1;
    b->form = form;
    ReturnItem()->type = T_NIL;
    return b;
}

XB_SYMBOLS SymbolRecord kBorderIconsSymbols[] = {
    {},
    {"TBORDERICONS", 0, {Native_TBORDERICONS}},
};

}  // namespace xb

// GuiError, the error routine of the GUI subsystem, and its texts in the library's two
// languages.
#include "gui/object.h"
#include "runtime/raise.h"
#include <stdio.h>

namespace xb {

int32_t g_guiLanguage = 1;

// Texts by kind: Spanish, English; a name goes between the two parts of kinds 10 and 20.
struct GuiErrorTexts {
    int kind;
    const char* spanish[2];
    const char* english[2];
};
static const GuiErrorTexts kTexts[] = {
    {3, {"El men\xfa ya est\xe1 usado en otro formulario.", nullptr}, {"The menu is used by other form.", nullptr}},
    {7, {"El control no tiene ventana padre.", nullptr}, {"The control don't have parent window.", nullptr}},
    {9, {"No hay formularios MDI activos.", nullptr}, {"No MDI forms are currently active.", nullptr}},
    {10, {"No se puede registrar la clase '", " '."}, {"Cannot register class '", " '."}},
    {20, {"No se puede crear la ventana de la clase '", " '."}, {"Cannot create window from class '", " '."}},
    {21, {"No es un objeto v\xe1lido.", nullptr}, {"It is not a valid object.", nullptr}},
    {0, {"Error indeterminado.", nullptr}, {"Indeterminate error.", nullptr}},
};

void GuiErrorText(int kind, int32_t language, const char* name, char* buf, size_t size) {
    if (kind == 1 || kind == 2) {   // the runtime's own description of the generic code
        snprintf(buf, size, "%s", ErrorText((uint16_t)kind));
        return;
    }
    const GuiErrorTexts* t = kTexts;
    while (t->kind && t->kind != kind) t++;
    const char* const* parts = language == 1 ? t->spanish : t->english;
    if (parts[1]) snprintf(buf, size, "%s%s%s", parts[0], name ? name : "", parts[1]);
    else snprintf(buf, size, "%s", parts[0]);
}

uint32_t g_guiErrorsRaised;

uint16_t GuiError(int kind, uint16_t severity, const char* name) {
    g_guiErrorsRaised++;
    char text[256];
    GuiErrorText(kind, g_guiLanguage, name, text, sizeof text);
    const char* op = vm.frame && vm.frame->type == T_SYMBOL && vm.frame != vm.base
                         ? vm.frame->u.sym->name : "";
    ErrorDescriptor d = {severity, (uint16_t)(kind == 1 || kind == 2 ? kind : 0), 0, 0, 0,
                         (uint16_t)(6000 + kind), "GUI", text, op, nullptr};
    uint16_t r = RaiseError(d, nullptr, 0);
    if (r == kBreak) vm.unwind = kBreak;
    return r;
}

}  // namespace xb

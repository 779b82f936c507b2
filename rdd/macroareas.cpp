// The work areas as the macro compiler's instructions see them (lang/macro.h): whether a name
// is a field of the current area, the read of that field, and the number of areas. Installed
// while the program's static data is set up, so every macro finds it.
#include "lang/macro.h"
#include "rdd/workarea.h"
#include "lang/errors.h"

namespace xb {

static bool IsField(DynamicSymbol* name) { return FieldOfSymbol(name, g_currentArea) != nullptr; }

static uint16_t ReadField(DynamicSymbol* name) {
    FieldDesc* f = FieldOfSymbol(name, g_currentArea);
    WorkArea* a = g_areas[f->area];
    if (!a) FatalError(1101);
    return FieldRead(a, (uint16_t)(f - a->fields));
}

static const MacroAreas kAreas = {IsField, ReadField, kAreaCount};
[[maybe_unused]] static const bool s_installed = (SetMacroAreas(&kAreas), true);

}  // namespace xb

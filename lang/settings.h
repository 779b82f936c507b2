// The SET entries beyond the table the interpreter reads (runtime/settings.h): the hooks that
// replace or follow an entry's change, and the colour text.
#pragma once
#include "runtime/settings.h"

namespace xb {

struct Item;

// Hook of an entry: receives the new value (null when none) and writes the answer. When a
// hook is installed it replaces the built-in behaviour of its entry.
typedef void (*SetHook)(Item* newValue, Item* answer);
// Change hook of the output entries 19, 20, 22 and 24: the new name and the additive flag
// of SET; at shut-down the name is null (no file).
typedef void (*SetChangeHook)(int no, const char* text, bool additive);
// Both answer the previous hook.
SetHook InstallSetHook(int no, SetHook fn);
SetChangeHook InstallSetChangeHook(int no, SetChangeHook fn);

// The constant colour text that SET 15 and SETCOLOR() answer.
const char* ColourText();

}  // namespace xb

// The colour coding resolved with the system's colours.
#include "print/color.h"
#include <windows.h>

namespace xb {

static uint32_t SystemColor(int index) { return (uint32_t)GetSysColor(index); }

uint32_t ResolveColor(int32_t colour) { return ResolveColorWith(colour, SystemColor); }

}  // namespace xb

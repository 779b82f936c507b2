// Resolving the colour coding (print/color.h) to RGB values.
#include "print/color.h"

namespace xb {

uint32_t ResolveColorWith(int32_t colour, uint32_t (*lookup)(int index)) {
    const int system = SystemColorIndex(colour);
    return (system < 0 ? (uint32_t)colour : lookup(system)) & 0x00FFFFFFu;
}

}  // namespace xb

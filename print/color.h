// The colour coding of the GUI library and of printing: a colour is a signed 32-bit value;
// one >= 0 is an RGB colour 0x00BBGGRR, a negative one -n stands for system colour n - 1,
// looked up at the moment a GDI object is made or a drawing is done.
#pragma once
#include <stdint.h>

namespace xb {

// The system colour a value names, or -1 for an RGB value.
inline int SystemColorIndex(int32_t colour) { return colour < 0 ? -colour - 1 : -1; }

// The RGB value (0x00BBGGRR) of a colour: an RGB value as it is (its top byte is no part
// of the coding and is dropped), a system colour through lookup(index).
uint32_t ResolveColorWith(int32_t colour, uint32_t (*lookup)(int index));

#ifdef _WIN32
// The same with the system's own colours (GetSysColor).
uint32_t ResolveColor(int32_t colour);
#endif

}  // namespace xb

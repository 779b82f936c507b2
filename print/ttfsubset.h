// TrueType fonts read by our own code: the metrics the PDF writer's font descriptor needs,
// and the subset it embeds. Every offset, length and count a font states is checked against
// its bytes; a font that does not hold together is refused, never read past.
//
// The subset keeps glyph 0 and the glyphs that the Unicode (3,1) character map, or the
// symbol (3,0) one, gives for the requested characters, with the parts of composite glyphs,
// renumbered in their original order. It has a new format-4 character map for those
// characters; glyf, loca (long form), hmtx, hhea and maxp for the kept glyphs; post in
// version 3 (no glyph names); head rebuilt; name and OS/2 as they were; the checksums made
// anew. Layout tables and hinting (the cvt, fpgm and prep programs and each glyph's
// instructions) are dropped.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>

namespace xb {

// A character of the subset: the code the PDF text uses and its Unicode value. A symbol
// font maps the code through U+F000 + code when its map does not have the Unicode value.
struct TtfChar {
    uint8_t code;
    uint16_t unicode;
};

bool SubsetTrueType(const uint8_t* font, size_t size, const TtfChar* chars, size_t count,
                    std::string* out);

// What the font descriptor and the widths take from a font, in units of 1/1000 em.
struct TtfMetrics {
    int32_t box[4] = {0, 0, 0, 0};   // left, bottom, right, top
    int32_t ascent = 0, descent = 0;
    int32_t italicAngle = 0;         // tenths of a degree
    bool fixedPitch = false;
    bool symbol = false;             // only the (3,0) map
    int32_t widths[224] = {};        // advances of the codes 32-255 (0: no glyph)
};

// chars: the 224 characters of the codes 32-255, in code order.
bool ReadTrueTypeMetrics(const uint8_t* font, size_t size, const TtfChar* chars,
                         TtfMetrics* out);

}  // namespace xb

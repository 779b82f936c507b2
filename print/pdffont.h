// What the PDF writer asks of the system's fonts: for a face and style, the metrics of
// its font descriptor and widths, and the TrueType program to embed. The Win32 side answers
// from GDI; ReadTrueTypeMetrics gives the same from the bytes of a font file.
#pragma once
#include "print/ttfsubset.h"
#include <string>

namespace xb {

struct PdfFontInfo {
    TtfMetrics metrics;      // at an em of 1000; widths of the codes 32-255
    std::string program;     // the whole TrueType font, empty when it is not to be embedded
};

class PdfFontSource {
public:
    virtual ~PdfFontSource() = default;
    // False when the system has no such font: the font is then written without metrics.
    virtual bool Describe(const std::string& face, bool bold, bool italic, PdfFontInfo* out) = 0;
};

}  // namespace xb

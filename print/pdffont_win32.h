// The PDF writer's font source on Windows: metrics and programs of the system's fonts by GDI.
#pragma once
#include "print/pdffont.h"
#include <windows.h>

namespace xb {

class GdiFontSource : public PdfFontSource {
public:
    bool Describe(const std::string& face, bool bold, bool italic, PdfFontInfo* out) override;
};

}  // namespace xb

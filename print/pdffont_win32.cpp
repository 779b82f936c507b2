// The PDF writer's fonts from GDI: a face and style made at an em of 1000 units on the screen,
// its descriptor metrics from the outline text metrics, the widths of the codes 32-255 from
// the ABC widths (a raster face: GetCharWidth32 and its text metrics, never embedded), and
// the whole TrueType program from GetFontData, which the writer subsets itself.
#include "print/pdffont_win32.h"
#include <string.h>
#include <vector>

namespace xb {

bool GdiFontSource::Describe(const std::string& face, bool bold, bool italic, PdfFontInfo* out) {
    char name[32] = {};
    strncpy(name, face.c_str(), 31);
    HFONT font = CreateFontA(-1000, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, 0, 0,
                             DEFAULT_CHARSET, 0, 0, 0, 0, name);
    if (!font) return false;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TtfMetrics& m = out->metrics;
    TEXTMETRICA tm = {};
    bool known = GetTextMetricsA(dc, &tm) != 0;
    // TMPF_FIXED_PITCH set means a proportional font.
    m.fixedPitch = known && !(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
    m.symbol = known && tm.tmCharSet == SYMBOL_CHARSET;
    UINT size = known ? GetOutlineTextMetricsA(dc, 0, nullptr) : 0;
    std::vector<char> otm(size);
    if (size && GetOutlineTextMetricsA(dc, size, (OUTLINETEXTMETRICA*)otm.data())) {
        const OUTLINETEXTMETRICA* o = (const OUTLINETEXTMETRICA*)otm.data();
        m.box[0] = o->otmrcFontBox.left, m.box[1] = o->otmrcFontBox.bottom;
        m.box[2] = o->otmrcFontBox.right, m.box[3] = o->otmrcFontBox.top;
        m.italicAngle = o->otmItalicAngle;
        m.ascent = o->otmAscent, m.descent = o->otmDescent;
        ABC abc[224];
        if (GetCharABCWidthsA(dc, 32, 255, abc))
            for (int i = 0; i < 224; i++)
                m.widths[i] = abc[i].abcA + (int32_t)abc[i].abcB + abc[i].abcC;
        DWORD bytes = GetFontData(dc, 0, 0, nullptr, 0);
        if (bytes != GDI_ERROR && bytes > 0) {
            out->program.resize(bytes);
            if (GetFontData(dc, 0, 0, &out->program[0], bytes) != bytes) out->program.clear();
        }
    } else if (known) {   // a raster face
        m.box[0] = 0, m.box[1] = -tm.tmDescent, m.box[2] = tm.tmMaxCharWidth, m.box[3] = tm.tmAscent;
        m.ascent = tm.tmAscent, m.descent = -tm.tmDescent;
        INT widths[224];
        if (GetCharWidth32A(dc, 32, 255, widths))
            for (int i = 0; i < 224; i++) m.widths[i] = widths[i];
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return known;
}

}  // namespace xb

// The printer's and the preview's arithmetic (see printrules.h).
#include "print/printrules.h"
#include <math.h>

namespace xb {

// Turns paper sizes into page units, breaks and justifies text, and places the preview's page
// panel. ComputePageGeometry yields the extents that MillimetersToUnits later scales against.
// LayOutPreview, ScrollPosition and DragPosition share one convention: positions rest at 1, and
// the panel may scroll until 100 pixels of margin are used up. The step functions only propose a
// position, and LayOutPreview clamps what it is given. Nothing is kept between calls, so the
// caller holds the positions and the panel size.
const PageSizeRow kPageSizeTable[kPageSizeCount] = {
    {0, 0, 0},          {1, 2159, 2794},    {5, 2159, 3556},    {8, 2970, 4200},
    {9, 2100, 2970},    {11, 1480, 2100},   {12, 2570, 3640},   {13, 1820, 2570},
    {24, 4318, 5588},   {25, 5588, 8636},   {26, 8636, 11176},  {3, 2794, 4318},
    {4, 4318, 2794},    {6, 1397, 2159},    {7, 1841, 2667},    {14, 2159, 3302},
    {15, 2150, 2750},   {29, 3240, 4580},   {30, 2290, 3240},   {28, 1620, 2290},
    {31, 1140, 1620},   {32, 1140, 2290},   {33, 2500, 3530},   {34, 1760, 2500},
    {35, 1760, 1250},   {27, 1100, 2200},   {36, 1100, 2300},   {37, 984, 1905},
    {38, 920, 1650},    {39, 3778, 2794},   {40, 2159, 3048},   {41, 2159, 3302},
};

// Tenths of a millimetre to page units, truncated: 2048 per inch of 254 tenths.
static int32_t Units(int32_t tenths) { return (int32_t)((int64_t)tenths * 2048 / 254); }

PageGeometry ComputePageGeometry(int index, int orientation, int32_t customWidth,
                                 int32_t customHeight) {
    PageGeometry g = {};
    int32_t w, h;
    // Row 0 is all zeros, so index 0 and any index outside the table take the custom size and
    // leave the paper code 0.
    if (index >= 1 && index < kPageSizeCount) {
        g.paper = kPageSizeTable[index].paper;
        w = kPageSizeTable[index].width, h = kPageSizeTable[index].height;
    } else {
        w = customWidth * 10, h = customHeight * 10;
    }
    // Taken before the swap so that the pair stays portrait. Letter's 2159 tenths become 215 here,
    // while the tenths fields keep the exact size.
    g.widthMm = w / 10, g.heightMm = h / 10;
    if (orientation == 1) {
        int32_t t = w;
        w = h, h = t;
    }
    g.tenthsWidth = w, g.tenthsHeight = h;
    g.unitsWidth = Units(w), g.unitsHeight = Units(h);
    return g;
}

int32_t MillimetersToUnits(const PageGeometry& g, double mm, bool vertical) {
    const int32_t tenths = vertical ? g.tenthsHeight : g.tenthsWidth;
    if (tenths <= 0) return 0;
    double v = (vertical ? g.unitsHeight : g.unitsWidth) * mm * 10 / tenths;
    // Written as a negated range test so that NaN, which fails every comparison, also returns 0;
    // converting such a value to int32_t would be undefined.
    if (!(v > -2147483648.0 && v < 2147483647.0)) return 0;
    // Truncated toward zero as the exact quotient is: 279.4 mm of Letter is 22528, though
    // its double falls a hair below.
    v += v >= 0 ? 1e-7 : -1e-7;
    return (int32_t)v;
}

static std::string WithoutTrailingBlank(const std::string& line) {
    return !line.empty() && line.back() == ' ' ? line.substr(0, line.size() - 1) : line;
}

// Greedy wrapping. With one unit per character and width 5, "aa bb cc" gives "aa bb" and "cc".
// Empty text gives no lines.
std::vector<std::string> SplitWords(const std::string& text, int32_t width,
                                    const std::function<int32_t(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::string line;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t blank = text.find(' ', pos);
        if (blank == std::string::npos) break;
        std::string word = text.substr(pos, blank - pos);
        // The blank is left out of the measurement, so a word may end exactly at the width.
        if (measure(line + word) <= width) {
            line += word + " ";
            pos = blank + 1;
        } else if (!line.empty()) {
            // pos stays on the word, which is tried again on an empty line; there it either fits
            // or is emitted alone, so the loop advances.
            lines.push_back(WithoutTrailingBlank(line));
            line.clear();
        } else {
            lines.push_back(word);
            pos = blank + 1;
        }
    }
    // The last word with whatever follows it; a text ending in a blank still gives its line.
    std::string rest = text.substr(pos);
    if (rest.empty()) {
        if (!line.empty()) lines.push_back(WithoutTrailingBlank(line));
    } else if (measure(line + rest) <= width) {
        lines.push_back(line + rest);
    } else {
        if (!line.empty()) lines.push_back(WithoutTrailingBlank(line));
        lines.push_back(rest);
    }
    return lines;
}

bool JustifyAdvances(const std::string& text, int32_t extra, std::vector<int32_t>* advances) {
    int32_t blanks = 0;
    for (char c : text) blanks += c == ' ';
    // Everything is checked before the first write, which is what leaves the advances unchanged on
    // false.
    if (!blanks || extra <= 0 || advances->size() < text.size()) return false;
    // For 10 units over 3 blanks, each is 3 and more is 1, so the blanks gain 4, 3 and 3.
    int32_t each = extra / blanks, more = extra % blanks;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != ' ') continue;
        (*advances)[i] += each + (more > 0 ? 1 : 0);
        more--;
    }
    return true;
}

// ---- the preview -------------------------------------------------------------------------------

static int32_t Clamp(int32_t pos, int32_t panel, int32_t view) {
    // With panel 800 and view 600 the last position is 301. The floor of 1 is applied afterwards,
    // so it wins when the panel is smaller than the view.
    if (panel + 100 < pos + view) pos = panel + 100 - view + 1;
    return pos < 1 ? 1 : pos;
}

PreviewLayout LayOutPreview(int zoom, int32_t W, int32_t H, int32_t PW, int32_t PH,
                            int32_t panelW, int32_t panelH, int32_t hPos, int32_t vPos) {
    PreviewLayout l = {};
    int32_t pw = 0, ph = 0, x0 = 0, y0 = 0;
    if (PW <= 0 || PH <= 0) {
        // no page extent: an empty panel
    } else if (zoom == kZoomFull) {
        // The longer side is fitted first, and the other side is tried if the result is too wide
        // or too high. For a 500 by 700 view and a 17408 by 22528 page, height 600 gives width
        // 463, which needs 563, so width 400 and height 517 are used.
        if (PH < PW) {
            pw = W - 100, ph = (int32_t)((int64_t)pw * PH / PW);
            if (H < ph + 100) {
                ph = H - 100, pw = (int32_t)((int64_t)ph * PW / PH);
                x0 = (W - pw) / 2 - 50, y0 = 0;
            } else {
                x0 = 0, y0 = (H - ph) / 2 - 50;
            }
        } else {
            ph = H - 100, pw = (int32_t)((int64_t)ph * PW / PH);
            if (W < pw + 100) {
                pw = W - 100, ph = (int32_t)((int64_t)pw * PH / PW);
                x0 = 0, y0 = (H - ph) / 2 - 50;
            } else {
                x0 = (W - pw) / 2 - 50, y0 = 0;
            }
        }
        l.shadow = 2;
    } else {
        // Only the width is fitted here; the height may exceed the view and is reached by
        // scrolling.
        pw = W - 100, ph = (int32_t)((int64_t)pw * PH / PW);
        l.shadow = 4;
        if (zoom == kZoomZoomed) {
            if (PH >= PW) pw = pw * 3 / 2, ph = ph * 3 / 2;
            else pw *= 2, ph *= 2;
            l.shadow = 6;
        }
    }
    l.hPos = Clamp(hPos, panelW, W);
    l.vPos = Clamp(vPos, panelH, H);
    // At the rest position 1 an uncentred page starts at 49, because the position is subtracted
    // from the 50 pixel margin.
    l.left = x0 - l.hPos + 50, l.top = y0 - l.vPos + 50, l.width = pw, l.height = ph;
    const int32_t d = l.shadow;
    const int32_t right[4] = {l.left + pw, l.top + d, d, ph};
    const int32_t bottom[4] = {l.left + d, l.top + ph, pw, d};
    for (int i = 0; i < 4; i++) l.rightShadow[i] = right[i], l.bottomShadow[i] = bottom[i];
    return l;
}

int32_t ScrollPosition(ScrollStep step, int zoom, int32_t pos, int32_t panel, int32_t view) {
    // The zoom value is the multiplier: a line is 0 pixels at full view, 20 at normal and 40 when
    // zoomed.
    const int32_t line = zoom * 20;
    switch (step) {
    // The result can drop below 1: 5 becomes -15 at normal zoom, and Clamp brings it back to 1 in
    // the next layout.
    case kLineBack: return pos >= 2 ? pos - line : pos;
    case kLineForward: return panel - pos >= view - 100 ? pos + line : pos;
    case kPageBack: return pos < view ? 1 : pos - (view - 1);
    case kPageForward:
        // A position already at the end is returned as it is; otherwise the step is cut to the
        // same limit Clamp uses.
        if (panel + 100 < pos + view) return pos;
        pos += view - 1;
        return pos > panel + 100 - view + 1 ? panel + 100 - view + 1 : pos;
    }
    return pos;
}

int32_t WheelPosition(bool up, int32_t n, int zoom, int32_t pos, int32_t panel, int32_t view) {
    if (n >= 3) return ScrollPosition(up ? kPageBack : kPageForward, zoom, pos, panel, view);
    // Each line step starts from the previous result, so later ones may be refused at an edge.
    for (int i = 0; i < (n == 2 ? 4 : 1); i++)
        pos = ScrollPosition(up ? kLineBack : kLineForward, zoom, pos, panel, view);
    return pos;
}

int32_t DragPosition(int32_t d, int32_t pos, int32_t panel, int32_t view) {
    // Dragging right or down lowers the position. A drag that would reach 1 or less is refused
    // whole, not shortened: from 10, d = 8 gives 2 but d = 9 leaves 10.
    if (d > 0) return pos - d > 1 ? pos - d : pos;
    if (d < 0) return panel + d - pos >= view - 100 ? pos - d : pos;
    return pos;
}

}  // namespace xb

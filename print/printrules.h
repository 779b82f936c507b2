// The arithmetic of the printer and its previews, apart from any window or device: the page
// size table and the page geometry in units of 1/2048 inch, millimetres to page units, word
// wrapping by a measuring function, the advances of justified text, and the preview's layout,
// scroll steps and drags in integer arithmetic.
#pragma once
#include <stdint.h>
#include <functional>
#include <string>
#include <vector>

namespace xb {

const int kPageSizeCount = 32;          // indexes 0 (custom) to 31
const int32_t kPageMmMax = 5080;        // the largest custom side: 14,400 PDF points

// A row of the page size table: the paper code and the portrait size in tenths of a millimetre
// (index 0, the custom size, has none of its own).
struct PageSizeRow {
    uint16_t paper;
    uint16_t width, height;
};
extern const PageSizeRow kPageSizeTable[kPageSizeCount];

struct PageGeometry {
    uint16_t paper;
    int32_t widthMm, heightMm;          // whole millimetres, portrait sense
    int32_t unitsWidth, unitsHeight;    // page units, current orientation
    int32_t tenthsWidth, tenthsHeight;  // exact size in tenths of a millimetre, current orientation
};

// index 1-31 from the table; 0 the custom size of customWidth x customHeight whole millimetres.
// orientation 1 swaps the extents (never the whole-millimetre pair).
PageGeometry ComputePageGeometry(int index, int orientation, int32_t customWidth,
                                 int32_t customHeight);
// A script's millimetres along one axis of the current orientation: trunc(units * mm / size).
int32_t MillimetersToUnits(const PageGeometry& g, double mm, bool vertical);

// SplitText: the text's lines for a width, words (up to a blank) added while the line with the
// word measures at most `width`; a word that fits no line stands alone.
std::vector<std::string> SplitWords(const std::string& text, int32_t width,
                                    const std::function<int32_t(const std::string&)>& measure);

// Justified text: the advances of `text` with `extra` units spread over its blanks, each
// blank taking extra / blanks and the first extra % blanks one more. False (advances
// unchanged) without a blank or without extra width.
bool JustifyAdvances(const std::string& text, int32_t extra, std::vector<int32_t>* advances);

// ---- the preview -------------------------------------------------------------------------------
enum PreviewZoom { kZoomFull = 0, kZoomNormal = 1, kZoomZoomed = 2 };

struct PreviewLayout {
    int32_t left, top, width, height;   // the page panel
    int32_t shadow;                     // thickness of both shadows
    int32_t hPos, vPos;                 // scroll positions after clamping
    int32_t rightShadow[4], bottomShadow[4];   // left, top, width, height
};

// view: the preview's Width and Height; page: the printer's extent in page units; panel: the
// panel's size before this layout, against which the positions are clamped.
PreviewLayout LayOutPreview(int zoom, int32_t viewW, int32_t viewH, int32_t pageW, int32_t pageH,
                            int32_t panelW, int32_t panelH, int32_t hPos, int32_t vPos);

// One scroll step along an axis: the new position (unchanged when the step is refused).
enum ScrollStep { kLineBack, kLineForward, kPageBack, kPageForward };
int32_t ScrollPosition(ScrollStep step, int zoom, int32_t pos, int32_t panel, int32_t view);
// The wheel turned by `notches` (delta / 120, its sign dropped) up or down: fewer than 2 one
// line step, 2 four line steps, 3 or more one page step. The vertical position after it.
int32_t WheelPosition(bool up, int32_t notches, int zoom, int32_t pos, int32_t panel, int32_t view);
// A drag by d pixels along an axis (positive: the cursor moved right or down).
int32_t DragPosition(int32_t d, int32_t pos, int32_t panel, int32_t view);

}  // namespace xb

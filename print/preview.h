// TPreview and its page panel: a scrolling windowed control showing one of the printer's
// finished pages at one of three zooms, with shadows, both scroll bars, keys, the wheel,
// dragging and double-click zoom. Windows only.
#pragma once
#include "gui/control.h"

namespace xb {

struct TPreview;

struct TPreviewPanel : TWinControl {
    int32_t page;                // the page it shows, 1-based; above the count: none
    TPreview* preview;
};

struct TPreview : TWinControl {
    uint8_t zoom;                // PreviewZoom
    uint8_t laying;              // a layout is running (scroll bars may resize the window)
    int32_t hPos, vPos;          // never below 1
    TPreviewPanel* panel;        // owned components, as are the shadows
    TWinControl* rightShadow;
    TWinControl* bottomShadow;
    Item *OnPageChanged, *OnZoomChanged;
    POINT dragFrom;              // the cursor where the drag was last seen (screen)
};

// Back to the start for the printer's Preview: positions (1, 1), layout, page 1.
void PreviewRestart(TPreview* v);

}  // namespace xb

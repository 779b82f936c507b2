// TPrinter, the process's one printer object (the public PRINTER): pages drawn in
// millimetres and recorded as enhanced metafiles in units of 1/2048 inch, sent to a Windows
// printer, shown in previews or written as a PDF file; and the two services the print dialog
// starts from. Windows only: every file using it ends in _win32.cpp.
#pragma once
#include "gui/list.h"
#include "print/graphics.h"
#include "print/printrules.h"
#include <windows.h>

namespace xb {

struct TPreview;

// What a recorded page keeps of the printer's state when it was started.
struct PageInfo {
    uint8_t orientation;
    uint8_t index;                   // page size index
    uint16_t widthMm, heightMm;      // the custom size of index 0
};
static_assert(sizeof(PageInfo) == 6, "page record");

struct TPrinter : TObject {
    char* Title;
    uint8_t pageSize;                // index, 0 custom
    uint8_t orientation;             // 0 portrait, 1 landscape
    uint8_t active;                  // between BeginDoc and EndDoc
    uint8_t busy;                    // Print or ToPDF is dispatching messages
    uint8_t destroyWaiting;          // a Destroy came while busy
    PageGeometry geometry;
    int32_t pageNumber;
    HDC dc;                          // the open page's context, or the printer's while printing
    COLORREF savedText, savedBack;   // the values the open page's context had
    int savedBackMode;
    HGDIOBJ savedFont, savedBrush, savedPen;
    TList* pages;                    // HENHMETAFILE of the finished pages, owned
    TList* pageInfo;                 // PageInfo of every started page (allocator memory)
    TStringList* Printers;
    char* Active;
    char* Default;
    HANDLE printerHandle;
    HGLOBAL devModeBlock;            // movable, the current printer's DEVMODEA
    DEVMODEA* devMode;               // locked pointer into it
    int32_t ShowDialog, Transparent;
    TBrush* Brush;
    TFont* Font;
    TPen* Pen;
    TList* previews;                 // TPreview, in creation order
    Item* OnPreview;
    HDC enhDc;                       // BeginEnhHandle's context
};

extern TPrinter* g_printer;

// The print dialog's starting point: the current printer's name ("" without one) and its
// device mode (a movable block the printer owns and keeps; null when none could be made).
const char* PrinterDeviceName();
HGLOBAL PrinterDeviceMode();

// The previews call these: the finished pages and the extent they are laid out for.
int32_t PrinterPageCount();
HENHMETAFILE PrinterPage(int32_t n);   // 1-based; null outside 1 ... count
// The printer's extent for its current size and orientation, in page units (0 x 0 without one).
void PrinterPageExtent(int32_t* width, int32_t* height);
void PrinterAddPreview(TPreview* p);
void PrinterRemovePreview(TPreview* p);

}  // namespace xb

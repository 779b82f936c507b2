// TImageList: an ordered set of small images (16 x 16 by default) loaded from the program's
// resources or from files into a system image list, with the sources kept as the scripts gave
// them. Header controls show its images on their sections. Windows only.
#pragma once
#include "gui/list.h"
#include "print/graphics.h"
#include <commctrl.h>

namespace xb {

struct TImageList;
typedef void (*ImageListChangeFn)(void* context, TImageList* changed);

// Entry kinds, kept in `kinds` beside each entry.
enum : uint8_t { IE_STRING = 1, IE_NUMBER = 2 };

struct TImageList : TComponent {
    TImage* bitmapLoader;        // a TBitmap without language object, used only for loading
    int32_t maskColor;           // colour coding; 0x008080 at first
    HIMAGELIST Handle;
    TImage* iconLoader;          // a TIcon without language object
    int32_t height, width;       // 16 and 16
    TList* entries;              // owned strings (char*) or numbers (intptr_t), per kinds
    TList* kinds;                // IE_* per entry
    TList* images;               // the image number each entry added, -1 for none
    ImageListChangeFn changeFn;  // the change notification
    void* changeContext;
};
static_assert(sizeof(TImageList) == sizeof(TComponent) + 44, "TImageList layout");

extern GuiClass g_imageListClass;    // TIMAGELIST

// A constructed image list with its language object, owned by `owner` (may be null).
TImageList* NewImageList(TComponent* owner);
// The Images setter: the sources of an array loaded in order, then the change notification.
// Answers 0, or the status of the GuiError a non-array or a bad element raised.
uint16_t ImageListSetImages(TImageList* il, const Item* array);
// The image number shown for entry i, -1 when the entry is empty, absent or failed to load.
int32_t ImageListImageOf(const TImageList* il, int32_t i);
int32_t ImageListEntryCount(const TImageList* il);

}  // namespace xb

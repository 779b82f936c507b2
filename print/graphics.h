// Graphics objects: fonts, brushes and pens handing out shared GDI handles, icons, bitmaps
// and the two decoded picture kinds (JPEG, GIF), cursors, and pictures holding one image of
// any kind; the drawing helpers controls use. Windows only: every file using it ends in
// _win32.cpp. The portable parts are print/color.h and print/imagefile.h.
#pragma once
#include "gui/object.h"
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

namespace xb {

struct TGraphic;
// An owner's change notification: called with its context and the object that changed.
typedef void (*ChangeFn)(void* context, TGraphic* changed);

struct GdiEntry;   // one shared GDI handle (print/gdicache_win32.cpp)

struct TGraphic : TObject {
    char* name;              // resource or face name; null reads as ""
    int32_t resourceId;      // 0 when named by a string
    ChangeFn onChange;
    void* changeContext;
    int32_t owned;           // a sub-object of a control or picture: a script's Destroy does nothing
};

// TGraphic's operations (the parent of every graphics class but TCursor and TPicture):
// Destroy (nothing for an owned sub-object), Name and _Name.
extern const ObjectOps kGraphicOps;
void CreateGraphic(TObject* self, TObject* owner);
void DestroyGraphic(TObject* self);   // frees the name, then TObject's part

// The virtual operations of graphics classes: `load` reloads from name or resource id
// after the Name setter stored them (null: the name is only stored).
struct GraphicOps : ObjectOps {
    void (*load)(TGraphic* self);
};

struct TFont : TGraphic {
    GdiEntry* entry;
    int32_t height;          // logical units; negative: the character height
    int32_t color;
    int32_t pixelsPerInch;   // of the screen, taken at construction
    int32_t bold, italic, underline, strikeOut;
    uint8_t charSet;
};

struct TBrush : TGraphic {
    GdiEntry* entry;
    int32_t color;           // 0xFFFFFF at first
    uint8_t style;           // 0 solid, 1 null, 2-7 hatches 0-5
};

struct TPen : TGraphic {
    GdiEntry* entry;
    int32_t color, width;    // black, 1 at first
    uint8_t style;           // the CreatePen style
};

struct TPicture;

// TIcon, TBitmap, TJPeg and TGif: one image, made by the kind's loaders.
struct TImage : TGraphic {
    HGDIOBJ handle;          // HICON for icons, else HBITMAP; owned unless `picture` made it
    HPALETTE palette;        // bitmaps of more than 16 colours
    IPicture* picture;       // the system decoder's object behind a JPEG or GIF handle
    int32_t width, height;
    int32_t maskColor;       // the transparent colour when drawn; 0 none
    char fileName[261];
    TPicture* owner;         // the picture this image belongs to, or null
};

struct TCursor : TObject {
    uint16_t id;             // the cursor table's identifier
};

enum PictureKind { PK_BITMAP, PK_ICON, PK_JPEG, PK_GIF, PK_COUNT };

struct TPicture : TObject {
    char current;            // the kind: 'B', 'I', 'J', 'G', or 0 before anything was loaded
    ChangeFn onChange;
    void* changeContext;
    int32_t quiet;           // the notification is suspended (while assigning)
    TImage* image[PK_COUNT]; // owned, in PictureKind order
};

// ---- the classes (their class functions are TFONT, TBRUSH, ... TPICTURE) ----------------------
extern GuiClass g_fontClass, g_brushClass, g_penClass, g_iconClass, g_bitmapClass, g_jpegClass,
    g_gifClass, g_cursorClass, g_pictureClass;

// A constructed graphics object of the class with its language object, owned by native code
// (a control's Font, a picture's Bitmap): it tells onChange about every change and is freed
// with DestroyNative by its owner.
TGraphic* NewOwnedGraphic(GuiClass& cls, ChangeFn onChange, void* context);

// Calls the change notification (when both callback and context are set).
void GraphicChanged(TGraphic* g);

// ---- message helpers ------------------------------------------------------------------------
// The value of a setter: false after raising GuiError kind 1 when it is missing or (for the
// typed forms) of another type; the setter then changes nothing. The value is the answer.
Item* SetterArg();
bool SetterNumber(int32_t* out);
bool SetterLogical(int32_t* out);

// ---- fonts ------------------------------------------------------------------------------------
// The font every new TFont copies (the application's DefaultFont); until one is set, new
// fonts take the default attributes (MS Sans Serif, 8 points, colour -9, DEFAULT_CHARSET).
extern TFont* g_defaultFont;
HFONT FontHandle(TFont* f);
HBRUSH BrushHandle(TBrush* b);
HPEN PenHandle(TPen* p);
// Copies every attribute of `from` (face name included), remakes the handle, Changed.
void FontAssign(TFont* to, const TFont* from);
// The native setters of an attribute: nothing when unchanged, else remade and Changed.
void BrushSetColor(TBrush* b, int32_t color);
void PenSetWidth(TPen* p, int32_t width);

// ---- the shared handles -----------------------------------------------------------------------
// Each kind keeps its entries in a list; equal attributes share one handle.
enum GdiKind { GK_FONT, GK_BRUSH, GK_PEN, GK_COUNT };
// The handle of the attributes (key: FontKey, BrushKey or PenKey), one reference more.
GdiEntry* GdiAcquire(GdiKind kind, const void* key);
// One reference less; the last deletes the handle. *e becomes null.
void GdiRelease(GdiKind kind, GdiEntry** e);
HGDIOBJ GdiHandle(const GdiEntry* e);
// Entries alive of a kind.
uint32_t GdiEntries(GdiKind kind);

struct FontKey {
    int32_t height, bold, italic, underline, strikeOut;
    uint8_t charSet, pad[3];
    char face[32];           // compared without regard to letter case
};
static_assert(sizeof(FontKey) == 56, "font cache key");
struct BrushKey {
    int32_t color;
    uint8_t style, pad[3];
};
static_assert(sizeof(BrushKey) == 8, "brush cache key");
struct PenKey {
    int32_t color, width;
    uint8_t style, pad[3];
};
static_assert(sizeof(PenKey) == 12, "pen cache key");

// ---- images -----------------------------------------------------------------------------------
// Releases the image (handle, palette, decoder object) and zeroes its size.
void ImageRelease(TImage* img);
// Loads the file of the image's kind into it; a file that cannot be read or is damaged leaves
// it empty. Changed either way.
void ImageLoadFile(TImage* img, const char* path);
// Reloads `to` from the source of `from` (its file name, else its id, else its name).
void ImageReload(TImage* to, const TImage* from);

// ---- pictures ---------------------------------------------------------------------------------
void PictureAssign(TPicture* to, const TPicture* from);
void PictureClearAll(TPicture* p);
// Draws the current kind's image into the rectangle (see print/picture_win32.cpp).
void PictureDraw(TPicture* p, HDC dc, int left, int top, int width, int height,
                 int32_t background, bool monochrome, bool center, bool stretch);
// The target rectangle of an image of w x h in the given one.
RECT PictureTarget(int w, int h, int left, int top, int width, int height, bool center,
                   bool stretch);

// ---- drawing helpers (colours in the colour coding) -------------------------------------------
void StretchDraw(HDC dc, HBITMAP bmp, HPALETTE pal, const RECT& dst, const RECT& src,
                 int32_t transparent);
// The glyph with its `transparent` pixels (0: none) in the background colour; disabled, as an
// embossed silhouette of the pixels that differ from the background, with or without a
// transparent colour.
void DrawGlyph(HDC dc, HBITMAP bmp, HPALETTE pal, int left, int top, int width, int height,
               int32_t background, int32_t transparent, bool disabled);
// A new bitmap of the same size, planes and depth with every pixel `from` set to `to`.
HBITMAP ReplaceColor(HBITMAP bmp, int32_t from, int32_t to);

}  // namespace xb

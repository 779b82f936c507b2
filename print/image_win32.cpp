// The image classes TIcon, TBitmap, TJPeg and TGif: loading from files (icons and bitmaps by
// our own parser, print/imagefile.h; JPEG and GIF by the system picture decoder) and from the
// program's or the system's resources, release, and their messages. One native layout
// (TImage) serves all four; each kind's table names its loaders.
#include "print/graphics.h"
#include "print/imagefile.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <string.h>
#include <vector>

namespace xb {

// Fills one native image object from a file or a resource and answers the messages of the four
// classes built on it. A load message checks its receiver and argument, then ImageLoadFile or
// LoadResource releases what the image held, records the new source and calls the loader found in
// the object's ops table. The loaders write handle, palette or picture without freeing old values,
// so ImageRelease has to come first. The stored source (fileName, else resourceId or name) is also
// what ImageReload uses to give another image its own copy. Both load paths end in GraphicChanged,
// even when nothing could be loaded.
struct ImageOps : GraphicOps {
    // Makes the image from the whole file's bytes; false leaves it empty.
    bool (*fromFile)(TImage* img, std::vector<uint8_t>& bytes);
    // Makes the image from the resource named by name or id (null: the kind has none).
    void (*fromResource)(TImage* img, const char* name);
};

static const ImageOps* OpsOf(const TImage* img) { return static_cast<const ImageOps*>(img->ops); }

// Empties the image but keeps its recorded source. With a picture set, handle is only borrowed
// from it, so deleting the handle as well would free it twice. Every field is cleared, so a second
// call does nothing.
void ImageRelease(TImage* img) {
    if (img->picture) {
        img->picture->Release();          // the handle belongs to the decoder's object
        img->picture = nullptr;
    } else if (img->handle) {
        if (img->kind.IsIcon) DestroyIcon((HICON)img->handle);
        else DeleteObject(img->handle);
    }
    img->handle = nullptr;
    // The palette made by BitmapFromFile is a separate GDI object that the bitmap does not own, so
    // it needs its own delete.
    if (img->palette) DeleteObject(img->palette);
    img->palette = nullptr;
    img->width = img->height = 0;
}

// Leaves width and height alone when there is no handle; they are then still the zeros
// ImageRelease set.
static void TakeBitmapSize(TImage* img) {
    BITMAP bm;
    if (img->handle && GetObjectA(img->handle, sizeof bm, &bm)) {
        img->width = bm.bmWidth;
        img->height = bm.bmHeight;
    }
}

// All or nothing: a file of 4 GB or more, or a read that comes up short, gives false. An empty
// file succeeds with no bytes, and it is left to the loader to refuse it.
static bool ReadWholeFile(const char* path, std::vector<uint8_t>& out) {
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD high = 0, size = GetFileSize(f, &high), got = 0;
    bool ok = size != INVALID_FILE_SIZE && high == 0;
    if (ok) {
        out.resize(size);
        ok = size == 0 || (ReadFile(f, out.data(), size, &got, nullptr) && got == size);
    }
    CloseHandle(f);
    return ok;
}

// Name and id are cleared so that the file is the only source left. The path is cut to the size of
// fileName, and it stays recorded even if the file cannot be read or is refused.
void ImageLoadFile(TImage* img, const char* path) {
    ImageRelease(img);
    img->name = StrCopy(img->name, "");
    img->resourceId = 0;
    lstrcpynA(img->fileName, path ? path : "", sizeof img->fileName);
    std::vector<uint8_t> bytes;
    // A loader may fail after it has already stored a palette or a picture, so a refusal is
    // followed by another release.
    if (img->fileName[0] && ReadWholeFile(img->fileName, bytes) && !OpsOf(img)->fromFile(img, bytes))
        ImageRelease(img);
    GraphicChanged(img);
}

// LoadByName and LoadById: the name or id is stored; the kind loads its resource.
static void LoadResource(TGraphic* g) {
    TImage* img = static_cast<TImage*>(g);
    ImageRelease(img);
    // ImageReload looks at fileName first, so a path left here would win over the resource.
    img->fileName[0] = 0;
    const char* name = img->resourceId ? MAKEINTRESOURCEA(img->resourceId) : img->name;
    // An id travels as a small number inside the pointer, not as text. The id must therefore be
    // tested before *name, which would otherwise read from that number as an address.
    if (OpsOf(img)->fromResource && (img->resourceId || (name && *name)))
        OpsOf(img)->fromResource(img, name);
    GraphicChanged(img);
}

// Loads the source a second time instead of sharing the handle, so each image can release its own.
// The mask colour is not carried over, and a source image with no file, name or id leaves the
// target empty.
void ImageReload(TImage* to, const TImage* from) {
    if (from->fileName[0]) {
        ImageLoadFile(to, from->fileName);
        return;
    }
    to->name = StrCopy(to->name, from->resourceId ? "" : from->name);
    to->resourceId = from->resourceId;
    LoadResource(to);
}

// ---- icons --------------------------------------------------------------------------------

// The entry of the system icon size; the colour part made a device-dependent bitmap of the
// screen, whose bits and the mask rows (top-down) make the icon.
static bool IconFromFile(TImage* img, std::vector<uint8_t>& bytes) {
    IconImage icon;
    if (!ParseIconFile(bytes.data(), bytes.size(), GetSystemMetrics(SM_CXICON),
                       GetSystemMetrics(SM_CYICON), &icon))
        return false;
    // The header as the colour part alone: its height no longer counts the mask rows.
    const uint32_t tableEnd = (uint32_t)(icon.color.bits - icon.color.info);
    // The header is changed below, so it is copied with its colour table; the pixel rows are still
    // read from the file's bytes.
    std::vector<uint8_t> info(icon.color.info, icon.color.info + tableEnd);
    BITMAPINFOHEADER* h = (BITMAPINFOHEADER*)info.data();
    h->biHeight = icon.color.height;
    // Zero is allowed for uncompressed rows, the only kind ParseIconFile accepts, and a stated
    // size might count the mask too.
    h->biSizeImage = 0;
    HDC screen = GetDC(nullptr);
    HBITMAP ddb = CreateDIBitmap(screen, h, CBM_INIT, icon.color.bits, (BITMAPINFO*)h,
                                 DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (!ddb) return false;
    BITMAP bm;
    GetObjectA(ddb, sizeof bm, &bm);
    // bmWidthBytes includes the row padding of the screen format, so the buffer is sized from the
    // bitmap made, not from the file's depth.
    std::vector<uint8_t> colour((size_t)bm.bmWidthBytes * bm.bmHeight);
    GetBitmapBits(ddb, (LONG)colour.size(), colour.data());
    DeleteObject(ddb);
    // A 48-pixel mask row takes 8 bytes in the file but 6 here, because CreateIcon expects rows
    // padded to 16 bits.
    const std::vector<uint8_t> mask = IconMaskRows(icon, 2);
    img->handle = CreateIcon(GetModuleHandleA(nullptr), icon.color.width, icon.color.height,
                             (BYTE)bm.bmPlanes, (BYTE)bm.bmBitsPixel, mask.data(), colour.data());
    return img->handle != nullptr;
}

// The program's own resource wins; the null module then offers the system's predefined icons under
// the same name or id.
static void IconFromResource(TImage* img, const char* name) {
    HICON h = LoadIconA(GetModuleHandleA(nullptr), name);
    img->handle = h ? h : LoadIconA(nullptr, name);
}

// ---- bitmaps ------------------------------------------------------------------------------

static bool BitmapFromFile(TImage* img, std::vector<uint8_t>& bytes) {
    DibImage dib;
    if (!ParseBitmapFile(bytes.data(), bytes.size(), &dib)) return false;
    HDC screen = GetDC(nullptr);
    HPALETTE old = nullptr;
    // A 4-bit image has at most 16 entries and gets no palette; an 8-bit one with 200 used colours
    // does.
    if (dib.colors > 16) {
        // LOGPALETTE already contains one entry, so the block has room for one more than is
        // filled.
        std::vector<uint8_t> block(sizeof(LOGPALETTE) + dib.colors * sizeof(PALETTEENTRY));
        LOGPALETTE* lp = (LOGPALETTE*)block.data();
        lp->palVersion = 0x300;
        lp->palNumEntries = (WORD)dib.colors;
        for (uint32_t i = 0; i < dib.colors; i++) {
            // DibColor keeps red in the low byte: 0x00102030 gives red 0x30, green 0x20 and blue
            // 0x10.
            const uint32_t c = DibColor(dib, i);
            lp->palPalEntry[i] = {(BYTE)c, (BYTE)(c >> 8), (BYTE)(c >> 16), 0};
        }
        img->palette = CreatePalette(lp);
        // The palette has to be selected and realized before CreateDIBitmap, which maps the file's
        // colours through the one current in the device context.
        old = SelectPalette(screen, img->palette, FALSE);
        RealizePalette(screen);
    }
    img->handle = CreateDIBitmap(screen, (const BITMAPINFOHEADER*)dib.info, CBM_INIT, dib.bits,
                                 (const BITMAPINFO*)dib.info, DIB_RGB_COLORS);
    // The old palette goes back before the screen context is released; ours then stays with the
    // image until ImageRelease deletes it.
    if (old) SelectPalette(screen, old, FALSE);
    ReleaseDC(nullptr, screen);
    TakeBitmapSize(img);
    return img->handle != nullptr;
}

static void BitmapFromResource(TImage* img, const char* name) {
    HBITMAP h = LoadBitmapA(GetModuleHandleA(nullptr), name);
    img->handle = h ? h : LoadBitmapA(nullptr, name);
    TakeBitmapSize(img);
}

// ---- JPEG and GIF: the system picture decoder -----------------------------------------------

static bool DecodedFromFile(TImage* img, std::vector<uint8_t>& bytes) {
    // The stream needs movable memory, and a movable block of zero bytes would have no storage to
    // lock, hence at least one byte.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
    if (!mem) return false;
    memcpy(GlobalLock(mem), bytes.data(), bytes.size());
    GlobalUnlock(mem);
    IStream* stream = nullptr;
    // TRUE hands the memory to the stream, whose last Release frees it. Only when no stream was
    // made must it be freed here.
    if (CreateStreamOnHGlobal(mem, TRUE, &stream) != S_OK) {
        GlobalFree(mem);
        return false;
    }
    IPicture* pic = nullptr;
    HRESULT hr = OleLoadPicture(stream, (LONG)bytes.size(), FALSE, IID_IPicture, (void**)&pic);
    stream->Release();
    OLE_HANDLE h = 0;
    SHORT type = PICTYPE_NONE;
    if (hr != S_OK || !pic) return false;
    // Stored before the checks below, so that when one of them fails the release in ImageLoadFile
    // also frees the picture object.
    img->picture = pic;
    if (pic->get_Type(&type) != S_OK || type != PICTYPE_BITMAP || pic->get_Handle(&h) != S_OK)
        return false;
    // The picture keeps ownership of this handle; ImageRelease relies on picture being set to
    // leave it alone.
    img->handle = (HGDIOBJ)(uintptr_t)h;
    TakeBitmapSize(img);
    return img->handle != nullptr;
}

// ---- the classes --------------------------------------------------------------------------

static void CreateImage(TObject* self, TObject* owner) {
    CreateGraphic(self, owner);
    self->kind.IsIcon = self->ops == g_iconClass.ops;
    self->kind.IsBitmap = self->ops == g_bitmapClass.ops;
    self->kind.IsJPeg = self->ops == g_jpegClass.ops;
    self->kind.IsGif = self->ops == g_gifClass.ops;
}

// The image's handles go first, while the object is still whole; the base part is taken down after
// them.
static void DestroyImage(TObject* self) {
    TImage* img = static_cast<TImage*>(self);
    ImageRelease(img);
    DestroyGraphic(self);
}

static void Msg_FILENAME() {
    if (TImage* img = ReceiverAs<TImage>()) ReturnString(img->fileName);
}

// _FileName(cFile) and LoadFromFile(cFile): a text is loaded, anything else is kind 1.
static void Msg__FILENAME() {
    TImage* img = ReceiverAs<TImage>();
    Item* v = img ? SetterArg() : nullptr;
    if (!v) return;
    // Checked before ImageLoadFile runs, so a wrong argument leaves the current image loaded.
    if (!IsString(v)) {
        GuiError(1, 2);
        return;
    }
    ImageLoadFile(img, ParamString(1));
}

// The image still owns the handle, and the number goes stale with the next load or release.
static void Msg_IMAGE_HANDLE() {
    if (TImage* img = ReceiverAs<TImage>()) ReturnLong((int32_t)(uintptr_t)img->handle);
}
static void Msg_WIDTH() {
    if (TImage* img = ReceiverAs<TImage>()) ReturnLong(img->width);
}
static void Msg_HEIGHT() {
    if (TImage* img = ReceiverAs<TImage>()) ReturnLong(img->height);
}
// An icon always answers the system's icon measure.
static void Msg_ICON_SIZE() {
    // The icon loaders never store a size, so width and height stay 0 and cannot be used for the
    // answer.
    if (ReceiverAs<TImage>()) ReturnLong(32);
}
static void Msg_MASKCOLOR() {
    if (TImage* img = ReceiverAs<TImage>()) ReturnLong(img->maskColor);
}
static void Msg__MASKCOLOR() {
    TImage* img = ReceiverAs<TImage>();
    int32_t v;
    if (img && SetterNumber(&v)) img->maskColor = v;
}

// Assign(oIcon): reloads from the other icon's source.
static void Msg_ICON_ASSIGN() {
    TImage* img = ReceiverAs<TImage>();
    if (!img) return;
    TObject* o = NativeParam(1);
    // Equal ops tables prove that the other object is also a TImage of the same class, which the
    // cast below needs.
    if (!o || o->ops != img->ops || !o->constructed || o->destroyed) {
        GuiError(1, 2);
        return;
    }
    ImageReload(img, static_cast<TImage*>(o));
}

// Messages common to all four classes. The setters for width and height are refused here, while
// the readers are left to each table because icons answer differently.
#define XB_IMAGE_MESSAGES                                                                   \
    {"FILENAME", Msg_FILENAME}, {"_FILENAME", Msg__FILENAME}, {"LOADFROMFILE", Msg__FILENAME}, \
    {"HANDLE", Msg_IMAGE_HANDLE}, {"_HANDLE", RaiseReadOnlyError},                          \
    {"_WIDTH", RaiseReadOnlyError}, {"_HEIGHT", RaiseReadOnlyError}

static const Message kIconMessages[] = {
    XB_IMAGE_MESSAGES,
    {"WIDTH", Msg_ICON_SIZE}, {"HEIGHT", Msg_ICON_SIZE}, {"ASSIGN", Msg_ICON_ASSIGN},
};
static const Message kBitmapMessages[] = {
    XB_IMAGE_MESSAGES,
    {"WIDTH", Msg_WIDTH}, {"HEIGHT", Msg_HEIGHT},
    {"MASKCOLOR", Msg_MASKCOLOR}, {"_MASKCOLOR", Msg__MASKCOLOR},
};

// Icons and bitmaps load resources; JPEG and GIF have none, so a name only clears them.
static const ImageOps kIconOps = {
    {{&kGraphicOps, "TIcon", CreateImage, DestroyImage, kIconMessages, CountOf(kIconMessages)},
     LoadResource},
    IconFromFile, IconFromResource};
static const ImageOps kBitmapOps = {
    {{&kGraphicOps, "TBitmap", CreateImage, DestroyImage, kBitmapMessages,
      CountOf(kBitmapMessages)},
     LoadResource},
    BitmapFromFile, BitmapFromResource};
// JPEG and GIF differ only in name and table address: the decoder recognises the format from the
// bytes, so either class loads either format.
static const ImageOps kJPegOps = {
    {{&kGraphicOps, "TJPeg", CreateImage, DestroyImage, kBitmapMessages, CountOf(kBitmapMessages)},
     LoadResource},
    DecodedFromFile, nullptr};
static const ImageOps kGifOps = {
    {{&kGraphicOps, "TGif", CreateImage, DestroyImage, kBitmapMessages, CountOf(kBitmapMessages)},
     LoadResource},
    DecodedFromFile, nullptr};

// Declared ahead because each class record holds its function's address and each function body
// needs its class record.
static void Native_TICON();
static void Native_TBITMAP();
static void Native_TJPEG();
static void Native_TGIF();
GuiClass g_iconClass = {&kIconOps, sizeof(TImage), Native_TICON, 0, nullptr};
GuiClass g_bitmapClass = {&kBitmapOps, sizeof(TImage), Native_TBITMAP, 0, nullptr};
GuiClass g_jpegClass = {&kJPegOps, sizeof(TImage), Native_TJPEG, 0, nullptr};
GuiClass g_gifClass = {&kGifOps, sizeof(TImage), Native_TGIF, 0, nullptr};
static void Native_TICON() { ClassFunction(g_iconClass); }
static void Native_TBITMAP() { ClassFunction(g_bitmapClass); }
static void Native_TJPEG() { ClassFunction(g_jpegClass); }
static void Native_TGIF() { ClassFunction(g_gifClass); }

XB_SYMBOLS SymbolRecord kImageClasses[] = {
    {}, {"TICON", 0, {Native_TICON}}, {"TBITMAP", 0, {Native_TBITMAP}},
    {"TJPEG", 0, {Native_TJPEG}}, {"TGIF", 0, {Native_TGIF}},
};

}  // namespace xb

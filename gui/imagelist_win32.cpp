// TImageList: the system image list behind it, loading each source (bitmap, then icon; by
// resource, then from a file) into the two loaders and adding what they made, the entries as
// the scripts gave them, the image number each entry got, and the class TIMAGELIST.
#include "gui/control.h"
#include "gui/imagelist.h"
#include "print/color.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <string.h>

namespace xb {

// ---- entries ----------------------------------------------------------------------------------

static void FreeEntries(TImageList* il) {
    for (int32_t i = 0; i < il->entries->count; i++)
        if ((uint8_t)(intptr_t)il->kinds->items[i] == IE_STRING) FreeMemory(il->entries->items[i]);
    ListClear(il->entries);
    ListClear(il->kinds);
    ListClear(il->images);
}

int32_t ImageListEntryCount(const TImageList* il) { return il->entries->count; }

int32_t ImageListImageOf(const TImageList* il, int32_t i) {
    if (i < 0 || i >= il->images->count) return -1;
    return (int32_t)(intptr_t)il->images->items[i];
}

// ---- loading ------------------------------------------------------------------------------------

static void LoadResourceInto(TImage* img, const char* name, int32_t id) {
    img->name = StrCopy(img->name, name);
    img->resourceId = id;
    static_cast<const GraphicOps*>(img->ops)->load(img);
}

// Fills the loaders from one source: a name is a bitmap resource, else an icon resource, else a
// bitmap file, else an icon file; a number a bitmap resource, else an icon resource.
static void LoadSource(TImageList* il, const char* name, int32_t id) {
    TImage* bmp = il->bitmapLoader;
    TImage* ico = il->iconLoader;
    ImageRelease(bmp);
    ImageRelease(ico);
    if (name && !*name) return;
    LoadResourceInto(bmp, name ? name : "", name ? 0 : id);
    if (bmp->handle) return;
    LoadResourceInto(ico, name ? name : "", name ? 0 : id);
    if (ico->handle || !name) return;
    ImageLoadFile(bmp, name);
    if (!bmp->handle) ImageLoadFile(ico, name);
}

// Adds what the loaders hold: the first image number it got, -1 when nothing was added.
static int32_t AddLoaded(TImageList* il, COLORREF mask) {
    int32_t before = ImageList_GetImageCount(il->Handle);
    if (il->bitmapLoader->handle)
        ImageList_AddMasked(il->Handle, (HBITMAP)il->bitmapLoader->handle, mask);
    else if (il->iconLoader->handle)
        ImageList_ReplaceIcon(il->Handle, -1, (HICON)il->iconLoader->handle);
    ImageRelease(il->bitmapLoader);
    ImageRelease(il->iconLoader);
    return ImageList_GetImageCount(il->Handle) > before ? before : -1;
}

uint16_t ImageListSetImages(TImageList* il, const Item* value) {
    if (!value || !IsArray(value)) return GuiError(1, 2);
    COLORREF mask = ResolveColor(il->maskColor);
    FreeEntries(il);
    ImageList_Remove(il->Handle, -1);
    bool bad = false;
    for (uint32_t i = 1; i <= ArrLen(value); i++) {
        const Item* e = ArrayElement(value, i);
        if (IsString(e)) {
            char* text = StrCopy(nullptr, StrData(e));
            ListAdd(il->entries, text);
            ListAdd(il->kinds, (void*)(intptr_t)IE_STRING);
            LoadSource(il, text, 0);
        } else if (IsNumeric(e)) {
            int32_t id = IntOf(e);
            ListAdd(il->entries, (void*)(intptr_t)id);
            ListAdd(il->kinds, (void*)(intptr_t)IE_NUMBER);
            LoadSource(il, id ? nullptr : "", id);
        } else {
            bad = true;
            ListAdd(il->entries, StrCopy(nullptr, ""));
            ListAdd(il->kinds, (void*)(intptr_t)IE_STRING);
            LoadSource(il, "", 0);
        }
        ListAdd(il->images, (void*)(intptr_t)AddLoaded(il, mask));
    }
    if (il->changeFn) il->changeFn(il->changeContext, il);
    return bad ? GuiError(1, 2) : 0;
}

// ---- construction -------------------------------------------------------------------------------

static TImage* NewLoader(GuiClass& cls) {
    TImage* img = static_cast<TImage*>(NewNative(cls.ops, cls.size));
    img->ops->create(img, nullptr);
    img->constructed = 1;
    return img;
}

static void CreateImageList(TObject* self, TObject* owner) {
    TImageList* il = static_cast<TImageList*>(self);
    kComponentOps.create(self, owner);
    il->bitmapLoader = NewLoader(g_bitmapClass);
    il->maskColor = 0x008080;
    il->iconLoader = NewLoader(g_iconClass);
    il->height = il->width = 16;
    il->entries = NewList();
    il->kinds = NewList();
    il->images = NewList();
    il->Handle = ImageList_Create(il->width, il->height, ILC_COLOR | ILC_MASK, 0, 4);
}

static void DestroyImageList(TObject* self) {
    TImageList* il = static_cast<TImageList*>(self);
    if (il->Handle) ImageList_Destroy(il->Handle);
    il->Handle = nullptr;
    FreeEntries(il);
    TObject* owned[] = {il->bitmapLoader, il->iconLoader, il->entries, il->kinds, il->images};
    for (TObject* o : owned) DestroyNative(o);
    il->bitmapLoader = il->iconLoader = nullptr;
    il->entries = il->kinds = il->images = nullptr;
    kComponentOps.destroy(self);
}

TImageList* NewImageList(TComponent* owner) {
    return static_cast<TImageList*>(NewConstructed(g_imageListClass, owner));
}

// ---- messages -----------------------------------------------------------------------------------

static TImageList* Self() { return ReceiverAs<TImageList>(); }

static void Msg_HANDLE() {
    if (TImageList* il = Self()) ReturnLong((int32_t)(intptr_t)il->Handle);
}

// Images: the sources as stored, strings and numbers.
static void Msg_IMAGES() {
    TImageList* il = Self();
    if (!il) return;
    int32_t n = il->entries->count;
    ReturnNewArray((uint32_t)n);
    for (int32_t i = 0; i < n; i++) {
        Item v = {};
        void* e = il->entries->items[i];
        if ((uint8_t)(intptr_t)il->kinds->items[i] == IE_STRING) {
            const char* s = static_cast<const char*>(e);
            NewStringFrom(s, (uint32_t)strlen(s), &v);
        } else {
            SetInt(&v, (int32_t)(intptr_t)e);
        }
        ArraySet(ReturnItem(), (uint32_t)i + 1, &v);
    }
}

static void Msg__IMAGES() {
    TImageList* il = Self();
    Item* v = il ? SetterArg() : nullptr;
    if (!v) return;
    UnwindScope scope;             // the owner's notification may call into the language
    Item* held = NewLooseItem(v);
    ImageListSetImages(il, held);
    if (!vm.unwind) *ReturnItem() = *held;
    ReleaseLooseItem(held);
}

static const Message kImageListMessages[] = {
    {"HANDLE", Msg_HANDLE}, {"_HANDLE", RaiseReadOnlyError},
    {"IMAGES", Msg_IMAGES}, {"_IMAGES", Msg__IMAGES},
};

// The component tree's own insertion and removal (kComponentOps is another file's table, so
// this one reaches it at run time).
static void InsertComponent(TComponent* self, TComponent* child) {
    kComponentOps.insertComponent(self, child);
}
static void RemoveComponent(TComponent* self, TComponent* child) {
    kComponentOps.removeComponent(self, child);
}

static const ComponentOps kImageListOps = {
    {&kComponentOps, "TImageList", CreateImageList, DestroyImageList, kImageListMessages,
     CountOf(kImageListMessages)},
    InsertComponent, RemoveComponent,
};

static void Native_TIMAGELIST();
GuiClass g_imageListClass = {&kImageListOps, sizeof(TImageList), Native_TIMAGELIST, 0, nullptr};
static void Native_TIMAGELIST() { ClassFunction(g_imageListClass); }

XB_SYMBOLS SymbolRecord kImageListNatives[] = {{}, {"TIMAGELIST", 0, {Native_TIMAGELIST}}};

}  // namespace xb

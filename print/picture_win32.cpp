// TPicture, holding one image of any of the four kinds through four owned sub-objects (the
// last loaded kind wins and the others are released), its assign, clear and draw; and
// TCursor, a cursor identifier for the cursor table.
#include "print/graphics.h"
#include "runtime/extend.h"
#include "runtime/raise.h"

namespace xb {

// Keeps up to one image for a script in one of four sub-objects, one per image kind. A change in a
// sub-object reaches SubChanged, which stores the kind as a letter in current, releases the other
// three and tells the picture's owner. PictureDraw and the CLEAR message turn that letter back
// into an index to find the sub-object to work on. The letters, the class table and the image
// array share the PK_ order, so they must change together. The cursor class at the end carries
// just a number.
static const char kKindLetter[PK_COUNT] = {'B', 'I', 'J', 'G'};

static void PictureNotify(TPicture* p) {
    // Silent while quiet is above zero, so that PictureAssign can replace four images and notify
    // once at its end.
    if (!p->quiet && p->onChange && p->changeContext) p->onChange(p->changeContext, nullptr);
}

// A sub-object changed: the icon always sets the kind, the others only with an image; the
// other three are released, then the picture's owner is told.
static void SubChanged(void* context, TGraphic* changed) {
    TPicture* p = (TPicture*)context;
    TImage* img = static_cast<TImage*>(changed);
    for (int k = 0; k < PK_COUNT; k++) {
        if (p->image[k] != img) continue;
        // An emptied bitmap, JPEG or GIF leaves current as it was. The letter may thus name a kind
        // without an image, which is why PictureDraw checks the handle too.
        if (k == PK_ICON || img->handle) p->current = kKindLetter[k];
        for (int other = 0; other < PK_COUNT; other++)
            if (other != k) ImageRelease(p->image[other]);
    }
    PictureNotify(p);
}

static GuiClass* const kSubClasses[PK_COUNT] = {&g_bitmapClass, &g_iconClass, &g_jpegClass,
                                                &g_gifClass};

static void CreatePicture(TObject* self, TObject* owner) {
    kObjectOps.create(self, owner);
    TPicture* p = static_cast<TPicture*>(self);
    p->kind.IsPicture = 1;
    for (int k = 0; k < PK_COUNT; k++) {
        // The picture goes along as the context, from which SubChanged finds it again.
        p->image[k] = static_cast<TImage*>(NewOwnedGraphic(*kSubClasses[k], SubChanged, p));
        p->image[k]->owner = p;
    }
}

static void DestroyPicture(TObject* self) {
    TPicture* p = static_cast<TPicture*>(self);
    for (TImage*& img : p->image) {
        DestroyNative(img);
        img = nullptr;
    }
    // Comes last, because the sub-objects are reached through p.
    kObjectOps.destroy(self);
}

// Both pictures must be fully created: their sub-objects are used without a null check.
void PictureAssign(TPicture* to, const TPicture* from) {
    to->quiet++;
    for (int k = 0; k < PK_COUNT; k++) {
        ImageReload(to->image[k], from->image[k]);
        to->image[k]->maskColor = from->image[k]->maskColor;
    }
    to->quiet--;
    // Copied after the reloads, so that it replaces whatever letter SubChanged may have stored
    // meanwhile.
    to->current = from->current;
    PictureNotify(to);
}

void PictureClearAll(TPicture* p) {
    for (TImage* img : p->image) ImageRelease(img);
    PictureNotify(p);
}

// A letter outside the table gives -1, and both callers stop on it.
static int KindIndex(char kind) {
    for (int k = 0; k < PK_COUNT; k++)
        if (kKindLetter[k] == kind) return k;
    return -1;
}

RECT PictureTarget(int w, int h, int left, int top, int width, int height, bool center,
                   bool stretch) {
    RECT r = {left, top, left + w, top + h};
    // w and h are divisors here, so an image without a size takes the unstretched way. Example:
    // 200 x 100 into 100 x 100 gives tw = 200 at full height, which is too wide, so tw = 100 and
    // th = 50; centred, dy is 25.
    if (stretch && w > 0 && h > 0) {
        // Fitted to the full height when that keeps it within the width, else to the width.
        int tw = MulDiv(w, height, h), th = height;
        if (tw > width) tw = width, th = MulDiv(h, width, w);
        const int dx = center ? (width - tw) / 2 : 0, dy = center ? (height - th) / 2 : 0;
        r = {left + dx, top + dy, left + dx + tw, top + dy + th};
    } else if (center) {
        // An image larger than the area gets a negative offset and hangs over on both sides: 300
        // wide in 100 moves 100 to the left.
        OffsetRect(&r, (width - w) / 2, (height - h) / 2);
    }
    return r;
}

void PictureDraw(TPicture* p, HDC dc, int left, int top, int width, int height,
                 int32_t background, bool monochrome, bool center, bool stretch) {
    const int k = KindIndex(p->current);
    if (k < 0 || !p->image[k]->handle) return;
    TImage* img = p->image[k];
    const bool icon = k == PK_ICON;
    // An icon counts as 32 x 32 whatever its own size. Monochrome turns stretching off, for an
    // icon as well.
    const RECT t = PictureTarget(icon ? 32 : img->width, icon ? 32 : img->height, left, top,
                                 width, height, center, stretch && !monochrome);
    if (icon) {
        DrawIconEx(dc, t.left, t.top, (HICON)img->handle, t.right - t.left, t.bottom - t.top, 0,
                   nullptr, DI_NORMAL);
    } else if (monochrome) {
        DrawGlyph(dc, (HBITMAP)img->handle, img->palette, t.left, t.top, t.right - t.left,
                  t.bottom - t.top, background, img->maskColor, true);
    } else {
        const RECT whole = {0, 0, img->width, img->height};
        StretchDraw(dc, (HBITMAP)img->handle, img->palette, t, whole, img->maskColor);
    }
}

template <int K> static void SubObject() {
    if (TPicture* p = ReceiverAs<TPicture>()) *ReturnItem() = *p->image[K]->link;
}

// Clear: the empty name into the current kind's sub-object, which releases its image.
static void Msg_CLEAR() {
    TPicture* p = ReceiverAs<TPicture>();
    const int k = p ? KindIndex(p->current) : -1;
    if (k < 0) return;
    TImage* img = p->image[k];
    // The file name and the resource number are emptied with the name, so that load finds no
    // source left from the earlier image.
    img->fileName[0] = 0;
    img->resourceId = 0;
    img->name = StrCopy(img->name, "");
    static_cast<const GraphicOps*>(img->ops)->load(img);
}

static const Message kPictureMessages[] = {
    {"BITMAP", SubObject<PK_BITMAP>}, {"_BITMAP", RaiseReadOnlyError},
    {"ICON", SubObject<PK_ICON>},     {"_ICON", RaiseReadOnlyError},
    {"JPEG", SubObject<PK_JPEG>},     {"_JPEG", RaiseReadOnlyError},
    {"GIF", SubObject<PK_GIF>},       {"_GIF", RaiseReadOnlyError},
    {"CLEAR", Msg_CLEAR},
};
static const ObjectOps kPictureOps = {&kObjectOps, "TPicture", CreatePicture, DestroyPicture,
                                      kPictureMessages, CountOf(kPictureMessages)};

// ---- TCursor ------------------------------------------------------------------------------

static void Msg_CURSOR_NAME() {
    if (TCursor* c = ReceiverAs<TCursor>()) ReturnLong(c->id);
}
static void Msg_CURSOR__NAME() {
    TCursor* c = ReceiverAs<TCursor>();
    int32_t v;
    // Cut to 16 bits: a negative identifier such as -21 is stored as 65515.
    if (c && SetterNumber(&v)) c->id = (uint16_t)v;
}

static const Message kCursorMessages[] = {
    {"NAME", Msg_CURSOR_NAME},
    {"_NAME", Msg_CURSOR__NAME},
};
static void CreateCursorObject(TObject* self, TObject* owner) { kObjectOps.create(self, owner); }
static void DestroyCursorObject(TObject* self) { kObjectOps.destroy(self); }
static const ObjectOps kCursorOps = {&kObjectOps, "TCursor", CreateCursorObject,
                                     DestroyCursorObject, kCursorMessages,
                                     CountOf(kCursorMessages)};

// Declared ahead, because the class records and these functions refer to each other.
static void Native_TPICTURE();
static void Native_TCURSOR();
GuiClass g_pictureClass = {&kPictureOps, sizeof(TPicture), Native_TPICTURE, 0, nullptr};
GuiClass g_cursorClass = {&kCursorOps, sizeof(TCursor), Native_TCURSOR, 0, nullptr};
static void Native_TPICTURE() { ClassFunction(g_pictureClass); }
static void Native_TCURSOR() { ClassFunction(g_cursorClass); }

XB_SYMBOLS SymbolRecord kPictureClasses[] = {
    {}, {"TPICTURE", 0, {Native_TPICTURE}}, {"TCURSOR", 0, {Native_TCURSOR}},
};

}  // namespace xb

// TImage: a control drawing its Picture at the top left, centred or stretched to fit, grey
// when Monochrome, sized by the picture while AutoSize is on (32 x 32 for an icon).
#include "gui/stdctrls.h"
#include "runtime/extend.h"

namespace xb {

// Shows one picture in a control, which owns it and hears of its changes through PictureChanged.
// With AutoSize on, a change asks for new bounds, and ImageSetBounds replaces the requested size
// with that of the loaded image; the window is then repainted through ImagePaint. Both sizing
// functions rely on CurrentImage to tell whether an image is loaded. The script setters store a
// flag and then either ask for bounds again or repaint.
static const char kKinds[PK_COUNT] = {'B', 'I', 'J', 'G'};

// The letters in kKinds stand in the same order as the picture's image array. A matching kind
// whose handle is null counts as no image.
static TImage* CurrentImage(TPicture* p) {
    for (int k = 0; k < PK_COUNT; k++)
        if (kKinds[k] == p->current && p->image[k]->handle) return p->image[k];
    return nullptr;
}

static void PictureChanged(void* context, TGraphic*) {
    TImageControl* c = static_cast<TImageControl*>(context);
    // The 0 x 0 is a placeholder that ImageSetBounds replaces with the image's size. That happens
    // only with an image loaded, so without the CurrentImage test the control would shrink to
    // nothing.
    if (c->AutoSize && CurrentImage(c->Picture)) SetBoundsOverridable(c, c->Left, c->Top, 0, 0);
    RepaintWindow(c, false);
}

static void CreateImageControl(TObject* self, TObject* owner) {
    CreateWinControl(self, owner);
    TImageControl* c = static_cast<TImageControl*>(self);
    c->AutoSize = 1;
    c->Width = c->Height = 80;
    c->NoFocus = 1;
    ClassFunction(g_pictureClass);
    TPicture* p = static_cast<TPicture*>(NativeOf(ReturnItem()));
    // ClassFunction left the new picture in the return item. It is taken from there and the item
    // set to nil, so that the picture does not remain as the result.
    ReturnItem()->type = T_NIL;
    p->ops->create(p, nullptr);
    p->constructed = 1;
    p->onChange = PictureChanged;
    p->changeContext = c;
    c->Picture = p;
}

static void DestroyImageControl(TObject* self) {
    TImageControl* c = static_cast<TImageControl*>(self);
    if (TPicture* p = c->Picture) {
        // With the field cleared first, ImageSetBounds sees no picture while this one is being
        // destroyed and uses the size it is given.
        c->Picture = nullptr;
        p->changeContext = nullptr;
        DestroyNative(p);
    }
    DestroyWinControl(self);
}

// With AutoSize on and an image of 120 x 40 loaded, a request for 200 x 200 still gives 120 x 40.
// Picture may be null here, since bounds can be set before it is created.
static void ImageSetBounds(TControl* self, int32_t left, int32_t top, int32_t width, int32_t height) {
    TImageControl* c = static_cast<TImageControl*>(self);
    TImage* img = c->AutoSize && c->Picture ? CurrentImage(c->Picture) : nullptr;
    if (img && c->Picture->current == 'I') width = height = 32;
    else if (img) width = img->width, height = img->height;
    kWinControlOps.setBounds(self, left, top, width, height);
}

static void ImagePaint(TWinControl* self, HDC dc) {
    TImageControl* c = static_cast<TImageControl*>(self);
    // The parent's brush colour is used so that areas the image leaves free match what surrounds
    // the control.
    int32_t background = c->Parent ? c->Parent->Brush->color : c->Brush->color;
    PictureDraw(c->Picture, dc, 0, 0, c->Width, c->Height, background, c->Monochrome != 0,
                c->Center != 0, c->Stretch != 0);
}

static LRESULT ImageEraseBkgnd(TWinControl* c, WPARAM w, LPARAM l) {
    // Erases only when l repeats the device context in w. Any other request draws nothing, yet the
    // answer 1 tells Windows the background is done.
    if (w == (WPARAM)l) EraseOwnDrawn(c, (HDC)w, true);
    return 1;
}

static const WinMessage kImageHandlers[] = {
    {WM_ERASEBKGND, ImageEraseBkgnd},
};

static void AutoSizeChanged(TImageControl* c) {
    // Passes the present size, not 0 x 0, so a control without an image keeps it. Turning AutoSize
    // off leaves the bounds alone.
    if (c->AutoSize) SetBoundsOverridable(c, c->Left, c->Top, c->Width, c->Height);
}
static void Repainted(TImageControl* c) { RepaintWindow(c, true); }

static void Msg_PICTURE() {
    if (TImageControl* c = ReceiverAs<TImageControl>())
        if (c->Picture->link) *ReturnItem() = *c->Picture->link;
}

static const Message kImageMessages[] = {
    {"AUTOSIZE", BoolGetter<TImageControl, int32_t, &TImageControl::AutoSize>},
    {"_AUTOSIZE", BoolSetter<TImageControl, &TImageControl::AutoSize, AutoSizeChanged>},
    {"CENTER", BoolGetter<TImageControl, int32_t, &TImageControl::Center>},
    {"_CENTER", BoolSetter<TImageControl, &TImageControl::Center, Repainted>},
    {"MONOCHROME", BoolGetter<TImageControl, int32_t, &TImageControl::Monochrome>},
    {"_MONOCHROME", BoolSetter<TImageControl, &TImageControl::Monochrome, Repainted>},
    {"STRETCH", BoolGetter<TImageControl, int32_t, &TImageControl::Stretch>},
    {"_STRETCH", BoolSetter<TImageControl, &TImageControl::Stretch, Repainted>},
    {"PICTURE", Msg_PICTURE},
    {"_PICTURE", RaiseReadOnlyError},
};

static WinControlOps ImageOps() {
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TImage";
    o.create = CreateImageControl;
    o.destroy = DestroyImageControl;
    o.messages = kImageMessages;
    o.messageCount = CountOf(kImageMessages);
    o.setBounds = ImageSetBounds;
    o.paint = ImagePaint;
    o.handlers = kImageHandlers;
    o.handlerCount = CountOf(kImageHandlers);
    return o;
}
const WinControlOps kImageControlOps = ImageOps();

static void Native_TIMAGE() { ClassFunction(g_imageControlClass); }
GuiClass g_imageControlClass = {&kImageControlOps, sizeof(TImageControl), Native_TIMAGE, 0, nullptr};

XB_SYMBOLS SymbolRecord kImageControlNatives[] = {{}, {"TIMAGE", 0, {Native_TIMAGE}}};

}  // namespace xb

// TSpeedButton: a TButton showing its Glyph instead of a caption. Its size follows the glyph
// (+5 each way, 37 x 37 for an icon); the glyph is drawn over the system face at 2, 2, one pixel
// further while pressed, grey while disabled, with 0x008080 transparent unless the script sets
// another mask colour.
#include "gui/stdctrls.h"
#include "runtime/extend.h"

namespace xb {

// Gives a push button a picture in place of its caption by replacing some entries of a copy of
// TButton's operation table. A change in the picture arrives through GlyphChanged, which has the
// size worked out again in SpeedSetBounds and repaints; SpeedPaint then draws that same picture.
// Mouse and key messages go through the inherited handling first and afterwards settle the pressed
// flag in SetPressed, which SpeedPaint reads. The button owns the picture from CreateSpeedButton
// until DestroySpeedButton.
static const int32_t kGlyphMask = 0x008080;

static TImage* CurrentImage(TPicture* p) {
    // The letters stand in PictureKind order, because the same index picks the entry of p->image.
    static const char kKinds[PK_COUNT] = {'B', 'I', 'J', 'G'};
    for (int k = 0; k < PK_COUNT; k++)
        if (kKinds[k] == p->current && p->image[k]->handle) return p->image[k];
    return nullptr;
}

static void SetPressed(TSpeedButton* b, bool on) {
    // Repaints only on a real change, so a stream of mouse moves over a held button draws nothing
    // new.
    if ((b->pressed != 0) == on) return;
    b->pressed = on;
    RepaintWindow(b, false);
}

static void GlyphChanged(void* context, TGraphic*) {
    TSpeedButton* b = static_cast<TSpeedButton*>(context);
    // The zero size is a placeholder that SpeedSetBounds replaces from the image. Without a
    // current image it would be taken as a real 0 x 0, so an emptied glyph keeps the old size.
    if (CurrentImage(b->Glyph)) SetBoundsOverridable(b, b->Left, b->Top, 0, 0);
    RepaintWindow(b, false);
}

static void CreateSpeedButton(TObject* self, TObject* owner) {
    TSpeedButton* b = static_cast<TSpeedButton*>(self);
    // Set before the inherited constructor runs, so that code reached from there can already tell
    // the kind.
    b->kind.IsSpeedButton = 1;
    kButtonOps.create(self, owner);
    b->Width = b->Height = 20;
    ClassFunction(g_pictureClass);
    TPicture* p = static_cast<TPicture*>(NativeOf(ReturnItem()));
    ReturnItem()->type = T_NIL;
    p->ops->create(p, nullptr);
    p->constructed = 1;
    static const PictureKind kMasked[] = {PK_BITMAP, PK_JPEG, PK_GIF};
    for (PictureKind k : kMasked) p->image[k]->maskColor = kGlyphMask;
    // Connected only after the picture's own constructor, since GlyphChanged reads b->Glyph, which
    // is not set until the end.
    p->onChange = GlyphChanged;
    p->changeContext = b;
    b->Glyph = p;
}

static void DestroySpeedButton(TObject* self) {
    TSpeedButton* b = static_cast<TSpeedButton*>(self);
    if (TPicture* p = b->Glyph) {
        // Cleared before the picture is destroyed, so a SpeedSetBounds call from here on finds no
        // glyph and passes the given size through.
        b->Glyph = nullptr;
        p->changeContext = nullptr;
        DestroyNative(p);
    }
    kButtonOps.destroy(self);
}

static void SpeedEnabledChanged(TControl* self) {
    kButtonOps.enabledChanged(self);
    RepaintWindow(static_cast<TWinControl*>(self), true);
}

static void SpeedSetBounds(TControl* self, int32_t left, int32_t top, int32_t width, int32_t height) {
    TSpeedButton* b = static_cast<TSpeedButton*>(self);
    TImage* img = b->Glyph ? CurrentImage(b->Glyph) : nullptr;
    // The caller's size counts only while no image is loaded. A 16 x 16 bitmap makes the button 21
    // x 21, and SpeedPaint takes the 5 off again to get 16 x 16.
    if (img && b->Glyph->current == 'I') width = height = 37;
    else if (img) width = img->width + 5, height = img->height + 5;
    kButtonOps.setBounds(self, left, top, width, height);
}

// The unthemed system button paints its face at once on WM_SETTEXT, over the glyph: repaint.
static void SpeedSetText(TControl* self, const char*) {
    kButtonOps.setText(self, "");
    RepaintWindow(static_cast<TWinControl*>(self), false);
}

static void SpeedPaint(TWinControl* self, HDC dc) {
    TSpeedButton* b = static_cast<TSpeedButton*>(self);
    // Only the origin moves when pressed; the drawing size stays the same, so the glyph shifts
    // without shrinking.
    int at = b->pressed ? 3 : 2;
    PictureDraw(b->Glyph, dc, at, at, b->Width - 5, b->Height - 5, b->Brush->color, !b->Enabled,
                false, false);
}

// The mouse messages: the inherited handling first, then the pressed look by the mouse-down
// flag (and, while moving with the button down, by whether the pointer is over the button).
static LRESULT SpeedButtonDown(TWinControl* c, UINT msg, WPARAM w, LPARAM l) {
    // The inherited handling can run script events that destroy the button; the hold lets the code
    // after it find that out before touching c.
    ObjectHold hold(c);
    LRESULT r = InheritedMessage(&kButtonOps, c, msg, w, l);
    if (!hold.Gone() && c->mouseDown) SetPressed(static_cast<TSpeedButton*>(c), true);
    return r;
}
static LRESULT SpeedLDown(TWinControl* c, WPARAM w, LPARAM l) { return SpeedButtonDown(c, WM_LBUTTONDOWN, w, l); }
static LRESULT SpeedLDblClk(TWinControl* c, WPARAM w, LPARAM l) { return SpeedButtonDown(c, WM_LBUTTONDBLCLK, w, l); }

static LRESULT SpeedLUp(TWinControl* c, WPARAM w, LPARAM l) {
    ObjectHold hold(c);
    LRESULT r = InheritedMessage(&kButtonOps, c, WM_LBUTTONUP, w, l);
    if (!hold.Gone() && !c->mouseDown) SetPressed(static_cast<TSpeedButton*>(c), false);
    return r;
}

static LRESULT SpeedMouseMove(TWinControl* c, WPARAM w, LPARAM l) {
    ObjectHold hold(c);
    LRESULT r = InheritedMessage(&kButtonOps, c, WM_MOUSEMOVE, w, l);
    if (hold.Gone() || !c->mouseDown) return r;
    // Coordinates are signed 16-bit values: with the mouse captured, a pointer just left of the
    // button gives 0xFFFF, which must read as -1. A button 21 wide accepts x from 0 to 20.
    int x = (short)LOWORD(l), y = (short)HIWORD(l);
    SetPressed(static_cast<TSpeedButton*>(c), x >= 0 && x < c->Width && y >= 0 && y < c->Height);
    return r;
}

static LRESULT SpeedFocus(TWinControl* c, UINT msg, WPARAM w, LPARAM l) {
    ObjectHold hold(c);
    LRESULT r = InheritedMessage(&kButtonOps, c, msg, w, l);
    // Comes after the inherited handling, so the glyph goes over whatever that drew for the focus
    // change.
    if (!hold.Gone()) RepaintWindow(c, false);
    return r;
}
static LRESULT SpeedSetFocus(TWinControl* c, WPARAM w, LPARAM l) { return SpeedFocus(c, WM_SETFOCUS, w, l); }
static LRESULT SpeedKillFocus(TWinControl* c, WPARAM w, LPARAM l) { return SpeedFocus(c, WM_KILLFOCUS, w, l); }

static const WinMessage kSpeedButtonHandlers[] = {
    {WM_KILLFOCUS, SpeedKillFocus},   {WM_LBUTTONDBLCLK, SpeedLDblClk},
    {WM_LBUTTONDOWN, SpeedLDown},     {WM_LBUTTONUP, SpeedLUp},
    {WM_MOUSEMOVE, SpeedMouseMove},   {WM_SETFOCUS, SpeedSetFocus},
};

// Space down presses the glyph; Space up (after the button's own key-up) releases it.
void Msg_WMKEYDOWN();
static void Msg_SPEED_WMKEYDOWN() {
    TSpeedButton* b = ReceiverAs<TSpeedButton>();
    if (!b) return;
    Msg_WMKEYDOWN();
    if (!vm.unwind && !b->destroyed && ParamLong(1) == VK_SPACE) SetPressed(b, true);
}
static void Msg_SPEED_WMKEYUP() {
    TSpeedButton* b = ReceiverAs<TSpeedButton>();
    if (!b) return;
    ObjectHold hold(b);
    ButtonMsgKeyUp();
    // The look stays as it is when the key-up raised an error or destroyed the button.
    if (!vm.unwind && !hold.Gone() && ParamLong(1) == VK_SPACE) SetPressed(b, false);
}

static void Msg_GLYPH() {
    // Answers the picture's own language object, so a script alters the glyph through it although
    // the property itself cannot be assigned.
    if (TSpeedButton* b = ReceiverAs<TSpeedButton>())
        if (b->Glyph->link) *ReturnItem() = *b->Glyph->link;
}

static const Message kSpeedButtonMessages[] = {
    {"GLYPH", Msg_GLYPH},
    {"_GLYPH", RaiseReadOnlyError},
    {"WMKEYDOWN", Msg_SPEED_WMKEYDOWN},
    {"WMKEYUP", Msg_SPEED_WMKEYUP},
};

static WinControlOps SpeedButtonOps() {
    WinControlOps o = ButtonOpsCopy();
    // Only the address is taken here, which is valid before kButtonOps has been initialised; its
    // contents come through ButtonOpsCopy instead.
    o.parent = &kButtonOps;
    o.className = "TSpeedButton";
    o.create = CreateSpeedButton;
    o.destroy = DestroySpeedButton;
    o.messages = kSpeedButtonMessages;
    o.messageCount = CountOf(kSpeedButtonMessages);
    o.enabledChanged = SpeedEnabledChanged;
    o.setBounds = SpeedSetBounds;
    o.setText = SpeedSetText;
    o.paint = SpeedPaint;
    o.handlers = kSpeedButtonHandlers;
    o.handlerCount = CountOf(kSpeedButtonHandlers);
    return o;
}
const WinControlOps kSpeedButtonOps = SpeedButtonOps();

static void Native_TSPEEDBUTTON() { ClassFunction(g_speedButtonClass); }
GuiClass g_speedButtonClass = {&kSpeedButtonOps, sizeof(TSpeedButton), Native_TSPEEDBUTTON, 0,
                               nullptr};

XB_SYMBOLS SymbolRecord kSpeedButtonNatives[] = {{}, {"TSPEEDBUTTON", 0, {Native_TSPEEDBUTTON}}};

}  // namespace xb

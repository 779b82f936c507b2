// TGraphic and the attribute objects TFont, TBrush and TPen: the Name property, change
// notification, the message helpers of every graphics class, owned sub-objects, and the
// attribute setters, each of which remakes the shared handle and tells the owner.
#include "print/graphics.h"
#include "gui/application.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <string.h>

namespace xb {

// ---- message helpers ----------------------------------------------------------------------

Item* SetterArg() {
    // The value is copied into the return item here, before the typed readers below check its
    // type, because an assignment answers with the assigned value.
    Item* v = vm.argCount >= 1 ? Dereference(vm.frame + 2) : nullptr;
    if (!v) GuiError(1, 2);
    else *ReturnItem() = *v;
    return v;
}

bool SetterNumber(int32_t* out) {
    Item* v = SetterArg();
    if (!v) return false;
    if (!IsNumeric(v)) {
        GuiError(1, 2);
        return false;
    }
    *out = IntOf(v);
    return true;
}

// Any true value is stored as 1, so AttributeSetter sees true over true as unchanged, and equal
// fonts have equal bytes in their cache keys.
bool SetterLogical(int32_t* out) {
    Item* v = SetterArg();
    if (!v) return false;
    if (v->type != T_LOGICAL) {
        GuiError(1, 2);
        return false;
    }
    *out = v->u.i != 0;
    return true;
}

// The field is a template argument, so each table entry gets its own plain function without
// parameters. Without a receiver no result is set.
template <typename T, int32_t T::*F> void NumberGetter() {
    if (T* o = ReceiverAs<T>()) ReturnLong(o->*F);
}
template <typename T, int32_t T::*F> void LogicalGetter() {
    if (T* o = ReceiverAs<T>()) ReturnLogical(o->*F);
}
template <typename T, uint8_t T::*F> void ByteGetter() {
    if (T* o = ReceiverAs<T>()) ReturnLong(o->*F);
}

// Stores a changed attribute, then remakes the handle (when the attribute is part of it)
// and tells the owner; an unchanged value does nothing.
template <typename T, typename V, V T::*F, void (*Remake)(T*), bool (*Read)(int32_t*)>
void AttributeSetter() {
    // Read runs only with a receiver, and it has set the answer even when the value turns out
    // unchanged. The value is narrowed to V before the comparison, so what is compared is exactly
    // what would be stored.
    T* o = ReceiverAs<T>();
    int32_t v;
    if (!o || !Read(&v) || o->*F == (V)v) return;
    o->*F = (V)v;
    // The handle is remade before the owner is told, so the owner's callback already gets the new
    // one.
    if constexpr (Remake != nullptr) Remake(o);
    GraphicChanged(o);
}

// ---- TGraphic -----------------------------------------------------------------------------

void GraphicChanged(TGraphic* g) {
    if (g->onChange && g->changeContext) g->onChange(g->changeContext, g);
}

void CreateGraphic(TObject* self, TObject* owner) { kObjectOps.create(self, owner); }

// The last step of each attribute object's destruction: the derived class gives back its cache
// entry first, then the name goes, then TObject's part runs.
void DestroyGraphic(TObject* self) {
    TGraphic* g = static_cast<TGraphic*>(self);
    FreeMemory(g->name);
    g->name = nullptr;
    kObjectOps.destroy(self);
}

// Valid only for an object whose class table is a GraphicOps, as those of TFont, TBrush and TPen
// are; kGraphicOps itself is a plain ObjectOps and has no load.
static const GraphicOps* OpsOf(TGraphic* g) { return static_cast<const GraphicOps*>(g->ops); }

// A nonzero resource id wins and is answered as a number; otherwise the name is answered as a
// string.
static void Msg_NAME() {
    TGraphic* g = ReceiverAs<TGraphic>();
    if (!g) return;
    if (g->resourceId) ReturnLong(g->resourceId);
    else ReturnString(g->name ? g->name : "");
}

// A string loads by name, a number by resource id; anything else is ignored.
static void Msg__NAME() {
    // Name and id exclude each other: storing one clears the other, so reading Name gives back the
    // kind last set. The number 0 leaves both blank and reads as "".
    TGraphic* g = ReceiverAs<TGraphic>();
    Item* v = g ? SetterArg() : nullptr;
    if (!v) return;
    if (IsString(v)) {
        g->name = StrCopy(g->name, ParamString(1));
        g->resourceId = 0;
    } else if (IsNumeric(v)) {
        g->name = StrCopy(g->name, "");
        g->resourceId = IntOf(v);
    } else {
        return;
    }
    // This setter does not notify the owner itself; that is left to load. A class with a null
    // load, such as TBrush, therefore changes its name silently.
    if (OpsOf(g)->load) OpsOf(g)->load(g);
}

// Finds TObject's own DESTROY handler by name, so that GraphicDestroyMessage can pass on the calls
// it does not stop.
static Entry InheritedDestroy() {
    for (uint16_t i = 0; i < kObjectOps.messageCount; i++)
        if (strcmp(kObjectOps.messages[i].name, "DESTROY") == 0) return kObjectOps.messages[i].handler;
    return nullptr;
}

void GraphicDestroyMessage() {
    TObject* o = NativeParam(0);
    // Being static, the search runs only on the first call.
    static const Entry inherited = InheritedDestroy();
    // Only a living owned object is shielded, since its owner still holds a pointer to it.
    // Everything else, a null or already destroyed receiver included, goes to the inherited
    // handler.
    if (o && !o->destroyed && static_cast<TGraphic*>(o)->owned) {
        ReturnItem()->type = T_NIL;
        return;
    }
    inherited();
}

// ClassFunction leaves the new object in the return item, from which the native part is taken
// before the item is set to nil. A caller must therefore set its own answer after this call, not
// before.
TGraphic* NewOwnedGraphic(GuiClass& cls, ChangeFn onChange, void* context) {
    ClassFunction(cls);
    TGraphic* g = static_cast<TGraphic*>(NativeOf(ReturnItem()));
    g->ops->create(g, nullptr);
    // Done by hand because no script constructor runs here; AssignSource refuses an object without
    // this mark.
    g->constructed = 1;
    g->owned = 1;
    g->onChange = onChange;
    g->changeContext = context;
    ReturnItem()->type = T_NIL;
    return g;
}

// The argument of Assign: a constructed object of the receiver's class, else null after
// raising GuiError kind 1.
template <typename T> T* AssignSource(T* self) {
    // Parameter 1 is the first argument, 0 being the receiver. Comparing the operation tables
    // demands exactly the same class, which makes the cast to T valid.
    TObject* o = NativeParam(1);
    if (o && o->ops == self->ops && o->constructed && !o->destroyed) return static_cast<T*>(o);
    GuiError(1, 2);
    return nullptr;
}

// A leading underscore marks the setter of a property. DESTROY stands here to take the place of
// TObject's handler.
static const Message kGraphicMessages[] = {
    {"DESTROY", GraphicDestroyMessage}, {"NAME", Msg_NAME}, {"_NAME", Msg__NAME},
};

const ObjectOps kGraphicOps = {&kObjectOps, "TGraphic", CreateGraphic, DestroyGraphic,
                               kGraphicMessages, CountOf(kGraphicMessages)};

// ---- TFont --------------------------------------------------------------------------------

TFont* g_defaultFont;

// Builds the cache key from the current fields and swaps the entry. Colour and density are not in
// the key, so fonts differing only in those share a handle. The key starts zeroed because its
// padding is compared too.
static void FontRemake(TFont* f) {
    FontKey k = {};
    k.height = f->height;
    k.bold = f->bold;
    k.italic = f->italic;
    k.underline = f->underline;
    k.strikeOut = f->strikeOut;
    k.charSet = f->charSet;
    // Cuts a longer face name to 31 characters and always ends it with a zero.
    if (f->name) lstrcpynA(k.face, f->name, sizeof k.face);
    // The release may delete the old handle if this font was its last user, so an HFONT fetched
    // earlier must not be used after a remake.
    GdiRelease(GK_FONT, &f->entry);
    f->entry = GdiAcquire(GK_FONT, &k);
}

HFONT FontHandle(TFont* f) { return (HFONT)GdiHandle(f->entry); }

// The screen's density as TScreen reports it (the printer sets it to 2048 while it makes its
// font), or the device's before there is a screen.
static int32_t ScreenPixelsPerInch() {
    // The result is never 0, which matters because the point size is computed by dividing by it.
    if (g_screen && g_screen->PixelsPerInch) return g_screen->PixelsPerInch;
    HDC dc = GetDC(nullptr);
    int32_t ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return ppi > 0 ? ppi : 96;
}

// A new font copies the default font, its height recomputed from the default's point size
// for this font's pixels per inch; before there is one, the default attributes.
static void CreateFont(TObject* self, TObject* owner) {
    CreateGraphic(self, owner);
    TFont* f = static_cast<TFont*>(self);
    f->pixelsPerInch = ScreenPixelsPerInch();
    int32_t points = 8;
    if (const TFont* d = g_defaultFont) {
        f->name = StrCopy(f->name, d->name);
        f->color = d->color;
        f->bold = d->bold;
        f->italic = d->italic;
        f->underline = d->underline;
        f->strikeOut = d->strikeOut;
        f->charSet = d->charSet;
        // The point size carries over, not the height: a default of -11 at 96 pixels per inch
        // gives 8 points, which become -13 in a font made at 120.
        points = -MulDiv(d->height, 72, d->pixelsPerInch);
    } else {
        f->name = StrCopy(f->name, "MS Sans Serif");
        f->color = -9;
        f->charSet = DEFAULT_CHARSET;
    }
    f->height = -MulDiv(points, f->pixelsPerInch, 72);
    // Comes last, since the key is read from all the fields set above. The entry slot must be null
    // by now, because FontRemake releases whatever it holds.
    FontRemake(f);
}

static void DestroyFont(TObject* self) {
    GdiRelease(GK_FONT, &static_cast<TFont*>(self)->entry);
    DestroyGraphic(self);
}

// Runs after the Name setter: the new name becomes the face of a remade handle. The resource id
// plays no part in it.
static void LoadFont(TGraphic* g) {
    FontRemake(static_cast<TFont*>(g));
    GraphicChanged(g);
}

// The height is copied as it stands while pixelsPerInch stays that of the target, so -11 reads as
// size 8 at 96 pixels per inch but as 7 at 120. The owner is told even if nothing differed.
void FontAssign(TFont* to, const TFont* from) {
    to->name = StrCopy(to->name, from->name);
    to->resourceId = from->resourceId;
    to->height = from->height;
    to->color = from->color;
    to->bold = from->bold;
    to->italic = from->italic;
    to->underline = from->underline;
    to->strikeOut = from->strikeOut;
    to->charSet = from->charSet;
    FontRemake(to);
    GraphicChanged(to);
}

static void Msg_FONT_ASSIGN() {
    TFont* f = ReceiverAs<TFont>();
    if (TFont* from = f ? AssignSource(f) : nullptr) FontAssign(f, from);
}

static void Msg_FONT_HANDLE() {
    if (TFont* f = ReceiverAs<TFont>()) ReturnLong((int32_t)(uintptr_t)FontHandle(f));
}

// The point size is not stored but worked out from the height: -13 at 96 pixels per inch is 9.75,
// rounded to 10. A positive height reads as a negative size.
static void Msg_SIZE() {
    if (TFont* f = ReceiverAs<TFont>()) ReturnLong(-MulDiv(f->height, 72, f->pixelsPerInch));
}

static void Msg__SIZE() {
    TFont* f = ReceiverAs<TFont>();
    int32_t size;
    if (!f || !SetterNumber(&size)) return;
    // Size 10 at 96 pixels per inch gives 13.33, stored as -13. The heights are compared, not the
    // sizes, because only the height is kept.
    const int32_t height = -MulDiv(size, f->pixelsPerInch, 72);
    if (height == f->height) return;
    f->height = height;
    FontRemake(f);
    GraphicChanged(f);
}

// The colour is no part of the font handle, so _COLOR passes no remake function and only tells the
// owner. The other attribute setters remake the handle first.
static const Message kFontMessages[] = {
    {"ASSIGN", Msg_FONT_ASSIGN},
    {"BOLD", LogicalGetter<TFont, &TFont::bold>},
    {"_BOLD", AttributeSetter<TFont, int32_t, &TFont::bold, FontRemake, SetterLogical>},
    {"ITALIC", LogicalGetter<TFont, &TFont::italic>},
    {"_ITALIC", AttributeSetter<TFont, int32_t, &TFont::italic, FontRemake, SetterLogical>},
    {"UNDERLINE", LogicalGetter<TFont, &TFont::underline>},
    {"_UNDERLINE", AttributeSetter<TFont, int32_t, &TFont::underline, FontRemake, SetterLogical>},
    {"STRIKEOUT", LogicalGetter<TFont, &TFont::strikeOut>},
    {"_STRIKEOUT", AttributeSetter<TFont, int32_t, &TFont::strikeOut, FontRemake, SetterLogical>},
    {"COLOR", NumberGetter<TFont, &TFont::color>},
    {"_COLOR", AttributeSetter<TFont, int32_t, &TFont::color, nullptr, SetterNumber>},
    {"HEIGHT", NumberGetter<TFont, &TFont::height>},
    {"_HEIGHT", AttributeSetter<TFont, int32_t, &TFont::height, FontRemake, SetterNumber>},
    {"SIZE", Msg_SIZE},
    {"_SIZE", Msg__SIZE},
    {"HANDLE", Msg_FONT_HANDLE},
    {"_HANDLE", RaiseReadOnlyError},
};

static const GraphicOps kFontOps = {
    {&kGraphicOps, "TFont", CreateFont, DestroyFont, kFontMessages, CountOf(kFontMessages)},
    LoadFont,
};

// ---- TBrush -------------------------------------------------------------------------------

static void BrushRemake(TBrush* b) {
    // Zeroed first because the cache compares the padding as well; the old entry is given back
    // before the new one is taken, as for fonts.
    BrushKey k = {};
    k.color = b->color;
    k.style = b->style;
    GdiRelease(GK_BRUSH, &b->entry);
    b->entry = GdiAcquire(GK_BRUSH, &k);
}

HBRUSH BrushHandle(TBrush* b) { return (HBRUSH)GdiHandle(b->entry); }

// Does for native callers what _COLOR does for scripts, but leaves the return item alone.
void BrushSetColor(TBrush* b, int32_t color) {
    if (b->color == color) return;
    b->color = color;
    BrushRemake(b);
    GraphicChanged(b);
}

static void CreateBrush(TObject* self, TObject* owner) {
    CreateGraphic(self, owner);
    TBrush* b = static_cast<TBrush*>(self);
    // Only the colour has a start value other than zero. The style and the entry slot are expected
    // to be zero already, since BrushRemake reads the one and releases the other.
    b->color = 0xFFFFFF;
    BrushRemake(b);
}

static void DestroyBrush(TObject* self) {
    GdiRelease(GK_BRUSH, &static_cast<TBrush*>(self)->entry);
    DestroyGraphic(self);
}

// Copies what the handle is made of, but not the name or resource id, unlike FontAssign. The owner
// is told even when both brushes were already equal.
static void Msg_BRUSH_ASSIGN() {
    TBrush* b = ReceiverAs<TBrush>();
    TBrush* from = b ? AssignSource(b) : nullptr;
    if (!from) return;
    b->color = from->color;
    b->style = from->style;
    BrushRemake(b);
    GraphicChanged(b);
}

static void Msg_BRUSH_HANDLE() {
    if (TBrush* b = ReceiverAs<TBrush>()) ReturnLong((int32_t)(uintptr_t)BrushHandle(b));
}

// The style is a byte, so it has its own getter and its setter narrows the number to uint8_t.
static const Message kBrushMessages[] = {
    {"ASSIGN", Msg_BRUSH_ASSIGN},
    {"COLOR", NumberGetter<TBrush, &TBrush::color>},
    {"_COLOR", AttributeSetter<TBrush, int32_t, &TBrush::color, BrushRemake, SetterNumber>},
    {"STYLE", ByteGetter<TBrush, &TBrush::style>},
    {"_STYLE", AttributeSetter<TBrush, uint8_t, &TBrush::style, BrushRemake, SetterNumber>},
    {"HANDLE", Msg_BRUSH_HANDLE},
    {"_HANDLE", RaiseReadOnlyError},
};

// The null load means that setting Name on a brush stores the name and does nothing more.
static const GraphicOps kBrushOps = {
    {&kGraphicOps, "TBrush", CreateBrush, DestroyBrush, kBrushMessages, CountOf(kBrushMessages)},
    nullptr,
};

// ---- TPen ---------------------------------------------------------------------------------

static void PenRemake(TPen* p) {
    // All three pen attributes go into the key, so a change to any of them moves the pen to
    // another entry.
    PenKey k = {};
    k.color = p->color;
    k.width = p->width;
    k.style = p->style;
    GdiRelease(GK_PEN, &p->entry);
    p->entry = GdiAcquire(GK_PEN, &k);
}

void PenSetWidth(TPen* p, int32_t width) {
    if (p->width == width) return;
    p->width = width;
    PenRemake(p);
    GraphicChanged(p);
}

HPEN PenHandle(TPen* p) { return (HPEN)GdiHandle(p->entry); }

static void CreatePenObject(TObject* self, TObject* owner) {
    CreateGraphic(self, owner);
    TPen* p = static_cast<TPen*>(self);
    // The colour is left at zero, which is black, and the style at 0; as with the brush, the entry
    // slot must be null before the remake.
    p->width = 1;
    PenRemake(p);
}

// The cache entry is given back while the object is still whole; DestroyGraphic then ends it.
static void DestroyPen(TObject* self) {
    GdiRelease(GK_PEN, &static_cast<TPen*>(self)->entry);
    DestroyGraphic(self);
}

// Like the brush's Assign, this copies only the attributes of the handle and always notifies.
static void Msg_PEN_ASSIGN() {
    TPen* p = ReceiverAs<TPen>();
    TPen* from = p ? AssignSource(p) : nullptr;
    if (!from) return;
    p->color = from->color;
    p->width = from->width;
    p->style = from->style;
    PenRemake(p);
    GraphicChanged(p);
}

static void Msg_PEN_HANDLE() {
    if (TPen* p = ReceiverAs<TPen>()) ReturnLong((int32_t)(uintptr_t)PenHandle(p));
}

static const Message kPenMessages[] = {
    {"ASSIGN", Msg_PEN_ASSIGN},
    {"COLOR", NumberGetter<TPen, &TPen::color>},
    {"_COLOR", AttributeSetter<TPen, int32_t, &TPen::color, PenRemake, SetterNumber>},
    {"WIDTH", NumberGetter<TPen, &TPen::width>},
    {"_WIDTH", AttributeSetter<TPen, int32_t, &TPen::width, PenRemake, SetterNumber>},
    {"STYLE", ByteGetter<TPen, &TPen::style>},
    {"_STYLE", AttributeSetter<TPen, uint8_t, &TPen::style, PenRemake, SetterNumber>},
    {"HANDLE", Msg_PEN_HANDLE},
    {"_HANDLE", RaiseReadOnlyError},
};

static const GraphicOps kPenOps = {
    {&kGraphicOps, "TPen", CreatePenObject, DestroyPen, kPenMessages, CountOf(kPenMessages)},
    nullptr,
};

// ---- class functions ----------------------------------------------------------------------

static void Native_TFONT();
// Declared ahead because the class records below point to these functions, while the functions in
// turn pass those records to ClassFunction.
static void Native_TBRUSH();
static void Native_TPEN();
// The size must be that of the class's own structure, as it differs from class to class.
GuiClass g_fontClass = {&kFontOps, sizeof(TFont), Native_TFONT, 0, nullptr};
GuiClass g_brushClass = {&kBrushOps, sizeof(TBrush), Native_TBRUSH, 0, nullptr};
GuiClass g_penClass = {&kPenOps, sizeof(TPen), Native_TPEN, 0, nullptr};
static void Native_TFONT() { ClassFunction(g_fontClass); }
static void Native_TBRUSH() { ClassFunction(g_brushClass); }
static void Native_TPEN() { ClassFunction(g_penClass); }

// Ties the class names to their native functions; a further class needs both a GuiClass record
// above and an entry here.
XB_SYMBOLS SymbolRecord kAttributeClasses[] = {
    {}, {"TFONT", 0, {Native_TFONT}}, {"TBRUSH", 0, {Native_TBRUSH}}, {"TPEN", 0, {Native_TPEN}},
};

}  // namespace xb

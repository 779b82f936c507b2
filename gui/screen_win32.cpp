// TScreen: the screen's size and work area, its pixel density, the installed font families,
// the list of forms and the active form, the cursor table, and the hint and menu fonts.
#define OEMRESOURCE
#include "gui/application.h"
#include "gui/list.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"

namespace xb {

// Holds the screen object through which the program reads display metrics, fonts, cursors and the
// open forms. Creation fills the cursor table, the font lists, the hint and menu fonts and the
// check-mark bitmap, and destruction releases them. The cursor and form functions reach the object
// through g_screen and cope with its being null. Sizes are asked of the system on each request,
// while the density and the fonts are read once, at creation.
TScreen* g_screen;
HINSTANCE g_instance;

// ---- the cursor table -----------------------------------------------------------------------
// Identifier and system cursor; a null name is "no cursor", the resource row names the
// executable's own cursor.
struct CursorRow {
    int32_t id;
    LPCSTR system;
    const char* resource;
};
// The row for 0 must stay first, because ScreenCursor falls back to index 0. The row for -1 has
// neither name and so yields a null handle.
static const CursorRow kCursors[] = {
    {0, IDC_ARROW, nullptr},        {-1, nullptr, nullptr},         {-2, IDC_ARROW, nullptr},
    {-3, IDC_CROSS, nullptr},       {-4, IDC_IBEAM, nullptr},       {-5, IDC_SIZEALL, nullptr},
    {-6, IDC_SIZENESW, nullptr},    {-7, IDC_SIZENS, nullptr},      {-8, IDC_SIZENWSE, nullptr},
    {-9, IDC_SIZEWE, nullptr},      {-10, IDC_UPARROW, nullptr},    {-11, IDC_WAIT, nullptr},
    {-18, IDC_NO, nullptr},         {-19, IDC_APPSTARTING, nullptr}, {-21, nullptr, "crHandPoint"},
};

static void BuildCursors(TScreen* s) {
    for (const CursorRow& r : kCursors) {
        HCURSOR h = r.system ? LoadCursorA(nullptr, r.system)
                  : r.resource ? LoadCursorA(g_instance, r.resource) : nullptr;
        // The two lists run in parallel, so both get an entry for each row, even when the handle
        // is null. The identifier itself is stored in the pointer slot, and a lookup must cast it
        // the same way to match.
        ListAdd(s->cursorIds, (void*)(intptr_t)r.id);
        ListAdd(s->cursors, (void*)h);
    }
}

HCURSOR ScreenCursor(int32_t id) {
    // Callers may ask for a cursor before the screen exists or after it is destroyed; they get the
    // system arrow.
    if (!g_screen || !g_screen->cursors) return LoadCursorA(nullptr, IDC_ARROW);
    int32_t i = ListIndexOf(g_screen->cursorIds, (void*)(intptr_t)id);
    // Identifiers are not indexes: -18 is found at index 12. An unlisted one such as -12 is not
    // found and takes index 0, the arrow.
    return (HCURSOR)g_screen->cursors->items[i < 0 ? 0 : i];
}

// ---- fonts ----------------------------------------------------------------------------------

static int CALLBACK AddFamily(const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM data) {
    TScreen* s = (TScreen*)data;
    StringsAdd(s->Fonts, lf->lfFaceName);
    // A TrueType family goes into both lists, so Fonts stays complete.
    if (type & TRUETYPE_FONTTYPE) StringsAdd(s->TrueTypeFonts, lf->lfFaceName);
    // A nonzero result keeps the enumeration going.
    return 1;
}

static void ReadFonts(TScreen* s) {
    HDC dc = GetDC(nullptr);
    // A null family name makes the system report one font for each family. The screen travels as
    // the callback's data.
    EnumFontFamiliesA(dc, nullptr, AddFamily, (LPARAM)s);
    // Must be read before the device context is released; the fallback hint font below needs it
    // too.
    s->PixelsPerInch = (uint16_t)GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    StringsSetSorted(s->Fonts, true);
    StringsSetSorted(s->TrueTypeFonts, true);

    NONCLIENTMETRICSA ncm = {};
    // The system checks this size and rejects the call if it is not set.
    ncm.cbSize = sizeof ncm;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) {
        s->hintFont = CreateFontIndirectA(&ncm.lfStatusFont);
        s->menuFont = CreateFontIndirectA(&ncm.lfMenuFont);
        return;
    }
    // Converts 8 points to pixels: at 96 pixels per inch, 8 * 96 / 72 rounds to 11. The minus sign
    // asks for character height rather than cell height.
    s->hintFont = CreateFontA(-MulDiv(8, s->PixelsPerInch, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                              DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    LOGFONTA lf = {};
    // The stock font is copied through its description, so menuFont is a font of the screen's own
    // that DestroyScreen can delete in either case.
    GetObjectA(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
    s->menuFont = CreateFontIndirectA(&lf);
}

// ---- construction -----------------------------------------------------------------------------

static void CreateScreen(TObject* self, TObject* owner) {
    TScreen* s = static_cast<TScreen*>(self);
    // Must be set before BuildCursors, which loads the resource row's cursor from this module.
    g_instance = GetModuleHandleA(nullptr);
    kObjectOps.create(self, owner);
    s->cursorIds = NewList();
    s->cursors = NewList();
    s->Fonts = NewStringList();
    s->TrueTypeFonts = NewStringList();
    s->Forms = NewList();
    BuildCursors(s);
    ReadFonts(s);
    // OBM_CHECK is available because OEMRESOURCE is defined ahead of the includes.
    s->checkMark = LoadBitmapA(nullptr, MAKEINTRESOURCEA(OBM_CHECK));
    BITMAP bm = {};
    if (s->checkMark && GetObjectA(s->checkMark, sizeof bm, &bm)) {
        s->checkWidth = bm.bmWidth;
        s->checkHeight = bm.bmHeight;
    }
}

static void DestroyScreen(TObject* self) {
    TScreen* s = static_cast<TScreen*>(self);
    // Only the list of cursors goes, not the handles in it: LoadCursorA returns shared cursors,
    // which are not to be destroyed.
    TList* lists[] = {s->cursorIds, s->cursors, s->Fonts, s->TrueTypeFonts, s->Forms};
    for (TList* l : lists)
        if (l) DestroyNative(l);
    HGDIOBJ objects[] = {s->hintFont, s->menuFont, s->checkMark};
    for (HGDIOBJ o : objects)
        if (o) DeleteObject(o);
    // Lets later calls to ScreenCursor and the form functions see that there is no screen, instead
    // of using a destroyed one.
    if (g_screen == s) g_screen = nullptr;
    kObjectOps.destroy(self);
}

// ---- forms ------------------------------------------------------------------------------------

void ScreenAddForm(TComponent* form) {
    if (!g_screen || !g_screen->Forms) return;
    ListAdd(g_screen->Forms, form);
    // Comes after the list change, so the update works with the new set of forms.
    AppUpdateVisibility();
}

void ScreenRemoveForm(TComponent* form) {
    if (!g_screen || !g_screen->Forms) return;
    ListRemove(g_screen->Forms, form);
    // A removed form must not stay active, because Msg_ACTIVEFORM follows this pointer.
    if (g_screen->ActiveForm == form) g_screen->ActiveForm = nullptr;
    AppUpdateVisibility();
}

// ---- messages ---------------------------------------------------------------------------------

static TScreen* Self() { return ReceiverAs<TScreen>(); }

static RECT WorkArea() {
    RECT r;
    // The work area leaves out the taskbar. If the query fails, the whole desktop window stands in
    // for it.
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0)) GetClientRect(GetDesktopWindow(), &r);
    return r;
}

static void Msg_CLIENTWIDTH() {
    if (Self()) {
        RECT r = WorkArea();
        // The work area need not start at 0: with a 60-pixel taskbar on the left of a 1920-pixel
        // screen, left is 60 and the width is 1860.
        ReturnLong(r.right - r.left);
    }
}
static void Msg_CLIENTHEIGHT() {
    if (Self()) {
        RECT r = WorkArea();
        ReturnLong(r.bottom - r.top);
    }
}
// These metrics cover the primary monitor only.
static void Msg_WIDTH() { if (Self()) ReturnLong(GetSystemMetrics(SM_CXSCREEN)); }
static void Msg_HEIGHT() { if (Self()) ReturnLong(GetSystemMetrics(SM_CYSCREEN)); }
static void Msg_PIXELSPERINCH() { if (TScreen* s = Self()) ReturnLong(s->PixelsPerInch); }

static void Msg_FONTS() { if (TScreen* s = Self()) ReturnStrings(s->Fonts); }
static void Msg_TRUETYPEFONTS() { if (TScreen* s = Self()) ReturnStrings(s->TrueTypeFonts); }

// The language objects of the forms, most recently active first.
static void Msg_FORMS() {
    TScreen* s = Self();
    if (!s) return;
    ReturnNewArray((uint32_t)s->Forms->count);
    for (int32_t i = 0; i < s->Forms->count; i++) {
        TObject* f = (TObject*)s->Forms->items[i];
        // The array keeps the length and order of Forms; a form with no language object leaves its
        // element as it was created. The return item is fetched anew for each store.
        if (f->link) ArrData(ReturnItem())[i] = *f->link;
    }
}
static void Msg_ACTIVEFORM() {
    if (TScreen* s = Self())
        if (s->ActiveForm && s->ActiveForm->link) *ReturnItem() = *s->ActiveForm->link;
}

static const Message kScreenMessages[] = {
    {"CLIENTWIDTH", Msg_CLIENTWIDTH},       {"_CLIENTWIDTH", RaiseReadOnlyError},
    {"CLIENTHEIGHT", Msg_CLIENTHEIGHT},     {"_CLIENTHEIGHT", RaiseReadOnlyError},
    {"WIDTH", Msg_WIDTH},                   {"_WIDTH", RaiseReadOnlyError},
    {"HEIGHT", Msg_HEIGHT},                 {"_HEIGHT", RaiseReadOnlyError},
    {"PIXELSPERINCH", Msg_PIXELSPERINCH},   {"_PIXELSPERINCH", RaiseReadOnlyError},
    {"FONTS", Msg_FONTS},                   {"_FONTS", RaiseReadOnlyError},
    {"TRUETYPEFONTS", Msg_TRUETYPEFONTS},   {"_TRUETYPEFONTS", RaiseReadOnlyError},
    {"FORMS", Msg_FORMS},                   {"_FORMS", RaiseReadOnlyError},
    {"ACTIVEFORM", Msg_ACTIVEFORM},         {"_ACTIVEFORM", RaiseReadOnlyError},
};

static const ObjectOps kScreenOps = {&kObjectOps, "TScreen", CreateScreen, DestroyScreen,
                                     kScreenMessages, CountOf(kScreenMessages)};

// Declared ahead because the class record and this function refer to each other.
static void Native_TSCREEN();
static GuiClass s_screenClass = {&kScreenOps, sizeof(TScreen), Native_TSCREEN, 0, nullptr};
static void Native_TSCREEN() { SingletonClassFunction(s_screenClass, (TObject**)&g_screen); }

XB_SYMBOLS SymbolRecord kScreenNatives[] = {{}, {"TSCREEN", 0, {Native_TSCREEN}}};

}  // namespace xb

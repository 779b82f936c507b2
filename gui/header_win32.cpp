// THeaderControl over "SysHeader32": its height from the font, sections made from Items,
// Alignments, Sizes and the owned image list (UpdateSections), the fill-last rule, clicks
// reported on release, divider drags refused where the owner fixes a section, reordering
// refused, the sizing cursor over dividers, and the class THEADERCONTROL.
#include "gui/header.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <string.h>

namespace xb {

// Runs a bar of sections over the Windows header control, keeping captions, alignments and pixel
// widths in lists that exist with or without a window. The setters for these store into the lists
// and call UpdateSections, which fills in missing widths and pushes the result into the window;
// HeaderCreateWnd does the same for what was stored earlier. In the other direction,
// HeaderChildNotify turns the control's notifications into stored widths and calls to the owner's
// callbacks. There trackingAllowed separates a divider drag by the user from width changes made by
// code.
static int32_t IntAt(const TList* l, int32_t i) { return (int32_t)(intptr_t)l->items[i]; }

// ---- measures ---------------------------------------------------------------------------------

// The font's tmHeight and the width of "B", on the screen's device context.
static void FontMeasures(THeaderControl* h, int32_t* height, int32_t* charWidth) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle(h->Font));
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    SIZE size = {};
    GetTextExtentPoint32A(dc, "B", 1, &size);
    // The DC's original font goes back in before the release, because the DC is shared and the
    // font still belongs to the control.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    if (height) *height = tm.tmHeight;
    if (charWidth) *charWidth = size.cx;
}

int32_t HeaderCharWidth(THeaderControl* h) {
    int32_t w;
    FontMeasures(h, nullptr, &w);
    return w;
}

// The bar is four pixels taller than the font: a tmHeight of 13 gives 17. HeaderSetBounds and
// CreateHeader both take their height from here.
static int32_t BarHeight(THeaderControl* h) {
    int32_t tm;
    FontMeasures(h, &tm, nullptr);
    return tm + 4;
}

int32_t HeaderWidthOf(const THeaderControl* h, int32_t i) {
    return i >= 0 && i < h->Sizes->count ? IntAt(h->Sizes, i) : 0;
}

// ---- sections ---------------------------------------------------------------------------------

static int SectionCount(THeaderControl* h) {
    return (int)SendMessageA(h->Handle, HDM_GETITEMCOUNT, 0, 0);
}

static void DeleteSections(THeaderControl* h) {
    // Runs from the last section down, since each deletion shifts the later indexes and an upward
    // loop would skip sections.
    for (int i = SectionCount(h) - 1; i >= 0; i--) SendMessageA(h->Handle, HDM_DELETEITEM, i, 0);
}

// One section per caption, centred, with its image; UpdateSections sets the rest.
static void InsertSections(THeaderControl* h) {
    for (int32_t i = 0; i < h->Items->count; i++) {
        HDITEMA it = {};
        // HDI_WIDTH is set while cxy stays 0, so a new section has no width until UpdateSections
        // gives it one; callers must run that next.
        it.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        it.fmt = HDF_STRING | HDF_CENTER;
        it.pszText = const_cast<char*>(StringsGet(h->Items, i));
        // Section i shows the image of entry i in the image list. An answer of -1 leaves HDI_IMAGE
        // out, so the section has text only.
        int32_t image = h->ImageList ? ImageListImageOf(h->ImageList, i) : -1;
        if (image >= 0) {
            it.mask |= HDI_IMAGE;
            it.fmt |= HDF_IMAGE;
            it.iImage = image;
        }
        SendMessageA(h->Handle, HDM_INSERTITEMA, i, (LPARAM)&it);
    }
}

// Without a window or captions this does nothing, and Sizes gets no new entries. Otherwise the
// loop leaves Sizes with at least one entry per section. For example, with Width 300, fillLast on
// and Sizes {100, 80} for three captions, remaining falls to 200 and then 120, so the last section
// gets 120 and Sizes becomes {100, 80, 120}.
void UpdateSections(THeaderControl* h) {
    int32_t n = h->Items->count;
    if (!h->Handle || n == 0) return;
    int32_t unit = HeaderCharWidth(h), remaining = h->Width, sum = 0;
    for (int32_t i = 0; i < n; i++) {
        const char* text = StringsGet(h->Items, i);
        HDITEMA it = {};
        it.mask = HDI_FORMAT | HDI_TEXT | HDI_WIDTH;
        // The stored numbers are used directly as HDF_LEFT (0), HDF_RIGHT (1) and HDF_CENTER (2);
        // a section without an entry is centred.
        it.fmt = HDF_STRING | (i < h->Alignments->count ? IntAt(h->Alignments, i) : HDF_CENTER);
        it.pszText = const_cast<char*>(text);
        int32_t image = h->ImageList ? ImageListImageOf(h->ImageList, i) : -1;
        if (image >= 0) {
            it.mask |= HDI_IMAGE;
            it.fmt |= HDF_IMAGE;
            it.iImage = image;
        }
        int32_t width;
        if (h->fillLast && i == n - 1) {
            // When the earlier sections already use up the whole width, the last one gets 0 rather
            // than a negative width.
            width = remaining > 0 ? remaining : 0;
            // Only a missing entry is added. An existing one stays as it was, while the window
            // gets the computed width.
            if (h->Sizes->count <= i) ListAdd(h->Sizes, (void*)(intptr_t)width);
        } else if (i < h->Sizes->count) {
            width = IntAt(h->Sizes, i);
        } else {
            // A section without a stored width gets one from its caption: "Name" with a "B" 7
            // pixels wide makes 4 * 7 = 28. Earlier passes have filled the gaps before i, so the
            // added entry lands at index i.
            width = (int32_t)strlen(text) * unit;
            ListAdd(h->Sizes, (void*)(intptr_t)width);
        }
        it.cxy = width;
        remaining -= width;
        sum += width;
        SendMessageA(h->Handle, HDM_SETITEMA, i, (LPARAM)&it);
    }
    // Without fillLast the control itself takes the total width of its sections. The WM_SIZE this
    // may cause comes back here through OnSize, computes the same sum from the now complete Sizes,
    // and so settles.
    if (!h->fillLast) SetBoundsOverridable(h, h->Left, h->Top, sum, h->Height);
}

// The image list changed: the sections are made again with their images.
static void ImagesChanged(void* context, TImageList*) {
    THeaderControl* h = static_cast<THeaderControl*>(context);
    // With no window there is nothing to rebuild; HeaderCreateWnd reads the image list when it
    // makes the sections. With one, the same system image list stays attached and only its
    // contents changed, so it need not be sent again.
    if (!h->Handle) return;
    DeleteSections(h);
    InsertSections(h);
    UpdateSections(h);
    OpsOf(h)->repaint(h);
}

// All elements are checked before anything is cleared, so a refused array leaves captions and
// sections as they were. Sizes and Alignments are not touched: new captions take over the entries
// at their positions.
uint16_t HeaderSetItems(THeaderControl* h, const Item* value) {
    if (!value || !IsArray(value)) return GuiError(1, 2);
    uint32_t n = ArrLen(value);
    for (uint32_t i = 1; i <= n; i++)
        if (!IsString(ArrayElement(value, i))) return GuiError(1, 2);
    if (h->Handle) DeleteSections(h);
    StringsClear(h->Items);
    // An array holding just one empty string means no captions, the same as an empty array. Among
    // several elements an empty string is an ordinary caption.
    bool none = n == 1 && StrLen(ArrayElement(value, 1)) == 0;
    for (uint32_t i = 1; i <= n && !none; i++) StringsAdd(h->Items, StrData(ArrayElement(value, i)));
    if (h->Handle) InsertSections(h);
    UpdateSections(h);
    // The callback comes last, when Items, the window and Sizes already agree, and the header is
    // not touched after it.
    if (h->itemsChanged) h->itemsChanged(h->itemsContext, h);
    return 0;
}

void HeaderSetAlignments(THeaderControl* h, const Item* value) {
    if (!value || !IsArray(value)) return;
    uint32_t n = ArrLen(value);
    for (uint32_t i = 1; i <= n; i++)
        if (!IsNumeric(ArrayElement(value, i))) return;
    // The list is cleared only after the whole array has passed the check, so a bad element cannot
    // leave half of the new alignments behind.
    ListClear(h->Alignments);
    for (uint32_t i = 1; i <= n; i++)
        ListAdd(h->Alignments, (void*)(intptr_t)IntOf(ArrayElement(value, i)));
    UpdateSections(h);
}

// Fewer widths than captions are allowed: with a window, UpdateSections completes the list from
// the captions, or from the remaining width for a filling last section.
void HeaderSetWidths(THeaderControl* h, const int32_t* widths, int32_t n) {
    ListClear(h->Sizes);
    for (int32_t i = 0; i < n; i++) ListAdd(h->Sizes, (void*)(intptr_t)widths[i]);
    UpdateSections(h);
}

void HeaderSetFixedCols(THeaderControl* h, bool on) {
    h->FixedCols = on;
    // The style bit needs both conditions and is worked out only here, so a change of
    // refuseReorder alone does not update it.
    if (h->refuseReorder && h->FixedCols) h->ControlStyle |= CSF_CAPTURE_MOUSE;
    else h->ControlStyle &= (uint16_t)~CSF_CAPTURE_MOUSE;
}

// ---- the virtual operations -------------------------------------------------------------------

// Whatever height is asked, the font's; the window takes the bounds even when unchanged.
static void HeaderSetBounds(TControl* self, int32_t left, int32_t top, int32_t width, int32_t) {
    THeaderControl* h = static_cast<THeaderControl*>(self);
    int32_t height = BarHeight(h);
    // The fields are stored before SetWindowPos because the WM_SIZE it sends leads to
    // UpdateSections, which reads Width for the last section. Without a window they are all that
    // is kept.
    h->Left = left;
    h->Top = top;
    h->Width = width;
    h->Height = height;
    if (!h->Handle) return;
    SetWindowPos(h->Handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (h->Parent && h->Parent->Handle) UpdateWindow(h->Parent->Handle);
}

static void HeaderFontChanged(TControl* self) {
    // The same bounds are asked for again because the height depends on the font. While the
    // control is still being constructed this is left out.
    if (self->constructed) SetBoundsOverridable(self, self->Left, self->Top, self->Width, self->Height);
    kWinControlOps.fontChanged(self);
}

static void HeaderCreateParams(TWinControl* self, CreateParamsRec* p) {
    InitCommonControls();
    DefaultCreateParams(self, p);
    WrapSystemClass(p, WC_HEADERA);
    p->style |= WS_CLIPCHILDREN | HDS_DRAGDROP | HDS_BUTTONS;
    if (static_cast<THeaderControl*>(self)->fullDrag) p->style |= HDS_FULLDRAG;
    // Without these class styles Windows does not invalidate the whole header at each change of
    // size.
    p->windowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

static void HeaderCreateWnd(TWinControl* self) {
    THeaderControl* h = static_cast<THeaderControl*>(self);
    kWinControlOps.createWnd(self);
    if (!h->Handle) return;
    // Captions, widths and images set before the window existed reach it here. The image list is
    // attached before the sections that refer to its images by number.
    if (h->ImageList)
        SendMessageA(h->Handle, HDM_SETIMAGELIST, 0, (LPARAM)h->ImageList->Handle);
    InsertSections(h);
    UpdateSections(h);
}

static LRESULT HeaderChildNotify(TWinControl* self, WPARAM, LPARAM l) {
    THeaderControl* h = static_cast<THeaderControl*>(self);
    const NMHEADERA* nm = (const NMHEADERA*)l;
    switch (nm->hdr.code) {
    case HDN_ITEMCLICKA:
        // The click is only noted here; the owner hears of it when the mouse capture is released.
        h->clickedSection = nm->iItem;
        return 0;
    case NM_RELEASEDCAPTURE: {
        h->trackingAllowed = 0;
        int32_t section = h->clickedSection;
        // The section is cleared before the callback, so one press is reported once and the header
        // is not used after the callback returns.
        h->clickedSection = -1;
        if (section >= 0 && h->clicked) h->clicked(h->clickContext, h, section);
        return 0;
    }
    case HDN_BEGINTRACKA: {
        bool refused = h->FixedCols || (h->lastFixed && nm->iItem == h->Items->count - 1) ||
                       nm->iItem == h->fixedSection;
        h->trackingAllowed = !refused;
        // A nonzero answer makes the system header refuse the drag. With trackingAllowed at 0,
        // width changes that follow are not taken for the user's either.
        return refused;
    }
    case HDN_ITEMCHANGEDA: {
        // HDM_SETITEMA from UpdateSections brings this notification too. Without the
        // trackingAllowed test, widths set by code would be stored and reported as if dragged.
        if (!h->trackingAllowed || !nm->pitem || !(nm->pitem->mask & HDI_WIDTH)) return 0;
        // The section keeps the width its divider was dragged to.
        int32_t width = nm->pitem->cxy;
        if (nm->iItem >= 0 && nm->iItem < h->Sizes->count)
            h->Sizes->items[nm->iItem] = (void*)(intptr_t)width;
        if (h->resized) {
            // The callback may set widths itself, so tracking is off while it runs to keep it from
            // being called again for its own changes. It may also destroy the header, so the flag
            // is restored only if the hold says the object still exists.
            ObjectHold hold(h);
            h->trackingAllowed = 0;
            h->resized(h->resizeContext, h, nm->iItem, width);
            if (!hold.Gone()) h->trackingAllowed = 1;
        }
        return 0;
    }
    case HDN_BEGINDRAG:
    case HDN_ENDDRAG:
        // Nonzero stops the drag at its start and, at its end, keeps the control from moving the
        // section.
        return h->refuseReorder;
    }
    return 0;
}

static LRESULT OnEraseBkgnd(TWinControl* c, WPARAM w, LPARAM l) {
    // Goes straight to the default handler, past the handling of kWinControlOps.
    return OpsOf(c)->defaultHandler(c, WM_ERASEBKGND, w, l);
}

static LRESULT OnSetCursor(TWinControl* c, WPARAM w, LPARAM l) {
    THeaderControl* h = static_cast<THeaderControl*>(c);
    // For WM_SETCURSOR, w is the window under the cursor and the low word of l the hit-test code.
    // Only over a divider does the system header choose the cursor; elsewhere, and with FixedCols
    // on, the inherited handling does.
    if (!h->FixedCols && (HWND)w == h->Handle && LOWORD(l) == HTCLIENT) {
        HDHITTESTINFO hit = {};
        GetCursorPos(&hit.pt);
        // GetCursorPos answers in screen coordinates, but HDM_HITTEST expects the header's client
        // coordinates.
        ScreenToClient(h->Handle, &hit.pt);
        SendMessageA(h->Handle, HDM_HITTEST, 0, (LPARAM)&hit);
        if (hit.flags & HHT_ONDIVIDER) return OpsOf(c)->defaultHandler(c, WM_SETCURSOR, w, l);
    }
    return InheritedMessage(&kWinControlOps, c, WM_SETCURSOR, w, l);
}

static LRESULT OnSize(TWinControl* c, WPARAM w, LPARAM l) {
    ObjectHold hold(c);
    LRESULT r = InheritedMessage(&kWinControlOps, c, WM_SIZE, w, l);
    // A new width changes what is left for a filling last section. The inherited handler runs
    // first and may end with the object gone, hence the hold.
    if (!hold.Gone()) UpdateSections(static_cast<THeaderControl*>(c));
    return r;
}

static const WinMessage kHeaderHandlers[] = {
    {WM_ERASEBKGND, OnEraseBkgnd},
    {WM_SETCURSOR, OnSetCursor},
    {WM_SIZE, OnSize},
};

// ---- construction -----------------------------------------------------------------------------

static void CreateHeader(TObject* self, TObject* owner) {
    THeaderControl* h = static_cast<THeaderControl*>(self);
    CreateWinControl(self, owner);
    h->ControlStyle = 0xA8;
    h->ThemeClass = L"SysHeader32";
    h->fillLast = h->fullDrag = h->refuseReorder = 1;
    h->fixedSection = h->clickedSection = -1;
    h->Alignments = NewList();
    h->Items = NewStringList();
    h->Sizes = NewList();
    h->Width = 80;
    // BarHeight needs the font, so it can run only after CreateWinControl.
    h->Height = BarHeight(h);
    h->ImageList = NewImageList(h);
    h->ImageList->changeFn = ImagesChanged;
    h->ImageList->changeContext = h;
    // The system header paints into its own window: Wine's leaves the section images out of
    // a paint into another device context, as the double-buffered paint would hand it.
    h->noDoubleBuffer = 1;
}

static void DestroyHeader(TObject* self) {
    THeaderControl* h = static_cast<THeaderControl*>(self);
    DestroyWinControl(self);
    TObject* lists[] = {h->Alignments, h->Items, h->Sizes};
    // The lists are freed after DestroyWinControl, so a handler that runs during the teardown
    // still finds them.
    for (TObject* l : lists) DestroyNative(l);
    h->Alignments = h->Sizes = nullptr;
    h->Items = nullptr;
}

// The image list may be destroyed first, by a script: the header forgets it.
static void HeaderRemoveComponent(TComponent* self, TComponent* child) {
    THeaderControl* h = static_cast<THeaderControl*>(self);
    if (child == h->ImageList) h->ImageList = nullptr;
    kWinControlOps.removeComponent(self, child);
}

THeaderControl* NewHeaderControl(TWinControl* owner) {
    return static_cast<THeaderControl*>(NewConstructed(g_headerClass, owner));
}

// ---- messages ---------------------------------------------------------------------------------

static THeaderControl* Self() { return ReceiverAs<THeaderControl>(); }

// Entries past the end of the list read 0, so n may exceed its count: {1, 2} with n = 4 answers
// {1, 2, 0, 0}.
static void ReturnNumbers(const TList* l, int32_t n) {
    ReturnNewArray((uint32_t)n);
    for (int32_t i = 0; i < n; i++) {
        Item v = IntItem(i < l->count ? IntAt(l, i) : 0);
        ArraySet(ReturnItem(), (uint32_t)i + 1, &v);
    }
}

// One number per section; sections without an entry read 0.
static void Msg_ALIGNMENTS() {
    if (THeaderControl* h = Self())
        ReturnNumbers(h->Alignments, h->Items->count > h->Alignments->count ? h->Items->count
                                                                            : h->Alignments->count);
}
static void Msg__ALIGNMENTS() {
    THeaderControl* h = Self();
    Item* v = h ? SetterArg() : nullptr;
    if (!v) return;
    UnwindScope scope;
    Item* held = NewLooseItem(v);
    HeaderSetAlignments(h, held);
    *ReturnItem() = *held;
    ReleaseLooseItem(held);
}

static void Msg_FIXEDCOLS() { if (THeaderControl* h = Self()) ReturnLogical(h->FixedCols); }
static void Msg__FIXEDCOLS() {
    THeaderControl* h = Self();
    int32_t on;
    if (!h || !SetterLogical(&on)) return;
    HeaderSetFixedCols(h, on != 0);
    ReturnLogical(h->FixedCols);
}

static void Msg_IMAGELIST() {
    THeaderControl* h = Self();
    if (h && h->ImageList && h->ImageList->link) *ReturnItem() = *h->ImageList->link;
}

static void Msg_ITEMS() { if (THeaderControl* h = Self()) ReturnStrings(h->Items); }
static void Msg__ITEMS() {
    THeaderControl* h = Self();
    Item* v = h ? SetterArg() : nullptr;
    if (!v) return;
    UnwindScope scope;
    Item* held = NewLooseItem(v);
    // Only an accepted array becomes the result; after a refusal the return item is left to the
    // error handling.
    if (HeaderSetItems(h, held) == 0) *ReturnItem() = *held;
    ReleaseLooseItem(held);
}

// Answers pixels, while _SIZES takes characters: with a "B" 7 pixels wide, setting {10, 5} reads
// back as {70, 35} when fixed entries cover all captions.
static void Msg_SIZES() { if (THeaderControl* h = Self()) ReturnNumbers(h->Sizes, h->Sizes->count); }
// Widths in characters: each number times the width of "B"; a non-number changes nothing.
static void Msg__SIZES() {
    THeaderControl* h = Self();
    Item* v = h ? SetterArg() : nullptr;
    if (!v) return;
    *ReturnItem() = *v;
    if (!IsArray(v)) return;
    uint32_t n = ArrLen(v);
    for (uint32_t i = 1; i <= n; i++)
        if (!IsNumeric(ArrayElement(v, i))) return;
    UnwindScope scope;
    int32_t unit = HeaderCharWidth(h);
    // Room for at least one number is requested, so an empty array does not ask for a block of
    // zero bytes. It then clears Sizes like any other array.
    int32_t* widths = (int32_t*)AllocZeroed(SizeMul(n ? n : 1, sizeof(int32_t)));
    for (uint32_t i = 0; i < n; i++) widths[i] = IntOf(ArrayElement(v, i + 1)) * unit;
    HeaderSetWidths(h, widths, (int32_t)n);
    FreeMemory(widths);
}

static const Message kHeaderMessages[] = {
    {"ALIGNMENTS", Msg_ALIGNMENTS}, {"_ALIGNMENTS", Msg__ALIGNMENTS},
    {"FIXEDCOLS", Msg_FIXEDCOLS},   {"_FIXEDCOLS", Msg__FIXEDCOLS},
    {"IMAGELIST", Msg_IMAGELIST},   {"_IMAGELIST", RaiseReadOnlyError},
    {"ITEMS", Msg_ITEMS},           {"_ITEMS", Msg__ITEMS},
    {"SIZES", Msg_SIZES},           {"_SIZES", Msg__SIZES},
};

static WinControlOps HeaderOps() {
    // Starting from a copy of kWinControlOps, operations not replaced below stay those of the
    // parent.
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "THeaderControl";
    o.create = CreateHeader;
    o.destroy = DestroyHeader;
    o.messages = kHeaderMessages;
    o.messageCount = CountOf(kHeaderMessages);
    o.removeComponent = HeaderRemoveComponent;
    o.fontChanged = HeaderFontChanged;
    o.setBounds = HeaderSetBounds;
    o.createParams = HeaderCreateParams;
    o.createWnd = HeaderCreateWnd;
    o.childNotify = HeaderChildNotify;
    o.handlers = kHeaderHandlers;
    o.handlerCount = CountOf(kHeaderHandlers);
    return o;
}
static const WinControlOps kHeaderOps = HeaderOps();

// Declared ahead because the class record and this function refer to each other.
static void Native_THEADERCONTROL();
GuiClass g_headerClass = {&kHeaderOps, sizeof(THeaderControl), Native_THEADERCONTROL, 0, nullptr};
static void Native_THEADERCONTROL() { ClassFunction(g_headerClass); }

XB_SYMBOLS SymbolRecord kHeaderNatives[] = {{}, {"THEADERCONTROL", 0, {Native_THEADERCONTROL}}};

}  // namespace xb

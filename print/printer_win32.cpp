// TPrinter: the document (BeginDoc, NewPage, EndDoc), pages recorded as enhanced metafiles in
// page units, the drawing methods in millimetres, the printers of the system and the current
// one's device mode, and the three ways out: Print, Preview and ToPDF.
#include "print/printer.h"
#include "print/pdfdoc.h"
#include "print/pdffont_win32.h"
#include "print/preview.h"
#include "gui/application.h"
#include "gui/control.h"
#include "print/color.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include "runtime/symbols.h"
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace xb {

// Records the pages a script draws and plays the finished ones to a printer, to the previews or
// into a PDF file. A document runs from BeginDoc through NewPage and the drawing messages to
// EndDoc; drawing needs both an open context in dc and the active flag. A page's PageInfo is
// listed when the page starts and its metafile when it is finished, and Print and ToPDF pair the
// two by index. While those two let other messages run, the busy count holds off BeginDoc and
// Destroy. Previews and the print dialog reach the one printer through free functions that read
// g_printer.
TPrinter* g_printer;

static TPrinter* Self() { return ReceiverAs<TPrinter>(); }

// ---- geometry ---------------------------------------------------------------------------------

static void Recompute(TPrinter* p) {
    // The present sides go back in as the custom size, which counts for index 0. This must run
    // after a change of the size index, the orientation or a side, because drawing converts
    // millimetres through geometry.
    p->geometry = ComputePageGeometry(p->pageSize, p->orientation, p->geometry.widthMm,
                                      p->geometry.heightMm);
}

static int32_t UnitsX(TPrinter* p, double mm) { return MillimetersToUnits(p->geometry, mm, false); }
static int32_t UnitsY(TPrinter* p, double mm) { return MillimetersToUnits(p->geometry, mm, true); }

// Parameter n as four numbers, else false (the drawing method then draws nothing).
static bool FourNumbers(uint16_t n, double out[4]) {
    Item* a = ParamItem(n, 0xFFFF);
    if (a) a = Dereference(a);
    // Exactly four elements are required; a longer array is refused too.
    if (!a || !IsArray(a) || ArrLen(a) != 4) return false;
    for (int i = 0; i < 4; i++) {
        const Item* v = ArrData(a) + i;
        if (!IsNumeric(v)) return false;
        out[i] = NumOf(v);
    }
    return true;
}

static bool BoxParam(TPrinter* p, uint16_t n, RECT* r) {
    double v[4];
    // Places 0 and 2 are converted as horizontal, 1 and 3 as vertical. What the last two mean is
    // up to the caller: DrawBox takes them as right and bottom, DrawBitmap as width and height.
    if (!FourNumbers(n, v)) return false;
    *r = {UnitsX(p, v[0]), UnitsY(p, v[1]), UnitsX(p, v[2]), UnitsY(p, v[3])};
    return true;
}

// ---- the device mode --------------------------------------------------------------------------

static void SetPaper(const TPrinter* p, DEVMODEA* dm) {
    if (p->pageSize != 0) {
        dm->dmFields |= DM_PAPERSIZE;
        dm->dmPaperSize = (short)p->geometry.paper;
    } else {
        dm->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
        // Windows takes custom sides in tenths of a millimetre: 210 mm becomes 2100.
        dm->dmPaperLength = (short)(p->geometry.heightMm * 10);
        dm->dmPaperWidth = (short)(p->geometry.widthMm * 10);
    }
}

static void CloseDevice(TPrinter* p) {
    if (p->devModeBlock) {
        // devMode points into this block, so both are given up together. The checks allow a call
        // with nothing open.
        GlobalUnlock(p->devModeBlock);
        GlobalFree(p->devModeBlock);
    }
    p->devModeBlock = nullptr, p->devMode = nullptr;
    if (p->printerHandle) ClosePrinter(p->printerHandle);
    p->printerHandle = nullptr;
}

// Opens the current printer and makes its device mode for the printer's page; false (with
// the system's error kept for GetLastError) when it cannot be opened.
static bool OpenDevice(TPrinter* p) {
    // The old device goes first, so after a failure devMode is null, and PrinterDeviceMode or
    // Print tries to open it again.
    CloseDevice(p);
    HANDLE h = nullptr;
    if (!OpenPrinterA(p->Active, &h, nullptr)) return false;
    // Stored at once, so that CloseDevice closes it even when no device mode can be made below.
    p->printerHandle = h;
    // With a mode of 0 the call answers the size needed. The driver's private data follows the
    // public structure, so sizeof(DEVMODEA) would be too small.
    LONG size = DocumentPropertiesA(nullptr, h, p->Active, nullptr, nullptr, 0);
    HGLOBAL block = size > 0 ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size) : nullptr;
    DEVMODEA* dm = block ? (DEVMODEA*)GlobalLock(block) : nullptr;
    if (!dm || DocumentPropertiesA(nullptr, h, p->Active, dm, nullptr, DM_OUT_BUFFER) != IDOK) {
        // Read before the clean-up calls, which may replace it; Print shows this error to the
        // user.
        DWORD error = GetLastError();
        if (block) {
            GlobalUnlock(block);
            GlobalFree(block);
        }
        SetLastError(error);
        return false;
    }
    p->devModeBlock = block, p->devMode = dm;
    // A driver heeds a member of the device mode when its bit in dmFields is set.
    dm->dmFields |= DM_ORIENTATION;
    dm->dmOrientation = p->orientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    SetPaper(p, dm);
    return true;
}

// The printers: the default one first, then every other.
static void FillPrinters(TPrinter* p) {
    std::string first;
    DWORD needed = 0, count = 0;
    // The call without a buffer just reports the size in needed; the second one fills the buffer.
    EnumPrintersA(PRINTER_ENUM_DEFAULT, nullptr, 5, nullptr, 0, &needed, &count);
    // One byte more than needed, so the buffer is not empty when needed is 0.
    std::vector<BYTE> buf(needed + 1);
    if (needed && EnumPrintersA(PRINTER_ENUM_DEFAULT, nullptr, 5, buf.data(), needed, &needed, &count) &&
        count > 0)
        first = ((PRINTER_INFO_5A*)buf.data())->pPrinterName;
    if (first.empty()) {
        // The older source of the default printer: a line of printer, driver and port separated by
        // commas, of which the part before the first comma is the name.
        char device[1024] = {};
        GetProfileStringA("windows", "device", "", device, sizeof device);
        const char* d = device;
        while (*d == ' ') d++;
        first.assign(d, strcspn(d, ","));
    }
    StringsClear(p->Printers);
    if (!first.empty()) StringsAdd(p->Printers, first.c_str());
    const bool nt = !g_application || g_application->IsWindowsNT;
    const DWORD flags = nt ? PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_LOCAL : PRINTER_ENUM_LOCAL;
    // Level 4 is the quick form of the NT family, level 5 that of the older systems. Their records
    // differ in layout, so the name below must be read through the matching type.
    const DWORD level = nt ? 4 : 5;
    needed = count = 0;
    EnumPrintersA(flags, nullptr, level, nullptr, 0, &needed, &count);
    buf.assign(needed + 1, 0);
    // On failure the list keeps just the default printer, if there was one.
    if (!needed || !EnumPrintersA(flags, nullptr, level, buf.data(), needed, &needed, &count)) return;
    for (DWORD i = 0; i < count; i++) {
        const char* name = level == 4 ? ((PRINTER_INFO_4A*)buf.data())[i].pPrinterName
                                      : ((PRINTER_INFO_5A*)buf.data())[i].pPrinterName;
        // Without a default printer the others are still listed, the first standing for it.
        if (name && (p->Printers->count == 0 || strcmp(name, StringsGet(p->Printers, 0)) != 0))
            StringsAdd(p->Printers, name);
    }
}

static void ChoosePrinter(TPrinter* p, const char* name) {
    // An unknown name, the current one, and a change while a document is open are ignored without
    // an error.
    if (p->active || StringsIndexOf(p->Printers, name) < 0 || strcmp(name, p->Active) == 0) return;
    p->Active = StrCopy(p->Active, name);
    // Active changes even when the printer cannot be opened. devMode is then null, and a later
    // Print tries once more.
    OpenDevice(p);
}

const char* PrinterDeviceName() { return g_printer && g_printer->Active ? g_printer->Active : ""; }

HGLOBAL PrinterDeviceMode() {
    if (!g_printer) return nullptr;
    // Made on demand, because creating the printer object opens no device.
    if (!g_printer->devModeBlock && *g_printer->Active) OpenDevice(g_printer);
    return g_printer->devModeBlock;
}

// ---- pages ------------------------------------------------------------------------------------

int32_t PrinterPageCount() { return g_printer ? g_printer->pages->count : 0; }

HENHMETAFILE PrinterPage(int32_t n) {
    if (!g_printer || n < 1 || n > g_printer->pages->count) return nullptr;
    return (HENHMETAFILE)g_printer->pages->items[n - 1];
}

void PrinterPageExtent(int32_t* width, int32_t* height) {
    *width = g_printer ? g_printer->geometry.unitsWidth : 0;
    *height = g_printer ? g_printer->geometry.unitsHeight : 0;
}

void PrinterAddPreview(TPreview* v) { if (g_printer) ListAdd(g_printer->previews, v); }
void PrinterRemovePreview(TPreview* v) { if (g_printer) ListRemove(g_printer->previews, v); }

static const PageInfo* InfoOf(TPrinter* p, int32_t i) { return (const PageInfo*)p->pageInfo->items[i]; }

static PageGeometry GeometryOf(const PageInfo* info) {
    // A page is played with the size and orientation it was started in, so later changes to the
    // printer do not distort it.
    return ComputePageGeometry(info->index, info->orientation, info->widthMm, info->heightMm);
}

// The open page's context gets the printer's attributes; the values they replace are kept.
static void ApplyAttributes(TPrinter* p) {
    HDC dc = p->dc;
    // The context belongs to a metafile, so these settings are recorded and travel with the page.
    p->savedText = SetTextColor(dc, ResolveColor(p->Font->color));
    p->savedBack = SetBkColor(dc, ResolveColor(p->Brush->color));
    p->savedBackMode = SetBkMode(dc, p->Transparent ? TRANSPARENT : OPAQUE);
    p->savedFont = SelectObject(dc, FontHandle(p->Font));
    p->savedBrush = SelectObject(dc, BrushHandle(p->Brush));
    p->savedPen = SelectObject(dc, PenHandle(p->Pen));
}

// Restores the open page's context and closes it: the recorded page, or null.
static HENHMETAFILE ClosePage(TPrinter* p) {
    HDC dc = p->dc;
    // Without an open page the answer is null, so callers need not test for one first.
    if (!dc) return nullptr;
    SetTextColor(dc, p->savedText);
    SetBkColor(dc, p->savedBack);
    SetBkMode(dc, p->savedBackMode);
    // The printer's font, brush and pen leave the context before it closes, so that they can be
    // changed or deleted afterwards.
    SelectObject(dc, p->savedFont);
    SelectObject(dc, p->savedBrush);
    SelectObject(dc, p->savedPen);
    p->dc = nullptr;
    // The caller now owns the metafile and has to list or delete it.
    return CloseEnhMetaFile(dc);
}

static void DeletePages(TPrinter* p) {
    // Two loops, because the lists can differ in length: a page that was started but not finished
    // has a PageInfo and no metafile.
    for (int32_t i = 0; i < p->pages->count; i++) DeleteEnhMetaFile((HENHMETAFILE)p->pages->items[i]);
    for (int32_t i = 0; i < p->pageInfo->count; i++) FreeMemory(p->pageInfo->items[i]);
    ListClear(p->pages);
    ListClear(p->pageInfo);
}

// The frame of a page of the current size: that of a reference metafile holding a rectangle
// over the whole page.
static RECT PageFrame(TPrinter* p) {
    RECT frame = {};
    HDC ref = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    if (!ref) return frame;
    // The header gives the frame in hundredths of a millimetre, the unit CreateEnhMetaFile
    // expects. Reading it back leaves the conversion from page units to the system.
    Rectangle(ref, 0, 0, p->geometry.unitsWidth, p->geometry.unitsHeight);
    HENHMETAFILE m = CloseEnhMetaFile(ref);
    ENHMETAHEADER h = {};
    if (m && GetEnhMetaFileHeader(m, sizeof h, &h))
        frame = {h.rclFrame.left, h.rclFrame.top, h.rclFrame.right, h.rclFrame.bottom};
    if (m) DeleteEnhMetaFile(m);
    return frame;
}

// ---- change notifications ---------------------------------------------------------------------

static void AttributeChanged(void* context, TGraphic* changed) {
    TPrinter* p = (TPrinter*)context;
    // Without an open page there is nothing to update, since ApplyAttributes reads the current
    // values when the next one starts. The test of active keeps changes away from the printer's
    // own context, which dc holds during a print job.
    if (!p->dc || !p->active) return;
    if (changed == p->Brush) {
        // The brush colour is also the background colour, which fills the box behind text that is
        // not transparent.
        SetBkColor(p->dc, ResolveColor(p->Brush->color));
        SelectObject(p->dc, BrushHandle(p->Brush));
    } else if (changed == p->Font) {
        SetTextColor(p->dc, ResolveColor(p->Font->color));
        SelectObject(p->dc, FontHandle(p->Font));
    } else if (changed == p->Pen) {
        SelectObject(p->dc, PenHandle(p->Pen));
    }
}

// ---- construction -----------------------------------------------------------------------------

static void CreatePrinter(TObject* self, TObject* owner) {
    TPrinter* p = static_cast<TPrinter*>(self);
    kObjectOps.create(self, owner);
    // Starts as an empty string, so that Title can be handed on as text before a script sets it.
    p->Title = StrCopy(nullptr, "");
    p->pageSize = kPdfA4;
    Recompute(p);
    p->pages = NewList();
    p->pageInfo = NewList();
    p->previews = NewList();
    p->Printers = NewStringList();
    p->ShowDialog = p->Transparent = 1;
    p->Brush = static_cast<TBrush*>(NewOwnedGraphic(g_brushClass, AttributeChanged, p));
    // The font's points are taken at 2048 units per inch: 8 points is a height of -228.
    uint16_t ppi = g_screen ? g_screen->PixelsPerInch : 0;
    if (g_screen) g_screen->PixelsPerInch = 2048;
    p->Font = static_cast<TFont*>(NewOwnedGraphic(g_fontClass, nullptr, nullptr));
    if (g_screen) g_screen->PixelsPerInch = ppi;
    // Connected after the font has been made, so its creation sends no notification; the pen is
    // treated alike.
    p->Font->onChange = AttributeChanged, p->Font->changeContext = p;
    p->Pen = static_cast<TPen*>(NewOwnedGraphic(g_penClass, nullptr, nullptr));
    // In page units: 6 of 2048 to the inch is about 0.07 mm.
    PenSetWidth(p->Pen, 6);
    p->Pen->onChange = AttributeChanged, p->Pen->changeContext = p;
    FillPrinters(p);
    // Without printers both names are empty strings. ChoosePrinter later changes Active alone, so
    // Default keeps the printer found here.
    const char* first = p->Printers->count ? StringsGet(p->Printers, 0) : "";
    p->Active = StrCopy(nullptr, first);
    p->Default = StrCopy(nullptr, first);
}

static void DestroyPrinter(TObject* self) {
    TPrinter* p = static_cast<TPrinter*>(self);
    HeldRelease(&p->OnPreview);
    // A page still open is dropped. It must be closed before the font, brush and pen selected into
    // it are destroyed below.
    if (HENHMETAFILE open = ClosePage(p)) DeleteEnhMetaFile(open);
    // A context from BeginEnhHandle that was not played is closed and its metafile thrown away.
    if (p->enhDc) DeleteEnhMetaFile(CloseEnhMetaFile(p->enhDc));
    p->enhDc = nullptr;
    if (p->pages) DeletePages(p);
    CloseDevice(p);
    TObject* owned[] = {p->Brush, p->Font, p->Pen};
    for (TObject* o : owned)
        if (o) DestroyNative(o);
    TList* lists[] = {p->pages, p->pageInfo, p->previews, p->Printers};
    for (TList* l : lists)
        if (l) DestroyNative(l);
    FreeMemory(p->Title);
    FreeMemory(p->Active);
    FreeMemory(p->Default);
    // The previews ask g_printer for their pages: without it they show none.
    if (g_printer == p) g_printer = nullptr;
    kObjectOps.destroy(self);
}

// ---- properties -------------------------------------------------------------------------------

static void AnswerObject(TObject* o) {
    if (o && o->link) *ReturnItem() = *o->link;
}

static void Msg_ACTIVE() { if (TPrinter* p = Self()) ReturnString(p->Active); }
static void Msg__ACTIVE() {
    TPrinter* p = Self();
    const char* name = p ? ParamString(1) : nullptr;
    if (!p) return;
    if (!name) {
        GuiError(1, 2);
        return;
    }
    ChoosePrinter(p, name);
    // Answers the name now in effect, so a refused choice gives the old printer back.
    ReturnString(p->Active);
}
static void Msg_DEFAULT() { if (TPrinter* p = Self()) ReturnString(p->Default); }
static void Msg_PRINTERS() {
    TPrinter* p = Self();
    if (!p) return;
    ReturnNewArray((uint32_t)p->Printers->count);
    for (int32_t i = 0; i < p->Printers->count; i++) {
        const char* t = StringsGet(p->Printers, i);
        NewStringFrom(t, (uint32_t)strlen(t), ArrData(ReturnItem()) + i);
    }
}
// Windows handles have 32 significant bits even in a 64-bit process, so the number loses nothing.
static void Msg_HANDLE() { if (TPrinter* p = Self()) ReturnLong((int32_t)(intptr_t)p->dc); }
static void Msg_TITLE() { if (TPrinter* p = Self()) ReturnString(p->Title); }
static void Msg__TITLE() { if (TPrinter* p = Self()) TextSetter(&p->Title); }
static void Msg_SHOWDIALOG() { if (TPrinter* p = Self()) ReturnLogical(p->ShowDialog); }
static void Msg__SHOWDIALOG() { if (TPrinter* p = Self()) SetterLogical(&p->ShowDialog); }
static void Msg_TRANSPARENT() { if (TPrinter* p = Self()) ReturnLogical(p->Transparent); }
static void Msg__TRANSPARENT() {
    TPrinter* p = Self();
    // Set on the open page at once, because ApplyAttributes runs just when a page starts.
    if (p && SetterLogical(&p->Transparent) && p->dc)
        SetBkMode(p->dc, p->Transparent ? TRANSPARENT : OPAQUE);
}
static void Msg_ORIENTATION() { if (TPrinter* p = Self()) ReturnLong(p->orientation); }
static void Msg__ORIENTATION() {
    TPrinter* p = Self();
    int32_t v;
    // Unlike the page size, the orientation may change within a document. NewPage stores it with
    // the next page, and PrintJob turns the paper for that page.
    if (!p || !SetterNumber(&v) || (v != 0 && v != 1) || v == p->orientation) return;
    p->orientation = (uint8_t)v;
    // An open device mode is kept in step here; otherwise OpenDevice takes the orientation over
    // when it makes one.
    if (p->devMode) {
        p->devMode->dmFields |= DM_ORIENTATION;
        p->devMode->dmOrientation = v == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    }
    Recompute(p);
}
static void Msg_PAGESIZE() { if (TPrinter* p = Self()) ReturnLong(p->pageSize); }
static void Msg__PAGESIZE() {
    TPrinter* p = Self();
    int32_t v;
    // The device mode is left alone, because PrintJob writes the current size into its own copy.
    if (!p || !SetterNumber(&v) || p->active || v < 0 || v >= kPageSizeCount || v == p->pageSize)
        return;
    p->pageSize = (uint8_t)v;
    Recompute(p);
}
static void Msg_PAGEWIDTH() { if (TPrinter* p = Self()) ReturnLong(p->geometry.widthMm); }
static void Msg_PAGEHEIGHT() { if (TPrinter* p = Self()) ReturnLong(p->geometry.heightMm); }
// A custom side: index 0 and the whole millimetres, 1 to 5080.
static void SetCustomSide(bool height) {
    TPrinter* p = Self();
    int32_t v;
    if (!p || !SetterNumber(&v) || p->active || v < 1 || v > kPageMmMax) return;
    // The other side stays as the geometry has it, so a custom size starts out from the previous
    // page.
    p->pageSize = 0;
    (height ? p->geometry.heightMm : p->geometry.widthMm) = v;
    Recompute(p);
}
static void Msg__PAGEWIDTH() { SetCustomSide(false); }
static void Msg__PAGEHEIGHT() { SetCustomSide(true); }
static void Msg_PAGENUMBER() { if (TPrinter* p = Self()) ReturnLong(p->pageNumber); }
static void Msg_BRUSH() { if (TPrinter* p = Self()) AnswerObject(p->Brush); }
static void Msg_FONT() { if (TPrinter* p = Self()) AnswerObject(p->Font); }
static void Msg_PEN() { if (TPrinter* p = Self()) AnswerObject(p->Pen); }

// ---- the document -----------------------------------------------------------------------------

static void Msg_BEGINDOC() {
    TPrinter* p = Self();
    // Refused while busy, because Print and ToPDF are still reading the pages that would be
    // deleted here.
    if (!p || p->active || p->busy) return;
    if (HENHMETAFILE open = ClosePage(p)) DeleteEnhMetaFile(open);
    DeletePages(p);
    p->pageNumber = 0;
    p->active = 1;
}

static void FinishPage(TPrinter* p) {
    // Does nothing without an open page, so the first NewPage and an EndDoc without pages can call
    // it too.
    if (HENHMETAFILE m = ClosePage(p)) ListAdd(p->pages, m);
}

static void Msg_NEWPAGE() {
    TPrinter* p = Self();
    if (!p || !p->active) return;
    FinishPage(p);
    RECT frame = PageFrame(p);
    // Without a file name the metafile is kept in memory, and its size comes from the frame.
    p->dc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
    // On failure neither the page number nor a PageInfo is added.
    if (!p->dc) return;
    ApplyAttributes(p);
    p->pageNumber++;
    PageInfo* info = (PageInfo*)AllocZeroed(sizeof(PageInfo));
    info->orientation = p->orientation, info->index = p->pageSize;
    info->widthMm = (uint16_t)p->geometry.widthMm, info->heightMm = (uint16_t)p->geometry.heightMm;
    ListAdd(p->pageInfo, info);
}

static void Msg_ENDDOC() {
    TPrinter* p = Self();
    if (!p || !p->active) return;
    FinishPage(p);
    // The finished pages stay until the next BeginDoc, so they can be printed, previewed and
    // written more than once.
    p->active = 0;
}

// ---- drawing ----------------------------------------------------------------------------------

static TPrinter* Drawing() {
    TPrinter* p = Self();
    // The context alone would not do: during a print job dc is the printer's, while active is 0.
    return p && p->dc && p->active ? p : nullptr;
}

// The advances of the characters of text as the page's font sets them.
static std::vector<int32_t> Advances(HDC dc, const std::string& text) {
    std::vector<int32_t> adv(text.size());
    std::vector<INT> ends(text.size());
    SIZE size;
    if (text.empty() ||
        !GetTextExtentExPointA(dc, text.data(), (int)text.size(), 0, nullptr, ends.data(), &size))
        return adv;
    // The system gives running ends, and an advance is the difference of two neighbours: ends of
    // 10, 25 and 33 give 10, 15 and 8. If the measuring fails the advances stay 0.
    for (size_t i = 0; i < text.size(); i++) adv[i] = ends[i] - (i ? ends[i - 1] : 0);
    return adv;
}

static void Msg_DRAWTEXT() {
    TPrinter* p = Drawing();
    const char* t = p ? ParamString(1) : nullptr;
    RECT r;
    // Empty text draws nothing, not even the opaque background.
    if (!t || !*t || !BoxParam(p, 2, &r)) return;
    // Built with the parameter's length, so a zero byte inside the text does not cut it short.
    std::string text(t, ParamStringLength(1));
    const int32_t align = ParamLong(3);
    // The text is clipped to the box; unless Transparent is set, the box is first filled with the
    // background colour.
    const UINT options = ETO_CLIPPED | (p->Transparent ? 0 : ETO_OPAQUE);
    HDC dc = p->dc;
    const UINT previous = GetTextAlign(dc);
    switch (align) {
    case 0:
        // The alignment decides which edge of the text the x given to ExtTextOut stands for, so
        // alignment and x change together in these cases.
        SetTextAlign(dc, TA_LEFT);
        ExtTextOutA(dc, r.left, r.top, options, &r, text.data(), (UINT)text.size(), nullptr);
        break;
    case 2:
        SetTextAlign(dc, TA_RIGHT);
        ExtTextOutA(dc, r.right, r.top, options, &r, text.data(), (UINT)text.size(), nullptr);
        break;
    case 6:
        SetTextAlign(dc, TA_CENTER);
        ExtTextOutA(dc, r.left + (r.right - r.left) / 2, r.top, options, &r, text.data(),
                    (UINT)text.size(), nullptr);
        break;
    case 0x4000: {
        // Justified: the blanks take the extra width as advances; no blank or no extra
        // width draws the trimmed text left-aligned.
        text.erase(text.find_last_not_of(' ') + 1);
        if (text.empty()) break;
        SIZE size = {};
        GetTextExtentPoint32A(dc, text.data(), (int)text.size(), &size);
        std::vector<int32_t> adv = Advances(dc, text);
        // The room left over goes in: a box of 1000 units and a text of 900 leave 100 for the
        // blanks. False selects the plain drawing below.
        if (JustifyAdvances(text, (r.right - r.left) - size.cx, &adv)) {
            std::vector<INT> dx(adv.begin(), adv.end());
            ExtTextOutA(dc, r.left, r.top, options, &r, text.data(), (UINT)text.size(), dx.data());
        } else {
            SetTextAlign(dc, TA_LEFT);
            ExtTextOutA(dc, r.left, r.top, options, &r, text.data(), (UINT)text.size(), nullptr);
        }
        break;
    }
    // A value not listed here draws nothing.
    default: break;
    }
    // Put back so that the alignment of one call does not carry over into the next.
    SetTextAlign(dc, previous);
}

static void Msg_DRAWBOX() {
    TPrinter* p = Drawing();
    RECT r;
    // The page's pen draws the outline and its brush fills the inside, since both are selected
    // into the context.
    if (p && BoxParam(p, 1, &r)) Rectangle(p->dc, r.left, r.top, r.right, r.bottom);
}

static void Msg_DRAWLINE() {
    TPrinter* p = Drawing();
    RECT r;
    if (!p || !BoxParam(p, 1, &r)) return;
    MoveToEx(p->dc, r.left, r.top, nullptr);
    LineTo(p->dc, r.right, r.bottom);
}

static void Msg_DRAWSHADOW() {
    TPrinter* p = Drawing();
    RECT r;
    if (!p || !BoxParam(p, 1, &r)) return;
    // The colour is borrowed from the printer's own brush. Setting it to black relies on
    // AttributeChanged to select the new brush into the page, and the last line sets the old
    // colour again.
    const int32_t color = p->Brush->color;
    BrushSetColor(p->Brush, 0);
    const int32_t dx = UnitsX(p, 1), dy = UnitsY(p, 1);
    // Two strips 1 mm thick, moved by 1 mm. In millimetres, a box from (10, 10) to (50, 30) gets
    // one from (11, 30) to (51, 31) below it and one from (50, 11) to (51, 31) at its right.
    Rectangle(p->dc, r.left + dx, r.bottom, r.right + dx, r.bottom + dy);
    Rectangle(p->dc, r.right, r.top + dy, r.right + dx, r.bottom + dy);
    BrushSetColor(p->Brush, color);
}

static void Msg_DRAWBITMAP() {
    TPrinter* p = Drawing();
    HBITMAP bmp = p ? (HBITMAP)(intptr_t)ParamLong(1) : nullptr;
    RECT r;
    BITMAP bm = {};
    // A bitmap without width or height is refused, because both are divisors below.
    if (!bmp || !BoxParam(p, 2, &r) || !GetObjectA(bmp, sizeof bm, &bm) || !bm.bmWidth ||
        !bm.bmHeight)
        return;
    // {x, y, width, height}: a missing side keeps the bitmap's aspect ratio.
    int32_t x = r.left, y = r.top, w = r.right, h = r.bottom;
    // The product is taken in 64 bits so that it cannot overflow. A 200 x 100 bitmap with w = 0
    // and h = 500 becomes 1000 wide; if both sides are missing, both stay 0.
    if (w == 0) w = (int32_t)((int64_t)h * bm.bmWidth / bm.bmHeight);
    else if (h == 0) h = (int32_t)((int64_t)w * bm.bmHeight / bm.bmWidth);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    StretchBlt(p->dc, x, y, w, h, mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    // The bitmap belongs to the caller: it is taken out of the memory context and not deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

// The system records nothing for an icon drawn into a metafile: it is drawn at its own size
// over white into a 24-bit bitmap, which is stretched into the box.
static void Msg_DRAWICON() {
    TPrinter* p = Drawing();
    HICON icon = p ? (HICON)(intptr_t)ParamLong(1) : nullptr;
    RECT r;
    ICONINFO ii = {};
    if (!icon || !BoxParam(p, 2, &r) || !GetIconInfo(icon, &ii)) return;
    BITMAP bm = {};
    GetObjectA(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
    // An icon without a colour bitmap keeps two masks, one above the other, in hbmMask, so half
    // the height counts: 32 x 64 is an icon 32 high.
    const int w = bm.bmWidth, h = ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
    // GetIconInfo makes copies of both bitmaps, which the caller has to delete.
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    if (ii.hbmMask) DeleteObject(ii.hbmMask);
    if (w <= 0 || h <= 0) return;
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib) return;
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    RECT all = {0, 0, w, h};
    // The new bitmap starts out black; without the white fill the transparent parts of the icon
    // would print black.
    FillRect(mem, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    DrawIconEx(mem, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
    // Here the last two numbers of the box are its right and bottom edges, not a width and height
    // as in DrawBitmap.
    StretchBlt(p->dc, r.left, r.top, r.right - r.left, r.bottom - r.top, mem, 0, 0, w, h, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
}

static void Msg_SPLITTEXT() {
    TPrinter* p = Drawing();
    const char* t = p ? ParamString(1) : nullptr;
    std::vector<std::string> lines;
    if (t && IsNumeric(Dereference(ParamItem(2, 0xFFFF)))) {
        HDC dc = p->dc;
        // Measured in the page's context, so the lines are split by the same font that DrawText
        // will use.
        auto measure = [dc](const std::string& s) {
            SIZE size = {};
            if (!s.empty()) GetTextExtentPoint32A(dc, s.data(), (int)s.size(), &size);
            return (int32_t)size.cx;
        };
        lines = SplitWords(std::string(t, ParamStringLength(1)), UnitsX(p, ParamDouble(2)), measure);
    }
    // Without an open page, a text or a numeric width this answers an empty array.
    ReturnNewArray((uint32_t)lines.size());
    for (size_t i = 0; i < lines.size(); i++)
        NewStringFrom(lines[i].data(), (uint32_t)lines[i].size(), ArrData(ReturnItem()) + i);
}

static void Msg_MILLIMETER2PRINTER() {
    TPrinter* p = Self();
    if (!p) return;
    Item* a = ParamItem(1, 0xFFFF);
    if (a) a = Dereference(a);
    if (!a || !IsArray(a)) {
        ReturnNewArray(0);
        return;
    }
    const uint32_t n = ArrLen(a);
    std::vector<int32_t> v(n);
    for (uint32_t i = 0; i < n; i++) {
        const Item* e = ArrData(a) + i;
        // Even places are converted as horizontal, odd ones as vertical. An element that is no
        // number becomes 0, so the result keeps the length and the places of the input.
        v[i] = IsNumeric(e) ? (i % 2 ? UnitsY(p, NumOf(e)) : UnitsX(p, NumOf(e))) : 0;
    }
    ReturnNewArray(n);
    for (uint32_t i = 0; i < n; i++) ArrData(ReturnItem())[i] = IntItem(v[i]);
}

// ---- a page recorded by other means -----------------------------------------------------------

static void Msg_BEGINENHHANDLE() {
    TPrinter* p = Self();
    if (!p) return;
    // An earlier context that was not played is dropped with its recording.
    if (p->enhDc) DeleteEnhMetaFile(CloseEnhMetaFile(p->enhDc));
    RECT frame = PageFrame(p);
    HDC screen = GetDC(nullptr);
    p->enhDc = CreateEnhMetaFileA(screen, nullptr, &frame, "");
    ReleaseDC(nullptr, screen);
    ReturnLong((int32_t)(intptr_t)p->enhDc);
}

static void Msg_PLAYENHHANDLE() {
    TPrinter* p = Self();
    // Refused while busy, because dc may then be the printer's context and must not be closed as a
    // page.
    if (!p || !p->enhDc || p->busy) return;
    HENHMETAFILE m = CloseEnhMetaFile(p->enhDc);
    p->enhDc = nullptr;
    if (!m) return;
    if (p->dc) {
        // The metafile takes the place of the open page, whose own drawing is dropped and whose
        // PageInfo now describes the new one. dc is then null, so drawing does nothing until the
        // next NewPage.
        if (HENHMETAFILE own = ClosePage(p)) DeleteEnhMetaFile(own);
        ListAdd(p->pages, m);
    } else {
        // Without an open page there is no PageInfo to go with it, so it is discarded.
        DeleteEnhMetaFile(m);
    }
}

// ---- printing ---------------------------------------------------------------------------------

static void ShowSystemError(DWORD error) {
    char text[512] = {};
    if (!FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr))
        snprintf(text, sizeof text, "%lu", (unsigned long)error);
    MessageBoxA(nullptr, text, "Error", MB_ICONINFORMATION);
}

// The print dialog's choices; without the dialog class, or with ShowDialog off, the job
// takes every page once.
struct JobChoice {
    bool all = true, collate = false;
    int32_t from = 1, to = 0, copies = 1;
    std::string printer;
};

static MessageName s_create = {"CREATE"}, s_execute = {"EXECUTE"}, s_destroy = {"DESTROY"},
                   s_fromPage = {"FROMPAGE"}, s_toPage = {"TOPAGE"}, s_allPages = {"ALLPAGES"},
                   s_copies = {"COPIES"}, s_collate = {"COLLATE"}, s_name = {"NAME"},
                   s__fromPage = {"_FROMPAGE"}, s__toPage = {"_TOPAGE"},
                   s__allPages = {"_ALLPAGES"}, s__copies = {"_COPIES"};

static int32_t AskNumber(Item* dialog, MessageName& m, int32_t fallback) {
    // A message that fails, or an answer of another type, leaves the fallback, so a dialog that
    // lacks a property still gives a complete job.
    if (SendMessageTo(dialog, m)) return fallback;
    return IsNumeric(ReturnItem()) ? IntOf(ReturnItem()) : fallback;
}
static bool AskLogical(Item* dialog, MessageName& m, bool fallback) {
    if (SendMessageTo(dialog, m)) return fallback;
    return ReturnItem()->type == T_LOGICAL ? ReturnItem()->u.i != 0 : fallback;
}

// Runs the print dialog: false when it was cancelled (or an unwind left it).
static bool RunDialog(TPrinter* p, JobChoice* job) {
    static DynamicSymbol* cls = FindSymbol("TPRINTDIALOG");
    // Without the class nothing is asked, and the choices in job stand as they are.
    if (!cls || !cls->entry) return true;
    SetSymbol(Push(), cls);
    PushNil();
    if (KeepUnwind(CallDo(0))) return false;
    // Held in an item of its own, because the messages sent below overwrite the return item. It is
    // released before this function answers.
    Item* dialog = NewLooseItem(ReturnItem());
    bool ok = false;
    if (!KeepUnwind(SendMessageTo(dialog, s_create))) {
        const int32_t n = p->pages->count;
        // The values and the setters go by the same index: from 1, to the last page, all pages,
        // one copy.
        const Item values[4] = {IntItem(1), IntItem(n), BoolItem(true), IntItem(1)};
        MessageName* setters[4] = {&s__fromPage, &s__toPage, &s__allPages, &s__copies};
        for (int i = 0; i < 4; i++) KeepUnwind(SendMessageTo(dialog, *setters[i], &values[i], 1));
        // Just a logical true counts as consent; another type, false or an unwind cancels the job.
        if (!KeepUnwind(SendMessageTo(dialog, s_execute)) && ReturnItem()->type == T_LOGICAL &&
            ReturnItem()->u.i) {
            ok = true;
            job->all = AskLogical(dialog, s_allPages, true);
            job->collate = AskLogical(dialog, s_collate, false);
            job->from = AskNumber(dialog, s_fromPage, 1);
            job->to = AskNumber(dialog, s_toPage, n);
            job->copies = AskNumber(dialog, s_copies, 1);
            if (!SendMessageTo(dialog, s_name) && IsString(ReturnItem()))
                job->printer.assign((const char*)TextOf(ReturnItem()), ReturnItem()->width);
        }
        // Sent whatever the dialog answered, once its creation has succeeded.
        KeepUnwind(SendMessageTo(dialog, s_destroy));
    }
    ReleaseLooseItem(dialog);
    ReturnItem()->type = T_NIL;
    return ok;
}

// Plays a page onto the printer so that unit (0, 0) is the paper's physical corner.
static void PlayOnPrinter(HDC dc, HENHMETAFILE page, const PageGeometry& g) {
    const int mode = SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, g.unitsWidth, g.unitsHeight, nullptr);
    // A printer's origin is the corner of the printable area, not of the paper. With an offset of
    // 100 pixels, unit 0 has to lie at -100, and the physical width and height then cover the
    // margins as well.
    SetViewportOrgEx(dc, -GetDeviceCaps(dc, PHYSICALOFFSETX), -GetDeviceCaps(dc, PHYSICALOFFSETY),
                     nullptr);
    SetViewportExtEx(dc, GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT), nullptr);
    RECT all = {0, 0, g.unitsWidth, g.unitsHeight};
    PlayEnhMetaFile(dc, page, &all);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetMapMode(dc, mode);
}

static void PrintJob(TPrinter* p, const JobChoice& job) {
    // The job works on a copy, so turning pages and setting the copies does not alter the device
    // mode that the print dialog starts from. The driver's extra bytes are copied too.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                                p->devMode->dmSize + p->devMode->dmDriverExtra);
    DEVMODEA* dm = block ? (DEVMODEA*)GlobalLock(block) : nullptr;
    if (!dm) {
        if (block) GlobalFree(block);
        return;
    }
    memcpy(dm, p->devMode, p->devMode->dmSize + p->devMode->dmDriverExtra);
    dm->dmFields |= DM_ORIENTATION | DM_COPIES | DM_COLLATE;
    dm->dmCopies = 1;       // the copies are made by the loop below
    dm->dmCollate = DMCOLLATE_FALSE;
    dm->dmOrientation = p->orientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    SetPaper(p, dm);
    HDC dc = CreateDCA(nullptr, p->Active, nullptr, dm);
    if (!dc) {
        ShowSystemError(GetLastError());
    } else {
        // HANDLE answers the printer's context during the job; the drawing methods do not take it,
        // because active is 0.
        p->dc = dc;
        DOCINFOA di = {sizeof di, p->Title, nullptr, nullptr, 0};
        // Zero or less means that the job was not started, and no page is sent.
        if (StartDocA(dc, &di) > 0) {
            const int32_t n = p->pages->count;
            const int32_t copies = job.copies < 1 ? 1 : job.copies;
            short orientation = dm->dmOrientation;
            auto printPage = [&](int32_t i) {
                // The range counts from 1 and includes both ends: from 2 to 3 prints the indexes 1
                // and 2.
                if (!job.all && (i + 1 < job.from || i + 1 > job.to)) return;
                const PageInfo* info = InfoOf(p, i);
                // A page started in the other orientation turns the paper for itself.
                short wanted = info->orientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
                if (wanted != orientation) {
                    dm->dmOrientation = orientation = wanted;
                    // The system accepts this between pages but not inside one, so it comes before
                    // StartPage.
                    ResetDCA(dc, dm);
                }
                StartPage(dc);
                PlayOnPrinter(dc, (HENHMETAFILE)p->pages->items[i], GeometryOf(info));
                EndPage(dc);
            };
            // With two pages and two copies, collated gives 1, 2, 1, 2 and uncollated 1, 1, 2, 2.
            if (job.collate) {
                for (int32_t c = 0; c < copies; c++)
                    for (int32_t i = 0; i < n; i++) printPage(i);
            } else {
                for (int32_t i = 0; i < n; i++)
                    for (int32_t c = 0; c < copies; c++) printPage(i);
            }
            EndDoc(dc);
        }
        // Cleared before the context is deleted, so that dc does not keep a dead handle.
        p->dc = nullptr;
        DeleteDC(dc);
    }
    GlobalUnlock(block);
    GlobalFree(block);
}

static void EndBusy(TPrinter* p) {
    p->busy--;
    // Carries out the Destroy that Msg_DESTROY put off. The printer may be gone after this call,
    // so callers must not use p any more.
    if (!p->busy && p->destroyWaiting) DestroyNative(p);
}

static void Msg_PRINT() {
    TPrinter* p = Self();
    if (!p || p->active || p->busy || p->pages->count == 0) return;
    if (!p->devMode && !OpenDevice(p)) {
        ShowSystemError(GetLastError());   // the pages stay for a later Print or ToPDF
        return;
    }
    ObjectHold hold(p);
    p->busy++;
    JobChoice job;
    // The last page is the default end of the range; the dialog may replace it.
    job.to = p->pages->count;
    if (!p->ShowDialog || RunDialog(p, &job)) {
        std::string previous;
        // A printer chosen in the dialog serves this job alone; the earlier one is chosen again
        // afterwards.
        if (!job.printer.empty() && job.printer != p->Active && !p->destroyWaiting) {
            previous = p->Active;
            ChoosePrinter(p, job.printer.c_str());
        }
        // Without a device mode, because the chosen printer could not be opened, nothing is
        // printed. The same holds when the dialog's messages brought a Destroy.
        if (p->devMode && !p->destroyWaiting) PrintJob(p, job);
        if (!previous.empty()) ChoosePrinter(p, previous.c_str());
    }
    EndBusy(p);
    ReturnItem()->type = T_NIL;
}

// ---- the previews and PDF ---------------------------------------------------------------------

static void Msg_PREVIEW() {
    TPrinter* p = Self();
    // Refused while a document is open, so the previews restart on a completed one.
    if (!p || p->active) return;
    ObjectHold hold(p);
    UnwindScope scope;
    // The count is read anew on each pass, because the blocks run by PreviewRestart may add or
    // remove previews. A pending unwind ends the loop.
    for (int32_t i = 0; i < p->previews->count && !UnwindPending(); i++)
        PreviewRestart((TPreview*)p->previews->items[i]);
    // A block may have destroyed the printer, so the hold is asked before OnPreview is read.
    if (!hold.Gone() && p->OnPreview && !UnwindPending()) {
        SetSymbol(Push(), g_symEval);
        *Push() = *p->OnPreview;
        KeepUnwind(CallEval(0));
    }
    ReturnItem()->type = T_NIL;
}

static int CALLBACK FeedRecord(HDC, HANDLETABLE*, const ENHMETARECORD* r, int, LPARAM doc) {
    // nSize is the length of the whole record with its header. The answer goes back to the system,
    // which ends the enumeration at 0.
    return ((PdfDoc*)doc)->Record((const uint8_t*)r, r->nSize);
}

static std::string LocalDate() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char d[32];
    // Zero-padded to 14 digits: year, month, day, hour, minute, second.
    snprintf(d, sizeof d, "%04u%02u%02u%02u%02u%02u", t.wYear, t.wMonth, t.wDay, t.wHour,
             t.wMinute, t.wSecond);
    return d;
}

static void Msg_TOPDF() {
    TPrinter* p = Self();
    if (!p) return;
    const char* name = ParamString(1);
    if (!name || !*name) {
        ReturnLogical(0);
        return;
    }
    // Copied now, because scripts can run between the pages, before the file is finished.
    const std::string file(name);
    const std::string producer = g_application && g_application->Title ? g_application->Title : "";
    GdiFontSource fonts;
    PdfDoc doc(producer, LocalDate(), &fonts);
    doc.SetInfo("Creator", producer);
    doc.SetInfo("Title", p->Title);
    doc.SetFileName(file.c_str());
    ObjectHold hold(p);
    // Counted up without a test, so ToPDF can be nested; while the count is above 0 BeginDoc is
    // refused and the pages stay.
    p->busy++;
    // The pages finished now; those a script adds meanwhile are not part of this file.
    const int32_t count = p->pages->count;
    for (int32_t i = 0; i < count && !p->destroyWaiting; i++) {
        // Lets the application handle its messages before each page, so a Destroy may arrive here;
        // the loop condition looks at destroyWaiting for that reason.
        if (g_application) AppProcessMessages();
        const PageInfo* info = InfoOf(p, i);
        doc.AddPage(info->index, info->orientation, info->widthMm, info->heightMm);
        // No device context is needed, because the records go to FeedRecord instead of being
        // played.
        EnumEnhMetaFile(nullptr, (HENHMETAFILE)p->pages->items[i], FeedRecord, &doc, nullptr);
    }
    const bool ok = doc.Finish();
    // The result is already in a local variable, since this call may destroy the printer.
    EndBusy(p);
    ReturnLogical(ok);
}

// ---- Destroy while busy ---------------------------------------------------------------------

static Entry InheritedDestroy() {
    // Looked up by name in the base class's table, because this class's own entry for DESTROY
    // hides it.
    for (uint16_t i = 0; i < kObjectOps.messageCount; i++)
        if (strcmp(kObjectOps.messages[i].name, "DESTROY") == 0) return kObjectOps.messages[i].handler;
    return nullptr;
}

// While Print or ToPDF dispatch messages the pages are in use: the destruction waits for
// them to end.
static void Msg_DESTROY() {
    static const Entry inherited = InheritedDestroy();
    TObject* o = NativeParam(0);
    TPrinter* p = static_cast<TPrinter*>(o);
    if (p && !p->destroyed && p->busy) {
        // EndBusy does the destruction when the count is back at 0.
        p->destroyWaiting = 1;
        ReturnItem()->type = T_NIL;
        return;
    }
    inherited();
}

static const Message kPrinterMessages[] = {
    {"ACTIVE", Msg_ACTIVE},             {"_ACTIVE", Msg__ACTIVE},
    {"DEFAULT", Msg_DEFAULT},           {"_DEFAULT", RaiseReadOnlyError},
    {"PRINTERS", Msg_PRINTERS},         {"_PRINTERS", RaiseReadOnlyError},
    {"HANDLE", Msg_HANDLE},             {"_HANDLE", RaiseReadOnlyError},
    {"TITLE", Msg_TITLE},               {"_TITLE", Msg__TITLE},
    {"SHOWDIALOG", Msg_SHOWDIALOG},     {"_SHOWDIALOG", Msg__SHOWDIALOG},
    {"TRANSPARENT", Msg_TRANSPARENT},   {"_TRANSPARENT", Msg__TRANSPARENT},
    {"ORIENTATION", Msg_ORIENTATION},   {"_ORIENTATION", Msg__ORIENTATION},
    {"PAGESIZE", Msg_PAGESIZE},         {"_PAGESIZE", Msg__PAGESIZE},
    {"PAGEWIDTH", Msg_PAGEWIDTH},       {"_PAGEWIDTH", Msg__PAGEWIDTH},
    {"PAGEHEIGHT", Msg_PAGEHEIGHT},     {"_PAGEHEIGHT", Msg__PAGEHEIGHT},
    {"PAGENUMBER", Msg_PAGENUMBER},     {"_PAGENUMBER", RaiseReadOnlyError},
    {"BRUSH", Msg_BRUSH},               {"_BRUSH", RaiseReadOnlyError},
    {"FONT", Msg_FONT},                 {"_FONT", RaiseReadOnlyError},
    {"PEN", Msg_PEN},                   {"_PEN", RaiseReadOnlyError},
    {"ONPREVIEW", EventGetter<TPrinter, &TPrinter::OnPreview>},
    {"_ONPREVIEW", EventSetter<TPrinter, &TPrinter::OnPreview>},
    {"BEGINDOC", Msg_BEGINDOC},         {"NEWPAGE", Msg_NEWPAGE},
    {"ENDDOC", Msg_ENDDOC},             {"DRAWTEXT", Msg_DRAWTEXT},
    {"DRAWBOX", Msg_DRAWBOX},           {"DRAWLINE", Msg_DRAWLINE},
    {"DRAWSHADOW", Msg_DRAWSHADOW},     {"DRAWBITMAP", Msg_DRAWBITMAP},
    {"DRAWICON", Msg_DRAWICON},         {"SPLITTEXT", Msg_SPLITTEXT},
    {"MILLIMETER2PRINTER", Msg_MILLIMETER2PRINTER},
    {"BEGINENHHANDLE", Msg_BEGINENHHANDLE}, {"PLAYENHHANDLE", Msg_PLAYENHHANDLE},
    {"PRINT", Msg_PRINT},               {"PREVIEW", Msg_PREVIEW},
    {"TOPDF", Msg_TOPDF},               {"DESTROY", Msg_DESTROY},
};

static const ObjectOps kPrinterOps = {&kObjectOps, "TPrinter", CreatePrinter, DestroyPrinter,
                                      kPrinterMessages, CountOf(kPrinterMessages)};

static void Native_TPRINTER();
static GuiClass s_printerClass = {&kPrinterOps, sizeof(TPrinter), Native_TPRINTER, 0, nullptr};
// The address of g_printer is passed along; DestroyPrinter sets that variable back to null.
static void Native_TPRINTER() { SingletonClassFunction(s_printerClass, (TObject**)&g_printer); }

XB_SYMBOLS SymbolRecord kPrinterNatives[] = {{}, {"TPRINTER", 0, {Native_TPRINTER}}};

}  // namespace xb

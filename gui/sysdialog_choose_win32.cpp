// The choosing dialogs: TFontDialog (ChooseFontA over its own TFont), TColorDialog
// (ChooseColorA with the process's custom colours), TFormatDiskDialog (SHFormatDrive, looked
// up at run time) and TPrintDialog (PrintDlgA over a copy of the printer's device mode).
#include "gui/sysdialog.h"
#include "print/color.h"
#include "print/printer.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include <string.h>

namespace xb {

// ---- TFontDialog --------------------------------------------------------------------------------

static const DWORD kFontFlags =
    CF_SCREENFONTS | CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_FORCEFONTEXIST;
// The hook flag is what makes the system call lpfnHook; without it DialogHook would not run and
// the caption and icon would not be set. CF_INITTOLOGFONTSTRUCT starts the dialog from the
// LOGFONT, and CF_EFFECTS brings in underline, strikeout and colour.
static_assert(kFontFlags == 0x10149, "font dialog flags");

static void CreateFontDialog(TObject* self, TObject* owner) {
    CreateSystemDialog(self, owner);
    static_cast<TFontDialog*>(self)->Font = static_cast<TFont*>(NewOwnedGraphic(g_fontClass, nullptr, nullptr));
}

// The font goes first and the base part last, the reverse of construction.
static void DestroyFontDialog(TObject* self) {
    TFontDialog* d = static_cast<TFontDialog*>(self);
    if (d->Font) DestroyNative(d->Font);
    d->Font = nullptr;
    DestroySystemDialog(self);
}

// Copies the font's attributes into a LOGFONT, lets the dialog edit that copy, and writes it back
// only when confirmed, so cancelling leaves the font untouched.
static int32_t ExecuteFont(TSystemDialog* self) {
    TFontDialog* d = static_cast<TFontDialog*>(self);
    TFont* f = d->Font;
    LOGFONTA lf = {};
    lf.lfHeight = f->height;
    lf.lfWeight = f->bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (BYTE)(f->italic != 0);
    lf.lfUnderline = (BYTE)(f->underline != 0);
    lf.lfStrikeOut = (BYTE)(f->strikeOut != 0);
    lf.lfCharSet = f->charSet;
    // Cuts the name to the 31 characters and terminator that the field holds; a font without a
    // name passes an empty one.
    lstrcpynA(lf.lfFaceName, f->name ? f->name : "", sizeof lf.lfFaceName);
    CHOOSEFONTA cf = {};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = DialogOwner();
    cf.lpLogFont = &lf;
    cf.Flags = kFontFlags;
    // The dialog takes a plain RGB value, so the colour is resolved first. A confirmed dialog
    // stores plain RGB back, whatever coding the field held before.
    cf.rgbColors = ResolveColor(f->color);
    cf.lpfnHook = DialogHook<CHOOSEFONTA>;
    cf.lCustData = (LPARAM)d;
    if (!ChooseFontA(&cf)) return 0;
    // Events can run while the dialog is open and destroy the object, and its font with it. The
    // user still confirmed, so the answer is 1, but nothing is stored.
    if (d->destroyed) return 1;
    f->height = lf.lfHeight;
    // Only a weight of exactly 700 counts as bold; 600 or 900 is stored as not bold.
    f->bold = lf.lfWeight == FW_BOLD;
    f->italic = lf.lfItalic != 0;
    f->underline = lf.lfUnderline != 0;
    f->strikeOut = lf.lfStrikeOut != 0;
    f->charSet = lf.lfCharSet;
    f->color = (int32_t)cf.rgbColors;
    // LoadByName: the face name stored, the handle remade with every new attribute.
    f->name = StrCopy(f->name, lf.lfFaceName);
    // The font is now defined by its face name, so the link to a resource is dropped before
    // loading.
    f->resourceId = 0;
    static_cast<const GraphicOps*>(f->ops)->load(f);
    return 1;
}

// Hands out the dialog's own font object: scripts change its attributes in place, while replacing
// it raises the read-only error.
static void Msg_FONT() { if (TFontDialog* d = ReceiverAs<TFontDialog>()) AnswerNative(d->Font); }

static const Message kFontDialogMessages[] = {
    {"FONT", Msg_FONT},
    {"_FONT", RaiseReadOnlyError},
};
const DialogClassParts kFontDialogParts = {"TFontDialog", CreateFontDialog, DestroyFontDialog,
                                           kFontDialogMessages, CountOf(kFontDialogMessages), ExecuteFont};

// ---- TColorDialog -------------------------------------------------------------------------------

// The custom colours every colour dialog shows and updates, white at start.
static COLORREF s_customColors[16] = {
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
};

static const DWORD kColorFlags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
// CC_RGBINIT makes the dialog start on rgbResult; the hook flag is needed for DialogHook to be
// called.
static_assert(kColorFlags == 0x13, "colour dialog flags");

static int32_t ExecuteColor(TSystemDialog* self) {
    TColorDialog* d = static_cast<TColorDialog*>(self);
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = DialogOwner();
    cc.rgbResult = ResolveColor(d->Color);
    cc.lpCustColors = s_customColors;
    cc.Flags = kColorFlags;
    cc.lpfnHook = DialogHook<CHOOSECOLORA>;
    cc.lCustData = (LPARAM)d;
    if (!ChooseColorA(&cc)) return 0;
    // A dialog destroyed while open still answers 1 for the confirmation, but its colour is no
    // longer written.
    if (!d->destroyed) d->Color = (int32_t)cc.rgbResult;
    return 1;
}

static void Msg_COLOR() { if (TColorDialog* d = ReceiverAs<TColorDialog>()) ReturnLong(d->Color); }
// A value SetterNumber refuses leaves the colour as it was.
static void Msg__COLOR() {
    TColorDialog* d = ReceiverAs<TColorDialog>();
    int32_t v;
    if (d && SetterNumber(&v)) d->Color = v;
}

static const Message kColorDialogMessages[] = {
    {"COLOR", Msg_COLOR},
    {"_COLOR", Msg__COLOR},
};
// The colour is a plain number that owns nothing, so the base constructor and destructor serve
// unchanged.
const DialogClassParts kColorDialogParts = {"TColorDialog", CreateSystemDialog, DestroySystemDialog,
                                            kColorDialogMessages, CountOf(kColorDialogMessages),
                                            ExecuteColor};

// ---- TFormatDiskDialog --------------------------------------------------------------------------

typedef DWORD(WINAPI* FormatDriveFn)(HWND, UINT, UINT, UINT);
static const UINT kFormatDefault = 0xFFFF;   // SHFMT_ID_DEFAULT

// Uses no hook, so the Caption and Icon of the base class are not applied to this dialog.
static int32_t ExecuteFormat(TSystemDialog* self) {
    TFormatDiskDialog* d = static_cast<TFormatDiskDialog*>(self);
    HMODULE shell = LoadLibraryA("shell32.dll");
    if (!shell) return 0;
    FormatDriveFn format = (FormatDriveFn)(void*)GetProcAddress(shell, "SHFormatDrive");
    // When the function is not found, the 1 stands in as a failed result, and the method answers
    // 0.
    DWORD result = format ? format(DialogOwner(), d->Drive, kFormatDefault, d->FastFormat ? 1 : 0) : 1;
    // The library must stay loaded until the call has returned, as the function pointer is valid
    // only that long.
    FreeLibrary(shell);
    return result == 0;
}

static void Msg_DRIVE() {
    if (TFormatDiskDialog* d = ReceiverAs<TFormatDiskDialog>()) {
        char letter = DriveLetter(d->Drive);
        ReturnStringLen(&letter, 1);
    }
}
static void Msg__DRIVE() {
    TFormatDiskDialog* d = ReceiverAs<TFormatDiskDialog>();
    Item* v = d ? SetterArg() : nullptr;
    // The drive is kept as a number from 0 for A; a value that is not a string selects A.
    if (v) d->Drive = IsString(v) ? DriveFromText(StrData(v), StrLen(v)) : 0;
}
static void Msg_FASTFORMAT() { if (TFormatDiskDialog* d = ReceiverAs<TFormatDiskDialog>()) ReturnLogical(d->FastFormat); }
static void Msg__FASTFORMAT() {
    TFormatDiskDialog* d = ReceiverAs<TFormatDiskDialog>();
    int32_t v;
    if (d && SetterLogical(&v)) d->FastFormat = v;
}

static const Message kFormatDiskDialogMessages[] = {
    {"DRIVE", Msg_DRIVE},
    {"_DRIVE", Msg__DRIVE},
    {"FASTFORMAT", Msg_FASTFORMAT},
    {"_FASTFORMAT", Msg__FASTFORMAT},
};
const DialogClassParts kFormatDiskDialogParts = {
    "TFormatDiskDialog", CreateSystemDialog, DestroySystemDialog, kFormatDiskDialogMessages,
    CountOf(kFormatDiskDialogMessages), ExecuteFormat};

// ---- TPrintDialog -------------------------------------------------------------------------------

static const DWORD kPrintFlags = PD_NOSELECTION | PD_ENABLEPRINTHOOK;
// PD_NOSELECTION disables the choice of printing a selection; the hook flag lets DialogHook run.
static_assert(kPrintFlags == 0x1004, "print dialog flags");

// The name is a private copy taken now, so a later change of printer does not show in it until a
// dialog is confirmed.
static void CreatePrintDialog(TObject* self, TObject* owner) {
    CreateSystemDialog(self, owner);
    static_cast<TPrintDialog*>(self)->Name =
        StrCopy(nullptr, PrinterDeviceName());
}

static void DestroyPrintDialog(TObject* self) {
    TPrintDialog* d = static_cast<TPrintDialog*>(self);
    if (d->Name) FreeMemory(d->Name);
    d->Name = nullptr;
    DestroySystemDialog(self);
}

// The results of a confirmed dialog; the printer object's own settings stay as they were.
static void TakePrintResults(TPrintDialog* d, const PRINTDLGA& pd) {
    if (pd.hDevMode) {
        const DEVMODEA* m = (const DEVMODEA*)GlobalLock(pd.hDevMode);
        if (m) {
            char name[CCHDEVICENAME + 1];
            const DEVNAMES* names = pd.hDevNames ? (const DEVNAMES*)GlobalLock(pd.hDevNames) : nullptr;
            // The offset counts characters from the start of the DEVNAMES block, hence the cast
            // before the addition. This source is preferred because the device mode's own name
            // field holds at most 31 characters.
            if (names) lstrcpynA(name, (const char*)names + names->wDeviceOffset, sizeof name);
            else lstrcpynA(name, (const char*)m->dmDeviceName, sizeof name);
            if (names) GlobalUnlock(pd.hDevNames);
            d->Name = StrCopy(d->Name, name);
            // The count may come back in either place, with 1 in the other: 1 x 3 and 3 x 1 both
            // give 3.
            d->Copies = (uint16_t)(pd.nCopies * m->dmCopies);
            d->Collate = (pd.Flags & PD_COLLATE) || m->dmCollate == DMCOLLATE_TRUE;
            // Every value other than portrait is stored as landscape.
            d->Orientation = m->dmOrientation == DMORIENT_PORTRAIT ? 0 : 1;
            GlobalUnlock(pd.hDevMode);
        }
    }
    // All pages means that neither of the two narrower ranges was chosen.
    d->AllPages = !(pd.Flags & (PD_SELECTION | PD_PAGENUMS));
    d->FromPage = pd.nFromPage;
    d->ToPage = pd.nToPage;
}

// A movable copy of the printer's device mode with its copies set, or null without a device;
// the dialog may replace it, the printer's own block stays as it is.
static HGLOBAL DeviceModeCopy(uint16_t copies) {
    HGLOBAL own = PrinterDeviceMode();
    // The size of the whole block is used, not that of DEVMODEA, because drivers append private
    // data that has to travel along. Zero covers a printer without a device mode.
    const SIZE_T size = own ? GlobalSize(own) : 0;
    HGLOBAL copy = size ? GlobalAlloc(GMEM_MOVEABLE, size) : nullptr;
    if (!copy) return nullptr;
    const void* from = GlobalLock(own);
    DEVMODEA* to = (DEVMODEA*)GlobalLock(copy);
    if (from && to) {
        memcpy(to, from, size);
        to->dmCopies = (short)copies;
    }
    if (from) GlobalUnlock(own);
    if (to) GlobalUnlock(copy);
    // The copy is handed over only if both locks worked and it was filled; the caller then owns
    // it. Otherwise it is freed here.
    if (from && to) return copy;
    GlobalFree(copy);
    return nullptr;
}

static int32_t ExecutePrint(TSystemDialog* self) {
    TPrintDialog* d = static_cast<TPrintDialog*>(self);
    HGLOBAL mode = DeviceModeCopy(d->Copies);
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = DialogOwner();
    pd.hDevMode = mode;
    // For a page range with collation this gives 0x1004 + 0x02 + 0x10 = 0x1016.
    pd.Flags = kPrintFlags | (d->AllPages ? 0 : PD_PAGENUMS) | (d->Collate ? PD_COLLATE : 0);
    pd.nFromPage = d->FromPage;
    pd.nToPage = d->ToPage;
    // The lower limit falls to 0 when FromPage is 0, so that the starting value lies within the
    // allowed range.
    pd.nMinPage = d->FromPage > 0 ? 1 : 0;
    pd.nMaxPage = 0xFFFF;
    pd.nCopies = d->Copies;
    pd.lpfnPrintHook = DialogHook<PRINTDLGA>;
    pd.lCustData = (LPARAM)d;
    BOOL confirmed = PrintDlgA(&pd);
    // Results are read before the two handles are freed, since the name and settings live in those
    // blocks.
    if (confirmed && !d->destroyed) TakePrintResults(d, pd);
    // Frees the handle in the record rather than `mode`, because the dialog may have put another
    // block in its place. This runs after a cancel too.
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    return confirmed != 0;
}

namespace {
// The field is a template argument, so each message table entry gets its own parameterless
// function from one body.
template <int32_t TPrintDialog::*F> void FlagGetter() {
    if (TPrintDialog* d = ReceiverAs<TPrintDialog>()) ReturnLogical(d->*F);
}
template <int32_t TPrintDialog::*F> void FlagSetter() {
    TPrintDialog* d = ReceiverAs<TPrintDialog>();
    int32_t v;
    if (d && SetterLogical(&v)) d->*F = v;
}
template <uint16_t TPrintDialog::*F> void PageGetter() {
    if (TPrintDialog* d = ReceiverAs<TPrintDialog>()) ReturnLong(d->*F);
}
template <uint16_t TPrintDialog::*F> void PageSetter() {
    TPrintDialog* d = ReceiverAs<TPrintDialog>();
    int32_t v;
    // Keeps the low 16 bits of the number: 70000 is stored as 4464.
    if (d && SetterNumber(&v)) d->*F = (uint16_t)v;
}
}  // namespace

static void Msg_NAME() { if (TPrintDialog* d = ReceiverAs<TPrintDialog>()) AnswerText(d->Name); }
static void Msg_ORIENTATION() { if (TPrintDialog* d = ReceiverAs<TPrintDialog>()) ReturnLong(d->Orientation); }

// Printer name and orientation are read-only to scripts; after construction, a confirmed dialog is
// what updates them.
static const Message kPrintDialogMessages[] = {
    {"ALLPAGES", FlagGetter<&TPrintDialog::AllPages>},
    {"_ALLPAGES", FlagSetter<&TPrintDialog::AllPages>},
    {"COLLATE", FlagGetter<&TPrintDialog::Collate>},
    {"_COLLATE", FlagSetter<&TPrintDialog::Collate>},
    {"COPIES", PageGetter<&TPrintDialog::Copies>},
    {"_COPIES", PageSetter<&TPrintDialog::Copies>},
    {"FROMPAGE", PageGetter<&TPrintDialog::FromPage>},
    {"_FROMPAGE", PageSetter<&TPrintDialog::FromPage>},
    {"TOPAGE", PageGetter<&TPrintDialog::ToPage>},
    {"_TOPAGE", PageSetter<&TPrintDialog::ToPage>},
    {"NAME", Msg_NAME},
    {"_NAME", RaiseReadOnlyError},
    {"ORIENTATION", Msg_ORIENTATION},
    {"_ORIENTATION", RaiseReadOnlyError},
};
const DialogClassParts kPrintDialogParts = {"TPrintDialog", CreatePrintDialog, DestroyPrintDialog,
                                            kPrintDialogMessages, CountOf(kPrintDialogMessages),
                                            ExecutePrint};

}  // namespace xb

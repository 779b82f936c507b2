// TSystemDialog: the base of the system dialog classes (Caption, Icon, the Execute message
// with the task windows disabled around it), the dialog initialisation every hook runs, the
// setters the classes share, and the nine class tables built from each class's parts with
// their class functions.
#include "gui/sysdialog.h"
#include "gui/application.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include <string.h>

namespace xb {

// Carries the work the system dialog classes have in common. A script's Execute message finds the
// object's table through OpsOf and calls that class's execute between disabling and enabling the
// task windows; a class's hook then hands the new window to DialogInitialise for its title, icon
// and place. Each table is a copy of its parent's with the class's own parts put in, so the tables
// must be defined parents first. Each class function is tied to its table and object size by a
// GuiClass record and reached by script through the symbol records at the end.
HWND DialogOwner() { return g_application ? g_application->Handle : nullptr; }

// Meant for the moment when the dialog window exists. Without a Caption the window keeps the title
// it has, and without an icon handle it keeps its icon; in both cases it is still centred at its
// present size.
void DialogInitialise(TSystemDialog* d, HWND w) {
    if (!d || !w) return;
    if (d->Caption) SendMessageA(w, WM_SETTEXT, 0, (LPARAM)d->Caption);
    if (d->Icon && d->Icon->handle) SendMessageA(w, WM_SETICON, ICON_BIG, (LPARAM)d->Icon->handle);
    RECT r;
    GetWindowRect(w, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    int x, y;
    // For example, a 400 x 300 dialog on a 1920 x 1080 screen goes to x = 760, y = 390.
    CentreOnScreen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), width, height, &x, &y);
    MoveWindow(w, x, y, width, height, FALSE);
}

// ---- the setters and getters the classes share ----------------------------------------------

void SetPathBuffer(char* buffer) {
    // The buffer must have room for kDialogPath bytes. A missing or non-string argument leaves its
    // old text in place.
    Item* v = SetterArg();
    if (!v || !IsString(v)) return;
    uint32_t n = StrLen(v);
    // Leaves one byte for the NUL: a text of 300 bytes is cut to 259 and the NUL goes to index
    // 259, the last one.
    if (n > kDialogPath - 1) n = kDialogPath - 1;
    memcpy(buffer, StrData(v), n);
    buffer[n] = 0;
}

// Here a value that is not a string empties the text, unlike SetPathBuffer, which ignores it. The
// pointer passed to StrCopy is replaced by the one it returns, so no other copy of it may be kept.
void SetOwnedText(char** text) {
    Item* v = SetterArg();
    if (!v) return;
    *text = StrCopy(*text, IsString(v) ? StrData(v) : "");
}

void AnswerText(const char* text) { ReturnString(text ? text : ""); }

// Answers the script object linked to a native one. With no object or no link, the return item is
// not touched.
void AnswerNative(TObject* o) {
    if (o && o->link) *ReturnItem() = *o->link;
}

// ---- TSystemDialog ------------------------------------------------------------------------------

void CreateSystemDialog(TObject* self, TObject* owner) {
    TSystemDialog* d = static_cast<TSystemDialog*>(self);
    kComponentOps.create(self, owner);
    // The icon belongs to the dialog and is destroyed with it in DestroySystemDialog. It is given
    // no change callback.
    d->Icon = static_cast<TImage*>(NewOwnedGraphic(g_iconClass, nullptr, nullptr));
}

// The dialog's own parts go before the base destruction. The derived dialogs' destroy functions
// release their own fields first and then end here.
void DestroySystemDialog(TObject* self) {
    TSystemDialog* d = static_cast<TSystemDialog*>(self);
    if (d->Caption) FreeMemory(d->Caption);
    d->Caption = nullptr;
    if (d->Icon) DestroyNative(d->Icon);
    d->Icon = nullptr;
    kComponentOps.destroy(self);
}

// The base class has no dialog to open, so its Execute answers false.
static int32_t ExecuteNothing(TSystemDialog*) { return 0; }

static TSystemDialog* Self() { return ReceiverAs<TSystemDialog>(); }

static void Msg_CAPTION() { if (TSystemDialog* d = Self()) AnswerText(d->Caption); }
static void Msg__CAPTION() { if (TSystemDialog* d = Self()) SetOwnedText(&d->Caption); }
static void Msg_ICON() { if (TSystemDialog* d = Self()) AnswerNative(d->Icon); }

// Execute: the class's dialog between disabling and enabling the task windows. A dialog
// destroyed by an event meanwhile is freed when the hold ends; an unwind kept by the events
// continues here.
static void Msg_EXECUTE() {
    TSystemDialog* d = Self();
    if (!d) return;
    // An unwind that was already pending on entry belongs to the caller; one that began while the
    // dialog ran is resumed at the end.
    bool outer = UnwindPending();
    int32_t confirmed;
    {
        ObjectHold hold(d);
        TList* disabled = NewList();
        // The same list goes to both calls, so the enabling works from what the disabling
        // recorded.
        AppDisableTaskWindows(disabled);
        confirmed = OpsOf(d)->execute(d);
        AppEnableTaskWindows(disabled);
        DestroyNative(disabled);
    }
    // The hold has ended and the dialog may be freed by now, so from here on the locals alone are
    // used.
    ReturnLogical(confirmed != 0);
    if (!outer) ResumeUnwind();
}

static const Message kSystemDialogMessages[] = {
    {"CAPTION", Msg_CAPTION},
    {"_CAPTION", Msg__CAPTION},
    {"ICON", Msg_ICON},
    {"_ICON", RaiseReadOnlyError},
    {"EXECUTE", Msg_EXECUTE},
};

const SystemDialogOps kSystemDialogOps = {
    {{&kComponentOps, "TSystemDialog", CreateSystemDialog, DestroySystemDialog, kSystemDialogMessages,
      CountOf(kSystemDialogMessages)},
     kComponentOps.insertComponent,
     kComponentOps.removeComponent},
    ExecuteNothing,
};

// ---- the nine classes ---------------------------------------------------------------------------
// Defined in this order in one file: each table copies its parent's, which is made first.

static SystemDialogOps Derived(const SystemDialogOps& parent, const DialogClassParts& p) {
    // Entries that DialogClassParts does not supply, such as the component insertion, stay the
    // parent's. The address of the parent is kept, so it must be a table with static lifetime.
    SystemDialogOps o = parent;
    o.parent = &parent;
    o.className = p.className;
    o.create = p.create;
    o.destroy = p.destroy;
    o.messages = p.messages;
    o.messageCount = p.messageCount;
    o.execute = p.execute;
    return o;
}

static const SystemDialogOps kFontDialogOps = Derived(kSystemDialogOps, kFontDialogParts);
static const SystemDialogOps kColorDialogOps = Derived(kSystemDialogOps, kColorDialogParts);
static const SystemDialogOps kOpenDialogOps = Derived(kSystemDialogOps, kOpenDialogParts);
// Copies the open dialog's table, so it has to stay below kOpenDialogOps; kReplaceDialogOps
// depends on kFindDialogOps in the same way.
static const SystemDialogOps kSaveDialogOps = Derived(kOpenDialogOps, kSaveDialogParts);
static const SystemDialogOps kFolderDialogOps = Derived(kSystemDialogOps, kFolderDialogParts);
static const SystemDialogOps kFormatDiskDialogOps = Derived(kSystemDialogOps, kFormatDiskDialogParts);
static const SystemDialogOps kFindDialogOps = Derived(kSystemDialogOps, kFindDialogParts);
static const SystemDialogOps kReplaceDialogOps = Derived(kFindDialogOps, kReplaceDialogParts);
static const SystemDialogOps kPrintDialogOps = Derived(kSystemDialogOps, kPrintDialogParts);

// The class function and its GuiClass record name each other, hence the declaration ahead of the
// record. TYPE sets the object size: the save dialog uses TOpenDialog's structure.
#define XB_DIALOG_CLASS(NAME, OPS, TYPE)                                                          \
    static void Native_##NAME();                                                               \
    static GuiClass s_##NAME = {&OPS, sizeof(TYPE), Native_##NAME, 0, nullptr};                \
    static void Native_##NAME() { ClassFunction(s_##NAME); }
XB_DIALOG_CLASS(TFONTDIALOG, kFontDialogOps, TFontDialog)
XB_DIALOG_CLASS(TCOLORDIALOG, kColorDialogOps, TColorDialog)
XB_DIALOG_CLASS(TOPENDIALOG, kOpenDialogOps, TOpenDialog)
XB_DIALOG_CLASS(TSAVEDIALOG, kSaveDialogOps, TOpenDialog)
XB_DIALOG_CLASS(TFOLDERDIALOG, kFolderDialogOps, TFolderDialog)
XB_DIALOG_CLASS(TFORMATDISKDIALOG, kFormatDiskDialogOps, TFormatDiskDialog)
XB_DIALOG_CLASS(TFINDDIALOG, kFindDialogOps, TFindDialog)
XB_DIALOG_CLASS(TREPLACEDIALOG, kReplaceDialogOps, TReplaceDialog)
XB_DIALOG_CLASS(TPRINTDIALOG, kPrintDialogOps, TPrintDialog)
#undef XB_DIALOG_CLASS

XB_SYMBOLS SymbolRecord kSystemDialogNatives[] = {
    {},
    {"TFONTDIALOG", 0, {Native_TFONTDIALOG}},
    {"TCOLORDIALOG", 0, {Native_TCOLORDIALOG}},
    {"TOPENDIALOG", 0, {Native_TOPENDIALOG}},
    {"TSAVEDIALOG", 0, {Native_TSAVEDIALOG}},
    {"TFOLDERDIALOG", 0, {Native_TFOLDERDIALOG}},
    {"TFORMATDISKDIALOG", 0, {Native_TFORMATDISKDIALOG}},
    {"TFINDDIALOG", 0, {Native_TFINDDIALOG}},
    {"TREPLACEDIALOG", 0, {Native_TREPLACEDIALOG}},
    {"TPRINTDIALOG", 0, {Native_TPRINTDIALOG}},
};

}  // namespace xb

// The find and replace dialogs: TFindDialog and TReplaceDialog open the system's modeless
// dialog as the application's DialogHandle and run the message loop until it ends, which
// carries one request; the application window's find/replace notification evaluates OnFind
// or OnReplace and closes the dialog.
#include "gui/sysdialog.h"
#include "gui/application.h"
#include "gui/control.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/symbols.h"
#include <string.h>

namespace xb {

// The find and replace texts, shared by every find and replace dialog (one is open at a time).
static char s_findText[261], s_replaceText[261];

static const DWORD kFindFlags = FR_DOWN | FR_ENABLEHOOK | FR_HIDEWHOLEWORD;
static_assert(kFindFlags == 0x10101, "find dialog flags");

static bool IsReplace(const TFindDialog* d) { return d->record.lpstrReplaceWith != nullptr; }

static void CloseWindowOf(TFindDialog* d) {
    HWND w = d->window;
    d->window = nullptr;
    if (g_application && g_application->DialogHandle == w) g_application->DialogHandle = nullptr;
    if (w && IsWindow(w)) DestroyWindow(w);
}

static void DestroyFindDialog(TObject* self) {
    TFindDialog* d = static_cast<TFindDialog*>(self);
    CloseWindowOf(d);
    HeldRelease(&d->OnFind);
    DestroySystemDialog(self);
}

static void DestroyReplaceDialog(TObject* self) {
    HeldRelease(&static_cast<TReplaceDialog*>(self)->OnReplace);
    DestroyFindDialog(self);
}

static int32_t RunFind(TSystemDialog* self, bool replace) {
    TFindDialog* d = static_cast<TFindDialog*>(self);
    TApplication* a = g_application;
    if (!a || !a->Handle) return 0;
    // A second dialog would take DialogHandle from the open one: that one comes forward instead.
    if (a->DialogHandle && IsWindow(a->DialogHandle)) {
        SetActiveWindow(a->DialogHandle);
        return 0;
    }
    FINDREPLACEA& r = d->record;
    r = FINDREPLACEA{};
    r.lStructSize = sizeof r;
    r.hwndOwner = a->Handle;
    r.hInstance = g_instance;
    r.Flags = kFindFlags;
    s_findText[0] = 0;
    r.lpstrFindWhat = s_findText;
    r.wFindWhatLen = sizeof s_findText;
    if (replace) {
        s_replaceText[0] = 0;
        r.lpstrReplaceWith = s_replaceText;
        r.wReplaceWithLen = sizeof s_replaceText;
    }
    r.lpfnHook = DialogHook<FINDREPLACEA>;
    r.lCustData = (LPARAM)d;
    HWND w = replace ? ReplaceTextA(&r) : FindTextA(&r);
    if (!w) return 0;
    d->window = w;
    a->DialogHandle = w;
    ObjectHold app(a);
    while (!app.Gone() && a->DialogHandle == w && IsWindow(w) && !a->Terminated && !UnwindPending())
        AppHandleMessage();
    if (!app.Gone() && !d->destroyed) CloseWindowOf(d);
    return 1;
}

static int32_t ExecuteFind(TSystemDialog* self) { return RunFind(self, false); }
static int32_t ExecuteReplace(TSystemDialog* self) { return RunFind(self, true); }

// ---- the notification ---------------------------------------------------------------------------

// A string for an event's arguments, held until the event is done.
static Item* HeldText(const char* text) {
    Item* it = NewLooseItem();
    NewStringFrom(text, (uint32_t)strlen(text), it);
    return it;
}

// OnReplace is evaluated with its arguments alone, no dialog object first.
static uint16_t EvalWithout(Item* block, TObject* holder, const Item* args, uint16_t n) {
    if (!block || block->type != T_BLOCK || UnwindPending()) return 0;
    ObjectHold hold(holder);
    SetSymbol(Push(), g_symEval);
    *Push() = *block;
    for (uint16_t i = 0; i < n; i++) *Push() = args[i];
    StackOverflowCheck();
    return CallEval(n);
}

void FindReplaceNotify(FINDREPLACEA* r) {
    TApplication* a = g_application;
    TFindDialog* d = reinterpret_cast<TFindDialog*>(r->lCustData);
    if (!d) return;
    if (r->Flags & FR_DIALOGTERM) {
        if (a && a->DialogHandle == d->window) a->DialogHandle = nullptr;
        d->window = nullptr;
        return;
    }
    const DWORD request = r->Flags & (FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL);
    if (!request) return;
    const Item down = BoolItem(r->Flags & FR_DOWN), matchCase = BoolItem(r->Flags & FR_MATCHCASE),
               wholeWord = BoolItem(r->Flags & FR_WHOLEWORD);
    Item* find = HeldText(r->lpstrFindWhat ? r->lpstrFindWhat : "");
    if (request & FR_FINDNEXT) {
        const Item args[] = {*find, down, matchCase, wholeWord};
        KeepUnwind(EventEval(d->OnFind, d, args, 4));
    } else if (IsReplace(d) && !d->destroyed) {
        Item* with = HeldText(r->lpstrReplaceWith ? r->lpstrReplaceWith : "");
        const Item args[] = {*find, *with, down, matchCase, wholeWord, BoolItem(request & FR_REPLACEALL)};
        KeepUnwind(EvalWithout(static_cast<TReplaceDialog*>(d)->OnReplace, d, args, 6));
        ReleaseLooseItem(with);
    }
    ReleaseLooseItem(find);
    if (a && a->DialogHandle) PostMessageA(a->DialogHandle, WM_CLOSE, 0, 0);
}

static const Message kFindDialogMessages[] = {
    {"ONFIND", EventGetter<TFindDialog, &TFindDialog::OnFind>},
    {"_ONFIND", EventSetter<TFindDialog, &TFindDialog::OnFind>},
};
static const Message kReplaceDialogMessages[] = {
    {"ONREPLACE", EventGetter<TReplaceDialog, &TReplaceDialog::OnReplace>},
    {"_ONREPLACE", EventSetter<TReplaceDialog, &TReplaceDialog::OnReplace>},
};
const DialogClassParts kFindDialogParts = {"TFindDialog", CreateSystemDialog, DestroyFindDialog,
                                           kFindDialogMessages, CountOf(kFindDialogMessages), ExecuteFind};
const DialogClassParts kReplaceDialogParts = {"TReplaceDialog", CreateSystemDialog, DestroyReplaceDialog,
                                              kReplaceDialogMessages, CountOf(kReplaceDialogMessages),
                                              ExecuteReplace};

}  // namespace xb

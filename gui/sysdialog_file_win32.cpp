// The file dialogs: TOpenDialog and TSaveDialog (GetOpenFileNameA / GetSaveFileNameA with the
// filter list, the initial directory a final backslash names and the filter's extension
// appended) and TFolderDialog (SHBrowseForFolderA, with OLE initialised for its new style).
#include "gui/sysdialog.h"
#include "gui/application.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include <shlobj.h>
#include <string.h>
#include <string>
#include <vector>

namespace xb {

// ---- TOpenDialog and TSaveDialog ----------------------------------------------------------------

static const DWORD kFileFlags =
    OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_NOTESTFILECREATE | OFN_EXPLORER;
static_assert(kFileFlags == 0x9002C, "file dialog flags");

static void CreateOpenDialog(TObject* self, TObject* owner) {
    CreateSystemDialog(self, owner);
    Item empty = {};
    NewArray(0, &empty);
    HeldSet(&static_cast<TOpenDialog*>(self)->Filter, &empty);
}

static void CreateSaveDialog(TObject* self, TObject* owner) {
    CreateOpenDialog(self, owner);
    static_cast<TOpenDialog*>(self)->save = 1;
}

static void DestroyOpenDialog(TObject* self) {
    HeldRelease(&static_cast<TOpenDialog*>(self)->Filter);
    DestroySystemDialog(self);
}

// A filter element: an array (not an object) with strings at positions 1 and 2.
static bool IsFilterPair(const Item* e) {
    if (!(e->type & T_ARRAY) || e->u.hdr->classHandle || ArrLen(e) < 2) return false;
    return IsString(ArrData(e)) && IsString(ArrData(e) + 1);
}

static bool IsFilter(const Item* v) {
    if (!(v->type & T_ARRAY) || v->u.hdr->classHandle) return false;
    for (uint32_t i = 0; i < ArrLen(v); i++)
        if (!IsFilterPair(ArrData(v) + i)) return false;
    return true;
}

// The descriptions and masks of the filter, copied out of the language values.
static std::vector<std::string> FilterPairs(const TOpenDialog* d) {
    std::vector<std::string> texts;
    if (!d->Filter) return texts;
    const Item* f = d->Filter;
    for (uint32_t i = 0; i < ArrLen(f); i++) {
        const Item* pair = ArrData(ArrData(f) + i);
        for (int k = 0; k < 2; k++) texts.emplace_back(StrData(pair + k), StrLen(pair + k));
    }
    return texts;
}

// The explorer-style hook receives the inner child dialog: the initialisation goes to its
// parent, the dialog window.
static UINT_PTR CALLBACK ExplorerHook(HWND w, UINT msg, WPARAM, LPARAM l) {
    if (msg == WM_INITDIALOG)
        DialogInitialise(reinterpret_cast<TSystemDialog*>(reinterpret_cast<OPENFILENAMEA*>(l)->lCustData),
                         GetParent(w));
    return 0;
}

// The dialog works on a copy of FileName: a cancelled one leaves it as it was.
static int32_t ExecuteFile(TSystemDialog* self) {
    TOpenDialog* d = static_cast<TOpenDialog*>(self);
    char file[kDialogPath], dir[kDialogPath] = "";
    memcpy(file, d->FileName, sizeof file);
    const bool inDir = TakeInitialDirectory(file, dir);
    const std::vector<std::string> pairs = FilterPairs(d);
    std::vector<const char*> texts;
    for (const std::string& t : pairs) texts.push_back(t.c_str());
    const std::string filter = FilterText(texts.data(), texts.size() / 2);
    OPENFILENAMEA o = {};
    o.lStructSize = sizeof o;
    o.hwndOwner = DialogOwner();
    o.hInstance = g_instance;
    o.lpstrFilter = filter.c_str();
    o.nFilterIndex = 0;
    o.lpstrFile = file;
    o.nMaxFile = kDialogPath;
    o.lpstrInitialDir = inDir ? dir : nullptr;
    o.lpstrTitle = d->Caption;
    o.Flags = kFileFlags;
    o.lpfnHook = ExplorerHook;
    o.lCustData = (LPARAM)d;
    BOOL confirmed = d->save ? GetSaveFileNameA(&o) : GetOpenFileNameA(&o);
    if (!confirmed || d->destroyed) return confirmed != 0;
    file[kDialogPath - 1] = 0;
    d->FilterIndex = (int32_t)o.nFilterIndex;
    if (o.nFilterIndex != 0 && 2 * o.nFilterIndex <= pairs.size())
        AppendFilterExtension(file, pairs[2 * o.nFilterIndex - 1].c_str());
    memcpy(d->FileName, file, sizeof file);
    return 1;
}

static void Msg_FILENAME() { if (TOpenDialog* d = ReceiverAs<TOpenDialog>()) AnswerText(d->FileName); }
static void Msg__FILENAME() { if (TOpenDialog* d = ReceiverAs<TOpenDialog>()) SetPathBuffer(d->FileName); }
static void Msg_FILTER() { if (TOpenDialog* d = ReceiverAs<TOpenDialog>()) HeldAnswer(&d->Filter); }
// Anything but an array of description and mask pairs raises kind 1 and keeps the old filter.
static void Msg__FILTER() {
    TOpenDialog* d = ReceiverAs<TOpenDialog>();
    Item* v = d ? SetterArg() : nullptr;
    if (!v) return;
    if (!IsFilter(v)) {
        GuiError(1, 2);
        return;
    }
    HeldSet(&d->Filter, v);
}
static void Msg_FILTERINDEX() { if (TOpenDialog* d = ReceiverAs<TOpenDialog>()) ReturnLong(d->FilterIndex); }

static const Message kOpenDialogMessages[] = {
    {"FILENAME", Msg_FILENAME},
    {"_FILENAME", Msg__FILENAME},
    {"FILTER", Msg_FILTER},
    {"_FILTER", Msg__FILTER},
    {"FILTERINDEX", Msg_FILTERINDEX},
    {"_FILTERINDEX", RaiseReadOnlyError},
};
const DialogClassParts kOpenDialogParts = {"TOpenDialog", CreateOpenDialog, DestroyOpenDialog,
                                           kOpenDialogMessages, CountOf(kOpenDialogMessages), ExecuteFile};
const DialogClassParts kSaveDialogParts = {"TSaveDialog", CreateSaveDialog, DestroyOpenDialog, nullptr, 0,
                                           ExecuteFile};

// ---- TFolderDialog ------------------------------------------------------------------------------

static const UINT kFolderFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
static_assert(kFolderFlags == 0x45, "folder dialog flags");

// The folder handed to the tree; a buffer of the folder dialog's own, so a folder dialog
// opened from an event while another dialog is open overwrites nothing of that one.
static char s_folderSelection[kDialogPath + 1];

static void CreateFolderDialog(TObject* self, TObject* owner) {
    CreateSystemDialog(self, owner);
    static_cast<TFolderDialog*>(self)->Message = StrCopy(nullptr, "");
}

static void DestroyFolderDialog(TObject* self) {
    TFolderDialog* d = static_cast<TFolderDialog*>(self);
    if (d->Message) FreeMemory(d->Message);
    d->Message = nullptr;
    DestroySystemDialog(self);
}

static int CALLBACK FolderCallback(HWND w, UINT msg, LPARAM, LPARAM data) {
    if (msg != BFFM_INITIALIZED) return 0;
    TFolderDialog* d = reinterpret_cast<TFolderDialog*>(data);
    DialogInitialise(d, w);
    FolderSelection(d->Folder, s_folderSelection);
    SendMessageA(w, BFFM_SETSELECTIONA, TRUE, (LPARAM)s_folderSelection);
    return 0;
}

// The new dialog style needs OLE on the thread; it is initialised once, for the whole run.
static void OleNeeded() {
    static bool done;
    if (!done) OleInitialize(nullptr);
    done = true;
}

static int32_t ExecuteFolder(TSystemDialog* self) {
    TFolderDialog* d = static_cast<TFolderDialog*>(self);
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)) || !allocator) return 0;
    OleNeeded();
    char display[MAX_PATH + 1] = "";
    BROWSEINFOA bi = {};
    bi.hwndOwner = DialogOwner();
    bi.pszDisplayName = display;
    bi.lpszTitle = d->Message;
    bi.ulFlags = kFolderFlags;
    bi.lpfn = FolderCallback;
    bi.lParam = (LPARAM)d;
    int32_t chosen = 0;
    if (LPITEMIDLIST item = SHBrowseForFolderA(&bi)) {
        char path[MAX_PATH + 1] = "";
        if (SHGetPathFromIDListA(item, path)) {
            chosen = 1;
            if (!d->destroyed) FolderResult(path, d->Folder);
        }
        allocator->Free(item);
    }
    allocator->Release();
    return chosen;
}

static void Msg_FOLDER() { if (TFolderDialog* d = ReceiverAs<TFolderDialog>()) AnswerText(d->Folder); }
static void Msg__FOLDER() { if (TFolderDialog* d = ReceiverAs<TFolderDialog>()) SetPathBuffer(d->Folder); }
static void Msg_MESSAGE() { if (TFolderDialog* d = ReceiverAs<TFolderDialog>()) AnswerText(d->Message); }
static void Msg__MESSAGE() { if (TFolderDialog* d = ReceiverAs<TFolderDialog>()) SetOwnedText(&d->Message); }

static const Message kFolderDialogMessages[] = {
    {"FOLDER", Msg_FOLDER},
    {"_FOLDER", Msg__FOLDER},
    {"MESSAGE", Msg_MESSAGE},
    {"_MESSAGE", Msg__MESSAGE},
};
const DialogClassParts kFolderDialogParts = {"TFolderDialog", CreateFolderDialog, DestroyFolderDialog,
                                             kFolderDialogMessages, CountOf(kFolderDialogMessages),
                                             ExecuteFolder};

}  // namespace xb

// TSystemDialog and its nine classes, thin wrappers of the system's common dialogs: their
// native layouts, the Execute operation each replaces, the dialog initialisation every hook
// runs, and the application's find/replace notification they answer. Windows only: every
// file using it ends in _win32.cpp.
#pragma once
#include "gui/sysdialogrules.h"
#include "print/graphics.h"
#include <windows.h>
#include <commdlg.h>

namespace xb {

struct TSystemDialog : TComponent {
    TImage* Icon;                // a TIcon, owned
    char* Caption;               // null until a script sets it
};
static_assert(sizeof(TSystemDialog) == sizeof(TComponent) + 8, "TSystemDialog layout");

struct SystemDialogOps : ComponentOps {
    // Shows the dialog: non-zero when the user confirmed it. The task windows are disabled
    // around it by the Execute message.
    int32_t (*execute)(TSystemDialog* self);
};

struct TFontDialog : TSystemDialog {
    TFont* Font;                 // owned
};
static_assert(sizeof(TFontDialog) == sizeof(TSystemDialog) + 4, "TFontDialog layout");

struct TColorDialog : TSystemDialog {
    int32_t Color;               // colour coding
};
static_assert(sizeof(TColorDialog) == sizeof(TSystemDialog) + 4, "TColorDialog layout");

struct TOpenDialog : TSystemDialog {
    char FileName[kDialogPath];
    int32_t FilterIndex;         // 1-based, of the last confirmed Execute; 0 before
    Item* Filter;                // held array of {description, mask} pairs
    int32_t save;                // TSaveDialog
};
static_assert(sizeof(TOpenDialog) == sizeof(TSystemDialog) + kDialogPath + 12, "TOpenDialog layout");

struct TFolderDialog : TSystemDialog {
    char Folder[kDialogPath];
    char* Message;
};
static_assert(sizeof(TFolderDialog) == sizeof(TSystemDialog) + kDialogPath + 4, "TFolderDialog layout");

struct TFormatDiskDialog : TSystemDialog {
    uint8_t Drive;               // 0 = A
    int32_t FastFormat;
};
static_assert(sizeof(TFormatDiskDialog) == sizeof(TSystemDialog) + 8, "TFormatDiskDialog layout");

struct TFindDialog : TSystemDialog {
    Item* OnFind;
    FINDREPLACEA record;         // the open dialog's record (its custom data is the dialog)
    HWND window;                 // the open dialog, or null
};
static_assert(sizeof(TFindDialog) == sizeof(TSystemDialog) + 8 + sizeof(FINDREPLACEA),
              "TFindDialog layout");

struct TReplaceDialog : TFindDialog {
    Item* OnReplace;
};
static_assert(sizeof(TReplaceDialog) == sizeof(TFindDialog) + 4, "TReplaceDialog layout");

struct TPrintDialog : TSystemDialog {
    int32_t AllPages, Collate;
    uint16_t FromPage, ToPage, Copies;
    char* Name;                  // the printer's device name at construction
    uint8_t Orientation;         // 0 portrait, 1 landscape
};
static_assert(sizeof(TPrintDialog) == sizeof(TSystemDialog) + 24, "TPrintDialog layout");

// What each derived class brings (constant data, so the class tables built from it in
// gui/sysdialog_win32.cpp are ready whatever the order of static initialisation): its name,
// constructor and destructor proper (each chains to its parent's), messages and Execute.
struct DialogClassParts {
    const char* className;
    void (*create)(TObject* self, TObject* owner);
    void (*destroy)(TObject* self);
    const Message* messages;
    uint16_t messageCount;
    int32_t (*execute)(TSystemDialog* self);
};
extern const DialogClassParts kFontDialogParts, kColorDialogParts, kFormatDiskDialogParts,
    kPrintDialogParts;                                  // gui/sysdialog_choose_win32.cpp
extern const DialogClassParts kOpenDialogParts, kSaveDialogParts, kFolderDialogParts;
                                                        // gui/sysdialog_file_win32.cpp
extern const DialogClassParts kFindDialogParts, kReplaceDialogParts;
                                                        // gui/sysdialog_find_win32.cpp
extern const SystemDialogOps kSystemDialogOps;
void CreateSystemDialog(TObject* self, TObject* owner);
void DestroySystemDialog(TObject* self);
inline const SystemDialogOps* OpsOf(const TSystemDialog* d) {
    return static_cast<const SystemDialogOps*>(d->ops);
}

// The dialog initialisation: caption, big icon, centred on the screen.
void DialogInitialise(TSystemDialog* d, HWND dialog);
// The hook of the dialogs whose structure's custom data is the dialog object: the
// initialisation on WM_INITDIALOG (answering TRUE), nothing else.
template <typename S> UINT_PTR CALLBACK DialogHook(HWND w, UINT msg, WPARAM, LPARAM l) {
    if (msg != WM_INITDIALOG) return 0;
    DialogInitialise(reinterpret_cast<TSystemDialog*>(reinterpret_cast<S*>(l)->lCustData), w);
    return TRUE;
}
// The owner window of every system dialog: the application window.
HWND DialogOwner();

// The message setters the classes share: a string copied into a 260-byte buffer (any other
// value ignored), and owned texts (a non-string sets "").
void SetPathBuffer(char* buffer);
void SetOwnedText(char** text);
void AnswerText(const char* text);
void AnswerNative(TObject* o);

// The application window's find/replace notification (the registered "commdlg_FindReplace"
// message): the events of the dialog in the record's custom data, then the dialog closes.
void FindReplaceNotify(FINDREPLACEA* record);

}  // namespace xb

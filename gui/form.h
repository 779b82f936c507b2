// TForm and TBorderIcons: the top-level window class with its border, icons, limits, placement,
// window state, MDI styles, close protocol and modal showing, and the services other parts of
// the library ask of forms. Windows only: every file using it ends in _win32.cpp.
#pragma once
#include "gui/control.h"
#include "gui/formlayout.h"

namespace xb {

struct TForm;

// The title-bar icon switches; `form` is null for one a script made (it only stores).
struct TBorderIcons : TObject {
    TForm* form;
    int32_t Help, Maximize, Minimize, SystemMenu;
};
static_assert(sizeof(TBorderIcons) == 92, "TBorderIcons layout");

// Form flags.
enum : uint8_t { FF_SHOWING = 0x04, FF_MODAL = 0x08, FF_NO_QUERY = 0x10, FF_MDI_CHILD = 0x20 };

struct TForm : TWinControl {
    TControl* ActiveControl;     // the form itself when none
    TBorderIcons* BorderIcons;
    uint8_t BorderStyle;
    HWND MDIClient;
    WNDPROC clientProc;          // the MDI client's own procedure
    int32_t ShowInTaskBar;
    uint8_t formFlags;           // FF_*
    uint8_t FormStyle;
    TList* accelLists[2];        // the accelerator search's lists
    TImage* Icon;                // a TIcon; its change sets the window's big icon
    int32_t MaxHeight, MaxWidth;
    TObject* Menu;               // TMainMenu or null
    int32_t MinHeight, MinLeft, MinTop, MinWidth;
    uint8_t ModalResult, Position, showCommand;
    TList* TabList;
    uint8_t WindowState;
    uint8_t focusChanging;       // the focus-change bit of form activation (WM_SETFOCUS)
    Item *OnClose, *OnCloseQuery, *OnCreate, *OnDestroy, *OnHelp, *OnHide, *OnShow;
    TObject* shownPopup;         // the TPopupMenu its Popup showed last: its commands come here
};
static_assert(sizeof(TForm) == sizeof(TWinControl) + 112, "TForm layout");

extern const WinControlOps kFormOps;
extern GuiClass g_formClass;                 // TFORM

// The form's own TBorderIcons (made by the form's Create).
TBorderIcons* NewFormIcons(TForm* form);
// A setting that only window creation applies changed: the window is made again when it exists.
void FormRecreate(TForm* form);
// The close protocol (Close): 0 or the break marker of an event.
uint16_t FormClose(TForm* form);

}  // namespace xb

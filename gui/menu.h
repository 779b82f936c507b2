// TMenu, TMainMenu, TPopupMenu and their items: the native layouts, and what forms ask of the
// menu module besides the message routing of MenuServices (gui/control.h). Windows only:
// every file using it ends in _win32.cpp.
#pragma once
#include "gui/control.h"

namespace xb {

// One entry of a menu. No language class: scripts name it by the handle MenuItem answers.
struct TMenuItem : TComponent {
    int32_t hasSeparator;        // its sub-menu got a separator
    int32_t subMenuFlag;         // a menu-bar entry, or its sub-menu opens another
    HBITMAP bitmap;              // owned
    uint16_t bitmapWidth, bitmapHeight;   // drawing size, within the check-mark metrics
    int32_t hasBitmaps;          // its sub-menu got an item with a bitmap
    char* Caption;
    int32_t Checked, Enabled;
    HMENU subMenu;               // the Win32 menu it opens; the root: the menu's Handle
    char* hint;
    uint8_t accelerator;         // upper-cased, 0 none
    uint16_t command;            // 0 for separators, sub-menu entries and the root
    int32_t widestCaption, widestShortcut;   // over the items of its sub-menu, pixels
    Item* action;                // held block, or null
    TMenuItem* parentItem;
    HMENU menu;                  // the Win32 menu holding it
    int32_t shortcut;            // key + 0x10000 Shift + 0x1000 Ctrl + 0x100 Alt; 0 none
};
static_assert(sizeof(TMenuItem) == sizeof(TComponent) + 68, "TMenuItem layout");

struct TMenu : TComponent {
    TForm* form;                 // the form showing it as its Menu
    HMENU Handle;
    TMenuItem* lastAdded;        // the entry the next BeginMenu gives a sub-menu
    TMenuItem* current;          // the level being filled
    int16_t depth;
    TList* items;                // every item in creation order, the root first
    uint16_t nextCommand;        // 1 for main menus, 0x8000 for popup menus
    TList* pending;              // items of the current level not yet appended
    HWND window;                 // the window of `form`
    TList* users;                // the controls naming it as their PopupMenu
};
static_assert(sizeof(TMenu) == sizeof(TComponent) + 40, "TMenu layout");

extern GuiClass g_mainMenuClass, g_popupMenuClass;   // TMAINMENU, TPOPUPMENU

// The form showing the menu as its Menu, or null.
TForm* MenuForm(TObject* menu);
// The form's Menu changed: the menu now records the form and its window (both null to detach).
void MenuSetForm(TObject* menu, TForm* form, HWND window);

}  // namespace xb

// The portable rules of menus: shortcut codes, the key names and shortcut texts shown beside
// items, the building order a menu accepts, and the size of an owner-drawn item. Built in every
// tree; gui/menu_win32.cpp applies what these answer.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace xb {

// Modifier bits of a shortcut code; the key's code is the low 8 bits.
enum : int32_t { kShortcutShift = 0x10000, kShortcutCtrl = 0x1000, kShortcutAlt = 0x100 };

// The code of a key with its modifiers: 0 (no shortcut) when the key's low 8 bits are 0.
int32_t ShortcutCode(int32_t key, bool shift, bool ctrl, bool alt);

// The name of a key code in shortcut texts ("F1".."F12", "Ins", "Del", "BkSp", a digit or an
// upper-case letter), or null when the key has none. The function keys are tried before the
// letters, whose codes they share ("p".."{").
const char* KeyName(uint8_t key);

// The shortcut text of a code: "Shift+", "Ctrl+", "Alt+" as its bits say, then the key name;
// "" for 0. Written into out (size bytes, NUL-terminated, at most 255 characters).
void ShortcutText(int32_t code, char* out, size_t size);
enum { kShortcutTextSize = 256 };

// What a building call may do in the menu's present state. `started`: the first BeginMenu has
// run; `level`: a level is open; `last`: an item was added since the last BeginMenu/EndMenu.
enum MenuCall { MC_BEGIN, MC_ITEM, MC_END };
bool MenuCallAccepted(MenuCall call, bool started, bool level, bool last);

// The width of an owner-drawn item of a drop-down whose parent entry has these measures.
struct OwnerDrawMeasure {
    int32_t checkWidth;          // SM_CXMENUCHECK
    int32_t widestCaption, widestShortcut;
    bool hasBitmaps, hasSeparator;
    bool mainMenu, subMenuFlag;
};
int32_t OwnerDrawnWidth(const OwnerDrawMeasure& m);
// The height of every owner-drawn item from the menu font's lfHeight.
int32_t OwnerDrawnHeight(int32_t fontHeight);

}  // namespace xb

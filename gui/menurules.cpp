// The portable rules of menus: shortcut codes and texts, the building order, owner-drawn sizes.
#include "gui/menurules.h"
#include <stdio.h>
#include <string.h>

namespace xb {

int32_t ShortcutCode(int32_t key, bool shift, bool ctrl, bool alt) {
    // Bits above the low 8 are dropped, so they can't collide with the modifiers: key 0x70 with
    // Shift and Ctrl gives 0x11070.
    const int32_t k = key & 0xFF;
    if (k == 0) return 0;
    return k + (shift ? kShortcutShift : 0) + (ctrl ? kShortcutCtrl : 0) + (alt ? kShortcutAlt : 0);
}

static const char* const kFunctionKeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                            "F7", "F8", "F9", "F10", "F11", "F12"};
static const struct {
    uint8_t key;
    const char* name;
} kNamedKeys[] = {{0x2D, "Ins"}, {0x2E, "Del"}, {0x08, "BkSp"}};

const char* KeyName(uint8_t key) {
    // Digit and letter names share this buffer, so the next such call overwrites the text; use or
    // copy it first.
    static char one[2];
    if (key >= 0x70 && key <= 0x7B) return kFunctionKeys[key - 0x70];
    for (const auto& k : kNamedKeys)
        if (k.key == key) return k.name;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) one[0] = (char)key;
    else if (key >= 'a' && key <= 'z') one[0] = (char)(key - 32);
    else return nullptr;
    one[1] = 0;
    return one;
}

// Must stay in descending order, because ShortcutText peels the bits off by comparing and
// subtracting: 0x11070 leaves 0x1070, then 0x70, giving "Shift+Ctrl+F1".
static const struct {
    int32_t bit;
    const char* text;
} kModifiers[] = {{kShortcutShift, "Shift+"}, {kShortcutCtrl, "Ctrl+"}, {kShortcutAlt, "Alt+"}};

void ShortcutText(int32_t code, char* out, size_t size) {
    if (size == 0) return;
    if (size > kShortcutTextSize) size = kShortcutTextSize;
    out[0] = 0;
    if (code == 0) return;
    size_t n = 0;
    int32_t rest = code;
    for (const auto& m : kModifiers)
        if (rest >= m.bit) {
            rest -= m.bit;
            n += (size_t)snprintf(out + n, size - n, "%s", m.text);
            // snprintf returns the untruncated length, so n can reach size; going on would wrap
            // size - n.
            if (n >= size) return;
        }
    // A remainder wider than a key code gets no name, but the prefixes already written stay: 0x200
    // yields "Alt+".
    if (rest > 0xFF) return;
    if (const char* name = KeyName((uint8_t)rest)) snprintf(out + n, size - n, "%s", name);
}

bool MenuCallAccepted(MenuCall call, bool started, bool level, bool last) {
    switch (call) {
    // After the first, a begin needs an open level and a freshly added item.
    case MC_BEGIN: return started ? level && last : true;
    case MC_ITEM: return level;
    case MC_END: return level;
    }
    return false;
}

int32_t OwnerDrawnWidth(const OwnerDrawMeasure& m) {
    int32_t w = m.checkWidth + m.widestCaption + 4;
    if (m.widestShortcut > 0) w += m.widestShortcut;
    if (m.hasBitmaps) w += 7;
    if (!m.hasSeparator) w += 19;
    if (m.mainMenu && !m.subMenuFlag) w += m.checkWidth + 6;
    return w;
}

int32_t OwnerDrawnHeight(int32_t fontHeight) {
    // The sign is dropped, so -13 and 13 both give 13 + 7 = 20, the half rounding up.
    const int32_t h = fontHeight < 0 ? -fontHeight : fontHeight;
    return h + (h + 1) / 2;
}

}  // namespace xb

// Unit tests of the menus' portable rules: shortcut codes from key and modifiers, the texts
// shown for codes (function keys before the letters they share codes with), the calls a menu
// being built accepts, and the owner-drawn item size.
#include "../../unit.h"
#include "gui/menurules.h"
#include <string.h>

using namespace xb;

namespace {

void TestCodes() {
    struct Case {
        int32_t key;
        bool shift, ctrl, alt;
        int32_t expect;
    } cases[] = {
        {'S', true, true, false, 0x11053}, {'F', false, false, true, 0x146},
        {0x70, false, false, true, 0x170}, {0x2E, false, false, false, 0x2E},
        {0x153, false, false, false, 0x53},  // only the low 8 bits are the key
        {0, true, true, true, 0},          // no key: the modifiers are ignored
        {0x100, false, true, false, 0},
    };
    for (const Case& c : cases) CHECK_EQ(ShortcutCode(c.key, c.shift, c.ctrl, c.alt), c.expect);
}

void TestTexts() {
    struct Case {
        int32_t code;
        const char* expect;
    } cases[] = {
        {0x146, "Alt+F"},   {0x11053, "Shift+Ctrl+S"}, {0x170, "Alt+F1"},  {0x7B, "F12"},
        {0x2E, "Del"},      {0x2D, "Ins"},             {0x08, "BkSp"},     {0x1030, "Ctrl+0"},
        {0x61, "A"},        {0x6F, "O"},               {0x70, "F1"},       {0x7A, "F11"},
        {0x11141, "Shift+Ctrl+Alt+A"},                 {0x1020, "Ctrl+"},  {0x10000 + 0x1B, "Shift+"},
        {0, ""},
    };
    for (const Case& c : cases) {
        char out[kShortcutTextSize];
        ShortcutText(c.code, out, sizeof out);
        if (strcmp(out, c.expect) != 0) unit::Fail(__FILE__, __LINE__, c.expect);
    }
    // A small buffer keeps a terminated prefix.
    char small[4];
    ShortcutText(0x11053, small, sizeof small);
    CHECK(strcmp(small, "Shi") == 0);
}

void TestKeyNames() {
    CHECK(KeyName(0x7C) == nullptr);
    CHECK(KeyName(0x1B) == nullptr);
    CHECK(KeyName('{') != nullptr && strcmp(KeyName('{'), "F12") == 0);
    CHECK(KeyName('|') == nullptr);
    CHECK(strcmp(KeyName('9'), "9") == 0);
}

// The order: BeginMenu opens the first level; an item needs an open level; a second BeginMenu
// needs an item before it; EndMenu needs an open level.
void TestBuildingOrder() {
    struct Case {
        MenuCall call;
        bool started, level, last, expect;
    } cases[] = {
        {MC_BEGIN, false, false, false, true},  {MC_ITEM, false, false, false, false},
        {MC_END, false, false, false, false},   {MC_BEGIN, true, true, false, false},
        {MC_BEGIN, true, true, true, true},     {MC_ITEM, true, true, false, true},
        {MC_BEGIN, true, false, false, false},  {MC_ITEM, true, false, false, false},
        {MC_END, true, true, false, true},      {MC_END, true, false, false, false},
    };
    for (const Case& c : cases) CHECK_EQ(MenuCallAccepted(c.call, c.started, c.level, c.last), c.expect);
}

void TestOwnerDrawnSize() {
    // check 13, caption 60, shortcut 40: 13 + 60 + 4 + 40, + 7 bitmaps, + 19 without separator,
    // + 13 + 6 in a main menu whose entry has no sub-menu flag.
    struct Case {
        OwnerDrawMeasure m;
        int32_t expect;
    } cases[] = {
        {{13, 60, 40, false, true, false, false}, 117},
        {{13, 60, 0, false, true, false, false}, 77},
        {{13, 60, 40, true, false, false, false}, 143},
        {{13, 60, 40, true, false, true, false}, 162},
        {{13, 60, 40, true, false, true, true}, 143},
    };
    for (const Case& c : cases) CHECK_EQ(OwnerDrawnWidth(c.m), c.expect);
    CHECK_EQ(OwnerDrawnHeight(-11), 17);
    CHECK_EQ(OwnerDrawnHeight(12), 18);
    CHECK_EQ(OwnerDrawnHeight(0), 0);
}

}  // namespace

int main() {
    TestCodes();
    TestTexts();
    TestKeyNames();
    TestBuildingOrder();
    TestOwnerDrawnSize();
    return unit::Result();
}

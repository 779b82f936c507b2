// Unit tests of the dialogs' portable rules: the message dialog's geometry by button count,
// its type and button-set tables, and the system dialogs' centring, filter text, appended
// extensions, initial directory, folder backslashes and drive letters.
#include "../../unit.h"
#include "gui/msgdlgrules.h"
#include "gui/sysdialogrules.h"
#include <string.h>

using namespace xb;

namespace {

// Each row gives the label's size, the window flag and the button count, then the expected layout.
// With buttons the height is the label's plus 69 (13 gives 82, 26 gives 95). The width is the
// label's plus 67, but not less than 120, 232 or 308 for one, two or three buttons: 200 gives 267,
// while 10 gives the minimum. Without buttons it is the label's plus 71.
void TestMessageGeometry() {
    struct Case {
        const char* what;
        int32_t lw, lh;
        bool window;
        int buttons;
        int32_t cw, ch, imageTop, left[3];
    } cases[] = {
        {"one button, narrow label", 10, 13, false, 1, 120, 82, 10, {25}},
        {"one button, wide label", 200, 13, false, 1, 267, 82, 10, {98}},
        {"two buttons", 200, 13, false, 2, 267, 82, 10, {35, 162}},
        {"two buttons, narrow label", 10, 13, false, 2, 232, 82, 10, {25, 137}},
        {"three buttons at the minimum", 10, 13, false, 3, 308, 82, 10, {35, 119, 203}},
        {"three buttons, wide label", 400, 26, false, 3, 467, 95, 10, {65, 198, 332}},
        {"no buttons", 100, 13, false, 0, 171, 56, 8, {}},
        {"no buttons, message window", 100, 13, true, 0, 171, 48, 8, {}},
        {"a set out of range counts as none", 100, 13, false, -1, 171, 56, 8, {}},
    };
    for (const Case& c : cases) {
        MessageGeometry g = MessageDialogGeometry(c.lw, c.lh, c.window, c.buttons);
        CHECK_EQ(g.clientWidth, c.cw);
        CHECK_EQ(g.clientHeight, c.ch);
        CHECK_EQ(g.imageLeft, 10);
        CHECK_EQ(g.imageTop, c.imageTop);
        // A count of 0 or -1 skips this loop, so those rows need no button positions; the button
        // top is checked for them all the same.
        for (int i = 0; i < c.buttons; i++) CHECK_EQ(g.buttonLeft[i], c.left[i]);
        CHECK_EQ(g.buttonTop, 17 + c.lh + 16);
        // Failures counts over the whole run, so after one bad case the later ones are named as
        // well. The first name printed is the case that failed.
        if (unit::Failures()) fprintf(stderr, "  in: %s\n", c.what);
    }
    // No buttons: the label height + 43, + 35 for the message window.
    CHECK_EQ(MessageDialogGeometry(5, 40, false, 0).clientHeight, 83);
    CHECK_EQ(MessageDialogGeometry(5, 40, true, 0).clientHeight, 75);
}

void TestMessageTables() {
    // Captions are held Spanish first, English second, in a single-byte code page where F3 is the
    // accented o.
    CHECK(strcmp(MessageTypeOf(0).caption[0], "Informaci\xF3n") == 0);
    CHECK(strcmp(MessageTypeOf(3).caption[1], "Confirmation") == 0);
    CHECK_EQ(MessageTypeOf(2).icon, 32513);
    CHECK_EQ(MessageTypeOf(1).icon, 32515);
    // Type 4 has an icon but no caption, so a caller must be ready for null. The numbers 5 and -1,
    // outside the table, give icon 0.
    CHECK(MessageTypeOf(4).caption[0] == nullptr);
    CHECK_EQ(MessageTypeOf(4).icon, 32516);
    CHECK_EQ(MessageTypeOf(5).icon, 0);
    CHECK_EQ(MessageTypeOf(-1).icon, 0);
    // Here cancel is count - 1 in each row, the index of the last button, and last holds that
    // button's caption in Spanish and English.
    struct Set {
        int32_t set;
        uint8_t count, cancel;
        uint8_t results[3];
        const char* last[2];
    } sets[] = {
        {0, 1, 0, {6}, {"&Si", "&Yes"}},
        {1, 2, 1, {6, 7}, {"&No", "&No"}},
        {2, 1, 0, {1}, {"&Aceptar", "&Ok"}},
        {3, 2, 1, {1, 2}, {"&Cancelar", "&Cancel"}},
        {4, 3, 2, {6, 7, 2}, {"&Cancelar", "&Cancel"}},
        {5, 3, 2, {3, 4, 5}, {"&Ignorar", "&Ignore"}},
    };
    for (const Set& s : sets) {
        const ButtonSet& b = ButtonSetOf(s.set);
        CHECK_EQ(b.count, s.count);
        CHECK_EQ(b.cancel, s.cancel);
        for (int i = 0; i < s.count; i++) CHECK_EQ(b.button[i].result, s.results[i]);
        // Indexing with count - 1 needs at least one button, so the sets out of range, which have
        // none, are checked apart from this loop.
        CHECK(strcmp(b.button[s.count - 1].caption[0], s.last[0]) == 0);
        CHECK(strcmp(b.button[s.count - 1].caption[1], s.last[1]) == 0);
    }
    CHECK_EQ(ButtonSetOf(6).count, 0);
    CHECK_EQ(ButtonSetOf(-1).count, 0);
    // The index picks the caption: 1 gives Spanish at 0, while 2 and also 0 give English at 1.
    CHECK_EQ(LanguageIndex(1), 0);
    CHECK_EQ(LanguageIndex(2), 1);
    CHECK_EQ(LanguageIndex(0), 1);
}

void TestCompanions() {
    CHECK_EQ(SelectDialogWidth(50, 100), 233);
    CHECK_EQ(SelectDialogWidth(10, 100), 232);
    CHECK_EQ(InputDialogWidth(60, 150), 288);
    // The two widths are ones returned above, 232 by the select dialog and 288 by the input
    // dialog.
    CHECK_EQ(DialogButtonGap(232), 25);
    CHECK_EQ(DialogButtonGap(288), 45);
    // The width is the argument plus 72, at least 120: 47 would give 119 and is raised, 48 gives
    // exactly 120, and 100 gives 172.
    CHECK_EQ(ProcessDialogWidth(47), 120);
    CHECK_EQ(ProcessDialogWidth(48), 120);
    CHECK_EQ(ProcessDialogWidth(100), 172);
}

// The whole difference is halved: (1024 - 400) / 2 = 312. For 401 it is 623 / 2 = 311, where
// halving each size first would give 512 - 200 = 312. A window that is too large ends at screen
// minus size, 1024 - 1200 = -176.
void TestCentring() {
    struct Case {
        int sw, sh, w, h, x, y;
    } cases[] = {
        {1024, 768, 400, 300, 312, 234},
        {1024, 768, 401, 301, 311, 233},    // halves truncate
        // Larger than the screen: raised to 0, then pulled back so its far edge is the screen's.
        {1024, 768, 1200, 300, -176, 234},
        {1024, 768, 400, 900, 312, -132},
        {1024, 768, 1024, 768, 0, 0},
    };
    for (const Case& c : cases) {
        int x, y;
        CentreOnScreen(c.sw, c.sh, c.w, c.h, &x, &y);
        CHECK_EQ(x, c.x);
        CHECK_EQ(y, c.y);
    }
}

void TestFilterText() {
    const char* pairs[] = {"Text", "*.txt", "All", "*.*"};
    // The count is of pairs, so 2 covers the four strings.
    std::string t = FilterText(pairs, 2);
    // The length is given because the text holds zero bytes, and a plain literal would end at
    // "Text". It is 5 + 6 + 4 + 4 for the strings with their terminators, plus 1 for the closing
    // zero. With no pairs only that closing zero is left.
    CHECK(t == std::string("Text\0*.txt\0All\0*.*\0\0", 20));
    CHECK(FilterText(pairs, 0) == std::string("\0", 1));
}

// The mask's extension is added only to a name that has none, and only when it is a plain one:
// "*.*" and "*" add nothing, while "data*.dbf" still gives ".dbf".
void TestFileNames() {
    struct Case {
        const char* name;
        const char* mask;
        const char* result;
    } cases[] = {
        {"C:\\Data\\notes", "*.txt", "C:\\Data\\notes.txt"},
        {"notes", "*.*", "notes"},
        {"notes.doc", "*.txt", "notes.doc"},
        {"notes", "*", "notes"},
        {"notes", "data*.dbf", "notes.dbf"},
    };
    for (const Case& c : cases) {
        // The name is extended in place, so it needs a full-size buffer and not one that just fits
        // the text.
        char name[kDialogPath];
        strcpy(name, c.name);
        AppendFilterExtension(name, c.mask);
        CHECK(strcmp(name, c.result) == 0);
    }
    // A long name is shortened: it stays within 259 characters.
    char name[kDialogPath];
    // 257 characters and ".txt" would make 261; cut to 259, only ".t" of the extension is left.
    memset(name, 'a', 257);
    name[257] = 0;
    AppendFilterExtension(name, "*.txt");
    CHECK_EQ(strlen(name), 259u);
    CHECK(memcmp(name + 257, ".t", 2) == 0);

    // A text that ends in a backslash is a folder: it moves to dir and the file name is emptied.
    // With a name after the last backslash, as in the second case, both buffers stay as they were.
    char file[kDialogPath] = "D:\\Data\\", dir[kDialogPath] = "";
    CHECK(TakeInitialDirectory(file, dir));
    CHECK(strcmp(dir, "D:\\Data\\") == 0 && file[0] == 0);
    char other[kDialogPath] = "D:\\Data\\a.txt";
    dir[0] = 0;
    CHECK(!TakeInitialDirectory(other, dir));
    CHECK(strcmp(other, "D:\\Data\\a.txt") == 0 && dir[0] == 0);
}

// The selection loses its final backslash and the result gains one. A root keeps its backslash
// both ways, since "D:" alone means the current folder of that drive, and an empty text stays
// empty.
void TestFolders() {
    struct Case {
        const char* in;
        const char* selection;
        const char* result;
    } cases[] = {
        {"D:\\", "D:\\", "D:\\"},
        {"D:\\Data\\", "D:\\Data", "D:\\Data\\"},
        {"D:\\Data", "D:\\Data", "D:\\Data\\"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        char out[kDialogPath];
        FolderSelection(c.in, out);
        CHECK(strcmp(out, c.selection) == 0);
        FolderResult(c.in, out);
        CHECK(strcmp(out, c.result) == 0);
    }
}

// Only the first character counts, as its distance from 'A': "Cdrive" gives 2. A small letter, an
// empty text and null all give 0, which is the same answer as for drive A.
void TestDrives() {
    CHECK_EQ(DriveFromText("A", 1), 0);
    CHECK_EQ(DriveFromText("Z", 1), 25);
    CHECK_EQ(DriveFromText("Cdrive", 6), 2);
    CHECK_EQ(DriveFromText("c", 1), 0);
    CHECK_EQ(DriveFromText("", 0), 0);
    CHECK_EQ(DriveFromText(nullptr, 0), 0);
    CHECK_EQ(DriveLetter(0), 'A');
    CHECK_EQ(DriveLetter(25), 'Z');
}

}  // namespace

int main() {
    TestMessageGeometry();
    TestMessageTables();
    TestCompanions();
    TestCentring();
    TestFilterText();
    TestFileNames();
    TestFolders();
    TestDrives();
    return unit::Result();
}

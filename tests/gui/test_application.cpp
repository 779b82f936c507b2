// Unit tests of the application object's portable rules: CmdLine's filtering, the title of
// an executable, hint parts, the stored priority, the version flags and the document keys.
#include "../unit.h"
#include "gui/applicationrules.h"
#include <string.h>

using namespace xb;

namespace {

// Bytes outside A to Z pass through unchanged, so Lower1252 can fall back on it for everything but
// the accented range.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? (char)(c + 32) : c; }
// Windows-1252 capitals with accents lower by 0x20 as well (0xC0-0xDE but 0xD7).
char Lower1252(char c) {
    // Where plain char is signed, bytes from 0x80 up are negative and would miss the range test
    // without this cast. 0xD1 becomes 0xF1.
    unsigned char u = (unsigned char)c;
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return (char)(u + 32);
    return AsciiLower(c);
}

// One surrounding pair of quotes is stripped, while a lone or one-sided quote stays in the text. A
// leading "//" drops the argument; a single slash does not.
void TestCmdLine() {
    struct Case {
        const char* arg;
        bool kept;
        const char* text;
    };
    const Case cases[] = {
        {"\"a b\"", true, "a b"}, {"//INFO", false, nullptr}, {"c", true, "c"},
        {"\"\"", true, ""},       {"\"", true, "\""},         {"\"a", true, "\"a"},
        {"a\"", true, "a\""},     {"/x", true, "/x"},         {"", true, ""},
        {"//", false, nullptr},
    };
    for (const Case& c : cases) {
        const char* text = nullptr;
        // 99 exceeds the length of every expected text, so a kept argument whose length was never
        // written fails below.
        size_t n = 99;
        bool kept = CmdLineArgument(c.arg, &text, &n);
        CHECK_EQ(kept, c.kept);
        // Dropped cases have a null expected text, which strlen must not be given.
        if (kept && c.kept) {
            CHECK_EQ(n, strlen(c.text));
            CHECK(strncmp(text, c.text, n) == 0);
        }
    }
}

// The title runs from the last backslash to the first dot after it, so MYAPP.V2.EXE gives "Myapp"
// and dots in directories don't count. The first character keeps its case; the later ones go
// through the lowering function.
void TestTitle() {
    struct Case {
        const char* path;
        const char* title;
    };
    const Case cases[] = {
        {"C:\\apps\\BRENTOVAL.EXE", "Brentoval"},
        {"C:\\apps\\MYAPP.V2.EXE", "Myapp"},
        {"C:\\dir.with.dots\\xbrun.exe", "xbrun"},
        {"C:\\x\\A\xd1O.EXE", "A\xf1o"},
        {"C:\\x\\A\xf1o.exe", "A\xf1o"},
        {"NOPATH.EXE", "Nopath"},
        {"C:\\x\\.hidden", ""},
    };
    for (const Case& c : cases) {
        char out[256];
        TitleFromPath(c.path, Lower1252, out, sizeof out);
        CHECK(strcmp(out, c.title) == 0);
    }
    // Room for three characters and the terminator.
    char small[4];
    TitleFromPath("C:\\LONGNAME.EXE", AsciiLower, small, sizeof small);
    CHECK(strcmp(small, "Lon") == 0);
}

// The first bar splits the hint, but only if something follows it: "Save|" is whole in both parts,
// bar included.
void TestHintParts() {
    struct Case {
        const char* hint;
        const char* shortPart;
        const char* longPart;
    };
    const Case cases[] = {
        {"Save|Saves the file", "Save", "Saves the file"},
        {"Save", "Save", "Save"},
        {"Save|", "Save|", "Save|"},
        {"|Only long", "", "Only long"},
        {"a|b|c", "a", "b|c"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        size_t n = 0;
        const char* lp = nullptr;
        HintParts(c.hint, &n, &lp);
        CHECK_EQ(n, strlen(c.shortPart));
        // The short part is a counted prefix of the hint itself, not a terminated string. With n 0
        // this compares nothing, so the length check above decides.
        CHECK(strncmp(c.hint, c.shortPart, n) == 0);
        CHECK(strcmp(lp, c.longPart) == 0);
    }
}

// Only the low 8 bits count, and a result above 3 becomes 0: 259 is 0x103 and gives 3, while -1
// gives 255 and so 0.
void TestPriority() {
    const int32_t in[] = {0, 1, 2, 3, 4, 7, 255, 256, 259, -1};
    const uint8_t out[] = {0, 1, 2, 3, 0, 0, 0, 0, 3, 0};
    for (size_t i = 0; i < sizeof in / sizeof in[0]; i++) CHECK_EQ(StoredPriority(in[i]), out[i]);
}

// The same number can set different flags for a workstation and a server: 6.0 sets Vi or 08. The
// v6 flag is set from major 6 up, including 10.0, which has no flag of its own here.
void TestVersions() {
    struct Case {
        uint32_t major, minor;
        bool workstation;
        VersionFlags f;   // IsWindowsNT is set for every case
    };
    //                                  NT 2k XP 03 Vi 08 W7 v6 12 W8 64
    const Case cases[] = {
        {5, 0, true, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {5, 1, true, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {5, 2, false, {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {6, 0, true, {1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0}},
        {6, 0, false, {1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
        {6, 1, true, {1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}},
        {6, 1, false, {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {6, 2, false, {1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}},
        {6, 3, true, {1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
        {10, 0, true, {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        VersionFlags f = WindowsVersion(true, c.major, c.minor, c.workstation);
        // This compares raw bytes, so the table's values must follow the field order of
        // VersionFlags, and any padding would be compared too.
        CHECK(memcmp(&f, &c.f, sizeof f) == 0);
    }
    CHECK_EQ(WindowsVersion(false, 4, 10, true).IsWindowsNT, 0);
}

void TestDocumentKeys() {
    DocumentKey keys[kDocumentKeys];
    char buf[1024];
    // A null description leaves the value of the third key empty. The path contains a space, so
    // the commands need it in quotes; the icon value takes it bare, followed by ",0".
    CHECK(DocumentKeys("xyz", nullptr, "C:\\My Apps\\prog.exe", keys, buf, sizeof buf));
    const DocumentKey expected[kDocumentKeys] = {
        {".xyz", "xyz.Document"},
        {".xyz\\shell\\open\\command", "\"C:\\My Apps\\prog.exe\" \"%1\""},
        {"xyz.Document", ""},
        {"xyz.Document\\DefaultIcon", "C:\\My Apps\\prog.exe,0"},
        {"xyz.Document\\shell\\open\\command", "\"C:\\My Apps\\prog.exe\" \"%1\""},
    };
    // The order of the keys is part of what is checked, as entries are matched by index.
    for (int i = 0; i < kDocumentKeys; i++) {
        CHECK(strcmp(keys[i].key, expected[i].key) == 0);
        CHECK(strcmp(keys[i].value, expected[i].value) == 0);
    }
    CHECK(DocumentKeys("abc", "Abc files", "p.exe", keys, buf, sizeof buf));
    CHECK(strcmp(keys[2].value, "Abc files") == 0);
    // An empty or null extension is refused even when the other arguments are usable.
    CHECK(!DocumentKeys("", "d", "p.exe", keys, buf, sizeof buf));
    CHECK(!DocumentKeys(nullptr, "d", "p.exe", keys, buf, sizeof buf));
    // Texts that do not fit are refused, not cut.
    CHECK(!DocumentKeys("xyz", "", "C:\\My Apps\\prog.exe", keys, buf, 60));
}

}  // namespace

int main() {
    TestCmdLine();
    TestTitle();
    TestHintParts();
    TestPriority();
    TestVersions();
    TestDocumentKeys();
    return unit::Result();
}

// Unit tests of a memo's line rules: splitting at CR LF only (text read back from a window) or
// at every kind of break (text a script or a file gives), and joining by CR LF.
#include "../../unit.h"
#include "gui/memolines.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <stdio.h>
#include <string.h>

using namespace xb;

namespace {

int QuietBox(const char*, const char*, unsigned) { return 1; }

struct SplitCase {
    const char* text;
    bool anyBreak;
    const char* lines;           // the expected lines, each followed by '|'
};

const SplitCase kSplits[] = {
    {"", true, ""},
    {"one", false, "one|"},
    {"a\r\nb", false, "a|b|"},
    {"a\r\nb\r\n", false, "a|b||"},
    {"a\nb\rc", false, "a\nb\rc|"},          // lone breaks stay in the line read back
    {"a\nb\rc", true, "a|b|c|"},
    {"a\r\n\r\nb", true, "a||b|"},
    {"a\n\rb", true, "a||b|"},               // LF then CR: two breaks
    {"\r\n", true, "||"},
    {"a\r\r\nb", false, "a\r|b|"},
};

void TestSplit() {
    TStringList* l = NewStringList();
    for (const SplitCase& c : kSplits) {
        SplitLines(l, c.text, (uint32_t)strlen(c.text), c.anyBreak);
        char got[64] = "";
        for (int32_t i = 0; i < l->count; i++) {
            strcat(got, StringsGet(l, i));
            strcat(got, "|");
        }
        CHECK(strcmp(got, c.lines) == 0);
        if (strcmp(got, c.lines) != 0) fprintf(stderr, "  split \"%s\": got \"%s\"\n", c.text, got);
    }
    // A NUL inside the counted text ends nothing: the length decides.
    SplitLines(l, "x\r\ny", 4, false);
    CHECK_EQ(l->count, 2);
    DestroyNative(l);
}

void TestJoin() {
    TStringList* l = NewStringList();
    uint32_t n;
    char* s = JoinLines(l, &n);
    CHECK_EQ(n, 0u);
    CHECK(strcmp(s, "") == 0);
    FreeMemory(s);
    const char* parts[] = {"a", "", "bc"};
    for (const char* p : parts) StringsAdd(l, p);
    s = JoinLines(l, &n);
    CHECK_EQ(n, 7u);
    CHECK(strcmp(s, "a\r\n\r\nbc") == 0);
    // Split and join again give the text back.
    SplitLines(l, s, n, false);
    FreeMemory(s);
    s = JoinLines(l, &n);
    CHECK(strcmp(s, "a\r\n\r\nbc") == 0);
    FreeMemory(s);
    DestroyNative(l);
}

}  // namespace

int main() {
    SetBoxRoutine(QuietBox);
    HeapCreate();
    StackInit();
    TestSplit();
    TestJoin();
    return unit::Result();
}

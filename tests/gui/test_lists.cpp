// Unit tests of the GUI containers: TList growth, shifting and copying, and TStringList
// ownership, sorting and searching in both modes.
#include "../unit.h"
#include "gui/list.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <string.h>

using namespace xb;

namespace {

// Takes the place of the runtime's message box: it shows nothing and answers 1 at once, so a test
// run does not wait for a user.
int QuietBox(const char*, const char*, unsigned) { return 1; }

// The expected steps add 4 up to capacity 8, then 16 up to 60, then a quarter rounded down: 76 +
// 19 = 95, 95 + 23 = 118.
void TestGrowth() {
    // Capacity after each growth step, one Add at a time.
    const int32_t expected[] = {4, 8, 12, 28, 44, 60, 76, 95, 118, 147, 183};
    TList* l = NewList();
    int step = 0;
    int32_t last = l->capacity;
    for (int32_t i = 0; i < 183; i++) {
        // The elements are plain numbers stored as pointers, starting at 1 so that none is null.
        // ListAdd answers the index of the new element.
        CHECK_EQ(ListAdd(l, (void*)(intptr_t)(i + 1)), i);
        if (l->capacity != last) {
            CHECK(step < 11);
            // The guard keeps a list that grows too often from reading past the end of expected.
            if (step < 11) CHECK_EQ(l->capacity, expected[step]);
            step++;
            last = l->capacity;
        }
    }
    CHECK_EQ(step, 11);
    // The elements must have survived every growth of the array.
    for (int32_t i = 0; i < 183; i++) CHECK_EQ((intptr_t)l->items[i], i + 1);
    // ListGrowth answers the new capacity, not the increase; zero and negative capacities both
    // give 4.
    CHECK_EQ(ListGrowth(-3), 4);
    CHECK_EQ(ListGrowth(0), 4);
    CHECK_EQ(ListGrowth(1), 5);
    CHECK_EQ(ListGrowth(64), 80);
    CHECK_EQ(ListGrowth(65), 81);
    DestroyNative(l);
}

void TestShiftsAndAssign() {
    // Only the addresses matter, as four distinct elements; the values are not read.
    int a, b, c, d;
    TList* l = NewList();
    ListAdd(l, &a);
    ListAdd(l, &c);
    CHECK(ListInsert(l, 1, &b));        // a b c
    CHECK(ListInsert(l, 3, &d));        // at count: appends
    CHECK_EQ(l->count, 4);
    CHECK(ListGet(l, 1) == &b && ListGet(l, 3) == &d && ListLast(l) == &d);
    CHECK(ListExchange(l, 0, 3));       // d b c a
    CHECK_EQ(ListIndexOf(l, &a), 3);
    CHECK_EQ(ListRemove(l, &b), 1);     // d c a
    CHECK_EQ(ListRemove(l, &b), -1);
    CHECK(ListDelete(l, 0));            // c a
    CHECK(ListGet(l, 0) == &c && ListGet(l, 1) == &a && l->count == 2);

    // Assign copies the elements: later changes of either list leave the other alone.
    TList* copy = NewList();
    // An element already in the target shows that ListAssign replaces the contents: the count
    // becomes 2, not 3.
    ListAdd(copy, &d);
    ListAssign(copy, l);
    CHECK_EQ(copy->count, 2);
    CHECK_EQ(copy->capacity, l->capacity);
    CHECK(copy->items != l->items);
    ListAdd(l, &d);
    // The source is now a c d, while the copy must still read c a.
    CHECK(ListExchange(l, 0, 1));
    CHECK(ListGet(copy, 0) == &c && ListGet(copy, 1) == &a && copy->count == 2);
    ListClear(copy);
    CHECK_EQ(copy->count, 0);
    CHECK_EQ(l->count, 3);
    DestroyNative(copy);
    DestroyNative(l);
}

// The caller's buffer must have room for all texts, the commas and the final zero. It is emptied
// first because strcat looks for the end of the text already there.
const char* Joined(TStringList* l, char* buf) {
    buf[0] = 0;
    for (int32_t i = 0; i < l->count; i++) {
        if (i) strcat(buf, ",");
        strcat(buf, StringsGet(l, i));
    }
    return buf;
}

void TestStringLists() {
    char buf[256];
    // Taken before the first list exists, so that equal counts after DestroyNative show that the
    // list and its texts were freed.
    uint32_t before = AllocatedBytes();
    // Unsorted: insertion order, case-sensitive search, owned copies.
    TStringList* l = NewStringList();
    char text[] = "b";
    StringsAdd(l, text);
    text[0] = 'x';                              // the list holds its own copy
    StringsAdd(l, "A");
    StringsAdd(l, "a");
    CHECK(strcmp(Joined(l, buf), "b,A,a") == 0);
    CHECK_EQ(StringsIndexOf(l, "a"), 2);
    CHECK_EQ(StringsIndexOf(l, "B"), -1);

    // Switching to sorted sorts; the search ignores case and finds the first of equals.
    StringsSetSorted(l, true);
    CHECK_EQ(StringsIndexOf(l, "B"), 2);
    CHECK_EQ(StringsIndexOf(l, "b"), 2);
    CHECK_EQ(StringsIndexOf(l, "A"), 0);
    CHECK_EQ(StringsIndexOf(l, "c"), -1);
    CHECK_EQ(StringsIndexOf(l, ""), -1);
    // An insertion goes before its equals, so "B" takes index 2 and moves "b" to 3; adding "0" in
    // front then makes them 3 and 4.
    CHECK_EQ(StringsAdd(l, "B"), 2);          // before the equal one
    CHECK_EQ(StringsAdd(l, "0"), 0);
    CHECK_EQ(StringsAdd(l, "zz"), 5);
    CHECK_EQ(l->count, 6);
    CHECK(strcmp(StringsGet(l, 3), "B") == 0 && strcmp(StringsGet(l, 4), "b") == 0);
    // Removal searches as the sorted list does, so "ZZ" finds "zz".
    CHECK_EQ(StringsRemove(l, "ZZ"), 5);
    CHECK(StringsDelete(l, 0));
    CHECK_EQ(l->count, 4);
    DestroyNative(l);
    CHECK_EQ(AllocatedBytes(), before);

    // A sorted list built from a shuffled sequence with many duplicates stays ordered.
    TStringList* s = NewStringList();
    // Set while the list is empty, so each Add has to find its own place.
    StringsSetSorted(s, true);
    static const char* words[] = {"pera", "Manzana", "uva", "PERA", "kiwi", "manzana", "Uva",
                                  "higo", "pera", "banana", "KIWI", "lima"};
    for (int r = 0; r < 20; r++)
        for (const char* w : words) StringsAdd(s, w);
    for (int32_t i = 1; i < s->count; i++)
        CHECK(CompareTextNoCase(StringsGet(s, i - 1), StringsGet(s, i)) <= 0);
    // Of the 240 entries, banana, higo and lima come 20 times each and kiwi and manzana 40 times,
    // so the first pera is at 140. The smaller text before it proves that it is the first of its
    // equals.
    int32_t first = StringsIndexOf(s, "PeRa");
    CHECK(first >= 0 && (first == 0 || CompareTextNoCase(StringsGet(s, first - 1), "pera") < 0));
    // Sorting an unsorted list of the same words gives the same order, ignoring case.
    TStringList* u = NewStringList();
    for (int r = 0; r < 20; r++)
        for (const char* w : words) StringsAdd(u, w);
    StringsSetSorted(u, true);
    CHECK_EQ(u->count, s->count);
    // Spellings that differ only in case count as equal and may stand in a different order in the
    // two lists, so the comparison ignores case.
    for (int32_t i = 0; i < u->count && i < s->count; i++)
        CHECK_EQ(CompareTextNoCase(StringsGet(u, i), StringsGet(s, i)), 0);
    StringsClear(u);
    CHECK_EQ(u->count, 0);
    DestroyNative(u);
    DestroyNative(s);
    CHECK_EQ(AllocatedBytes(), before);
}

void TestTexts() {
    // StrCopy and StrAppend take the old text and answer the one to keep, so each result is stored
    // back in s. A null old text starts a new one; a null source copies as "" and appends nothing.
    char* s = StrCopy(nullptr, "Sa&ve");
    s = StrAppend(s, " && Exit");
    CHECK(strcmp(s, "Sa&ve && Exit") == 0);
    s = StrCopy(s, nullptr);
    CHECK(strcmp(s, "") == 0);
    s = StrAppend(s, nullptr);
    CHECK(strcmp(s, "") == 0);
    FreeMemory(s);
}

void TestErrorTexts() {
    // Languages 7 and 0 get the English texts, and kinds 4 and 99 the indeterminate error. Kind 1
    // stays Spanish even in language 2. A class name is followed by a space inside the quotes.
    struct Case { int kind; int32_t language; const char* name; const char* text; };
    const Case cases[] = {
        {3, 1, nullptr, "El men\xfa ya est\xe1 usado en otro formulario."},
        {3, 2, nullptr, "The menu is used by other form."},
        {7, 2, nullptr, "The control don't have parent window."},
        {9, 1, nullptr, "No hay formularios MDI activos."},
        {10, 1, "TForm", "No se puede registrar la clase 'TForm '."},
        {20, 2, "TEdit", "Cannot create window from class 'TEdit '."},
        {21, 1, nullptr, "No es un objeto v\xe1lido."},
        {21, 7, nullptr, "It is not a valid object."},
        {4, 1, nullptr, "Error indeterminado."},
        {99, 0, nullptr, "Indeterminate error."},
        {1, 2, nullptr, "Error de argumento"},
        {2, 1, nullptr, "Error de rango"},
    };
    char buf[256];
    for (const Case& c : cases) {
        GuiErrorText(c.kind, c.language, c.name, buf, sizeof buf);
        if (strcmp(buf, c.text) != 0) {
            fprintf(stderr, "kind %d language %d: \"%s\"\n", c.kind, (int)c.language, buf);
            CHECK(false);
        }
    }
}

}  // namespace

int main() {
    // The box routine, the heap and the stack are set up before the tests, which allocate from the
    // runtime's memory.
    SetBoxRoutine(QuietBox);
    HeapCreate();
    StackInit();
    TestGrowth();
    TestShiftsAndAssign();
    TestStringLists();
    TestTexts();
    TestErrorTexts();
    return unit::Result();
}

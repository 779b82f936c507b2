// TList and TStringList: growth, the index-checked operations, the binary search and
// quicksort of sorted string lists, and a string list's texts answered as an array.
#include "gui/list.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include <string.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include "lang/nation.h"
#endif

namespace xb {

// The base destroy runs last, after the pointer block is freed and the fields are emptied. The
// pointed-to objects are left alone, since a plain list owns none of them.
static void DestroyList(TObject* self) {
    TList* l = static_cast<TList*>(self);
    FreeMemory(l->items);
    l->items = nullptr;
    l->count = l->capacity = 0;
    kObjectOps.destroy(self);
}

// The texts have to go first: DestroyList frees the pointer block and zeroes count, after which no
// text could be reached.
static void DestroyStringList(TObject* self) {
    StringsClear(static_cast<TStringList*>(self));
    DestroyList(self);
}

const ObjectOps kListOps = {&kObjectOps, "TList", kObjectOps.create, DestroyList, nullptr, 0};
const ObjectOps kStringListOps = {&kListOps, "TStringList", kObjectOps.create, DestroyStringList,
                                  nullptr, 0};

TList* NewList() { return static_cast<TList*>(NewNative(&kListOps, sizeof(TList))); }
TStringList* NewStringList() {
    return static_cast<TStringList*>(NewNative(&kStringListOps, sizeof(TStringList)));
}

// Starting from an empty list the steps are 4, 8, 12, 28, 44, 60, 76, 95: 60 still adds 16, 76
// adds 76 / 4 = 19.
int32_t ListGrowth(int32_t capacity) {
    if (capacity < 1) return 4;
    if (capacity <= 8) return capacity + 4;
    if (capacity <= 64) return capacity + 16;
    return capacity + capacity / 4;
}

// Makes room for one more element and does nothing while a slot is free. Callers must run it
// before they write to items[count] or shift elements up.
static void Grow(TList* l) {
    if (l->count < l->capacity) return;
    int32_t cap = ListGrowth(l->capacity);
    if (l->capacity < 1) {
        FreeMemory(l->items);
        l->items = nullptr;
    }
    l->items = (void**)Realloc(l->items, (uint32_t)cap * sizeof(void*));
    l->capacity = cap;
}

// False after raising kind 2 for an index outside [0, limit).
static bool InRange(int32_t i, int32_t limit) {
    if (i >= 0 && i < limit) return true;
    GuiError(2, 2);
    return false;
}

int32_t ListAdd(TList* l, void* p) {
    Grow(l);
    l->items[l->count] = p;
    return l->count++;
}

bool ListInsert(TList* l, int32_t i, void* p) {
    // The limit is count + 1, so i == count is accepted and appends.
    if (!InRange(i, l->count + 1)) return false;
    Grow(l);
    // The ranges overlap, hence memmove. With count 3 and i 1, two pointers move from slot 1 to
    // slot 2.
    memmove(l->items + i + 1, l->items + i, (size_t)(l->count - i) * sizeof(void*));
    l->items[i] = p;
    l->count++;
    return true;
}

bool ListDelete(TList* l, int32_t i) {
    if (!InRange(i, l->count)) return false;
    // Lowered first, so that count - i is the number of elements behind the removed one: with
    // count 3 and i 0, two pointers move down.
    l->count--;
    memmove(l->items + i, l->items + i + 1, (size_t)(l->count - i) * sizeof(void*));
    return true;
}

void* ListGet(TList* l, int32_t i) { return InRange(i, l->count) ? l->items[i] : nullptr; }

bool ListExchange(TList* l, int32_t i, int32_t j) {
    if (!InRange(i, l->count) || !InRange(j, l->count)) return false;
    void* t = l->items[i];
    l->items[i] = l->items[j];
    l->items[j] = t;
    return true;
}

int32_t ListIndexOf(const TList* l, const void* p) {
    for (int32_t i = 0; i < l->count; i++)
        if (l->items[i] == p) return i;
    return -1;
}

// Removes the first occurrence only; further equal pointers stay. An absent pointer raises no
// error, because ListDelete is not called for it.
int32_t ListRemove(TList* l, const void* p) {
    int32_t i = ListIndexOf(l, p);
    if (i >= 0) ListDelete(l, i);
    return i;
}

void* ListLast(const TList* l) { return l->count > 0 ? l->items[l->count - 1] : nullptr; }

// Keeps the block and its capacity, so the next additions need no allocation.
void ListClear(TList* l) { l->count = 0; }

void ListAssign(TList* l, const TList* other) {
    // Assigning a list to itself must stop here, or the block would be freed before it is copied.
    if (l == other) return;
    FreeMemory(l->items);
    l->items = nullptr;
    if (other->capacity > 0) {
        l->items = (void**)Alloc((uint32_t)other->capacity * sizeof(void*));
        memcpy(l->items, other->items, (size_t)other->count * sizeof(void*));
    }
    l->count = other->count;
    l->capacity = other->capacity;
}

// ---- string lists -----------------------------------------------------------------------------

#if defined(_WIN32)
int CompareTextNoCase(const char* a, const char* b) { return lstrcmpiA(a, b); }
int CompareTextCase(const char* a, const char* b) { return lstrcmpA(a, b); }
#else
// The native build orders by the national lower-case bytes (case-insensitive) and by bytes.
int CompareTextNoCase(const char* a, const char* b) {
    for (;; a++, b++) {
        // Compared as unsigned bytes, so that characters from 0x80 up order after ASCII and not
        // before it.
        uint8_t x = LowerByte((uint8_t)*a), y = LowerByte((uint8_t)*b);
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
}
int CompareTextCase(const char* a, const char* b) {
    int c = strcmp(a, b);
    return c < 0 ? -1 : c > 0;
}
#endif

static const char* At(const TStringList* l, int32_t i) { return (const char*)l->items[i]; }

// The lowest index whose text is not less than s; *found when an equal one was met.
static int32_t Search(const TStringList* l, const char* s, bool* found) {
    // Everything below lo is less than s and everything above hi is not. A match moves hi down as
    // well, so the search goes on to the first of several equal texts. For "b" in a, b, b, c it
    // answers 1.
    int32_t lo = 0, hi = l->count - 1;
    *found = false;
    while (lo <= hi) {
        int32_t mid = (lo + hi) / 2;
        int c = CompareTextNoCase(At(l, mid), s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) *found = true;
        }
    }
    return lo;
}

static void Sort(TStringList* l, int32_t left, int32_t right) {
    // Sorts left..right inclusive. The left part is sorted by recursion, the right part by another
    // round of this loop. Equal texts may change their order.
    do {
        int32_t i = left, j = right;
        // The pivot is kept as a text pointer, not an index, because the exchanges below may move
        // its element.
        const char* pivot = At(l, (left + right) / 2);
        do {
            while (CompareTextNoCase(At(l, i), pivot) < 0) i++;
            while (CompareTextNoCase(At(l, j), pivot) > 0) j--;
            if (i <= j) {
                void* t = l->items[i];
                l->items[i] = l->items[j];
                l->items[j] = t;
                i++;
                j--;
            }
        } while (i <= j);
        if (left < j) Sort(l, left, j);
        left = i;
    } while (left < right);
}

// Duplicates are kept. In a sorted list a new text goes in front of those that compare equal, as
// Search answers the lowest index.
int32_t StringsAdd(TStringList* l, const char* s) {
    if (!l->sorted) return ListAdd(l, StrCopy(nullptr, s));
    bool found;
    int32_t at = Search(l, s, &found);
    StringsInsert(l, at, s);
    return at;
}

bool StringsInsert(TStringList* l, int32_t i, const char* s) {
    // Checked before the copy is made, since ListInsert would refuse a bad index and leave the
    // copy without an owner. The order is not checked: for a sorted list the caller supplies a
    // fitting index, as StringsAdd does.
    if (!InRange(i, l->count + 1)) return false;
    return ListInsert(l, i, StrCopy(nullptr, s));
}

bool StringsDelete(TStringList* l, int32_t i) {
    // The index must be known good before the text is freed; ListDelete's own check would come too
    // late.
    if (!InRange(i, l->count)) return false;
    FreeMemory(l->items[i]);
    return ListDelete(l, i);
}

const char* StringsGet(TStringList* l, int32_t i) { return (const char*)ListGet(l, i); }

// The flag also decides what counts as equal: "abc" finds "ABC" in a sorted list but not in an
// unsorted one.
int32_t StringsIndexOf(const TStringList* l, const char* s) {
    if (l->sorted) {
        bool found;
        int32_t at = Search(l, s, &found);
        return found ? at : -1;
    }
    for (int32_t i = 0; i < l->count; i++)
        if (CompareTextCase(At(l, i), s) == 0) return i;
    return -1;
}

int32_t StringsRemove(TStringList* l, const char* s) {
    int32_t i = StringsIndexOf(l, s);
    if (i >= 0) StringsDelete(l, i);
    return i;
}

void StringsClear(TStringList* l) {
    for (int32_t i = 0; i < l->count; i++) FreeMemory(l->items[i]);
    ListClear(l);
}

void StringsSetSorted(TStringList* l, bool sorted) {
    // Sorting happens only when the flag turns on. The count test also keeps Sort from an empty
    // list, where it would read items[0]. Turning the flag off leaves the order as it is.
    if (sorted && !l->sorted && l->count > 1) Sort(l, 0, l->count - 1);
    l->sorted = sorted;
}

void ReturnStrings(TStringList* l) {
    ReturnNewArray((uint32_t)l->count);
    for (int32_t i = 0; i < l->count; i++) {
        Item v = {};
        const char* s = StringsGet(l, i);
        NewStringFrom(s, (uint32_t)strlen(s), &v);
        // Array elements count from 1, list indexes from 0.
        ArraySet(ReturnItem(), (uint32_t)i + 1, &v);
    }
}

}  // namespace xb

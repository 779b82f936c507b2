// The two containers of the GUI classes: TList, a growing array of pointers that owns
// nothing it points to, and TStringList, whose items are texts it owns (copied in, freed on
// removal), kept in insertion order or sorted case-insensitively. Both are native objects
// without language class. Index errors raise GuiError kind 2 and leave the list unchanged;
// the operations that take an index answer false (or null) after one.
#pragma once
#include "gui/object.h"

namespace xb {

struct TList : TObject {
    void** items;
    int32_t count;
    int32_t capacity;
};
static_assert(sizeof(TList) == sizeof(TObject) + 12, "TList layout");

struct TStringList : TList {
    int32_t sorted;
};
static_assert(sizeof(TStringList) == sizeof(TList) + 4, "TStringList layout");

extern const ObjectOps kListOps;
extern const ObjectOps kStringListOps;

TList* NewList();
TStringList* NewStringList();

// The capacity after growing from `capacity`: below 1 gives 4; 1-8 adds 4; 9-64 adds 16;
// above 64 adds a quarter.
int32_t ListGrowth(int32_t capacity);

int32_t ListAdd(TList* l, void* p);                  // the new index
bool ListInsert(TList* l, int32_t i, void* p);       // 0 <= i <= count
bool ListDelete(TList* l, int32_t i);
void* ListGet(TList* l, int32_t i);                  // null after an index error
bool ListExchange(TList* l, int32_t i, int32_t j);
int32_t ListIndexOf(const TList* l, const void* p);  // -1 when absent
int32_t ListRemove(TList* l, const void* p);         // the index it had, -1 when absent
void* ListLast(const TList* l);                      // null when empty
void ListClear(TList* l);
void ListAssign(TList* l, const TList* other);       // copies the elements

// Texts: the list copies on insertion and frees on removal.
int32_t StringsAdd(TStringList* l, const char* s);
bool StringsInsert(TStringList* l, int32_t i, const char* s);
bool StringsDelete(TStringList* l, int32_t i);
const char* StringsGet(TStringList* l, int32_t i);
int32_t StringsIndexOf(const TStringList* l, const char* s);
int32_t StringsRemove(TStringList* l, const char* s);
void StringsClear(TStringList* l);
void StringsSetSorted(TStringList* l, bool sorted);
// The texts, in order, as a new array of strings in the return item.
void ReturnStrings(TStringList* l);

// The locale comparisons: case-insensitive for sorted lists, case-sensitive for the linear
// search of an unsorted one (lstrcmpiA / lstrcmpA on Windows).
int CompareTextNoCase(const char* a, const char* b);
int CompareTextCase(const char* a, const char* b);

}  // namespace xb

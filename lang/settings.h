// The runtime's global settings as the interpreter and the formatting code read them.
// The SET table stores each entry; the accessors below are the hot reads.
#pragma once
#include <stdint.h>

namespace xb {

enum SetNo : uint8_t {
    SET_EXACT = 1, SET_FIXED = 2, SET_DECIMALS = 3, SET_DATEFORMAT = 4, SET_EPOCH = 5,
    SET_PATH = 6, SET_DEFAULT = 7, SET_EXCLUSIVE = 8, SET_SOFTSEEK = 9, SET_UNIQUE = 10,
    SET_DELETED = 11,
};
const int kSetCount = 47;   // entries 1..46

struct SetTable {
    uint8_t logical[kSetCount];
    uint16_t number[kSetCount];
    char* text[kSetCount];
};
extern SetTable g_set;

inline bool SetExact() { return g_set.logical[SET_EXACT] != 0; }
inline bool SetFixed() { return g_set.logical[SET_FIXED] != 0; }
inline uint16_t SetDecimals() { return g_set.number[SET_DECIMALS]; }

struct Item;

// Hook of an entry: receives the new value (null when none) and writes the answer. When a
// hook is installed it replaces the built-in behaviour of its entry.
typedef void (*SetHook)(Item* newValue, Item* answer);
// Change hook of the output entries 19, 20, 22 and 24: the new name and the additive flag
// of SET; at shut-down the name is null (no file).
typedef void (*SetChangeHook)(int no, const char* text, bool additive);
// Both answer the previous hook.
SetHook InstallSetHook(int no, SetHook fn);
SetChangeHook InstallSetChangeHook(int no, SetChangeHook fn);

// The constant colour text that SET 15 and SETCOLOR() answer.
const char* ColourText();

// Start-up defaults for the entries the core reads, and their release at shut-down.
void SettingsInit();
void SettingsRelease();

}  // namespace xb

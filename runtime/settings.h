// The runtime's global settings as the interpreter and the formatting code read them: the SET
// table, which lang/settings.cpp fills and keeps, and the hot reads of its entries.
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

// Start-up defaults for the entries the core reads, and their release at shut-down.
void SettingsInit();
void SettingsRelease();

}  // namespace xb

// National character tables for the Windows-1252 code page with Spanish rules: case mapping,
// character classes and the weights of the collation that orders strings (runtime/collation.h).
#pragma once
#include "runtime/collation.h"
#include <stdint.h>

namespace xb {

enum : uint8_t {
    CC_LETTER = 1, CC_DIGIT = 2, CC_BLANK = 4, CC_TRUE = 8, CC_FALSE = 16, CC_DOLLAR = 64,
};

extern const uint8_t g_upper[256];
extern const uint8_t g_lower[256];
extern const uint8_t g_class[256];
extern const uint8_t g_weight[256];

inline uint8_t UpperByte(uint8_t b) { return g_upper[b]; }
inline uint8_t LowerByte(uint8_t b) { return g_lower[b]; }
inline uint8_t CharClass(uint8_t b) { return g_class[b]; }

}  // namespace xb

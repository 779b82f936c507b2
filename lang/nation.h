// National character tables for the Windows-1252 code page with Spanish rules: case mapping,
// character classes and the collation that orders strings.
#pragma once
#include <stdint.h>
#include <stddef.h>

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
void UpperCopy(char* dst, const char* src, size_t n);
void LowerCopy(char* dst, const char* src, size_t n);
// -1, 0 or +1 over the first min(len, count) bytes by collation weight.
int Compare(const char* a, const char* b, size_t len, size_t count);
// The weights of n bytes: two texts of equal length compare by memcmp of their weights
// exactly as Compare orders them, equal ones included.
void CollationWeights(uint8_t* dst, const char* src, size_t n);

}  // namespace xb

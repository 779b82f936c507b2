// Case mapping and collation of text as the interpreter uses them; the national tables behind
// them are lang/nation.cpp's.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace xb {

void UpperCopy(char* dst, const char* src, size_t n);
void LowerCopy(char* dst, const char* src, size_t n);
// -1, 0 or +1 over the first min(len, count) bytes by collation weight.
int Compare(const char* a, const char* b, size_t len, size_t count);
// The weights of n bytes: two texts of equal length compare by memcmp of their weights
// exactly as Compare orders them, equal ones included.
void CollationWeights(uint8_t* dst, const char* src, size_t n);

}  // namespace xb

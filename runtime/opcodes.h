// Instruction codes as named constants, and the operand size of each code.
#pragma once
#include <stdint.h>

namespace xb {

enum Op : uint8_t {
#define OP(code, name, kind) OP_##name = code,
#include "runtime/opcodes.def"
#undef OP
};

// Bytes of operand after the code byte at pc[-1]..; pc points at the first operand byte.
uint32_t OperandSize(uint8_t code, const uint8_t* operand);

typedef uint16_t (*OpFn)();
struct OpEntry { uint8_t code; OpFn fn; };

// Instruction routines by group; each group file defines its table.
extern const OpEntry kStackOps[];   extern const int kStackOpCount;
extern const OpEntry kFlowOps[];    extern const int kFlowOpCount;
extern const OpEntry kScopeOps[];   extern const int kScopeOpCount;     // runtime/sequence.cpp
extern const OpEntry kArithOps[];   extern const int kArithOpCount;
extern const OpEntry kCallOps[];    extern const int kCallOpCount;
extern const OpEntry kVarOps[];     extern const int kVarOpCount;
extern const OpEntry kBuiltinOps[]; extern const int kBuiltinOpCount;   // runtime/ops_builtin.cpp
extern const OpEntry kNumberOps[];  extern const int kNumberOpCount;    // lang/numtext.cpp
extern const OpEntry kDateOps[];    extern const int kDateOpCount;      // lang/dates.cpp
extern const OpEntry kFieldOps[];   extern const int kFieldOpCount;     // rdd/fieldops.cpp

// Operand readers (little-endian, unaligned).
inline uint16_t ReadU16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
inline int16_t ReadI16(const uint8_t* p) { return (int16_t)ReadU16(p); }
inline uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

}  // namespace xb

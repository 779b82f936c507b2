// The table of functions that compile to single instructions (rows in runtime/inline.def),
// header-only so the compiler, the macro compiler and the by-name natives read one list.
#pragma once
#include "runtime/opcodes.h"
#include <stdint.h>
#include <string.h>

namespace xb {

enum InlineKind : uint8_t { IK_RUN, IK_OWN, IK_FRAME, IK_SUPER, IK_NONE };

struct InlineFunction {
    const char* name;    // the full name, upper case
    uint8_t shortest;    // shortest accepted abbreviation
    uint8_t fewest;      // fewest arguments
    uint8_t most;        // most arguments
    uint8_t opcode;      // instruction for `fewest` arguments; + k for fewest + k
    InlineKind kind;     // see runtime/inline.def
};

constexpr InlineFunction kInlineFunctions[] = {
#define XB_INLINE(name, shortest, fewest, most, opcode, kind) \
    {#name, shortest, fewest, most, OP_##opcode, IK_##kind},
#include "runtime/inline.def"
#undef XB_INLINE
};

// Each row's instructions, opcode .. opcode + most - fewest, are in the instruction list
// (rows of kind NONE have none).
constexpr bool IsInstruction(int code) {
    constexpr uint8_t kCodes[] = {
#define OP(code, name, kind) code,
#include "runtime/opcodes.def"
#undef OP
    };
    for (uint8_t c : kCodes)
        if (c == code) return true;
    return false;
}
constexpr bool InlineRowsAreInstructions() {
    for (const InlineFunction& f : kInlineFunctions) {
        if (f.most < f.fewest) return false;
        for (int k = 0; f.kind != IK_NONE && k <= f.most - f.fewest; ++k)
            if (!IsInstruction(f.opcode + k)) return false;
    }
    return true;
}
static_assert(InlineRowsAreInstructions(), "a row of runtime/inline.def names codes outside runtime/opcodes.def");

// The row a spelling (upper case, `length` bytes) names, or null.
inline const InlineFunction* FindInline(const char* name, size_t length) {
    for (const InlineFunction& f : kInlineFunctions) {
        const size_t full = strlen(f.name);
        if (length >= f.shortest && length <= full && memcmp(f.name, name, length) == 0) return &f;
    }
    return nullptr;
}

}  // namespace xb

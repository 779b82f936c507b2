// The macro compiler as the rest of the runtime sees it: expression text compiled at run time
// into p-code whose symbol operands are DynamicSymbol addresses, the runner of that code, the
// expansion of &name references inside text, blocks compiled from text, and the macro
// instructions (declared in runtime/services.h for the instruction table).
#pragma once
#include "runtime/item.h"
#include "runtime/services.h"

namespace xb {

enum MacroMode : uint8_t {
    MC_VALUE,   // leaves the expression's value on the stack
    MC_STORE,   // the text is an assignment target: stores the value below it
    MC_TYPE,    // as MC_VALUE, but a name that is neither field nor memvar reads as NIL
    MC_BLOCK,   // as MC_VALUE, and the expression must be one code block
};

// Compiles `length` bytes of text. Answers the code (ending with ENDPROC, owned by the
// caller, released with MacroFree) and its size, or null when the text does not compile.
uint8_t* MacroCompile(const char* text, uint32_t length, MacroMode mode, uint32_t* size);
void MacroFree(uint8_t* code);

// Runs compiled code in macro mode in the current frame and frees it; answers 0 or the
// break marker. In value modes the value is left on top of the stack.
uint16_t MacroRun(uint8_t* code);

// Compiles "{||" text "}" and evaluates it into out (a root): false when it does not compile.
bool MacroCompileBlock(const char* text, uint32_t length, Item* out);

// Type letter of a value (runtime/ops_builtin.cpp); TYPE() passes false ("U" for a WORD).
const char* TypeLetter(const Item* v, bool wordIsNumber);

// The work areas as the macro instructions read names through them, installed by the
// database layer (rdd/macroareas.cpp) before the program starts.
struct MacroAreas {
    bool (*isField)(DynamicSymbol* name);       // a field of the current area
    uint16_t (*readField)(DynamicSymbol* name); // that field's value pushed: 0, or the read's
                                                // status with nothing pushed
    uint16_t count;                             // areas are numbered below it
};
void SetMacroAreas(const MacroAreas* areas);

}  // namespace xb

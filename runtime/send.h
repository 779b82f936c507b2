// Message sends between the interpreter and the object system: the object system's side of
// a SEND (the lookup hook it installs), SEND with the handler already chosen, and the send
// lines through which the interpreter answers most sends without asking again.
#pragma once
#include "runtime/vm.h"

namespace xb {

// The object system's side of a SEND before its call is built (symbol at frame, receiver, an
// ARRAY, at frame + 1, n arguments above it; the running frame is the sender's): null when it
// answered the message in place as the call would have (the answer in *frame, the return
// item NIL), otherwise the handler the message lookup chose, for SendWith to run.
typedef Entry (*SendLookup)(Item* frame, uint16_t n);
void SetSendLookup(SendLookup fn);
// SEND n with the handler already chosen: the call sequence without the lookup.
uint16_t SendWith(uint16_t n, Entry handler);

// Send lines: what the object system answered for a message to an object whose search
// starts at its own class, when the answer does not depend on the sender (a public entry).
// SEND acts on a line without asking again: SEND_GET and SEND_SET read and write the instance
// variable at `index` (when the object has it), SEND_CALL runs `handler` in a call. SEND_METHOD
// is a method written in p-code: the interpreter runs `code` (with `table`) in the call as
// `handler` would, with the receiver's lookup class set to `owner` while it runs, and answers
// the receiver (`answerSelf`) or the method's value. The object system fills lines through
// SendLookup and empties them all whenever a method table changes.
enum : uint8_t { SEND_CALL = 1, SEND_GET = 2, SEND_SET = 3, SEND_METHOD = 4 };
struct SendLine {
    const DynamicSymbol* msg;   // null: empty
    uint16_t cls;
    uint8_t kind;
    uint8_t answerSelf;
    uint32_t index;             // the variable's element index (slot - 1; 0xFFFFFFFF: none)
    Entry handler;
    const uint8_t* code;
    SymbolRecord* table;
    uint16_t owner;
};
const uint32_t kSendLines = 256;
extern SendLine g_sendLines[kSendLines];
inline SendLine& SendLineOf(uint16_t cls, const DynamicSymbol* msg) {
    return g_sendLines[(((uintptr_t)msg >> 3) ^ (cls * 0x9E5u)) & (kSendLines - 1)];
}
void ForgetSendLines();

}  // namespace xb

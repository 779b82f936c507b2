// Error reporting used by the runtime core: the error output channel, fatal internal errors,
// the raise of operand errors from instruction results, and the message-box routine.
#pragma once
#include <stdint.h>

namespace xb {

struct Item;

// Error output channel: appends to "Error.txt" beside the executable (the first write of a run
// creates it afresh); the Windows build also shows each text in a box, the native build writes
// it to standard error.
void ErrorChannelInit(const char* exePath);
// Runners that execute programs compiled in memory put "Error.txt" beside the first source
// file instead; call before start-up.
void SetErrorDirectory(const char* dir);
void ErrorWrite(const char* text, uint32_t length);
void ErrorWrite(const char* text);
// Writes text, then the current procedure name and " (line)"; nothing when no procedure runs.
void ErrorWriteWithLocation(const char* text);

// The routine that shows message boxes (Windows); tests replace it so nothing waits.
typedef int (*BoxFn)(const char* text, const char* caption, unsigned flags);
BoxFn SetBoxRoutine(BoxFn fn);
int ShowBox(const char* text, const char* caption, unsigned flags);

// Description-table text of a gencode or internal error number.
const char* ErrorText(uint16_t code);

[[noreturn]] void FatalError(uint16_t code);
[[noreturn]] void RecoveryFailure();

// The request that detecting code passes to the raise operations.
struct ErrorDescriptor {
    uint16_t severity;
    uint16_t gencode;
    uint16_t oscode;
    uint16_t flags;          // EF_ bits
    uint16_t tries;
    uint16_t subcode;
    const char* subsystem;
    const char* description; // null: the standard text for gencode
    const char* operation;
    const char* filename;
};
enum : uint16_t { EF_RETRY = 1, EF_SUBSTITUTE = 2, EF_DEFAULT = 4 };

// The core raise: answers 0 (the handler's value is in the return item) or the break marker.
uint16_t RaiseError(const ErrorDescriptor& d, const Item* args, uint16_t count);
// Raises with retry semantics: 1 retry, 0 default, or the break marker.
uint16_t RaiseRetryable(ErrorDescriptor& d);

// Raises the error word returned by an instruction, with its operands on the stack.
// Answers 0 continue (substituted), 1 retry, or the break marker.
uint16_t RaiseOperandError(uint16_t word);

}  // namespace xb

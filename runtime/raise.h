// What the interpreter needs of the error system, implemented by lang/errors.cpp and the
// error channel: the error output channel, fatal internal errors, the descriptor that
// detecting code fills and the raise operations.
#pragma once
#include "runtime/errors.h"
#include <stdint.h>

namespace xb {

struct Item;
struct DynamicSymbol;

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

// The shut-down's closing begins (after the EXIT procedures): the error block is released
// and a handler that ended the program counts as left. From here on an error raised with no
// block installed is written to the error channel as one line with its location and answers
// the break marker, so the closing step that raised it is abandoned and the rest go on.
void ErrorsClosing();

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

    // The optional parts, set in the expression that builds the descriptor.
    ErrorDescriptor& File(const char* name) { filename = name; return *this; }
    ErrorDescriptor& Os(int32_t code) { oscode = (uint16_t)code; return *this; }
    ErrorDescriptor& Tries(uint16_t n) { tries = n; return *this; }
    ErrorDescriptor& Text(const char* text) { description = text; return *this; }
    ErrorDescriptor& Op(const char* name) { operation = name; return *this; }
};
enum : uint16_t { EF_RETRY = 1, EF_SUBSTITUTE = 2, EF_DEFAULT = 4 };
enum : uint16_t { SEVERITY_WARNING = 1, SEVERITY_ERROR = 2 };

// The descriptor of an error (severity error), every part not named zero.
inline ErrorDescriptor ErrorOf(GenCode gen, uint16_t subcode, uint16_t flags = 0,
                               const char* subsystem = nullptr, const char* operation = nullptr) {
    return {SEVERITY_ERROR, gen, 0, flags, 0, subcode, subsystem, nullptr, operation, nullptr};
}

// The core raise: answers 0 (the handler's value is in the return item) or the break marker.
uint16_t RaiseError(const ErrorDescriptor& d, const Item* args, uint16_t count);
// Raises with retry semantics: 1 retry, 0 default, or the break marker.
uint16_t RaiseRetryable(ErrorDescriptor& d);

// The retrying raise of a name that resolves to nothing (variable: gencode 14 subcode 1003;
// alias: gencode 15 subcode 1002), tries counted: `resolved` runs the lookup first and again
// after each retry. Answers 0 once it answers true, or the break marker when the handler
// breaks or errors are suppressed.
uint16_t RaiseUnresolved(const char* name, bool alias, bool (*resolved)(void*), void* context);
template <typename F> uint16_t RaiseUnresolved(const char* name, bool alias, F resolved) {
    return RaiseUnresolved(name, alias, [](void* c) { return (*(F*)c)(); }, &resolved);
}

// Raises the error word returned by an instruction, with its operands on the stack.
// Answers 0 continue (substituted), 1 retry, or the break marker.
uint16_t RaiseOperandError(uint16_t word);

// Errors of built-in functions: operation = the running function, ARGS = its parameters,
// canRetry cleared. Answers 0 when canSubstitute or canDefault was given (the handler's value
// in the return item is the function's result), or the break marker; any other answer of
// the handler is a recovery failure.
uint16_t RaiseCallError(GenCode gencode, const char* subsystem, uint16_t subcode, uint16_t flags);
uint16_t RaiseArgumentError(const char* subsystem, uint16_t subcode, uint16_t flags);
// "Area de trabajo no usada" (gencode 35, canDefault) through RaiseRetryable.
uint16_t RaiseNoTableError(const char* subsystem, uint16_t subcode);

// A call of a function symbol without an implementation (gencode 12, subcode 1001, ARGS =
// the call's parameters), on the frame the call built. The unresolved-function hook is
// asked first: 0 = it handled the call, the break marker passes on, anything else raises.
// Nothing is raised when the calling frame suppresses errors (the break marker).
uint16_t RaiseUndefinedFunction(DynamicSymbol* function);
typedef uint16_t (*UnresolvedHook)(const char* name);
UnresolvedHook SetUnresolvedHook(UnresolvedHook hook);   // answers the previous hook
// True when the frame that made the running call suppresses errors (TYPE()).
bool CallerSuppressesErrors();

// The error paths of messages (lang/classes.cpp), handlers on the current send frame. The
// message error: gencode 13 subcode 1004 (16 / 1005 for "_" names), the receiver and
// arguments as ARGS, the substituted value as the answer. The read-only error: gencode 39
// subcode 1005. Both answer nothing when the caller suppresses errors (the break marker
// unwinds).
void RaiseMessageError();
void RaiseReadOnlyError();

}  // namespace xb

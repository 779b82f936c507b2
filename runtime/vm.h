// Interpreter state, the evaluation stack and item pool, and the calls into p-code.
//
// Evaluation stack: one block of kStackSlots Items; slot 0 is the return item; the top points
// at the topmost occupied Item. Item pool: a second block of the same size used from its high
// end downwards for module statics and loose items.
//
// A call occupies on the stack: frame item (SYMBOL), self slot, arguments, then (p-code) the
// missing parameters and the locals. While the frame exists:
//   frame item: width = stack index of the caller's frame item; dec = saved arg count (low
//               byte) | saved local count << 8; payload = {called symbol or detached-locals
//               array, running-function symbol}
//   self slot:  width = saved frame flags; dec = saved current line
// The "saved" fields keep the state of the frame's own call while a callee runs; they are
// read and written only through the frame accessors below.
#pragma once
#include "item.h"
#include "symbols.h"
#include "runtime/settings.h"

namespace xb {

const uint32_t kStackSlots = 131170;
const uint16_t kBreak = 0xFFFF;    // the break marker
const uint16_t kDetached = 0xFFFF; // home-frame index of a block whose locals are detached

enum : uint16_t {
    FF_PCODE = 0x0001,
    FF_COPYLIT = 0x0004,
    FF_PRIVATES = 0x0008,
    FF_DEBUGSKIP = 0x0010,
    FF_NOERRORS = 0x0040,
};

// Code block body (Part of the block value; the value header's data points at it).
struct BlockBody {
    uint16_t flags;            // 0x0001 module p-code, 0x0004 owns a copy of its p-code
    const uint8_t* code;
    SymbolRecord* table;
    Item* homeFrame;
    uint8_t localCount;
    Item* staticsBase;
    DynamicSymbol* creator;
    Item detached;             // NIL, or ARRAY of the detached locals
};
enum : uint16_t { BB_MODULE = 0x0001, BB_OWNCODE = 0x0004 };

struct VM {
    const uint8_t* pc;
    SymbolRecord* table;
    uint16_t depth;
    uint8_t running;
    Item* frame;              // frame item of the running call
    uint16_t homeFrame;       // stack index of the home frame, kDetached when detached
    uint8_t localCount;
    Item* staticsBase;
    uint16_t argCount;
    uint16_t line;
    uint16_t flags;           // frame flags
    uint16_t unwind;          // 0, or kBreak while unwinding
    SymbolRecord* callerTable;

    Item* base;               // slot 0, the return item
    Item* top;
    Item* limit;
    Item* poolBase;
    Item* poolEnd;            // last pool slot
    Item* poolPtr;            // next free pool slot
    Item* looseFree;          // free list of released loose items
};
extern VM vm;

inline Item* ReturnItem() { return vm.base; }
inline uint16_t StackIndex(const Item* it) { return (uint16_t)(it - vm.base); }

// ---- stack and pool ------------------------------------------------------------------------
void StackInit();
void StackRelease();
inline Item* Push() { return ++vm.top; }
inline void Pop() { --vm.top; }
[[noreturn]] void StackExhausted();   // internal error 667
inline void StackOverflowCheck() {
    if (vm.top > vm.limit || vm.poolPtr < vm.poolBase) StackExhausted();
}
Item* Dereference(Item* it);
// Copies `src` into `dest` with the store rule: through references, MEMO dropped, SET FIXED
// for doubles; without touching the stack.
inline void StoreItem(Item* dest, const Item* src) {
    if (dest->type & M_REF) dest = Dereference(dest);
    *dest = *src;
    if ((dest->type & (T_STRING | T_MEMO)) == (T_STRING | T_MEMO)) dest->type = T_STRING;
    else if (dest->type == T_DOUBLE && SetFixed()) { dest->width = 0; dest->dec = SetDecimals(); }
}
// The store rule into dest, then pops the top.
inline void StoreTop(Item* dest) { StoreItem(dest, vm.top); --vm.top; }
Item* NewLooseItem(const Item* source = nullptr);
void ReleaseLooseItem(Item* it);
Item* TakeStatics(uint16_t count, uint16_t* offset);
void MarkStackRoots(void (*mark)(Item*));

// ---- interpreter ----------------------------------------------------------------------------
extern "C" uint16_t xb_Execute(const uint8_t* pc, SymbolRecord* table);
inline uint16_t Execute(const uint8_t* pc, SymbolRecord* table) { return xb_Execute(pc, table); }
typedef uint16_t (*OpFn)();
// Installs an instruction routine (the object system installs PUSHSUPER and NOP3).
void InstallOpcode(uint8_t code, OpFn fn);
bool OpcodeInstalled(uint8_t code);
// Whether the object system has made its first class (its NOP3 is installed).
bool ObjectSystemStarted();

// Idle handler table: routines called by IdleProcess whose mask has the idle bit 0x2000.
typedef void (*IdleFn)();
void AddIdleHandler(IdleFn fn, uint16_t mask);
void IdleProcess();
void ReleaseIdleHandlers();

// Sequence participants (event 1 SEQBEGIN, 2 recovery, 3 SEQEND).
typedef void (*SeqParticipant)(int event, uint32_t* save);
bool AddSeqParticipant(SeqParticipant p);

// ---- calls (the symbol, self slot and arguments already pushed) ----------------------------
// Two rules every native routine lives by:
//  1. Keep a first heap value in a root (a stack slot, the return item or a loose item)
//     before creating a second: every value creation may run a collection, and a value held
//     only in a native variable is not seen by it.
//  2. Pass the break marker upward: when a call back into p-code (CallDo, CallSend,
//     CallEval, EvalCodeBlock) or a raise answers kBreak, stop and return it to the caller
//     at once, without using the return item, so BREAK and QUIT unwind to their target.
uint16_t CallDo(uint16_t n);
uint16_t CallSend(uint16_t n);
uint16_t CallEval(uint16_t n);
uint16_t EvalCodeBlock(Item* block);
uint16_t EvalCodeBlock(Item* block, Item* arg);
// Message lookup hook of the object system: the method entry for a receiver, or null.
// (The object system's side of SEND itself is in runtime/send.h.)
typedef Entry (*MessageLookup)(Item* receiver, DynamicSymbol* message);
void SetMessageLookup(MessageLookup fn);
// The p-code and module table behind the entry stub of a compiled function; false for any
// other entry (a native routine).
bool PcodeOfEntry(Entry e, const uint8_t** code, SymbolRecord** table);
// The return sequence's part for a frame whose locals were detached (its type is ARRAY).
void DetachFrameLocals(Item* frame);
// Class names for procedure names of methods ("TFORM1:CREATE"); installed by the object system.
typedef const char* (*ClassNameFn)(uint16_t classHandle);
void SetClassNameHook(ClassNameFn fn);

// Frame walking: FrameAt(0) is the running frame; null when there is no such frame.
Item* FrameAt(uint16_t level);
// PROCNAME text of a frame into buf (at least 130 bytes); returns its length.
int FrameName(Item* frame, char* buf);
uint16_t FrameLine(Item* frame, uint16_t level);

// ---- memvars --------------------------------------------------------------------------------
Item* MemvarSlot(uint16_t slot);
void DeclarePublic(DynamicSymbol* s);
void DeclarePrivate(DynamicSymbol* s);
void ReleasePrivates();
// Hands the PRIVATEs that the frame `from` declared to the frame `to`, which releases them
// when it returns (the runner's prompt keeps those each typed line creates).
void AdoptPrivates(Item* from, Item* to);
void ClearMemvars();
void ReleaseMemvars();
void MarkMemvarRoots(void (*mark)(Item*));

// ---- frame accessors (the frame layout at the top) -------------------------------------------
// The caller's frame item (vm.base for the outermost call).
inline Item* CallerOf(const Item* frame) { return vm.base + frame->width; }
inline void SetCaller(Item* frame, const Item* caller) { frame->width = StackIndex(caller); }
// The symbol PROCNAME names: the called symbol, or a block's creator while the block runs.
inline DynamicSymbol* RunningSymbol(const Item* frame) { return (DynamicSymbol*)frame->u.two.hi; }
inline void SetRunningSymbol(Item* frame, DynamicSymbol* s) { frame->u.two.hi = s; }
// The frame flags and current line of the frame's own call, kept while a callee runs.
inline uint16_t SavedFlags(const Item* frame) { return frame[1].width; }
inline uint16_t SavedLine(const Item* frame) { return frame[1].dec; }
inline void SaveFlagsAndLine(Item* frame, uint16_t flags, uint16_t line) {
    frame[1].width = flags;
    frame[1].dec = line;
}
// Its argument and local counts, kept the same way.
inline uint8_t SavedArgCount(const Item* frame) { return (uint8_t)(frame->dec & 0xFF); }
inline uint8_t SavedLocalCount(const Item* frame) { return (uint8_t)(frame->dec >> 8); }
inline void SaveCounts(Item* frame, uint16_t argCount, uint8_t localCount) {
    frame->dec = (uint16_t)((argCount & 0xFF) | (localCount << 8));
}

// ---- the call sequence's two halves ---------------------------------------------------------
// Shared by the calls of DO, FUNC, SEND and EVAL and by the methods the interpreter runs in
// place. EnterFrame keeps the running frame's state in its frame and self Items and makes
// `frame` (the symbol Item under n arguments) the running frame with `flags`; it answers the
// caller.
// LeaveFrame drops the callee's stack, moves its locals into their detached array (`detach`,
// for a frame whose blocks took them), releases its PRIVATEs and makes the caller the
// running frame again. The statics base and home frame are the caller's to keep.
inline Item* EnterFrame(Item* frame, uint16_t n, uint16_t flags) {
    Item* caller = vm.frame;
    SaveCounts(caller, vm.argCount, vm.localCount);
    SaveFlagsAndLine(caller, vm.flags, vm.line);
    SetCaller(frame, caller);
    SetRunningSymbol(frame, frame->u.sym);   // the called symbol
    vm.frame = frame;
    vm.callerTable = vm.table;
    vm.flags = flags;
    vm.line = 0;
    vm.argCount = n;
    return caller;
}

inline void LeaveFrame(Item* frame, Item* caller, bool detach) {
    vm.top = frame;
    if (detach && frame->type == T_ARRAY) DetachFrameLocals(frame);
    if (vm.flags & FF_PRIVATES) ReleasePrivates();
    vm.frame = caller;
    vm.line = SavedLine(caller);
    vm.flags = SavedFlags(caller);
    vm.argCount = SavedArgCount(caller);
    vm.localCount = SavedLocalCount(caller);
}

// ---- start-up and shut-down -----------------------------------------------------------------
int StartUp(int argc, char** argv);     // the process entry; never returns
// The same for a host that composes the program's command line itself (the runner): the
// line's first token stands for the program, the rest are its arguments.
int StartUpWithCommandLine(const char* programPath, const char* line);
// The runtime's argument vector as split at start-up (element 0 the program, switches kept).
int ArgumentCount();
const char* Argument(int i);
[[noreturn]] void ShutDown(int request);
// Subsystems hook into shut-down: phase 0 closes (work areas, console), phase 1 releases
// (class tables and the like) before the heap is torn down. A phase 0 hook is called again
// when the shut-down is entered again from inside it (a fatal error there): it goes on after
// the piece it was working on.
typedef void (*ShutdownFn)();
void AddShutdownHook(int phase, ShutdownFn fn);
bool CallWithArguments(DynamicSymbol* s);
extern int32_t g_errorLevel;

}  // namespace xb

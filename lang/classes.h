// The object system: class records and their method tables, message lookup, instance and
// class variables, properties, SELF/SUPER, and instances. Native classes (the error class,
// the GUI library) build their classes through the routines below; classes written in the
// language do it through __CLASSDEF, __CLASSDAT, __CLASSMET, __CLASSPTY and __CLASSOBJ.
//
// An object is an ARRAY whose value header carries a non-zero class handle; its elements are
// the instance variables, numbered from 1. The Item that refers to it carries the lookup
// class (where the next message search starts) and the self-access flag (set by SELF/SUPER).
//
// Handlers (MethodEntry::handler, unknown-message handlers) are `void fn()`, like native
// built-ins: they run on the frame the send built (message symbol in the frame item, the
// receiver in the self slot, parameter k at vm.frame + k + 1), leave the answer in the
// return item, and on a break marker from a raise or a call set vm.unwind = kBreak and
// return at once.
#pragma once
#include "runtime/vm.h"
#include "runtime/raise.h"

namespace xb {

// Scopes of method entries.
enum : uint8_t { SCOPE_PUBLIC = 0, SCOPE_MODULE = 1, SCOPE_FAMILY = 2 };
// Kinds: data entries 0 instance variable, 1 class variable; property entries the accessor
// kind (0 method, 1 instance variable, 2 class variable; 3 and 4 not supported).
enum : uint8_t { DATA_INSTANCE = 0, DATA_CLASS = 1 };
enum : uint8_t { ACC_METHOD = 0, ACC_INSTVAR = 1, ACC_CLASSVAR = 2 };

struct MethodEntry {
    DynamicSymbol* message;   // upper case; setters start with "_"
    uint32_t key;             // the message's hash; the table is sorted by key, largest first
    Entry handler;            // answers the message
    uint8_t scope;            // SCOPE_*
    uint8_t kind;             // DATA_* or ACC_*
    uint16_t slot;            // variable index (1-based); 0 = not resolved yet
    uint16_t owner;           // class that registered the entry (kept when inherited)
    uint16_t pad;
    uint32_t ownerModule;     // module identity of the owner at registration
    union {
        Entry fn;             // methods: the implementation; read-only setters: the raise
        DynamicSymbol* sym;   // properties: the accessor target's name
        uint32_t raw;
    } target;
};
static_assert(sizeof(MethodEntry) == 28, "method entry is 28 bytes");

// Called after an instance of a class with a creator function is made.
typedef void (*LinkHook)(Item* object, void* native);
// Makes a fresh native object and leaves its language object in the return item.
typedef void (*CreatorFn)();

struct ClassRecord {
    DynamicSymbol* name;      // upper case
    MethodEntry* methods;
    uint16_t count;
    uint16_t capacity;
    uint32_t module;          // module identity (a module table address); 0 for native classes
    uint16_t parent;          // 0 = none
    uint16_t pad;
    Item prototype;           // ARRAY; each instance is a deep copy of it
    Item classData;           // ARRAY of the class variables
    LinkHook link;
    CreatorFn creator;
    void* pendingNative;      // native object made while the class was defined
    Entry unknown;            // handler for messages without an entry
};

// ---- classes --------------------------------------------------------------------------------
// Creates a class with room for `capacity` entries (at least 1); answers its handle. The
// first call installs PUSHSUPER and NOP3, the message lookup and the class-name hook
// (internal error 30 if NOP3 is taken already).
uint16_t ClassCreate(uint16_t capacity, DynamicSymbol* name);
// The record of a handle, null for 0 or a handle that does not exist.
ClassRecord* ClassAt(uint16_t handle);
uint16_t ClassCount();
// Name of a class ("" for an invalid handle) and its parent (0 for none or invalid).
const char* ClassName(uint16_t handle);
uint16_t ClassParent(uint16_t handle);
// True when the class or one of its ancestors is named `name` (case ignored).
bool ClassIsA(uint16_t handle, const char* name);

// ---- method tables ------------------------------------------------------------------------
// Finds the entry of `message` or inserts a fresh one (all fields 0 but message and key) at
// its sorted place, then sets its handler. Answers the entry; callers set the other fields.
// The pointer stays valid until the next entry is added to the same class.
MethodEntry* ClassAddMethod(uint16_t handle, DynamicSymbol* message, Entry handler);
// Adds a method whose handler runs `impl` on the send frame, with the receiver's lookup class
// set to this class (so SUPER inside resolves from here): result kind 0 answers the receiver,
// 1 the implementation's value. hasCode false: no code (kind 0 answers the receiver, 1 NIL);
// hasCode with a null impl: the message takes the unknown-message path. Sets scope, owner,
// owner module and target.
MethodEntry* ClassAddCode(uint16_t handle, DynamicSymbol* message, uint8_t resultKind,
                          uint8_t scope, bool hasCode, Entry impl);
// The entry of `message` in the class, or null.
MethodEntry* ClassFindMethod(uint16_t handle, DynamicSymbol* message);

// Adds an instance variable (kind DATA_INSTANCE: one more prototype element) or a class
// variable (DATA_CLASS: one more class-data element) holding `initial` (NIL when null), with
// the entries NAME and _NAME. Answers the new slot, 0 for an invalid handle or kind.
uint16_t ClassAddData(uint16_t handle, uint8_t kind, uint8_t scope, DynamicSymbol* name,
                      const Item* initial);
// Adds a property: NAME reads through `readTarget` (accessor kind readKind), _NAME writes
// through `writeTarget`, or raises the read-only error when writeTarget is null.
void ClassAddProperty(uint16_t handle, uint8_t scope, DynamicSymbol* name,
                      DynamicSymbol* readTarget, uint8_t readKind,
                      DynamicSymbol* writeTarget, uint8_t writeKind);

// ---- objects --------------------------------------------------------------------------------
// Makes a new instance into `out` (deep copy of the prototype, native object adopted or
// created, link hook called). False (out = NIL) for an invalid handle. `out` must be a root.
bool ClassInstantiate(uint16_t handle, Item* out);
// Class handle of an object Item (dereferenced by the caller), 0 for any other value.
inline uint16_t ObjectClass(const Item* it) {
    return (it->type & T_ARRAY) ? it->u.hdr->classHandle : 0;
}
// Module identity of the module a code block was compiled in.
uint32_t BlockModule(const Item* block);

}  // namespace xb

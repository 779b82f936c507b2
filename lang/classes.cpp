// The class table and method tables, message lookup with scopes and the universal messages
// (and the send lines it fills for the interpreter), the handlers of data, method and
// property entries, SELF/SUPER support (PUSHSUPER, NOP3), instances, and the release of the
// tables at shut-down.
#include "lang/classes.h"
#include "runtime/memory.h"
#include "runtime/opcodes.h"
#include "runtime/send.h"
#include "lang/errors.h"
#include "lang/nation.h"
#include <string.h>

namespace xb {

static ClassRecord** s_classes;
static uint16_t s_classCount, s_classCap;
static bool s_started;

// The entry the last lookup answered, so the handler it chose need not search again.
static uint16_t s_lastClass;
static MethodEntry* s_lastEntry;

// Entries found by class and message, direct-mapped; emptied whenever any table changes.
struct CacheLine { const DynamicSymbol* msg; uint16_t cls; MethodEntry* entry; };
const uint32_t kCacheLines = 512;
static CacheLine s_cache[kCacheLines];
static inline CacheLine& LineOf(uint16_t cls, const DynamicSymbol* msg) {
    return s_cache[(((uintptr_t)msg >> 3) ^ (cls * 0x9E5u)) & (kCacheLines - 1)];
}
static void ForgetEntries() {
    memset(s_cache, 0, sizeof s_cache);
    s_lastEntry = nullptr;
    ForgetSendLines();
}

ClassRecord* ClassAt(uint16_t handle) {
    return handle >= 1 && handle <= s_classCount ? s_classes[handle - 1] : nullptr;
}
uint16_t ClassCount() { return s_classCount; }

const char* ClassName(uint16_t handle) {
    ClassRecord* c = ClassAt(handle);
    return c ? c->name->name : "";
}

uint16_t ClassParent(uint16_t handle) {
    ClassRecord* c = ClassAt(handle);
    return c ? c->parent : 0;
}

static bool SameNameNoCase(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (UpperByte((uint8_t)*a) != UpperByte((uint8_t)*b)) return false;
    return *a == *b;
}

// The class, then its ancestors. A parent is made before its children, so handles fall
// along the chain; a chain that does not fall (a native caller's mistake) ends there.
template <typename F> static bool AnyInFamily(uint16_t handle, F test) {
    for (ClassRecord* c = ClassAt(handle); c; ) {
        if (test(c)) return true;
        if (c->parent == 0 || c->parent >= handle) break;
        handle = c->parent;
        c = ClassAt(handle);
    }
    return false;
}

bool ClassIsA(uint16_t handle, const char* name) {
    return AnyInFamily(handle, [&](ClassRecord* c) { return SameNameNoCase(c->name->name, name); });
}

uint32_t BlockModule(const Item* block) {
    return (uint32_t)(uintptr_t)((const BlockBody*)block->u.hdr->data)->table;
}

// ---- method tables ------------------------------------------------------------------------

static inline bool SameMessage(const DynamicSymbol* a, const DynamicSymbol* b) {
    return a == b || strcmp(a->name, b->name) == 0;
}

// The entry of msg, or null with *at = where it would be inserted. Keys run from the largest
// down; messages whose names share a key sit side by side.
static MethodEntry* Search(const ClassRecord* c, const DynamicSymbol* msg, uint16_t* at) {
    uint32_t key = msg->hash;
    MethodEntry* m = c->methods;
    uint32_t lo = 0, hi = c->count;
    while (lo < hi) {
        uint32_t mid = (lo + hi) / 2;
        if (m[mid].key > key) lo = mid + 1; else hi = mid;
    }
    for (; lo < c->count && m[lo].key == key; lo++)
        if (SameMessage(m[lo].message, msg)) return &m[lo];
    if (at) *at = (uint16_t)lo;
    return nullptr;
}

__attribute__((noinline)) static MethodEntry* FindSlow(CacheLine& l, uint16_t cls, const DynamicSymbol* msg) {
    ClassRecord* c = ClassAt(cls);
    if (!c) return nullptr;
    MethodEntry* e = Search(c, msg, nullptr);
    l = {msg, cls, e};
    return e;
}

// The entry of msg in class cls through the cache (the miss, too, is remembered).
static inline __attribute__((always_inline)) MethodEntry* Find(uint16_t cls, const DynamicSymbol* msg) {
    CacheLine& l = LineOf(cls, msg);
    if (__builtin_expect(l.msg == msg && l.cls == cls, 1)) return l.entry;
    return FindSlow(l, cls, msg);
}

MethodEntry* ClassFindMethod(uint16_t handle, DynamicSymbol* message) { return Find(handle, message); }

MethodEntry* ClassAddMethod(uint16_t handle, DynamicSymbol* message, Entry handler) {
    ClassRecord* c = ClassAt(handle);
    if (!c) return nullptr;
    ForgetEntries();   // the table may move
    uint16_t at = 0;
    MethodEntry* e = Search(c, message, &at);
    if (!e) {
        if (c->count == 0xFFFF) FatalError(30);
        if (c->count == c->capacity) {
            uint32_t cap = (uint32_t)c->capacity + 128;
            if (cap > 0xFFFF) cap = 0xFFFF;
            c->methods = (MethodEntry*)Realloc(c->methods, SizeMul(cap, sizeof(MethodEntry)));
            c->capacity = (uint16_t)cap;
        }
        e = c->methods + at;
        memmove(e + 1, e, (size_t)(c->count - at) * sizeof(MethodEntry));
        memset(e, 0, sizeof *e);
        e->message = message;
        e->key = message->hash;
        c->count++;
    }
    e->handler = handler;
    return e;
}

// The entry of msg in class cls, reusing what the lookup found for this very send.
static inline __attribute__((always_inline)) MethodEntry* FindFrom(uint16_t cls, DynamicSymbol* msg) {
    if (s_lastEntry && s_lastClass == cls && s_lastEntry->message == msg) return s_lastEntry;
    return Find(cls, msg);
}

// ---- the message error paths --------------------------------------------------------------

static inline Item* Receiver() { return vm.frame + 1; }
static inline DynamicSymbol* Message() { return vm.frame->u.sym; }

static void RaiseOnFrame(GenCode gencode, uint16_t subcode, const char* operation) {
    if (CallerSuppressesErrors()) { vm.unwind = kBreak; return; }
    ErrorDescriptor d = ErrorOf(gencode, subcode, EF_SUBSTITUTE, "BASE", operation);
    if (RaiseError(d, Receiver(), (uint16_t)(vm.argCount + 1)) == kBreak) vm.unwind = kBreak;
}

void RaiseMessageError() {
    const char* name = Message()->name;
    if (name[0] == '_') RaiseOnFrame(GEN_NO_INSTANCE_VARIABLE, 1005, name + 1);
    else RaiseOnFrame(GEN_NO_METHOD, 1004, name);
}

void RaiseReadOnlyError() {
    const char* name = Message()->name;
    RaiseOnFrame(GEN_READ_ONLY, 1005, name[0] == '_' ? name + 1 : name);
}

// ---- receivers ----------------------------------------------------------------------------

// Where a search for a message to this object starts: SELF and SUPER Items carry it, any
// other object Item starts at the object's own class.
static inline uint16_t StartClass(const Item* obj) {
    return obj->u.obj.selfAccess ? obj->u.obj.lookupClass : obj->u.hdr->classHandle;
}

// The unknown-message path of the class a search started at.
static void AnswerUnknown() {
    Item* r = Receiver();
    ClassRecord* c = (r->type & T_ARRAY) && r->u.hdr->classHandle ? ClassAt(StartClass(r)) : nullptr;
    (c ? c->unknown : RaiseMessageError)();
}

// Element `slot` of an array, or null when the array is shorter.
static inline Item* SlotIn(Item* array, uint16_t slot) {
    return (array->type & T_ARRAY) && slot >= 1 && slot <= ArrLen(array) ? ArrData(array) + (slot - 1) : nullptr;
}

static const Item kNil = {};

// The first of the n arguments above a send's receiver, dereferenced; NIL when none.
static inline const Item* FirstArgOf(Item* receiver, uint16_t n) {
    if (n == 0) return &kNil;
    Item* a = receiver + 1;
    return (a->type & M_REF) ? Dereference(a) : a;
}
static inline const Item* FirstArg() { return FirstArgOf(Receiver(), vm.argCount); }

// Reads (value null) or writes (value, by the store rule) one variable; its value is the
// answer, put into *out. The value goes to both places from one copy in hand.
static inline void AccessSlot(Item* slot, const Item* value, Item* out) {
    if (!value) { *out = *slot; return; }
    if (slot->type & M_REF) slot = Dereference(slot);
    uint16_t t = value->type;
    if ((t & (T_STRING | T_MEMO)) != (T_STRING | T_MEMO) && !(t == T_DOUBLE && SetFixed())) {
        ItemWords v = ItemBits(value);   // stored as it is
        PutItemBits(slot, v);
        PutItemBits(out, v);
        return;
    }
    Item v = *value;
    if (t & T_MEMO) v.type = T_STRING;
    else { v.width = 0; v.dec = SetDecimals(); }
    *slot = v;
    *out = v;
}

// ---- handlers of data entries -------------------------------------------------------------

// The entry of the running message, searched in the class of the receiver's value header.
static MethodEntry* OwnEntry() {
    Item* r = Receiver();
    if (!(r->type & T_ARRAY)) return nullptr;
    return FindFrom(r->u.hdr->classHandle, Message());
}

static void InstVar(bool write) {
    MethodEntry* e = OwnEntry();
    Item* slot = e ? SlotIn(Receiver(), e->slot) : nullptr;
    if (!slot) { RaiseMessageError(); return; }
    AccessSlot(slot, write ? FirstArg() : nullptr, ReturnItem());
}

static void ClassVar(bool write) {
    MethodEntry* e = OwnEntry();
    ClassRecord* c = e ? ClassAt(Receiver()->u.hdr->classHandle) : nullptr;
    Item* slot = c ? SlotIn(&c->classData, e->slot) : nullptr;
    if (!slot) { RaiseMessageError(); return; }
    AccessSlot(slot, write ? FirstArg() : nullptr, ReturnItem());
}

static void GetInstVar() { InstVar(false); }
static void SetInstVar() { InstVar(true); }
static void GetClassVar() { ClassVar(false); }
static void SetClassVar() { ClassVar(true); }

uint16_t ClassAddData(uint16_t handle, uint8_t kind, uint8_t scope, DynamicSymbol* name,
                      const Item* initial) {
    ClassRecord* c = ClassAt(handle);
    if (!c || kind > DATA_CLASS) return 0;
    Item* target = kind == DATA_INSTANCE ? &c->prototype : &c->classData;
    if (ArrLen(target) >= 0xFFFF) return 0;
    ResizeArray(target, 1);
    uint16_t slot = (uint16_t)ArrLen(target);
    Item* elem = ArrData(target) + (slot - 1);
    if (initial) StoreItem(elem, initial); else elem->type = T_NIL;

    char setter[kMaxName + 2];
    setter[0] = '_';
    strcpy(setter + 1, name->name);
    struct { DynamicSymbol* msg; Entry fn; } pair[2] = {
        {name, kind == DATA_INSTANCE ? GetInstVar : GetClassVar},
        {Intern(setter), kind == DATA_INSTANCE ? SetInstVar : SetClassVar},
    };
    for (auto& p : pair) {
        MethodEntry* e = ClassAddMethod(handle, p.msg, p.fn);
        e->scope = scope; e->kind = kind; e->slot = slot;
        e->owner = handle; e->ownerModule = c->module;
    }
    return slot;
}

// ---- handlers of method entries -----------------------------------------------------------

// Runs the implementation of the running message with the receiver's lookup class set to
// the class that defined it (so SUPER inside resolves from there). False when unwinding or
// when the message was answered by the unknown-message path.
static bool RunImplementation() {
    Item* r = Receiver();
    MethodEntry* e = (r->type & T_ARRAY) ? FindFrom(StartClass(r), Message()) : nullptr;
    if (!e) { RaiseMessageError(); return false; }
    Entry fn = e->target.fn;
    PutObject(r, r, r->u.obj.selfAccess, e->owner);
    fn();
    if (!r->u.obj.selfAccess) PutObject(r, r, 0, r->u.hdr->classHandle);
    return vm.unwind != kBreak;
}

static void AnswerReceiver() { PutPlain(ReturnItem(), Receiver()); }

static void RunThenSelf() { if (RunImplementation()) AnswerReceiver(); }
static void RunThenValue() { RunImplementation(); }
static void JustSelf() { AnswerReceiver(); }
static void JustNil() { ReturnItem()->type = T_NIL; }
// A method whose implementation is a number or a function that does not exist.
static void MethodAbsent() { AnswerUnknown(); }

MethodEntry* ClassAddCode(uint16_t handle, DynamicSymbol* message, uint8_t resultKind,
                          uint8_t scope, bool hasCode, Entry impl) {
    static const Entry kTable[2][2] = {{JustSelf, RunThenSelf}, {JustNil, RunThenValue}};
    ClassRecord* c = ClassAt(handle);
    if (!c) return nullptr;
    Entry handler = hasCode && !impl ? MethodAbsent : kTable[resultKind & 1][hasCode ? 1 : 0];
    MethodEntry* e = ClassAddMethod(handle, message, handler);
    e->scope = scope;
    e->owner = handle;
    e->ownerModule = c->module;
    e->target.fn = impl;
    return e;
}

static inline bool HasCode(const MethodEntry* e) {
    return e->handler == RunThenSelf || e->handler == RunThenValue;
}

// ---- properties ---------------------------------------------------------------------------

// Module identity of a class or one of its ancestors equals `module`.
static bool FamilyHasModule(uint16_t cls, uint32_t module) {
    return AnyInFamily(cls, [&](ClassRecord* c) { return c->module == module; });
}

// The slot of the variable a property reads, cached in the property's entry.
static uint16_t ResolveSlot(MethodEntry* e, uint16_t cls, Entry varHandler) {
    if (e->slot == 0) {
        MethodEntry* v = FindFrom(cls, e->target.sym);
        if (v && v->handler == varHandler) e->slot = v->slot;
    }
    return e->slot;
}

static void RunProperty() {
    Item* r = Receiver();
    if (!(r->type & T_ARRAY)) { RaiseMessageError(); return; }
    MethodEntry* e = FindFrom(StartClass(r), Message());
    if (!e) { RaiseMessageError(); return; }
    uint16_t cls = e->owner;
    r->u.obj.lookupClass = cls;
    ClassRecord* lc = ClassAt(cls);
    bool allowed = e->scope == SCOPE_MODULE ? lc && lc->module == e->ownerModule
                 : e->scope == SCOPE_FAMILY ? FamilyHasModule(cls, e->ownerModule)
                 : true;
    bool write = Message()->name[0] == '_';
    if (!allowed) {
        RaiseMessageError();
    } else if (e->kind == ACC_INSTVAR || e->kind == ACC_CLASSVAR) {
        bool inst = e->kind == ACC_INSTVAR;
        uint16_t slot = ResolveSlot(e, cls, inst ? GetInstVar : GetClassVar);
        ClassRecord* own = ClassAt(r->u.hdr->classHandle);
        Item* at = slot == 0 ? nullptr : inst ? SlotIn(r, slot) : own ? SlotIn(&own->classData, slot) : nullptr;
        if (!at) RaiseMessageError();
        else AccessSlot(at, write && vm.argCount > 0 ? FirstArg() : nullptr, ReturnItem());
    } else if (e->kind == 3 || e->kind == 4) {
        ReturnItem()->type = T_NIL;   // accessor kinds without a target: the answer is NIL
    } else {
        MethodEntry* m = FindFrom(cls, e->target.sym);
        if (!m || !HasCode(m)) RaiseMessageError();
        else m->target.fn();
    }
    if (!r->u.obj.selfAccess) r->u.obj.lookupClass = r->u.hdr->classHandle;
}

void ClassAddProperty(uint16_t handle, uint8_t scope, DynamicSymbol* name,
                      DynamicSymbol* readTarget, uint8_t readKind,
                      DynamicSymbol* writeTarget, uint8_t writeKind) {
    ClassRecord* c = ClassAt(handle);
    if (!c) return;
    char setter[kMaxName + 2];
    setter[0] = '_';
    strcpy(setter + 1, name->name);
    DynamicSymbol* setSym = Intern(setter);
    MethodEntry* e = ClassAddMethod(handle, name, RunProperty);
    e->target.sym = readTarget; e->kind = readKind; e->slot = 0;
    e->scope = scope; e->owner = handle; e->ownerModule = c->module;
    e = ClassAddMethod(handle, setSym, writeTarget ? RunProperty : RaiseReadOnlyError);
    if (writeTarget) { e->target.sym = writeTarget; e->kind = writeKind; }
    else { e->target.fn = RaiseReadOnlyError; e->kind = 0; }
    e->slot = 0; e->scope = scope; e->owner = handle; e->ownerModule = c->module;
}

// ---- universal messages -------------------------------------------------------------------

static DynamicSymbol* s_symClassName;
static DynamicSymbol* s_symClassH;

static void UniversalClassName() {
    Item* r = Receiver();
    uint16_t t = r->type;
    const char* name = (t & (T_WORD | M_NUMERIC)) ? "NUMERIC"
                     : (t & T_DATE) ? "DATE"
                     : (t & T_LOGICAL) ? "LOGICAL"
                     : (t & T_STRING) ? "CHARACTER"
                     : (t & T_BLOCK) ? "BLOCK"
                     : (t & T_ARRAY) ? (r->u.hdr->classHandle ? ClassName(r->u.hdr->classHandle) : "ARRAY")
                     : "NIL";
    NewStringFrom(name, (uint32_t)strlen(name), ReturnItem());
}

static void UniversalClassH() { SetInt(ReturnItem(), ObjectClass(Receiver())); }

static void UniversalEval() {
    uint16_t n = vm.argCount;
    Item* first = vm.frame + 1;
    SetSymbol(++vm.top, g_symEval);
    for (uint16_t i = 0; i <= n; i++) *++vm.top = first[i];
    if (CallEval(n) == kBreak) vm.unwind = kBreak;
}

// ---- the lookup SEND asks -----------------------------------------------------------------

// Scope 2: the sender is an object of the receiver's class, or a block of the family's module.
static bool FamilyMaySend(const Item* receiver, uint16_t start, const Item* caller) {
    const Item* callerSelf = caller + 1;
    if ((callerSelf->type & T_ARRAY) && callerSelf->u.hdr->classHandle == receiver->u.hdr->classHandle)
        return true;
    return callerSelf->type == T_BLOCK && FamilyHasModule(start, BlockModule(callerSelf));
}

// The scope of entry e (found from class start) lets the sender reach it: the caller's frame
// item and the symbol table of the sending code.
static inline bool MaySend(const MethodEntry* e, const Item* receiver, uint16_t start,
                           const Item* caller, const SymbolRecord* callerTable) {
    return e->scope == SCOPE_MODULE ? e->ownerModule == (uint32_t)(uintptr_t)callerTable
         : e->scope == SCOPE_FAMILY ? FamilyMaySend(receiver, start, caller)
         : true;
}

// The handler of msg for the receiver, sent from the code of callerTable running on the
// frame caller.
static Entry LookupFrom(Item* receiver, DynamicSymbol* msg, const Item* caller,
                        const SymbolRecord* callerTable) {
    uint16_t start = 0;
    if ((receiver->type & T_ARRAY) && receiver->u.hdr->classHandle) {
        start = StartClass(receiver);
        MethodEntry* e = Find(start, msg);
        if (e && MaySend(e, receiver, start, caller, callerTable)) {
            s_lastClass = start;
            s_lastEntry = e;
            return e->handler;
        }
    }
    if (msg == g_symEval && receiver->type == T_BLOCK) return UniversalEval;
    if (!s_symClassName) { s_symClassName = Intern("CLASSNAME"); s_symClassH = Intern("CLASSH"); }
    if (msg == s_symClassName) return UniversalClassName;
    if (msg == s_symClassH) return UniversalClassH;
    if (ClassRecord* c = ClassAt(start)) return c->unknown;
    return RaiseMessageError;
}

// The lookup of a call already built: the caller is the frame below the send's.
static Entry Lookup(Item* receiver, DynamicSymbol* msg) {
    return LookupFrom(receiver, msg, CallerOf(vm.frame), vm.callerTable);
}

// The lookup before the call is built (the running frame is the caller). An instance
// variable's accessor is answered in place when the variable exists; any other outcome,
// errors and their reports included, is left to the call.
__attribute__((noinline)) static Entry SendLookupSlow(Item* frame, uint16_t n) {
    Item* r = frame + 1;
    DynamicSymbol* msg = frame->u.sym;
    uint16_t own = r->u.hdr->classHandle;
    if (!own) return LookupFrom(r, msg, vm.frame, vm.table);
    uint16_t start = StartClass(r);
    MethodEntry* e = Find(start, msg);
    if (!e || !MaySend(e, r, start, vm.frame, vm.table)) return LookupFrom(r, msg, vm.frame, vm.table);
    s_lastClass = start;
    s_lastEntry = e;
    Entry handler = e->handler;
    if (handler != GetInstVar && handler != SetInstVar) return handler;
    MethodEntry* v = start == own ? e : Find(own, msg);   // the variable of the own class
    Item* slot = v ? SlotIn(r, v->slot) : nullptr;
    if (!slot) return handler;
    ReturnItem()->type = T_NIL;
    AccessSlot(slot, handler == SetInstVar ? FirstArgOf(r, n) : nullptr, frame);
    return nullptr;
}

// The same for the most frequent case: a public entry found from the receiver's own class.
static Entry SendLookupHook(Item* frame, uint16_t n) {
    Item* r = frame + 1;
    ValueHeader* h = r->u.hdr;
    uint16_t own = h->classHandle;
    if (r->u.obj.selfAccess && r->u.obj.lookupClass != own) return SendLookupSlow(frame, n);
    DynamicSymbol* msg = frame->u.sym;
    CacheLine& l = LineOf(own, msg);
    MethodEntry* e = l.entry;
    if (!own || l.msg != msg || l.cls != own || !e || e->scope != SCOPE_PUBLIC)
        return SendLookupSlow(frame, n);
    s_lastClass = own;
    s_lastEntry = e;
    Entry handler = e->handler;
    uint16_t k = e->slot;
    bool get = handler == GetInstVar, set = handler == SetInstVar;
    SendLine& line = SendLineOf(own, msg);
    line = {msg, own, (uint8_t)(get ? SEND_GET : set ? SEND_SET : SEND_CALL), 0, (uint32_t)k - 1,
            handler, nullptr, nullptr, 0};
    // A method in p-code: the interpreter runs it as RunImplementation would.
    if (HasCode(e) && PcodeOfEntry(e->target.fn, &line.code, &line.table)) {
        line.kind = SEND_METHOD;
        line.answerSelf = handler == RunThenSelf;
        line.owner = e->owner;
    }
    if ((!get && !set) || k == 0 || k > h->length) return handler;
    Item* slot = (Item*)h->data + (k - 1);
    ReturnItem()->type = T_NIL;
    AccessSlot(slot, set ? FirstArgOf(r, n) : nullptr, frame);
    return nullptr;
}

// Messages reach the universal answers before any class exists.
static struct LookupInstaller {
    LookupInstaller() {
        SetMessageLookup(Lookup);
        SetSendLookup(SendLookupHook);
        SetClassNameHook(ClassName);
    }
} s_installer;

// ---- SUPER --------------------------------------------------------------------------------

static uint16_t op_PUSHSUPER() {
    Item* self = Dereference(vm.frame + 1);
    Item* v = ++vm.top;
    *v = *self;
    if (v->type & T_ARRAY) {
        uint16_t lookup = 0;
        if (v->u.hdr->classHandle) lookup = ClassParent(self->u.obj.lookupClass);
        v->u.obj.selfAccess = 1;
        v->u.obj.lookupClass = lookup;
    }
    return 0;
}

static uint16_t op_NOP3() { return 0; }

// ---- instances ----------------------------------------------------------------------------

// Deep copy of an array into *out (a root): nested arrays are copied too (objects keep their
// class, not their native object). An array that contains itself, directly or further down,
// gets the copy made for it on the way down, so cycles end.
struct CopyPath { ValueHeader** from; ValueHeader** to; uint32_t n, cap; };

static void DeepCopy(const Item* src, Item* out, CopyPath& path) {
    uint32_t n = ArrLen(src);
    NewArray(n, out);
    ValueHeader* h = out->u.hdr;
    h->classHandle = src->u.hdr->classHandle;
    if (path.n == path.cap) {
        path.cap = path.cap ? path.cap * 2 : 8;
        path.from = (ValueHeader**)Realloc(path.from, SizeMul(path.cap, sizeof(ValueHeader*)));
        path.to = (ValueHeader**)Realloc(path.to, SizeMul(path.cap, sizeof(ValueHeader*)));
    }
    path.from[path.n] = src->u.hdr;
    path.to[path.n++] = h;
    for (uint32_t i = 0; i < n; i++) {
        Item* d = (Item*)h->data + i;
        const Item* s = (const Item*)src->u.hdr->data + i;
        *d = *s;
        if (!(s->type & T_ARRAY)) continue;
        uint32_t k = 0;
        while (k < path.n && path.from[k] != s->u.hdr) k++;
        if (k < path.n) d->u.hdr = path.to[k];
        else DeepCopy(s, d, path);   // the source stays reachable from the prototype
        d->u.obj.selfAccess = 0;
        d->u.obj.lookupClass = d->u.hdr->classHandle;
    }
    path.n--;
}

bool ClassInstantiate(uint16_t handle, Item* out) {
    ClassRecord* c = ClassAt(handle);
    out->type = T_NIL;
    if (!c) return false;
    void* native = nullptr;
    if (c->creator) {
        if (c->pendingNative) {
            native = c->pendingNative;
            c->pendingNative = nullptr;
        } else {
            c->creator();
            Item* made = ReturnItem();
            native = (made->type & T_ARRAY) ? made->u.hdr->native : nullptr;
            ReturnItem()->type = T_NIL;
        }
    }
    CopyPath path = {};
    DeepCopy(&c->prototype, out, path);
    FreeMemory(path.from);
    FreeMemory(path.to);
    out->u.hdr->classHandle = handle;
    out->u.obj.selfAccess = 0;
    out->u.obj.lookupClass = handle;
    if (c->creator) {
        out->u.hdr->native = native;
        if (c->link) c->link(out, native);
    }
    return true;
}

// ---- classes ------------------------------------------------------------------------------

static void MarkClasses(MarkFn mark) {
    for (uint16_t i = 0; i < s_classCount; i++) {
        mark(&s_classes[i]->prototype);
        mark(&s_classes[i]->classData);
    }
}

static void ReleaseClasses() {
    for (uint16_t i = 0; i < s_classCount; i++) {
        FreeMemory(s_classes[i]->methods);
        FreeMemory(s_classes[i]);
    }
    FreeMemory(s_classes);
    s_classes = nullptr;
    s_classCount = s_classCap = 0;
    ForgetEntries();
}

static void StartObjectSystem() {
    if (ObjectSystemStarted()) FatalError(30);
    InstallOpcode(OP_PUSHSUPER, op_PUSHSUPER);
    InstallOpcode(OP_NOP3, op_NOP3);
    static bool hooked;
    if (!hooked) {   // the collector keeps providers for the whole process
        AddRootProvider(MarkClasses);
        hooked = true;
    }
    AddShutdownHook(1, ReleaseClasses);
    s_started = true;
}

uint16_t ClassCreate(uint16_t capacity, DynamicSymbol* name) {
    if (!s_started) StartObjectSystem();
    if (s_classCount == 0xFFFF) FatalError(30);
    if (s_classCount == s_classCap) {
        uint32_t cap = (uint32_t)s_classCap + 64;
        if (cap > 0xFFFF) cap = 0xFFFF;
        s_classes = (ClassRecord**)Realloc(s_classes, SizeMul(cap, sizeof(ClassRecord*)));
        s_classCap = (uint16_t)cap;
    }
    ClassRecord* c = (ClassRecord*)AllocZeroed(sizeof(ClassRecord));
    if (capacity == 0) capacity = 1;
    c->name = name;
    c->capacity = capacity;
    c->methods = (MethodEntry*)Alloc(SizeMul(capacity, sizeof(MethodEntry)));
    c->unknown = RaiseMessageError;
    s_classes[s_classCount++] = c;   // a root before its arrays are made
    ForgetEntries();                 // callers may fill the new table directly
    NewArray(0, &c->prototype);
    NewArray(0, &c->classData);
    return s_classCount;
}

}  // namespace xb

// The bridge between native GUI objects and the object system: building a class from its
// operation tables, the class function's three steps and the link hook, the native object
// of a value or parameter, holds, held values and event properties, event evaluation,
// message sends by name, pending unwinds and the allocator text helpers.
#include "gui/object.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <string.h>

namespace xb {

// ---- building classes ---------------------------------------------------------------------

static GuiClass* s_built;            // every class built in this run, for the shut-down
static Item* s_pending;              // the value of the pending unwind, or null

static void ForgetClasses() {
    for (GuiClass* k = s_built; k;) {
        GuiClass* next = k->nextBuilt;
        k->handle = 0;
        k->nextBuilt = nullptr;
        k = next;
    }
    s_built = nullptr;
    if (s_pending) ReleaseLooseItem(s_pending);
    s_pending = nullptr;
}

// RegisterMethods: the root class's messages first, each class's own after its parent's.
static void RegisterMethods(uint16_t handle, const ObjectOps* ops) {
    if (!ops) return;
    RegisterMethods(handle, ops->parent);
    for (uint16_t i = 0; i < ops->messageCount; i++) {
        MethodEntry* e = ClassAddMethod(handle, Intern(ops->messages[i].name), ops->messages[i].handler);
        e->owner = handle;
    }
}

static void BuildClass(GuiClass& k) {
    char name[kMaxName + 1];
    size_t n = strlen(k.ops->className);
    if (n > (size_t)kMaxName) n = kMaxName;
    for (size_t i = 0; i < n; i++) {
        char c = k.ops->className[i];
        name[i] = (c >= 'a' && c <= 'z') ? (char)(c - 32) : c;
    }
    name[n] = 0;
    uint16_t h = ClassCreate(1, Intern(name));
    ClassRecord* c = ClassAt(h);
    c->creator = k.classFunction;
    c->link = LinkNative;
    RegisterMethods(h, k.ops);
    static bool hooked;
    if (!s_built && !hooked) {
        AddShutdownHook(1, ForgetClasses);
        hooked = true;
    }
    k.handle = h;
    k.nextBuilt = s_built;
    s_built = &k;
}

TObject* NewNative(const ObjectOps* ops, uint32_t size) {
    TObject* o = (TObject*)AllocZeroed(size);
    o->ops = ops;
    return o;
}

void ClassFunction(GuiClass& k) {
    TObject* o = NewNative(k.ops, k.size);
    if (!k.handle) BuildClass(k);
    // The instantiation adopts the pending native object and calls the link hook.
    ClassAt(k.handle)->pendingNative = o;
    ClassInstantiate(k.handle, ReturnItem());
}

TObject* NewConstructed(GuiClass& cls, TObject* owner) {
    ClassFunction(cls);
    TObject* o = NativeOf(ReturnItem());
    o->ops->create(o, owner);
    o->constructed = 1;
    ReturnItem()->type = T_NIL;
    return o;
}

void LinkNative(Item* object, void* native) {
    TObject* o = (TObject*)native;
    if (!o) return;
    if (!o->link) {
        o->link = NewLooseItem(object);
        return;
    }
    // A derived-class instance takes over from the object its creator made.
    Item* old = o->link;
    if ((old->type & T_ARRAY) && old->u.hdr != object->u.hdr && old->u.hdr->native == o)
        old->u.hdr->native = nullptr;
    *old = *object;
}

// ---- native objects of values -------------------------------------------------------------

TObject* NativeOf(const Item* it) {
    if (!it) return nullptr;
    if (it->type & M_REF) it = Dereference(const_cast<Item*>(it));
    return (it->type & T_ARRAY) && it->u.hdr->classHandle ? (TObject*)it->u.hdr->native : nullptr;
}

static Item* FrameParam(uint16_t n) {
    if (n > vm.argCount) return nullptr;
    return Dereference(vm.frame + n + 1);
}

TObject* NativeParam(uint16_t n) { return NativeOf(FrameParam(n)); }

Item* ObjectParam(uint16_t n) {
    Item* it = FrameParam(n);
    return it && (it->type & T_ARRAY) && it->u.hdr->classHandle ? it : nullptr;
}

TObject* Receiver() {
    TObject* o = NativeParam(0);
    if (o && o->constructed) return o;
    GuiError(21, 2);
    return nullptr;
}

// ---- holds ------------------------------------------------------------------------------------

ObjectHold::ObjectHold(TObject* o) : obj_(o) { o->holds++; }

void FreeNativeMemory(TObject* o);

ObjectHold::~ObjectHold() {
    if (--obj_->holds == 0 && obj_->destroyed) FreeNativeMemory(obj_);
}

// ---- held values --------------------------------------------------------------------------

void HeldRelease(Item** slot) {
    if (*slot) ReleaseLooseItem(*slot);
    *slot = nullptr;
}

void HeldSet(Item** slot, const Item* v) {
    HeldRelease(slot);
    if (v && v->type != T_NIL) *slot = NewLooseItem(v);
}

void HeldGet(Item* const* slot, Item* out) {
    if (*slot) *out = **slot;
    else out->type = T_NIL;
}

void HeldAnswer(Item* const* slot) { HeldGet(slot, ReturnItem()); }

// The setter's value: null after raising kind 1 when it was called without one.
static Item* SetterValue() {
    Item* v = FrameParam(1);
    if (!v) GuiError(1, 2);
    return v;
}

void EventSet(Item** slot) {
    Item* v = SetterValue();
    if (!v) return;
    HeldRelease(slot);
    *ReturnItem() = *v;
    if (v->type == T_BLOCK) HeldSet(slot, v);
    else if (v->type != T_NIL) GuiError(1, 2);
}

void ValueSet(Item** slot) {
    Item* v = SetterValue();
    if (!v) return;
    HeldSet(slot, v);
    *ReturnItem() = *v;
}

// ---- calls into the language --------------------------------------------------------------

static uint16_t Evaluate(Item* block, TObject* sender, bool withSender, const Item* args, uint16_t n,
                         Item* byRef) {
    ReturnItem()->type = T_NIL;
    if (!block || block->type != T_BLOCK || !sender->link || s_pending) return 0;
    ObjectHold hold(sender);
    Item* ref = byRef ? NewLooseItem(byRef) : nullptr;
    SetSymbol(Push(), g_symEval);
    *Push() = *block;
    if (withSender) *Push() = *sender->link;
    for (uint16_t i = 0; i < n; i++) *Push() = args[i];
    if (ref) {
        Item* r = Push();
        r->type = T_ITEMREF;
        r->u.ref = ref;
    }
    StackOverflowCheck();
    uint16_t status = CallEval((uint16_t)((withSender ? 1 : 0) + n + (ref ? 1 : 0)));
    if (ref) {
        *byRef = *ref;
        ReleaseLooseItem(ref);
    }
    return status;
}

uint16_t EventEval(Item* block, TObject* sender, const Item* args, uint16_t n, Item* byRef) {
    return Evaluate(block, sender, true, args, n, byRef);
}

uint16_t EventEvalFor(Item* block, TObject* sender, const Item* args, uint16_t n) {
    return Evaluate(block, sender, false, args, n, nullptr);
}

DynamicSymbol* SymbolOf(MessageName& m) {
    if (!m.sym) m.sym = Intern(m.text);
    return m.sym;
}

uint16_t SendMessageTo(Item* receiver, MessageName& m, const Item* args, uint16_t n) {
    SetSymbol(Push(), SymbolOf(m));
    *Push() = *receiver;
    for (uint16_t i = 0; i < n; i++) *Push() = args[i];
    StackOverflowCheck();
    return CallSend(n);
}

// ---- pending unwinds ----------------------------------------------------------------------

uint16_t KeepUnwind(uint16_t status) {
    if (status != kBreak) return status;
    vm.unwind = 0;
    if (!s_pending) s_pending = NewLooseItem(ReturnItem());
    ReturnItem()->type = T_NIL;
    return status;
}

bool UnwindPending() { return s_pending != nullptr; }

uint16_t ResumeUnwind() {
    if (!s_pending) return 0;
    *ReturnItem() = *s_pending;
    ReleaseLooseItem(s_pending);
    s_pending = nullptr;
    vm.unwind = kBreak;
    return kBreak;
}

// ---- texts ----------------------------------------------------------------------------------

char* StrCopy(char* old, const char* text) {
    if (!text) text = "";
    uint32_t n = (uint32_t)strlen(text);
    char* s = (char*)Realloc(old, SizeAdd(n, 1));
    memcpy(s, text, n + 1);
    return s;
}

bool TextSetter(char** field) {
    const char* t = ParamString(1);
    if (!t) {
        GuiError(1, 2);
        return false;
    }
    *field = StrCopy(*field, t);
    ReturnString(*field);
    return true;
}

char* StrAppend(char* s, const char* tail) {
    if (!tail) tail = "";
    uint32_t a = s ? (uint32_t)strlen(s) : 0, b = (uint32_t)strlen(tail);
    char* r = (char*)Realloc(s, SizeAdd(SizeAdd(a, b), 1));
    memcpy(r + a, tail, b + 1);
    return r;
}

}  // namespace xb

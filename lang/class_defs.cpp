// The language's side of the object system: the functions compiled class functions call to
// define a class (__CLASSDEF, __CLASSDAT, __CLASSMET, __CLASSPTY, __CLASSOBJ) and the class
// utilities (__CLSNEW, __CLSADDMSG, __CLSNAME, __CLSMSGS, __CLSINST, __CLSISA).
#include "lang/classes.h"
#include "runtime/memory.h"
#include <string.h>

namespace xb {

// Argument k (1-based), dereferenced; null when not passed.
static Item* Arg(uint16_t k) {
    if (k > vm.argCount) return nullptr;
    Item* a = vm.frame + k + 1;
    return (a->type & M_REF) ? Dereference(a) : a;
}

static bool IsStr(const Item* a) { return a && (a->type & T_STRING); }
static bool IsNum(const Item* a) { return a && (a->type & (T_WORD | M_NUMERIC)); }

// An integer argument in [lo, hi], or -1.
static int32_t Ranged(uint16_t k, int32_t lo, int32_t hi) {
    Item* a = Arg(k);
    if (!IsNum(a)) return -1;
    int32_t v = IntOf(a);
    return v >= lo && v <= hi ? v : -1;
}

static uint16_t HandleArg(uint16_t k) {
    int32_t h = Ranged(k, 1, 0xFFFF);
    return h > 0 && ClassAt((uint16_t)h) ? (uint16_t)h : 0;
}

// The symbol of a name argument: at most 58 characters, upper case (national table).
static DynamicSymbol* NameSymbol(const Item* a) {
    char name[kMaxName + 1];
    uint32_t n = StrLen(a);
    if (n > (uint32_t)kMaxName) n = kMaxName;
    memcpy(name, StrData(a), n);
    name[n] = 0;
    return Intern(name);
}

// ---- __CLASSDEF( name, module block | number [, parent instance] ) -> handle or 0 ----------
static void Native_CLASSDEF() {
    Item* name = Arg(1);
    Item* module = Arg(2);
    if (!IsStr(name) || !module || !(module->type == T_BLOCK || IsNum(module))) {
        SetInt(ReturnItem(), 0);
        return;
    }
    Item* parent = Arg(3);
    uint16_t from = parent ? ObjectClass(parent) : 0;
    ClassRecord* k = ClassAt(from);
    uint16_t capacity = 128;
    if (k && k->count > capacity) capacity = k->count;
    uint16_t h = ClassCreate(capacity, NameSymbol(name));
    ClassRecord* c = ClassAt(h);
    c->module = module->type == T_BLOCK ? BlockModule(module) : (uint32_t)(int64_t)NumOf(module);
    if (k) {
        // Inherited entries keep their owner, owner module, scope, kind, slot and target.
        memcpy(c->methods, k->methods, (size_t)k->count * sizeof(MethodEntry));
        c->count = k->count;
        c->parent = from;
        c->prototype = k->prototype;   // shared with the parent, not copied
        c->classData = k->classData;
        c->link = k->link;
        c->creator = k->creator;
        c->pendingNative = parent->u.hdr->native;
    }
    SetInt(ReturnItem(), h);
}

// ---- __CLASSDAT( handle, kind, scope, names, initial value ) --------------------------------
static void Native_CLASSDAT() {
    uint16_t h = HandleArg(1);
    int32_t kind = Ranged(2, 0, 1), scope = Ranged(3, 0, 2);
    Item* names = Arg(4);
    if (!h || kind < 0 || scope < 0 || !names || !(names->type & T_ARRAY)) return;
    Item* initial = Arg(5);
    for (uint32_t i = 0; i < ArrLen(names); i++) {
        Item* n = ArrData(names) + i;
        if (IsStr(n)) ClassAddData(h, (uint8_t)kind, (uint8_t)scope, NameSymbol(n), initial);
    }
}

// The function a method block's module defines under `name`: the module's records from its
// first function up to the next separator.
static Entry ModuleFunction(const Item* block, const Item* name) {
    SymbolRecord* r = ((const BlockBody*)block->u.hdr->data)->table;
    SymbolRecord* end = SymbolAreaEnd();
    bool inArea = r >= SymbolAreaStart() && r < end;
    for (r++; (!inArea || r < end) && r->name[0]; r++)
        if (StrLen(name) == strlen(r->name) && memcmp(r->name, StrData(name), StrLen(name)) == 0)
            return r->u.sym ? r->u.sym->entry : nullptr;
    return nullptr;
}

// ---- __CLASSMET( handle, result kind, scope, name, implementation, function name ) ---------
static void Native_CLASSMET() {
    uint16_t h = HandleArg(1);
    int32_t kind = Ranged(2, 0, 1), scope = Ranged(3, 0, 2);
    Item* name = Arg(4);
    Item* impl = Arg(5);
    Item* fname = Arg(6);
    bool none = !impl || impl->type == T_NIL;
    bool block = impl && impl->type == T_BLOCK;
    bool number = IsNum(impl);
    if (!h || kind < 0 || scope < 0 || !IsStr(name) || !(none || block || number)) return;
    if (block && !IsStr(fname)) return;
    // A number is kept as the target but never run: such a message is unknown.
    Entry fn = block ? ModuleFunction(impl, fname) : nullptr;
    MethodEntry* e = ClassAddCode(h, NameSymbol(name), (uint8_t)kind, (uint8_t)scope, !none, fn);
    if (number) e->target.raw = (uint32_t)(int64_t)NumOf(impl);
}

// ---- __CLASSPTY( handle, scope, name, read target, read kind [, write target, write kind] ) -
static void Native_CLASSPTY() {
    uint16_t h = HandleArg(1);
    int32_t scope = Ranged(2, 0, 2);
    Item* name = Arg(3);
    Item* read = Arg(4);
    if (!h || scope < 0 || !IsStr(name) || !IsStr(read)) return;
    Item* readKind = Arg(5);
    Item* write = Arg(6);
    Item* writeKind = Arg(7);
    ClassAddProperty(h, (uint8_t)scope, NameSymbol(name), NameSymbol(read),
                     (uint8_t)(IsNum(readKind) ? IntOf(readKind) : 0),
                     IsStr(write) ? NameSymbol(write) : nullptr,
                     (uint8_t)(IsNum(writeKind) ? IntOf(writeKind) : 0));
}

// ---- __CLASSOBJ( handle ) -> a new instance or NIL ------------------------------------------
static void Native_CLASSOBJ() { ClassInstantiate(HandleArg(1), ReturnItem()); }

// ---- utilities ----------------------------------------------------------------------------

// __CLSNEW( name, capacity ) -> handle, 0 without a name or with capacity 0
static void Native_CLSNEW() {
    Item* name = Arg(1);
    int32_t cap = Ranged(2, 1, 0xFFFF);
    SetInt(ReturnItem(), IsStr(name) && cap > 0 ? ClassCreate((uint16_t)cap, NameSymbol(name)) : 0);
}

// __CLSADDMSG( handle, message, function name ): the message is answered by the function
// the name is bound to now. Answers whether it was registered.
static void Native_CLSADDMSG() {
    uint16_t h = HandleArg(1);
    Item* msg = Arg(2);
    Item* fname = Arg(3);
    DynamicSymbol* f = h && IsStr(msg) && IsStr(fname) ? NameSymbol(fname) : nullptr;
    bool ok = f && f->entry;
    if (ok) {
        MethodEntry* e = ClassAddMethod(h, NameSymbol(msg), f->entry);
        e->owner = h;
        e->ownerModule = ClassAt(h)->module;
    }
    SetLogical(ReturnItem(), ok);
}

// __CLSNAME( handle ) -> class name, "" for an invalid handle
static void Native_CLSNAME() {
    const char* n = ClassName(HandleArg(1));
    NewStringFrom(n, (uint32_t)strlen(n), ReturnItem());
}

// __CLSMSGS( handle ) -> array of the message names in table order ({} when invalid)
static void Native_CLSMSGS() {
    ClassRecord* c = ClassAt(HandleArg(1));
    uint16_t n = c ? c->count : 0;
    Item* out = ReturnItem();
    NewArray(n, out);
    for (uint16_t i = 0; i < n; i++) {
        const char* m = c->methods[i].message->name;
        NewStringFrom(m, (uint32_t)strlen(m), ArrData(out) + i);   // the array is the root
    }
}

// __CLSINST( handle ) -> a bare instance: one NIL per method entry, no native object
static void Native_CLSINST() {
    uint16_t h = HandleArg(1);
    ClassRecord* c = ClassAt(h);
    Item* out = ReturnItem();
    if (!c) { out->type = T_NIL; return; }
    NewArray(c->count, out);
    out->u.hdr->classHandle = h;
    out->u.obj.lookupClass = h;
}

// __CLSISA( object | handle, name ) -> the class or an ancestor has that name (any case)
static void Native_CLSISA() {
    Item* o = Arg(1);
    Item* name = Arg(2);
    uint16_t h = o && (o->type & T_ARRAY) ? ObjectClass(o) : HandleArg(1);
    SetLogical(ReturnItem(), IsStr(name) && ClassIsA(h, StrData(name)));
}

XB_SYMBOLS SymbolRecord kClassNatives[] = {
    {},
    {"__CLASSDEF", 0, {Native_CLASSDEF}}, {"__CLASSDAT", 0, {Native_CLASSDAT}},
    {"__CLASSMET", 0, {Native_CLASSMET}}, {"__CLASSPTY", 0, {Native_CLASSPTY}},
    {"__CLASSOBJ", 0, {Native_CLASSOBJ}},
    {"__CLSNEW", 0, {Native_CLSNEW}}, {"__CLSADDMSG", 0, {Native_CLSADDMSG}},
    {"__CLSNAME", 0, {Native_CLSNAME}}, {"__CLSMSGS", 0, {Native_CLSMSGS}},
    {"__CLSINST", 0, {Native_CLSINST}}, {"__CLSISA", 0, {Native_CLSISA}},
};

}  // namespace xb

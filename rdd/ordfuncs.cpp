// The order built-in functions: opening, clearing, rebuilding and creating orders, the order
// condition, focus, and order information (key, condition, name, number, bag, position,
// count, scopes). Each takes the current area, builds the slot's parameters and returns what
// the slot leaves.
#include "rdd/ntx.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "lang/errors.h"
#include "lang/nation.h"
#include "lang/settings.h"
#include <string.h>

namespace xb {

static Item* Arg(uint16_t n) { return n <= vm.argCount ? Dereference(vm.frame + n + 1) : nullptr; }
static bool Given(const Item* it) { return it && it->type != T_NIL; }
static bool Text(const Item* it) { return it && IsString(it); }
static bool Number(const Item* it) { return it && IsNumeric(it); }

static uint16_t ArgumentError(uint16_t subcode) { return RaiseArgumentError("DBCMD", subcode, 0); }

static WorkArea* Need() {
    WorkArea* a = CurrentArea();
    if (!a) RaiseNoTableError("DBCMD", 2001);
    return a;
}

// Runs an order slot with {bag, order, value} and returns the value it leaves (NIL when it
// failed). initial: the value passed in (null: NIL).
static void OrderSlot(WorkArea* a, Item* bag, Item* order, const Item* initial,
                      uint16_t (*call)(WorkArea*, OrderParams*, void*), void* ctx) {
    Item* v = Push();
    if (initial) *v = *initial;
    else SetNil(v);
    OrderParams p = {bag, order, v};
    uint16_t st = call(a, &p, ctx);
    if (st != kBreak) *ReturnItem() = st == 0 ? *vm.top : Item{};
    Pop();
}

static uint16_t InfoCall(WorkArea* a, OrderParams* p, void* code) {
    return a->methods->OrderInfo(a, (uint16_t)(uintptr_t)code, p);
}

// ---- the order list -------------------------------------------------------------------------

static void Native_ORDLISTADD() {
    SetNetErr(false);
    WorkArea* a = Need();
    if (!a) return;
    Item* bag = Arg(1);
    if (Given(bag) && !Text(bag)) { ArgumentError(1008); return; }
    if (!Text(bag)) return;
    uint32_t n = StrLen(bag);
    while (n && StrData(bag)[n - 1] == ' ') --n;
    if (n == 0) return;
    OrderParams p = {bag, Text(Arg(2)) ? Arg(2) : nullptr, nullptr};
    a->methods->OrderListAdd(a, &p);
}

static void Native_ORDLISTCLEAR() { if (WorkArea* a = Need()) a->methods->OrderListClear(a); }
static void Native_ORDLISTREBUILD() { if (WorkArea* a = Need()) a->methods->OrderListRebuild(a); }

static void Native_ORDSETFOCUS() {
    WorkArea* a = Need();
    if (!a) return;
    Item* order = Arg(1);
    OrderSlot(a, Text(Arg(2)) ? Arg(2) : nullptr, Given(order) ? order : nullptr, nullptr,
              [](WorkArea* w, OrderParams* p, void*) { return w->methods->OrderSetFocus(w, p); }, nullptr);
}

// ORDCREATE(bag, tag, key text, [key block], [unique])
static void Native_ORDCREATE() {
    WorkArea* a = Need();
    if (!a) return;
    Item* keyText = Arg(3);
    if (!Text(keyText)) { ArgumentError(1006); return; }
    Item* bag = Arg(1);
    Item* tag = Arg(2);
    Item* block = Arg(4);
    Item* unique = Arg(5);
    Item* bagCopy = Push();
    if (Text(bag)) NewStringFrom(StrData(bag), StrLen(bag), bagCopy);
    else NewStringFrom("", 0, bagCopy);
    Item* tagCopy = Push();
    SetNil(tagCopy);
    if (Text(tag)) {
        NewString(StrLen(tag), tagCopy);
        UpperCopy((char*)tagCopy->u.hdr->data, StrData(tag), StrLen(tag));
    }
    OrderCreateParams p = {};
    p.bag = bagCopy;
    p.tag = Text(tagCopy) ? tagCopy : nullptr;
    p.unique = unique && unique->type == T_LOGICAL ? unique->u.i != 0 : g_set.logical[SET_UNIQUE] != 0;
    p.keyBlock = block && block->type == T_BLOCK ? block : nullptr;
    p.keyText = keyText;
    a->methods->OrderCreate(a, &p);
    Pop();
    Pop();
}

static void Native_ORDCONDSET() {
    if (WorkArea* a = CurrentArea()) a->methods->OrderCondSet(a);
}

static void Native_ORDDROP() {
    WorkArea* a = CurrentArea();
    if (!a) return;
    OrderParams p = {Text(Arg(2)) ? Arg(2) : nullptr, Given(Arg(1)) ? Arg(1) : nullptr, nullptr};
    a->methods->OrderDestroy(a, &p);
}

// ---- order information ------------------------------------------------------------------------

// The information functions that take [order], [bag]: a first argument that is neither
// character nor numeric is argument error `subcode`; a second that is not character ends
// the call silently.
static void OrderText(uint16_t code, uint16_t subcode) {
    WorkArea* a = Need();
    if (!a) return;
    Item* order = Arg(1);
    Item* bag = Arg(2);
    if (Given(order) && !Text(order) && !Number(order)) { ArgumentError(subcode); return; }
    if (Given(bag) && !Text(bag)) return;
    OrderSlot(a, Given(bag) ? bag : nullptr, Given(order) ? order : nullptr, nullptr, InfoCall,
              (void*)(uintptr_t)code);
}

static void Native_ORDKEY() { OrderText(2, 1023); }
static void Native_ORDFORTEXT() { OrderText(1, 1022); }
static void Native_ORDBAGOF() { OrderText(7, 1021); }

// ORDNAMEOF(position, [bag]) and ORDNUMBER(name, [bag]): the order its first argument names
// asked for its name (info code 5) or position (6).
static void OrderIdentity(bool byName, uint16_t subcode, uintptr_t code) {
    WorkArea* a = Need();
    if (!a) return;
    Item* which = Arg(1);
    if (Given(which) && !(byName ? Text(which) : Number(which))) { ArgumentError(subcode); return; }
    OrderSlot(a, Text(Arg(2)) ? Arg(2) : nullptr, Given(which) ? which : nullptr, nullptr, InfoCall,
              (void*)code);
}
static void Native_ORDNAMEOF() { OrderIdentity(false, 1024, 5); }
static void Native_ORDNUMBER() { OrderIdentity(true, 1025, 6); }

static void Native_ORDCURRENT() {
    WorkArea* a = CurrentArea();
    if (!a) { ReturnLong(0); return; }
    Item* bag = Push();
    NewStringFrom("", 0, bag);
    Item* order = Push();
    SetInt(order, 0);
    OrderSlot(a, bag, order, nullptr, InfoCall, (void*)6);
    Pop();
    Pop();
}

// DBORDERINFO(code, [bag], [order], [value])
static void Native_DBORDERINFO() {
    WorkArea* a = Need();
    if (!a) return;
    Item* code = Arg(1);
    if (!Number(code)) { ArgumentError(1033); return; }
    Item* bag = Arg(2);
    Item* order = Arg(3);
    Item* value = vm.argCount >= 4 ? Arg(4) : nullptr;
    OrderSlot(a, Text(bag) ? bag : nullptr, Given(order) ? order : nullptr, value, InfoCall,
              (void*)(uintptr_t)(uint16_t)IntOf(code));
}

XB_SYMBOLS SymbolRecord kOrderNatives[] = {
    {},
    {"ORDLISTADD", 0, {Native_ORDLISTADD}},
    {"ORDLISTCLEAR", 0, {Native_ORDLISTCLEAR}},
    {"ORDLISTREBUILD", 0, {Native_ORDLISTREBUILD}},
    {"ORDSETFOCUS", 0, {Native_ORDSETFOCUS}},
    {"ORDCREATE", 0, {Native_ORDCREATE}},
    {"ORDCONDSET", 0, {Native_ORDCONDSET}},
    {"ORDDROP", 0, {Native_ORDDROP}},
    {"ORDKEY", 0, {Native_ORDKEY}},
    {"ORDFORTEXT", 0, {Native_ORDFORTEXT}},
    {"ORDNAMEOF", 0, {Native_ORDNAMEOF}},
    {"ORDNUMBER", 0, {Native_ORDNUMBER}},
    {"ORDBAGOF", 0, {Native_ORDBAGOF}},
    {"ORDCURRENT", 0, {Native_ORDCURRENT}},
    {"DBORDERINFO", 0, {Native_DBORDERINFO}},
};

}  // namespace xb

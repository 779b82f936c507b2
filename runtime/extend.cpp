// The extend interface: parameter readers, result writers, pushers and item handles through
// which native built-ins and native callers into the language handle Items.
#include "runtime/extend.h"
#include "runtime/memory.h"
#include <string.h>

namespace xb {

// The internal NIL read for parameter numbers beyond the argument count.
static const Item kAbsent = {};

// The parameter's own Item (not dereferenced), the return item for kReturnParam, or the
// internal NIL when n is beyond the argument count.
static const Item* Param(uint16_t n) {
    if (n == kReturnParam) return ReturnItem();
    if (n > vm.argCount) return &kAbsent;
    return vm.frame + n + 1;
}

// The dereferenced parameter, or with an element index and an ARRAY parameter, element i
// (the internal NIL for index 0 or beyond the length).
static const Item* Value(uint16_t n, uint32_t i) {
    const Item* it = Param(n);
    if (it->type & M_REF) it = Dereference(const_cast<Item*>(it));
    if (it->type & T_ARRAY) {
        const Item* e = ArrayElement(it, i);
        return e ? e : &kAbsent;
    }
    return it;
}

// ---- parameters ------------------------------------------------------------------------------

Item* ParamItem(uint16_t n, uint16_t mask) {
    if (n != kReturnParam && n > vm.argCount) return nullptr;
    Item* it = const_cast<Item*>(Param(n));
    if (mask == 0xFFFF || (it->type & mask)) return it;
    if (mask == T_INTEGER && it->type == T_DOUBLE) {
        it->u.i = TruncToInt(it->u.d);
        it->type = T_INTEGER;
        it->dec = 0;
        return it;
    }
    return nullptr;
}

// WORD is the machine integer made for calls into native code: every integer reader takes it.
static inline bool IsWhole(const Item* it) { return (it->type & (T_INTEGER | T_WORD)) != 0; }

int32_t ParamInteger(uint16_t n) {
    const Item* it = Value(n, 0);
    if (IsWhole(it)) return it->u.i;
    if (it->type & T_DOUBLE) return TruncToInt(it->u.d);
    return 0;
}

const char* ParamString(uint16_t n, uint32_t i) {
    const Item* it = Value(n, i);
    return (it->type & T_STRING) ? StrData(it) : nullptr;
}

uint32_t ParamStringLength(uint16_t n, uint32_t i) {
    const Item* it = Value(n, i);
    return (it->type & T_STRING) ? StrLen(it) : 0;
}

int16_t ParamShort(uint16_t n, uint32_t i) { return (int16_t)ItemLong(Value(n, i)); }

int32_t ParamLong(uint16_t n, uint32_t i) {
    const Item* it = Value(n, i);
    if (it->type & (M_I32 | T_WORD)) return it->u.i;
    if (it->type & T_DOUBLE) return TruncToInt(it->u.d);
    return 0;
}

double ParamDouble(uint16_t n, uint32_t i) {
    const Item* it = Value(n, i);
    if (it->type & (M_I32 | T_WORD)) return (double)it->u.i;
    if (it->type & T_DOUBLE) return it->u.d;
    return 0;
}

int ParamLogical(uint16_t n, uint32_t i) {
    const Item* it = Value(n, i);
    return it->type == T_LOGICAL && it->u.i != 0 ? 1 : 0;
}

int16_t ItemShort(const Item* it) { return (int16_t)ItemLong(it); }

int32_t ItemLong(const Item* it) {
    if (!it) return 0;
    if (IsWhole(it)) return it->u.i;
    if (it->type & T_DOUBLE) return TruncToInt(it->u.d);
    return 0;
}

char* DupString(const Item* it) {
    if (!it || !(it->type & T_STRING)) return nullptr;
    uint32_t n = StrLen(it);
    char* copy = (char*)AllocZeroed(SizeAdd(n, 1));
    memcpy(copy, StrData(it), n);
    return copy;
}

// ---- results ---------------------------------------------------------------------------------

void ReturnString(const char* text) {
    if (!text) text = "";
    NewStringFrom(text, (uint32_t)strlen(text), ReturnItem());
}

void ReturnStringLen(const char* bytes, uint32_t n) { NewStringFrom(bytes, n, ReturnItem()); }
void ReturnShort(int16_t v) { SetInt(ReturnItem(), v, 0); }
void ReturnLong(int32_t v) { SetInt(ReturnItem(), v, 0); }
void ReturnLongAsDouble(int32_t v) { SetDouble(ReturnItem(), (double)v, 0, 0); }
// Logical results are stored as 0 or 1 whatever the caller passes, so .AND., .OR. and EMPTY
// agree on them.
void ReturnLogical(int v) { SetLogical(ReturnItem(), v != 0); }
void ReturnNewArray(uint32_t n) { NewArray(n, ReturnItem()); }

// ---- storing into parameters passed by reference ---------------------------------------------

void StoreToParam(uint16_t n, uint32_t i) {
    if (n == 0 || n > vm.argCount) { --vm.top; return; }
    Item* p = vm.frame + n + 1;
    Item* v = (p->type & M_REF) ? Dereference(p) : p;
    if (i > 0 && (v->type & T_ARRAY)) {
        if (i <= ArrLen(v)) StoreItem(ArrData(v) + (i - 1), vm.top);
        --vm.top;
        return;
    }
    StoreTop(p);
}

void StoreLong(int32_t v, uint16_t n, uint32_t i) {
    PushLong(v);
    StoreToParam(n, i);
}

// ---- building calls from native code ---------------------------------------------------------

void PushNil() { (++vm.top)->type = T_NIL; }
void PushSymbol(DynamicSymbol* s) { SetSymbol(++vm.top, s); }

void PushString(const char* text) {
    if (!text) text = "";
    PushStringLen(text, (uint32_t)strlen(text));
}

void PushStringLen(const char* bytes, uint32_t n) {
    Item* v = ++vm.top;
    v->type = T_NIL;
    NewStringFrom(bytes, n, v);
}

void PushShort(int16_t v) { SetInt(++vm.top, v, 10); }
void PushLong(int32_t v) { SetInt(++vm.top, v, 10); }
void PushLogical(int v) { SetLogical(++vm.top, v != 0); }
void PushLongAsDouble(int32_t v) { SetDouble(++vm.top, (double)v, 0, 0); }
void PushItem(Item* it) { *++vm.top = *Dereference(it); }
void PopToItem(Item* it) { StoreTop(it); }

// ---- item handles ----------------------------------------------------------------------------

struct TypeCode { uint16_t bit; int code; };
// Tested in this order after the exact BLOCK test.
static const TypeCode kTypeCodes[] = {
    {T_DOUBLE, 2050}, {T_INTEGER, 2}, {T_STRING, 1}, {T_LOGICAL, 4}, {T_DATE, 8}, {T_ARRAY, 512},
};

int ItemType(const Item* it) {
    if (!it) return 0;
    if (it->type == T_BLOCK) return 1024;
    for (const TypeCode& t : kTypeCodes)
        if (it->type & t.bit) return t.code;
    return 0;
}

uint32_t ItemSize(const Item* it) {
    if (!it) return 0;
    if (it->type & M_NUMERIC) return it->width;
    if (it->type & T_STRING) return StrLen(it);
    if (it->type & T_ARRAY) return ArrLen(it);
    return 0;
}

// Moves the value on the stack top into a new loose item, releasing the old handle.
static Item* PutFromTop(Item* handle) {
    if (handle) ReleaseLooseItem(handle);
    Item* it = NewLooseItem(vm.top);
    --vm.top;
    return it;
}

Item* ItemPutShort(Item* handle, int16_t v) { PushShort(v); return PutFromTop(handle); }
Item* ItemPutLong(Item* handle, int32_t v) { PushLong(v); return PutFromTop(handle); }
Item* ItemPutLongAsDouble(Item* handle, int32_t v) { PushLongAsDouble(v); return PutFromTop(handle); }

// The string is made in the return item (the text may belong to the old handle's value, which
// stays alive until the copy exists) and copied from there.
Item* ItemPutStringLen(Item* handle, const char* bytes, uint32_t n) {
    NewStringFrom(bytes, n, ReturnItem());
    if (handle) ReleaseLooseItem(handle);
    return NewLooseItem(ReturnItem());
}

Item* ItemPutString(Item* handle, const char* text) {
    if (!text) text = "";
    return ItemPutStringLen(handle, text, (uint32_t)strlen(text));
}

uint16_t ItemGetLogical(const Item* it) { return it ? (uint16_t)it->u.i : 0; }
int32_t ItemGetPayload(const Item* it) { return it ? it->u.i : 0; }

int32_t ItemGetLong(const Item* it) {
    if (!it) return 0;
    if (it->type & T_INTEGER) return it->u.i;
    if (it->type & T_DOUBLE) return TruncToInt(it->u.d);
    return 0;
}

double ItemGetDouble(const Item* it) {
    if (!it) return 0;
    if (it->type & T_INTEGER) return (double)it->u.i;
    if (it->type & T_DOUBLE) return it->u.d;
    return 0;
}

int ItemRelease(Item* handle) {
    if (!handle) return 0;
    ReleaseLooseItem(handle);
    return 1;
}

}  // namespace xb

// The extend interface: how native built-in functions read their arguments and write their
// result, how native code builds calls into the language, and item handles for single
// values kept outside a call.
//
// A native built-in is `void fn()`: on entry the current frame holds its symbol, its self
// slot and its n arguments (parameter k is the Item at vm.frame + k + 1), vm.argCount is n
// and the return item is NIL; it leaves its result in the return item.
//
// The two rules native code lives by (see also runtime/vm.h):
//  1. Keep a first heap value in a root (a stack slot, the return item or a loose item)
//     before creating a second: every value creation may run a collection.
//  2. Pass the break marker upward: when a call back into p-code or a raise answers kBreak,
//     return it to the caller at once.
#pragma once
#include "runtime/vm.h"

namespace xb {

const uint16_t kReturnParam = 0xFFFF;   // parameter number that designates the return item

// ---- parameters (never raise; absent or mistyped parameters read as 0, empty or none) -----
// The integer readers also take WORD, the machine integer made by WORD() for native calls.
Item* ParamItem(uint16_t n, uint16_t mask);     // not dereferenced; none = null
int32_t ParamInteger(uint16_t n);
// With an element index: when the (dereferenced) parameter is an ARRAY, element i (1-based).
const char* ParamString(uint16_t n, uint32_t i = 0);   // text of a STRING/MEMO, or null
uint32_t ParamStringLength(uint16_t n, uint32_t i = 0);
int16_t ParamShort(uint16_t n, uint32_t i = 0);
int32_t ParamLong(uint16_t n, uint32_t i = 0);
double ParamDouble(uint16_t n, uint32_t i = 0);
int ParamLogical(uint16_t n, uint32_t i = 0);
int16_t ItemShort(const Item* it);
int32_t ItemLong(const Item* it);
char* DupString(const Item* it);                       // AllocZeroed copy, caller frees

// ---- results (write the return item) -------------------------------------------------------
void ReturnString(const char* text);
void ReturnStringLen(const char* bytes, uint32_t n);
void ReturnShort(int16_t v);
void ReturnLong(int32_t v);
void ReturnLongAsDouble(int32_t v);
void ReturnLogical(int v);
void ReturnNewArray(uint32_t n);

// ---- storing into parameters passed by reference -------------------------------------------
void StoreToParam(uint16_t n, uint32_t i = 0);    // pops the stack top into the parameter
void StoreLong(int32_t v, uint16_t n, uint32_t i = 0);

// ---- building calls from native code -------------------------------------------------------
void PushNil();
void PushSymbol(DynamicSymbol* s);
void PushString(const char* text);
void PushStringLen(const char* bytes, uint32_t n);
void PushShort(int16_t v);
void PushLong(int32_t v);
void PushLogical(int v);
void PushLongAsDouble(int32_t v);
void PushItem(Item* it);          // a copy, dereferenced
void PopToItem(Item* it);         // store rule

// ---- item handles (loose items; a put releases its handle and answers a new one) ----------
int ItemType(const Item* it);     // 1024 block, 2050 double, 2 integer, 1 string, 4 logical, 8 date, 512 array, 0
uint32_t ItemSize(const Item* it);
Item* ItemPutShort(Item* handle, int16_t v);
Item* ItemPutLong(Item* handle, int32_t v);
Item* ItemPutLongAsDouble(Item* handle, int32_t v);
Item* ItemPutString(Item* handle, const char* text);
Item* ItemPutStringLen(Item* handle, const char* bytes, uint32_t n);
uint16_t ItemGetLogical(const Item* it);
int32_t ItemGetPayload(const Item* it);
int32_t ItemGetLong(const Item* it);
double ItemGetDouble(const Item* it);
int ItemRelease(Item* handle);

// ---- diagnostic boxes (task-modal, no owner) for internal failures of native code ----------
void szMsg(const char* text);       // caption "szMsg": the text
void lMsg(int32_t v);               // "lMsg": %ld
void hMsg(uint32_t v);              // "hMsg": %lX
void pMsg(const void* p);           // "pMsg": %p
void dMsg(double v, int decimals);  // "dMsg": as STR(v, 30, decimals)

}  // namespace xb

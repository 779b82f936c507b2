// The hot-key table: 32 slots binding key codes to held code blocks, the SETKEY built-in and
// the check the windowed controls run for every key.
#include "lang/console.h"
#include "runtime/vm.h"
#include "runtime/memory.h"

namespace xb {

const int kHotKeys = 32;

struct HotKey {
    int32_t key;     // 0 = free slot
    Item* block;     // loose item holding the bound block, or null
};
static HotKey s_keys[kHotKeys];
static bool s_releaseHooked;

// The slot that holds the key, else the first free slot, else none.
static HotKey* FindSlot(int32_t key) {
    HotKey* free = nullptr;
    for (HotKey& k : s_keys) {
        if (k.key == key) return &k;
        if (!free && k.key == 0) free = &k;
    }
    return free;
}

static void Unbind(HotKey* k) {
    if (k->block) ReleaseLooseItem(k->block);
    k->block = nullptr;
    k->key = 0;
}

static void ReleaseHotKeys() {
    for (HotKey& k : s_keys) Unbind(&k);
}

// SETKEY(nKey, [bBlock])
static void Native_SETKEY() {
    Item* ret = ReturnItem();
    ret->type = T_NIL;
    int32_t key = vm.argCount >= 1 ? IntOf(Dereference(vm.frame + 2)) : 0;
    HotKey* k = key ? FindSlot(key) : nullptr;
    if (!k) return;
    if (k->block) *ret = *k->block;
    if (vm.argCount < 2) return;
    Item* b = Dereference(vm.frame + 3);
    Item keep = *ret;          // the old block stays rooted in the return item
    Unbind(k);
    if (b->type == T_BLOCK) {
        if (!s_releaseHooked) { AddShutdownHook(0, ReleaseHotKeys); s_releaseHooked = true; }
        k->key = key;
        k->block = NewLooseItem(b);
    }
    *ret = keep;
}

bool HotKeyCheck(int32_t key, bool run, uint16_t* status) {
    if (status) *status = 0;
    if (key == 0) return false;
    HotKey* k = nullptr;
    for (HotKey& s : s_keys)
        if (s.key == key) { k = &s; break; }
    if (!k || !k->block) return false;
    if (!run) return true;
    Item* frame = FrameAt(1);
    char name[140];
    int n = frame ? FrameName(frame, name) : 0;
    SetSymbol(++vm.top, g_symEval);
    *++vm.top = *k->block;
    Item* v = ++vm.top;
    v->type = T_NIL;
    NewStringFrom(name, (uint32_t)n, v);
    SetInt(++vm.top, frame ? SavedLine(frame) : 0, 0);
    v = ++vm.top;
    v->type = T_NIL;
    NewStringFrom("", 0, v);
    uint16_t r = CallEval(3);
    if (r == kBreak) {
        if (status) *status = kBreak;
        return true;
    }
    Item* res = ReturnItem();
    bool passOn = res->type == T_LOGICAL && res->u.i;
    res->type = T_NIL;
    return !passOn;
}

XB_SYMBOLS SymbolRecord kHotKeyNatives[] = {{}, {"SETKEY", 0, {Native_SETKEY}}};

}  // namespace xb

// The evaluation stack, the item pool with its loose items and module statics, and the rules
// for dereferencing and storing Items.
#include "runtime/vm.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include "runtime/settings.h"

namespace xb {

VM vm;

// Slots beyond the limit: pushes are checked only at the points the interpreter names (the
// FRAME pushes, entry into Execute), so the block leaves room for the pushes of one body.
const uint32_t kStackSlack = 1024;

void StackInit() {
    vm.base = (Item*)AllocZeroed(SizeMul(kStackSlots + kStackSlack, sizeof(Item)));
    vm.top = vm.base;
    vm.limit = vm.base + (kStackSlots - 1);
    vm.frame = vm.base;
    vm.base->type = T_NIL;
    vm.poolBase = (Item*)AllocZeroed(SizeMul(kStackSlots, sizeof(Item)));
    vm.poolEnd = vm.poolBase + (kStackSlots - 1);
    vm.poolPtr = vm.poolEnd;
    vm.looseFree = nullptr;
}

void StackRelease() {
    FreeMemory(vm.poolBase);
    FreeMemory(vm.base);
    vm.base = vm.top = vm.limit = nullptr;
    vm.poolBase = vm.poolEnd = vm.poolPtr = nullptr;
}

void StackExhausted() { FatalError(667); }

Item* Dereference(Item* it) {
    if (it->type & T_ITEMREF) return it->u.ref;
    if (it->type & T_MEMVARREF) return MemvarSlot(it->u.slot);
    return it;
}

Item* NewLooseItem(const Item* source) {
    Item* it;
    if (vm.looseFree) {
        it = vm.looseFree;
        vm.looseFree = (Item*)it->u.p;
    } else {
        it = vm.poolPtr--;
        StackOverflowCheck();
    }
    if (source) *it = *source;
    else it->type = T_NIL;
    return it;
}

// A released slot that is the most recently taken one gives its place back to the pool
// pointer; others join the free list (a NIL Item whose payload links the next free one).
void ReleaseLooseItem(Item* it) {
    if (it == vm.poolPtr + 1) {
        vm.poolPtr++;
        it->type = T_NIL;
        return;
    }
    it->type = T_NIL;
    it->u.p = vm.looseFree;
    vm.looseFree = it;
}

Item* TakeStatics(uint16_t count, uint16_t* offset) {
    vm.poolPtr -= count;
    StackOverflowCheck();
    *offset = (uint16_t)((vm.poolEnd - vm.poolPtr) - 1);
    return vm.poolPtr + 1;
}

void MarkStackRoots(void (*mark)(Item*)) {
    if (!vm.base) return;
    for (Item* it = vm.poolEnd; it > vm.poolPtr; --it) mark(it);
    for (Item* it = vm.base; it <= vm.top; ++it) mark(it);
}

}  // namespace xb

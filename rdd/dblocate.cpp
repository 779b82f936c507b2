// LOCATE and CONTINUE: the search for the first record of a scope that satisfies a condition,
// and its continuation from the next record, with FOUND() answering the outcome. Each work
// area keeps the condition and the WHILE block of its last LOCATE for CONTINUE.
//
// xBase functions:
//   __DBLOCATE([bFor], [bWhile], [nNext], [nRecord], [lRest])  the scope rules of DBEVAL
//   __DBCONTINUE()   the next record from the current one that satisfies the last LOCATE
#include "rdd/workarea.h"
#include "runtime/vm.h"
#include "runtime/raise.h"

namespace xb {

// The conditions of each area's last LOCATE, in loose items made on first use.
static Item* s_for[kAreaCount];
static Item* s_while[kAreaCount];

static bool IsTrue(const Item* it) { return it->type == T_LOGICAL && it->u.i != 0; }
static Item* Arg(uint16_t n) { return n <= vm.argCount ? Dereference(vm.frame + n + 1) : nullptr; }

static void Keep(Item** slot, const Item* value) {
    if (!*slot) *slot = NewLooseItem();
    if (value && value->type == T_BLOCK) **slot = *value;
    else (*slot)->type = T_NIL;
}

static Item* Kept(Item* slot) { return slot && slot->type == T_BLOCK ? slot : nullptr; }

// Walks from the current record for at most count records; stops on the first one that
// satisfies cond (found), at the end of the table or where the WHILE block turns false.
static void Search(WorkArea* a, Item* cond, Item* whileBlock, uint32_t count) {
    const RddMethods* m = a->methods;
    bool found = false;
    uint16_t st = 0;
    while (count > 0) {
        int16_t eof = 0;
        if ((st = m->Eof(a, &eof)) != 0 || eof) break;
        if (whileBlock) {
            if ((st = m->EvalBlock(a, whileBlock)) != 0 || !IsTrue(a->result)) break;
        }
        if (!cond) { found = true; break; }
        if ((st = m->EvalBlock(a, cond)) != 0) break;
        if (IsTrue(a->result)) { found = true; break; }
        count--;
        RddIdle();
        if ((st = m->Skip(a, 1)) != 0) break;
    }
    a->found = found;
    SetLogical(ReturnItem(), found);
}

static WorkArea* Need() {
    WorkArea* a = CurrentArea();
    if (!a) RaiseNoTableError("DBCMD", 2001);
    return a;
}

static void Native___DBLOCATE() {
    WorkArea* a = Need();
    if (!a) return;
    Item* cond = Arg(1);
    Item* whileBlock = Arg(2);
    Item* next = Arg(3);
    Item* record = Arg(4);
    Item* rest = Arg(5);
    Keep(&s_for[a->area], cond);
    Keep(&s_while[a->area], whileBlock);
    cond = Kept(s_for[a->area]);
    whileBlock = Kept(s_while[a->area]);
    uint32_t count = 0xFFFFFFFFu;
    uint16_t st = 0;
    if (record && IsNumeric(record)) {
        int32_t r = IntOf(record);
        st = a->methods->GoTo(a, r > 0 ? (uint32_t)r : 0);
        count = 1;
    } else if (next && IsNumeric(next)) {
        int32_t n = IntOf(next);
        count = n > 0 ? (uint32_t)n : 0;
    } else if (!whileBlock && !(rest && IsTrue(rest))) {
        st = a->methods->GoTop(a);
    }
    if (st == 0) Search(a, cond, whileBlock, count);
}

static void Native___DBCONTINUE() {
    WorkArea* a = Need();
    if (!a) return;
    if (!s_for[a->area]) {   // no LOCATE in this area: nothing to continue
        a->found = false;
        SetLogical(ReturnItem(), false);
        return;
    }
    if (a->methods->Skip(a, 1) != 0) return;
    Search(a, Kept(s_for[a->area]), Kept(s_while[a->area]), 0xFFFFFFFFu);
}

XB_SYMBOLS SymbolRecord kLocateNatives[] = {
    {}, {"__DBLOCATE", 0, {Native___DBLOCATE}}, {"__DBCONTINUE", 0, {Native___DBCONTINUE}},
};

}  // namespace xb

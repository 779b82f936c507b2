// The sequence stack behind BEGIN SEQUENCE and its participants, the WITH OBJECT stack, idle
// processing, and the instructions that work them.
#include "runtime/sequence.h"
#include "runtime/vm.h"
#include "runtime/opcodes.h"
#include "runtime/raise.h"
#include <assert.h>

namespace xb {

// ---- sequence stack -----------------------------------------------------------------------

const int kSeqMax = 15;
const int kSeqParticipants = 8;

// The participants are copied in when the record opens, so each record notifies the set that was
// registered at that moment. All of them get the address of the same save word.
struct SeqRecord {
    uint16_t depth;
    const uint8_t* recover;
    uint8_t count;
    SeqParticipant parts[kSeqParticipants];
    uint32_t save;
};
// Entry 0 is never filled, so at most 14 sequences can be open at once: with g_seqTop at 14, the
// next SEQBEGIN is fatal.
static SeqRecord s_seq[kSeqMax];
int g_seqTop;
static SeqParticipant s_parts[kSeqParticipants];
static int s_partCount;

bool AddSeqParticipant(SeqParticipant p) {
    if (s_partCount >= kSeqParticipants) return false;
    s_parts[s_partCount++] = p;
    return true;
}

// Event 1 is the opening, 2 a recovery, 3 a normal end. After 2 or 3 the count is zeroed, so a
// finished record notifies nobody again.
static void SeqNotify(SeqRecord& r, int event) {
    for (int i = 0; i < r.count; i++) r.parts[i](event, &r.save);
    if (event != 1) r.count = 0;
}

// The stack-top participant: BEGIN SEQUENCE saves the stack top, a recovery cuts back to it.
void StackTopParticipant(int event, uint32_t* save) {
    if (event == 1) *save = (uint32_t)(vm.top - vm.base);
    else if (event == 2) {
        // A top already below the saved height cannot be cut back to it; raising it would expose
        // slots that no longer hold the sequence's values.
        if (vm.top < vm.base + *save) FatalError(12);
        vm.top = vm.base + *save;
    }
}

static uint16_t op_SEQBEGIN() {
    if (g_seqTop + 1 >= kSeqMax) FatalError(10);
    SeqRecord& r = s_seq[++g_seqTop];
    r.depth = vm.depth;
    // The operand counts from the byte after itself: with pc at P and an operand of 20, recovery
    // starts at P + 22.
    r.recover = vm.pc + 2 + ReadU16(vm.pc);
    r.count = (uint8_t)s_partCount;
    for (int i = 0; i < s_partCount; i++) r.parts[i] = s_parts[i];
    vm.pc += 2;
    SeqNotify(r, 1);
    return 0;
}

static uint16_t op_SEQEND() {
    if (g_seqTop == 0) FatalError(11);
    // The top is lowered before the participants run, whereas RecoverSequence lowers it only after
    // they return.
    SeqNotify(s_seq[g_seqTop--], 3);
    return 0;
}

const uint8_t* RecoverSequence(uint16_t depth) {
    SeqRecord& r = s_seq[g_seqTop];
    if (g_seqTop > 0 && r.depth == depth) {
        SeqNotify(r, 2);
        g_seqTop--;
        return r.recover;
    }
    // Records never outlive the invocation that made them (see the end of Execute).
    assert(g_seqTop == 0 || r.depth < depth);
    return nullptr;
}

void CloseSequences(uint16_t depth) {
    while (g_seqTop > 0 && s_seq[g_seqTop].depth >= depth) SeqNotify(s_seq[g_seqTop--], 3);
}

// ---- WITH OBJECT stack --------------------------------------------------------------------

const int kWithMax = 256;
static Item* s_with[kWithMax];
int g_withTop;

static uint16_t op_WITHOBJ() {
    uint8_t k = *vm.pc++;
    if (k == 1) {
        if (g_withTop >= kWithMax) FatalError(667);
        s_with[g_withTop++] = NewLooseItem();
    } else if (k == 2) {
        // The value is popped even when no slot is open, so the stack stays balanced.
        if (g_withTop) StoreItem(s_with[g_withTop - 1], vm.top);
        --vm.top;
    } else if (g_withTop) {
        ReleaseLooseItem(s_with[--g_withTop]);
    }
    return 0;
}

static uint16_t op_PUSHWITHOBJ() {
    Item* v = ++vm.top;
    if (g_withTop) *v = *s_with[g_withTop - 1];
    else v->type = T_NIL;
    return 0;
}

// Releasing the newest slot first lets ReleaseLooseItem hand places straight back to the pool
// pointer when nothing was taken after them.
void CloseWithSlots(int mark) {
    while (g_withTop > mark) ReleaseLooseItem(s_with[--g_withTop]);
}

// ---- idle processing ----------------------------------------------------------------------

IdleEntry g_idle[kIdleMax];
int g_idleCount;

void AddIdleHandler(IdleFn fn, uint16_t mask) {
    if (g_idleCount < kIdleMax) g_idle[g_idleCount++] = {fn, mask};
}

void IdleProcess() { RunIdleHandlers(); }

// Clearing the count is enough, as RunIdleHandlers looks only at entries below it.
void ReleaseIdleHandlers() { g_idleCount = 0; }

static uint16_t op_LOOPPOLL() { RunIdleHandlers(); return 0; }

const OpEntry kScopeOps[] = {
    {OP_SEQBEGIN, op_SEQBEGIN}, {OP_SEQEND, op_SEQEND}, {OP_WITHOBJ, op_WITHOBJ},
    {OP_PUSHWITHOBJ, op_PUSHWITHOBJ}, {OP_LOOPPOLL, op_LOOPPOLL},
};
const int kScopeOpCount = sizeof kScopeOps / sizeof kScopeOps[0];

}  // namespace xb

// The interpreter loop's side of the sequence stack, the WITH OBJECT stack and idle
// processing (all in runtime/sequence.cpp): what an invocation of the loop marks on entry,
// recovers into after a break and closes when it ends, and the idle handlers LOOPPOLL runs.
// The tops and the handler table are read in place on every call and every loop turn.
#pragma once
#include "runtime/vm.h"
#include <stdint.h>

namespace xb {

extern int g_seqTop;    // index of the top sequence record; 0 is the permanent empty record
extern int g_withTop;   // number of open WITH OBJECT slots

// When the top sequence record was opened at `depth`: its participants get the recovery
// event, the record is removed and its recovery address is answered. Null otherwise.
const uint8_t* RecoverSequence(uint16_t depth);
// Ends every sequence record opened at `depth` or deeper, as SEQEND would.
void CloseSequences(uint16_t depth);
// Releases the WITH OBJECT slots above `mark`.
void CloseWithSlots(int mark);

// The idle handler table (filled by AddIdleHandler), and IdleProcess in line.
struct IdleEntry { IdleFn fn; uint16_t mask; };
const int kIdleMax = 16;
extern IdleEntry g_idle[kIdleMax];
extern int g_idleCount;
inline void RunIdleHandlers() {
    for (int i = 0; i < g_idleCount; i++)
        if (g_idle[i].mask & 0x2000) g_idle[i].fn();
}

}  // namespace xb

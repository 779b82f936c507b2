// The interpreter loop's side of the sequence stack and the WITH OBJECT stack (both in
// runtime/sequence.cpp): what an invocation of the loop marks on entry, recovers into after
// a break and closes when it ends. The tops are read in place on every call.
#pragma once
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

}  // namespace xb

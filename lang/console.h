// The console state a GUI runtime keeps: console output and when it is handed over, the
// cursor position that SETPOS sets and ROW and COL read (nothing is drawn) and the hot-key
// table with its check. The colour text is SET 15 and SETCOLOR() (lang/settings.cpp).
//
// xBase function (lang/hotkeys.cpp): SETKEY(nKey, [bBlock]) answers the block bound to a
// key and, given a second argument, rebinds it (NIL unbinds).
#pragma once
#include "runtime/services.h"
#include <stdint.h>

namespace xb {

// The cursor, kept by the SETPOS, ROW and COL instructions (runtime/ops_builtin.cpp).
extern uint16_t g_cursorRow, g_cursorCol;

// The hot-key check of the windowed controls: false when the key is 0 or has no block; true
// when it has one and run is false. With run the block is evaluated with the calling
// procedure's name and line and ""; the answer is then false when the block returned .T.
// (the key is passed on) and true otherwise (consumed). A BREAK out of the block answers
// true and leaves the break marker in *status (0 otherwise) for the caller to pass on.
bool HotKeyCheck(int32_t key, bool run, uint16_t* status = nullptr);

}  // namespace xb

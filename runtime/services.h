// The language services the interpreter calls, implemented in lang/: the macro instructions
// of its instruction table, the console's hand-over and the dates' start-up.
#pragma once
#include <stdint.h>

namespace xb {

// The macro instructions (lang/macro.cpp; codes 144-146, 148, 150-154).
uint16_t OpType();
uint16_t OpMacroPush();
uint16_t OpMacroAlias();
uint16_t OpMacroText();
uint16_t OpMacroPop();
uint16_t OpMacroPopField();
uint16_t OpMacroAliasPop();
uint16_t OpMacroAliasPush();
uint16_t OpMacroSym();

// Console output (lang/console.cpp) reaches the console at once when it is a terminal; written
// to a pipe or a file it is held for speed, but never much longer than a second. Flushing
// hands over whatever is held: before an error report, a shut-down and the exit.
void ConsoleFlush();

// Start-up: the format and epoch from the settings table.
void DatesInit();

}  // namespace xb

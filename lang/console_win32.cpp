// Console output of the Windows build: each text in a message box captioned "QOUT", so
// nothing is ever held.
#include "lang/errors.h"
#include <windows.h>
#include <string.h>

namespace xb {

void ConsoleWrite(const char* text, uint32_t length) {
    char buf[4096];
    uint32_t n = length < sizeof buf - 1 ? length : (uint32_t)sizeof buf - 1;
    memcpy(buf, text, n);
    buf[n] = 0;
    ShowBox(buf, "QOUT", MB_OK);
}

void ConsoleNewLine() {}
void ConsoleHandOver() {}
bool ConsoleIsTerminal() { return true; }

}  // namespace xb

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

// Console text goes to boxes here: no escape sequences, the classic 25 x 80 screen, and keys
// only from a console input.
bool ConsoleAnsi() { return false; }
bool ConsoleSize(int*, int*) { return false; }

int ConsoleReadByte(int waitMs) {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode;
    if (in == INVALID_HANDLE_VALUE || !in || !GetConsoleMode(in, &mode)) return -1;
    const DWORD start = GetTickCount();
    for (;;) {
        DWORD left = INFINITE;
        if (waitMs >= 0) {
            DWORD spent = GetTickCount() - start;
            if (spent >= (DWORD)waitMs) return -1;
            left = (DWORD)waitMs - spent;
        }
        if (WaitForSingleObject(in, left) != WAIT_OBJECT_0) return -1;
        INPUT_RECORD r;
        DWORD n = 0;
        if (!ReadConsoleInputA(in, &r, 1, &n) || n == 0) return -1;
        if (r.EventType == KEY_EVENT && r.Event.KeyEvent.bKeyDown && r.Event.KeyEvent.uChar.AsciiChar)
            return (unsigned char)r.Event.KeyEvent.uChar.AsciiChar;
    }
}

}  // namespace xb

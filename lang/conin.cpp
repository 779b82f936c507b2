// Console input of the commands and the clearing of the screen: ACCEPT reads a line, WAIT a
// key (the first character of the line typed), both after their prompt on a new line; CLS
// clears a terminal by its ANSI sequence and homes the cursor. Input is standard input: at its
// end, or without one, a line is empty; a line leaves what follows it unread.
//
// xBase functions:
//   __ACCEPT([cPrompt])   the line typed, without its line end
//   __WAIT([cPrompt])     its first character, "" for an empty line; the prompt defaults to
//                         "Pulse una tecla para continuar..."
//   __CLS()
#include "lang/console.h"
#include "lang/outroute.h"
#include "runtime/vm.h"
#include "runtime/extend.h"
#include <stdio.h>
#include <string.h>
#include <string>

namespace xb {

void ConsoleWrite(const char* text, uint32_t length);   // platform pieces
void ConsoleHandOver();
bool ConsoleIsTerminal();

static void Prompt(const char* fallback) {
    OutputNewLine();
    const char* p = ParamString(1);
    if (p) OutputWrite(p, ParamStringLength(1));
    else if (fallback) OutputWrite(fallback, (uint32_t)strlen(fallback));
    ConsoleHandOver();
}

// Standard input is read unbuffered, so that what follows the line stays in the input for
// INKEY, which reads it byte by byte beside the C library.
static std::string ReadLine() {
    static const bool unbuffered = setvbuf(stdin, nullptr, _IONBF, 0) == 0;
    (void)unbuffered;
    std::string line;
    char buf[256];
    while (fgets(buf, sizeof buf, stdin)) {
        line += buf;
        if (!line.empty() && line.back() == '\n') break;
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

static void Native___ACCEPT() {
    Prompt(nullptr);
    std::string line = ReadLine();
    ReturnStringLen(line.data(), (uint32_t)line.size());
}

static void Native___WAIT() {
    Prompt("Pulse una tecla para continuar...");
    std::string line = ReadLine();
    ReturnStringLen(line.data(), line.empty() ? 0 : 1);
}

static void Native___CLS() {
    static const char kClear[] = "\x1b[H\x1b[2J";
    if (ConsoleIsTerminal()) {
        ConsoleWrite(kClear, sizeof kClear - 1);
        ConsoleHandOver();
    }
    g_cursorRow = g_cursorCol = 0;
    ReturnItem()->type = T_NIL;
}

XB_SYMBOLS SymbolRecord kConsoleInputNatives[] = {
    {}, {"__ACCEPT", 0, {Native___ACCEPT}}, {"__WAIT", 0, {Native___WAIT}}, {"__CLS", 0, {Native___CLS}},
};

}  // namespace xb

// Console output of the native build: standard output, through the C library's buffer.
#include <stdio.h>
#include <stdint.h>
#include <unistd.h>

namespace xb {

void ConsoleWrite(const char* text, uint32_t length) { fwrite(text, 1, length, stdout); }
void ConsoleNewLine() { fputc('\n', stdout); }
void ConsoleHandOver() { fflush(stdout); }
bool ConsoleIsTerminal() { return isatty(STDOUT_FILENO) != 0; }

}  // namespace xb

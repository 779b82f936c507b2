// Console output of the native build: standard output.
#include <stdio.h>
#include <stdint.h>

namespace xb {

void ConsoleWrite(const char* text, uint32_t length) { fwrite(text, 1, length, stdout); }
void ConsoleNewLine() { fputc('\n', stdout); }

}  // namespace xb

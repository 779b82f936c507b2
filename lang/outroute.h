// Console output through the switches of SET CONSOLE, SET ALTERNATE and SET PRINTER
// (lang/outroute.cpp).
#pragma once
#include <stdint.h>

namespace xb {

void OutputWrite(const char* text, uint32_t length);
void OutputNewLine();

}  // namespace xb

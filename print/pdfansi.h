// The ANSI code page of the PDF text (Windows-1252, the WinAnsiEncoding of its fonts):
// Unicode to byte for the strings of text records, and the characters of the codes 32-255
// that every embedded font keeps.
#pragma once
#include <stdint.h>
#include "print/ttfsubset.h"

namespace xb {

// The byte of a UTF-16 code unit, or '?' when the code page has none.
uint8_t AnsiFromUnicode(uint16_t c);
// The 224 characters of the codes 32-255, in code order (undefined codes keep their value).
const TtfChar* AnsiChars();

}  // namespace xb

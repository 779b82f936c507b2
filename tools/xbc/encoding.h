// Text encodings: Windows-1252, the code page of every string the runtime holds, and UTF-8,
// what editors and terminals of Linux use. Sources are taken in either and held in
// Windows-1252; console text goes back to UTF-8 for a UTF-8 terminal.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>

namespace xbc {

// The Unicode character of each byte 0x80-0xFF. The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the same number,
// so every byte goes to UTF-8 and back unchanged.
extern const uint16_t kCp1252High[128];

// Source text as the compiler takes it, decided on its own bytes: text beginning with a
// UTF-8 byte-order mark, or valid UTF-8 holding non-ASCII bytes, is converted to
// Windows-1252 (the mark dropped); any other text is Windows-1252 already. False, with
// *error "name:line:col: ..." (the column counted in characters), when a character has no
// Windows-1252 code or text with the mark is not valid UTF-8; *text is then unchanged.
bool SourceTo1252(const std::string& name, std::string* text, std::string* error);

// Reads a source file and converts it as above. False with *error "path: cannot read: ..."
// or the conversion's message.
bool ReadSource(const std::string& path, std::string* text, std::string* error);

// Writes the UTF-8 form of n Windows-1252 bytes into out, which holds at least 3 * n bytes;
// returns the length written.
size_t Utf8From1252(const char* s, size_t n, char* out);

}  // namespace xbc

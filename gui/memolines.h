// A memo's text and its lines: the text split into lines at its breaks, and lines joined back
// by CR LF. Portable: the memo (gui/memo_win32.cpp) shows and reads its window through them.
#pragma once
#include "gui/list.h"

namespace xb {

// Replaces the lines with those of text[0..n): split at CR LF only (the text read back from a
// window, where a lone CR or LF belongs to its line), or at CR LF, LF and CR alike.
void SplitLines(TStringList* lines, const char* text, uint32_t n, bool anyBreak);
// The lines joined by CR LF, none after the last, in allocator memory the caller frees;
// *length receives the byte count.
char* JoinLines(const TStringList* lines, uint32_t* length);

}  // namespace xb

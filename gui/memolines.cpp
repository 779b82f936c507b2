// Splitting a memo's text into lines and joining them by CR LF.
#include "gui/memolines.h"
#include "runtime/memory.h"
#include <string.h>

namespace xb {

// The slice has no terminator and StringsAdd needs one, hence the temporary copy; the list makes
// its own, so this one is freed.
static void AddLine(TStringList* lines, const char* from, uint32_t n) {
    char* s = (char*)Alloc(SizeAdd(n, 1));
    memcpy(s, from, n);
    s[n] = 0;
    StringsAdd(lines, s);
    FreeMemory(s);
}

void SplitLines(TStringList* lines, const char* text, uint32_t n, bool anyBreak) {
    StringsClear(lines);
    // Empty text gives no lines, while "a" followed by CR LF gives two, the second empty.
    if (n == 0) return;
    uint32_t start = 0, i = 0;
    while (i < n) {
        uint32_t width = 0;
        // Tested before the single breaks, or with anyBreak a CR LF would count twice and add an
        // empty line.
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') width = 2;
        else if (anyBreak && (text[i] == '\r' || text[i] == '\n')) width = 1;
        if (!width) {
            i++;
            continue;
        }
        AddLine(lines, text + start, i - start);
        i += width;
        start = i;
    }
    AddLine(lines, text + start, n - start);
}

// Measures first, then copies: "ab" and "c" take 2 + 2 + 1 = 5 bytes plus the terminator. No lines
// give an empty string.
char* JoinLines(const TStringList* lines, uint32_t* length) {
    uint32_t n = 0;
    for (int32_t i = 0; i < lines->count; i++)
        n = SizeAdd(n, SizeAdd((uint32_t)strlen((const char*)lines->items[i]), i ? 2 : 0));
    char* s = (char*)Alloc(SizeAdd(n, 1));
    char* p = s;
    for (int32_t i = 0; i < lines->count; i++) {
        if (i) {
            *p++ = '\r';
            *p++ = '\n';
        }
        size_t k = strlen((const char*)lines->items[i]);
        memcpy(p, lines->items[i], k);
        p += k;
    }
    *p = 0;
    *length = n;
    return s;
}

}  // namespace xb

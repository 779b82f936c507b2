// Checks that docs/reference.md lists every function a program can call: each public record
// of the linked symbol area that carries a function (the runtime's native tables and the
// library modules linked into every program) and each name of runtime/inline.def. A name
// counts as listed when a code span of the reference starts with it. Reads reference.md
// from the current directory; prints the missing names, one a line, and exits with 1.
#include "runtime/symbols.h"
#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <set>
#include <string>

extern "C" xb::SymbolRecord xb_symarea_start[], xb_symarea_end[];

static const char* const kInline[] = {
#define XB_INLINE(name, shortest, fewest, most, opcode, kind) #name,
#include "runtime/inline.def"
#undef XB_INLINE
};

// The leading names of the code spans of the text: `NAME(...)`, `NAME ...`, `NAME`.
static std::set<std::string> SpanNames(const std::string& text) {
    std::set<std::string> names;
    size_t i = 0;
    while ((i = text.find('`', i)) != std::string::npos) {
        size_t end = text.find('`', i + 1);
        if (end == std::string::npos) break;
        size_t j = i + 1;
        while (j < end && (isalnum((unsigned char)text[j]) || text[j] == '_' || text[j] == '$')) j++;
        if (j > i + 1) names.insert(text.substr(i + 1, j - i - 1));
        i = end + 1;
    }
    return names;
}

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "reference.md";
    FILE* f = fopen(path, "rb");
    if (!f) {
        printf("%s: cannot be opened\n", path);
        return 1;
    }
    std::string text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    fclose(f);
    const std::set<std::string> listed = SpanNames(text);

    std::set<std::string> registered(std::begin(kInline), std::end(kInline));
    for (const xb::SymbolRecord* r = xb_symarea_start; r < xb_symarea_end; r++)
        if (r->name[0] && r->flags == xb::SF_PUBLIC && r->u.entry)
            registered.insert(std::string(r->name, strnlen(r->name, sizeof r->name)));

    int missing = 0;
    for (const std::string& name : registered)
        if (!listed.count(name)) {
            printf("%s: not in the reference\n", name.c_str());
            missing++;
        }
    return missing ? 1 : 0;
}

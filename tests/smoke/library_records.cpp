// A program without p-code modules whose only symbol records come from a library linked
// after the symbol-area end object (as the runtime's native function tables do): the
// records must still lie inside the area that start-up walks.
#include "runtime/symbols.h"
#include <stdio.h>
#include <string.h>

extern "C" xb::SymbolRecord xb_symarea_start[], xb_symarea_end[];
extern xb::SymbolRecord* SmokeLibraryTable();

int main() {
    const xb::SymbolRecord* table = SmokeLibraryTable();
    bool inside = table >= xb_symarea_start && table + 2 <= xb_symarea_end;
    int seen = 0;
    for (const xb::SymbolRecord* r = xb_symarea_start; r < xb_symarea_end; r++)
        if (!strcmp(r->name, "SMOKELIBRARYRECORD")) seen++;
    if (!inside || seen != 1) {
        printf("library records at %p, area %p..%p, seen %d times\n", (const void*)table,
               (void*)xb_symarea_start, (void*)xb_symarea_end, seen);
        return 1;
    }
    return 0;
}

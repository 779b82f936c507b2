// The report of a processor fault: the call chain of every active frame.
#include "runtime/vm.h"
#include "runtime/platform.h"
#include "runtime/raise.h"
#include <stdio.h>
#include <string.h>

namespace xb {

void WriteFaultReport() {
    ErrorWrite("General Protection Fault.");
    ErrorWrite("\r\n");
    char text[8192];
    size_t used = 0;
    text[0] = 0;
    for (uint16_t level = 0;; level++) {
        Item* f = FrameAt(level);
        if (!f) break;
        char name[140];
        FrameName(f, name);
        int n = snprintf(text + used, sizeof text - used, "- Llamado desde %s(%u)\r\n", name,
                         (unsigned)FrameLine(f, level));
        if (n < 0 || used + (size_t)n >= sizeof text) break;
        used += (size_t)n;
    }
    ErrorWrite(text, (uint32_t)used);
    ShowBox(text, "Error de Protecci\xf3n General", 0x00002000 /* task-modal */);
}

}  // namespace xb

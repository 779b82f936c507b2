// POSIX side of the error output channel: the executable's directory and the echo of every
// error text on standard error (the native build shows no boxes).
#include "lang/errors.h"
#include <stdio.h>
#include <string.h>
#include <unistd.h>

namespace xb {

// The native build shows no boxes: every box answers OK at once.
static int DefaultBox(const char*, const char*, unsigned) { return 1; }
static BoxFn s_box = DefaultBox;

BoxFn SetBoxRoutine(BoxFn fn) { BoxFn old = s_box; s_box = fn ? fn : DefaultBox; return old; }
int ShowBox(const char* text, const char* caption, unsigned flags) { return s_box(text, caption, flags); }

void PlatformErrorEcho(const char* text, uint32_t length) {
    fwrite(text, 1, length, stderr);
    fflush(stderr);
}

void ExeDirectory(const char* argv0, char* dir, size_t size) {
    char path[900];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        snprintf(path, sizeof path, "%s", argv0 ? argv0 : "");
        n = (ssize_t)strlen(path);
    }
    path[n] = 0;
    char* slash = strrchr(path, '/');
    if (slash) slash[1] = 0; else path[0] = 0;
    snprintf(dir, size, "%s", path);
}

}  // namespace xb

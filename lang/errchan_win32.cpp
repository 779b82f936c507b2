// Win32 side of the error output channel: the executable's directory and the system-modal box
// that shows each error text. The box routine is replaceable so that tests never wait.
#include "lang/errors.h"
#include <windows.h>
#include <stdio.h>
#include <string.h>

namespace xb {

static int DefaultBox(const char* text, const char* caption, unsigned flags) {
    return MessageBoxA(nullptr, text, caption, flags);
}
static BoxFn s_box = DefaultBox;

BoxFn SetBoxRoutine(BoxFn fn) { BoxFn old = s_box; s_box = fn ? fn : DefaultBox; return old; }
int ShowBox(const char* text, const char* caption, unsigned flags) { return s_box(text, caption, flags); }

void PlatformErrorEcho(const char* text, uint32_t length) {
    if (length == 2 && text[0] == '\r' && text[1] == '\n') return;
    char buf[4096];
    uint32_t n = length < sizeof buf - 1 ? length : (uint32_t)sizeof buf - 1;
    memcpy(buf, text, n);
    buf[n] = 0;
    ShowBox(buf, "Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
}

void ExeDirectory(const char*, char* dir, size_t size) {
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    path[n] = 0;
    char* slash = strrchr(path, '\\');
    if (slash) slash[1] = 0; else path[0] = 0;
    snprintf(dir, size, "%s", path);
}

}  // namespace xb

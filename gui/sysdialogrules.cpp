// The portable rules of the system dialogs (see gui/sysdialogrules.h).
#include "gui/sysdialogrules.h"
#include "lang/files.h"
#include <string.h>

namespace xb {

// Works out window positions, filter texts and path texts from plain values and buffers given by
// the caller, without calling the system, so that the dialog code can apply the results.
void CentreOnScreen(int sw, int sh, int w, int h, int* x, int* y) {
    int cx = (sw - w) / 2, cy = (sh - h) / 2;
    if (cx < 0) cx = 0;
    if (cy < 0) cy = 0;
    // Applies to a window larger than the screen: with sw = 800 and w = 1000, cx goes from -100 to
    // 0 and then to -200, so the right edge stays visible.
    if (cx + w > sw) cx = sw - w;
    if (cy + h > sh) cy = sh - h;
    *x = cx;
    *y = cy;
}

std::string FilterText(const char* const* pairs, size_t n) {
    std::string text;
    for (size_t i = 0; i < 2 * n; i++) {
        text += pairs[i];
        text += '\0';
    }
    // The text holds NULs inside, so its length must come from size(), not strlen.
    text += '\0';
    return text;
}

bool TakeInitialDirectory(char* name, char* dir) {
    size_t n = strlen(name);
    if (n == 0 || name[n - 1] != '\\') return false;
    memcpy(dir, name, n + 1);
    name[0] = 0;
    return true;
}

void AppendFilterExtension(char* name, const char* mask) {
    PathParts chosen, filter;
    SplitPath(name, &chosen);
    if (chosen.ext[0]) return;
    SplitPath(mask, &filter);
    const char* ext = filter.ext;
    // A mask such as "*.txt" gives ".txt", while "*.*" gives ".*" and adds nothing.
    if (ext[0] != '.' || ext[1] == '*') return;
    // For a name of 257 characters room is 2, so ".txt" is added as ".t".
    size_t n = strlen(name), room = kDialogPath - 1 - n;
    if (n >= kDialogPath - 1) return;
    size_t add = strlen(ext);
    if (add > room) add = room;
    memcpy(name + n, ext, add);
    name[n + add] = 0;
}

void FolderSelection(const char* folder, char* out) {
    size_t n = strlen(folder);
    if (n >= kDialogPath) n = kDialogPath - 1;
    memcpy(out, folder, n);
    if (n > 3 && out[n - 1] == '\\') n--;
    out[n] = 0;
}

void FolderResult(const char* path, char* folder) {
    size_t n = strlen(path);
    if (n >= kDialogPath) n = kDialogPath - 1;
    memcpy(folder, path, n);
    // The limit leaves space for the backslash and the NUL: with 258 characters they take indexes
    // 258 and 259. An empty path stays empty.
    if (n >= 1 && n <= kDialogPath - 2 && folder[n - 1] != '\\') folder[n++] = '\\';
    folder[n] = 0;
}

uint8_t DriveFromText(const char* text, size_t n) {
    return text && n > 0 && text[0] >= 'A' && text[0] <= 'Z' ? (uint8_t)(text[0] - 'A') : 0;
}

}  // namespace xb

// The application object's portable rules: command-line arguments, the title, hint parts,
// the stored priority, the version flags and the document registry entries.
#include "gui/applicationrules.h"
#include <stdio.h>
#include <string.h>

namespace xb {

bool CmdLineArgument(const char* arg, const char** text, size_t* length) {
    if (arg[0] == '/' && arg[1] == '/') return false;
    size_t n = strlen(arg);
    if (n >= 2 && arg[0] == '"' && arg[n - 1] == '"') {
        *text = arg + 1;
        *length = n - 2;
    } else {
        *text = arg;
        *length = n;
    }
    return true;
}

void TitleFromPath(const char* path, char (*lower)(char), char* out, size_t size) {
    if (!size) return;
    const char* name = strrchr(path, '\\');
    name = name ? name + 1 : path;
    size_t n = strcspn(name, ".");
    if (n >= size) n = size - 1;
    for (size_t i = 0; i < n; i++) out[i] = i == 0 ? name[i] : lower(name[i]);
    out[n] = 0;
}

void HintParts(const char* hint, size_t* shortLength, const char** longPart) {
    const char* bar = strchr(hint, '|');
    if (!bar || !bar[1]) {
        *shortLength = strlen(hint);
        *longPart = hint;
        return;
    }
    *shortLength = (size_t)(bar - hint);
    *longPart = bar + 1;
}

uint8_t StoredPriority(int32_t n) {
    uint8_t b = (uint8_t)n;
    return b > 3 ? 0 : b;
}

VersionFlags WindowsVersion(bool platformNT, uint32_t major, uint32_t minor, bool workstation) {
    VersionFlags f = {};
    f.IsWindowsNT = platformNT;
    f.IsWindows2000 = major == 5 && minor == 0;
    f.IsWindowsXP = major == 5 && minor == 1;
    f.IsWindows2003 = major == 5 && minor == 2;
    f.IsWindowsVista = major == 6 && minor == 0 && workstation;
    f.IsWindows2008 = major == 6 && minor == 0 && !workstation;
    f.IsWindows7 = major == 6 && minor == 1 && workstation;
    f.IsWindows2012 = major == 6 && minor >= 2 && !workstation;
    f.IsWindows8 = major == 6 && minor >= 2 && workstation;
    f.version6 = major > 5;
    return f;
}

// The executable is quoted in the open commands, so a path with a blank still names one
// program; the icon entry takes the path as it is.
bool DocumentKeys(const char* ext, const char* description, const char* exeName,
                  DocumentKey (&keys)[kDocumentKeys], char* buf, size_t size) {
    if (!ext || !*ext) return false;
    const char* texts[3] = {ext, description ? description : "", exeName};
    enum { EXT, DESCRIPTION, EXE };
    // Every key and value is a prefix, one of the three texts and a suffix.
    struct Form {
        const char* prefix;
        int text;
        const char* suffix;
    };
    static const Form kForms[kDocumentKeys][2] = {
        {{".", EXT, ""}, {"", EXT, ".Document"}},
        {{".", EXT, "\\shell\\open\\command"}, {"\"", EXE, "\" \"%1\""}},
        {{"", EXT, ".Document"}, {"", DESCRIPTION, ""}},
        {{"", EXT, ".Document\\DefaultIcon"}, {"", EXE, ",0"}},
        {{"", EXT, ".Document\\shell\\open\\command"}, {"\"", EXE, "\" \"%1\""}},
    };
    size_t used = 0;
    for (int i = 0; i < kDocumentKeys; i++) {
        const char** targets[2] = {&keys[i].key, &keys[i].value};
        for (int j = 0; j < 2; j++) {
            const Form& f = kForms[i][j];
            int n = snprintf(buf + used, size - used, "%s%s%s", f.prefix, texts[f.text], f.suffix);
            if (n < 0 || (size_t)n >= size - used) return false;
            *targets[j] = buf + used;
            used += (size_t)n + 1;
        }
    }
    return true;
}

}  // namespace xb

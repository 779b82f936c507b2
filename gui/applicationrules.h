// The application object's rules that need no window system: which command-line arguments
// scripts see, the title made from the executable's path, the two parts of a hint, the
// stored priority, the Windows version flags and the registry entries of a document type.
// The Windows code applies them (gui/application_win32.cpp); they are tested natively.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace xb {

// One argument of the runtime's vector as CmdLine gives it: false for a runtime switch
// (it begins with "//"); otherwise *text and *length are the argument, without the two
// double quotes when it has at least two characters and begins and ends with one.
bool CmdLineArgument(const char* arg, const char** text, size_t* length);

// The title of an executable: the file name after the last backslash, cut at its first dot,
// every character after the first lower-cased by `lower` (the system's lower case of one
// Windows-1252 character). Written into out (size bytes, NUL-terminated).
void TitleFromPath(const char* path, char (*lower)(char), char* out, size_t size);

// The parts of a hint: the short part (shown in the hint window) is hint[0, *shortLength),
// the long part (given to OnShowHint) is *longPart, NUL-terminated. Split at the first '|';
// without one, or with nothing after it, both are the whole text.
void HintParts(const char* hint, size_t* shortLength, const char** longPart);

// Priority as stored: one byte, 0 to 3; anything above 3 is 0.
uint8_t StoredPriority(int32_t n);

// The version flags, in the order the application keeps them.
struct VersionFlags {
    int32_t IsWindowsNT, IsWindows2000, IsWindowsXP, IsWindows2003, IsWindowsVista,
        IsWindows2008, IsWindows7, version6, IsWindows2012, IsWindows8, IsWindows64;
};
static_assert(sizeof(VersionFlags) == 44, "eleven 32-bit flags");
// From the extended version record: platform NT, major and minor version, and whether the
// product type is a workstation (1). IsWindows64 is never detected.
VersionFlags WindowsVersion(bool platformNT, uint32_t major, uint32_t minor, bool workstation);

// The five keys RegisterDocument writes under the classes root, in order, with their default
// values. Texts live in `buf` (size bytes); false when ext is empty or the texts do not fit.
struct DocumentKey {
    const char* key;
    const char* value;
};
enum { kDocumentKeys = 5 };
bool DocumentKeys(const char* ext, const char* description, const char* exeName,
                  DocumentKey (&keys)[kDocumentKeys], char* buf, size_t size);

}  // namespace xb

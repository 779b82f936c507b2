// Putting a finished file in the place of another: the one platform step of writing a PDF.
#pragma once

namespace xb {

// Renames from onto to, replacing a file there; false when the system refuses (the target
// is a folder, or another process holds it open without sharing its deletion).
bool ReplaceFileWith(const char* from, const char* to);

}  // namespace xb

// Putting a finished file in the place of another, Win32 (see pdfreplace.h).
#include "print/pdfreplace.h"
#include <windows.h>

namespace xb {

bool ReplaceFileWith(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace xb

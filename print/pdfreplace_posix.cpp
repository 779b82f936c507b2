// Putting a finished file in the place of another, POSIX (see pdfreplace.h).
#include "print/pdfreplace.h"
#include <stdio.h>

namespace xb {

bool ReplaceFileWith(const char* from, const char* to) { return rename(from, to) == 0; }

}  // namespace xb

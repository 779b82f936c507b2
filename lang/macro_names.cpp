// The macro compiler's reading of the inline-function table (runtime/inline.h): the
// instruction a call compiles to, by spelling and argument count.
#include "lang/macro_tree.h"
#include "runtime/vm.h"
#include "runtime/inline.h"
#include <string.h>

namespace xb {
namespace macro {

int InlineOpcode(const char* name, uint32_t length, uint16_t args, const char** callName) {
    const InlineFunction* r = FindInline(name, length);
    *callName = nullptr;
    if (!r) return 0;
    // QSUPER's instruction exists once the object system has made its first class.
    if (r->kind == IK_NONE || (r->kind == IK_SUPER && !ObjectSystemStarted())) {
        *callName = r->name;   // an ordinary call of the full name
        return 0;
    }
    if (args < r->fewest || args > r->most) {
        // An abbreviation is then a call of the name as written, which a program may define;
        // the full name of a function with a native of its own leaves the arguments to it.
        if (length != strlen(r->name) || (r->kind == IK_OWN && args > r->most)) return 0;
        return -1;
    }
    return r->opcode + (args - r->fewest);
}

bool IsEvalName(const char* name, uint32_t length) { return length == 4 && memcmp(name, "EVAL", 4) == 0; }

}  // namespace macro
}  // namespace xb

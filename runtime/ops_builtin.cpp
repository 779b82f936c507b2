// (being written)
#include "runtime/opcodes.h"
namespace xb {
const OpEntry kBuiltinOps[] = {{0, nullptr}};
const int kBuiltinOpCount = 0;
}  // namespace xb

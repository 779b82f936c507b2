// (being written)
#include "runtime/opcodes.h"
namespace xb {
const OpEntry kDateOps[] = {{0, nullptr}};
const int kDateOpCount = 0;
}  // namespace xb

// (being written)
#include "runtime/opcodes.h"
namespace xb {
const OpEntry kNumberOps[] = {{0, nullptr}};
const int kNumberOpCount = 0;
}  // namespace xb

// Linked into a test program, puts the collector in its stress configuration before the
// program starts: every value creation collects first, so a value held without a root is
// freed at once and its next use is caught (by the sanitizers of the tree that builds these
// programs). The runtime reads no environment, so the configuration is chosen at link time.
#include "runtime/memory.h"

namespace xb {

static struct CollectionStress { CollectionStress() { SetCollectionStress(true); } } s_collectionStress;

}  // namespace xb

// The fault-injection natives of the I/O fault tests, over the file services' fault seam:
//   FAULTSET(nWrite, nRead [, lOnward])  counts transfers from now on and makes the nWrite-th
//                                        write and the nRead-th read fail (0: none); with
//                                        lOnward every later one of that kind fails too
//   FAULTOFF()                           removes the seam: {writes, reads} counted since FAULTSET
//   FAULTERASE(cFile)                    deletes a file or an empty folder, if there is one
//                                        (a case's leftovers)
//   FAULTFOLDER(cName)                   makes a folder (a name a driver's file cannot take)
#include "lang/files.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/vm.h"

namespace xb {

struct FaultPlan {
    uint32_t failAt[2];   // [0] reads, [1] writes: the transfer that fails, 0 none
    uint32_t seen[2];
    bool onward;
};
static FaultPlan s_plan;

static bool FailTransfer(bool write) {
    uint32_t n = ++s_plan.seen[write];
    uint32_t at = s_plan.failAt[write];
    return at && (n == at || (s_plan.onward && n > at));
}

static void Native_FAULTSET() {
    s_plan = FaultPlan{{(uint32_t)ParamLong(2), (uint32_t)ParamLong(1)}, {0, 0}, ParamLogical(3) != 0};
    SetFileFaultHook(FailTransfer);
}

static void Native_FAULTOFF() {
    SetFileFaultHook(nullptr);
    ReturnNewArray(2);
    Item n;
    SetInt(&n, (int32_t)s_plan.seen[1], 0);
    ArraySet(ReturnItem(), 1, &n);
    SetInt(&n, (int32_t)s_plan.seen[0], 0);
    ArraySet(ReturnItem(), 2, &n);
}

static void Native_FAULTERASE() {
    if (!FileDelete(ParamString(1))) DirRemove(ParamString(1));
}

static void Native_FAULTFOLDER() { DirMake(ParamString(1)); }

XB_SYMBOLS SymbolRecord kFaultNatives[] = {
    {}, {"FAULTSET", 0, {Native_FAULTSET}}, {"FAULTOFF", 0, {Native_FAULTOFF}},
    {"FAULTERASE", 0, {Native_FAULTERASE}}, {"FAULTFOLDER", 0, {Native_FAULTFOLDER}},
};

}  // namespace xb

// Fuzz target: a DBF table from bytes. The table is opened read-only and then for update by
// the DBF driver; every record is read walking both ways, and the update open changes the
// first record and appends one. A damaged file must be refused or read within its bounds.
#include "tests/fuzz/fuzzsupport.h"
#include "runtime/item.h"
#include <stdio.h>

using namespace xb;

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    fuzz::Init((*argv)[0]);
    return 0;
}

// One value of each field's type into the current record.
static void Change(WorkArea* a) {
    for (uint16_t i = 0; i < a->fieldCount; ++i) {
        uint16_t type = a->fields[i].type;
        if (type & T_STRING) fuzz::PutText(a, i, "fuzz");
        else if (type == T_DOUBLE) fuzz::PutNumber(a, i, -12.5);
        else if (type == T_DATE) fuzz::PutDate(a, i, 2451545);
        else if (type == T_LOGICAL) fuzz::PutLogical(a, i, true);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::Path("t.dbf");
    const RddMethods* t = fuzz::Table("DBF");
    fuzz::WriteFile(path, data, size);
    for (bool readOnly : {true, false}) {
        WorkArea* a = fuzz::Open(t, path, false, readOnly);
        if (!a) continue;
        fuzz::Walk(a, 200);
        uint32_t count = 0;
        t->RecCount(a, &count);
        t->GoTo(a, count / 2 + 1);
        fuzz::ReadRecord(a);
        if (!readOnly) {
            t->GoTo(a, 1);
            Change(a);
            t->Append(a, 1);
            Change(a);
            t->DeleteRec(a);
        }
        fuzz::Close(a);
    }
    return 0;
}

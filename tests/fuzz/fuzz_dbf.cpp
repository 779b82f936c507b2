// Fuzz target: a DBF table from bytes, after the script of operations an input starts with
// (tests/fuzz/fuzzsupport.h). The table is opened read-only and then for update by the DBF
// driver; every record is read walking both ways, then the script runs on it (the update
// open changes, appends, deletes and packs). A damaged file must be refused or read and
// written within its bounds.
#include "tests/fuzz/fuzzsupport.h"
#include "runtime/item.h"
#include "runtime/memory.h"
#include <stdio.h>

using namespace xb;

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    fuzz::Init((*argv)[0]);
    return 0;
}

// One value of each field's type into the current record, told apart by the argument.
static void Change(WorkArea* a, uint8_t arg) {
    for (uint16_t i = 0; i < a->fieldCount; ++i) {
        uint16_t type = a->fields[i].type;
        if (type & T_STRING) fuzz::PutText(a, i, std::string(1 + arg % 12, (char)('A' + arg % 26)));
        else if (type == T_DOUBLE) fuzz::PutNumber(a, i, (arg - 128) * 1.5);
        else if (type == T_DATE) fuzz::PutDate(a, i, 2451545 + arg);
        else if (type == T_LOGICAL) fuzz::PutLogical(a, i, arg & 1);
    }
}

static void SeekKey(Item* key, uint8_t arg) { NewStringFrom("fuzz", 1 + arg % 4, key); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::Path("t.dbf");
    const RddMethods* t = fuzz::Table("DBF");
    const fuzz::Input in = fuzz::Split(data, size);
    for (bool readOnly : {true, false}) {
        fuzz::WriteFile(path, in.file, in.fileSize);
        WorkArea* a = fuzz::Open(t, path, false, readOnly);
        if (!a) continue;
        fuzz::Walk(a, 200);
        fuzz::RunScript(a, in, {Change, SeekKey}, !readOnly);
    }
    return 0;
}

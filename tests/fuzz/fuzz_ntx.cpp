// Fuzz target: an NTX order from bytes, after the script of operations an input starts with
// (tests/fuzz/fuzzsupport.h), opened as an order of a small valid table (120 records of
// character, numeric, date and logical fields) by the DBFNTX driver. First in a shared
// read-only open (the order lock and version check around every operation): the order is
// walked both ways, sought with exact, soft and last seeks of each key type, counted and
// positioned by key number, then the script runs. Then in an exclusive open: a record's keys
// change, a record is appended and one is deleted (key maintenance over the damaged tree),
// the order is walked again and the script runs again, with its changes, appends, deletes
// and pack (which rebuilds the order) reaching the file.
#include "tests/fuzz/fuzzsupport.h"
#include "runtime/item.h"
#include "runtime/memory.h"
#include "runtime/vm.h"
#include <stdio.h>
#include <stdlib.h>

using namespace xb;

static std::string g_table;

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    fuzz::Init((*argv)[0]);
    const std::string path = fuzz::Path("n.dbf");
    WorkArea* a = fuzz::Create(fuzz::Table("DBFNTX"), path, "NAME,C,10,0;NUM,N,8,2;BORN,D,8,0;OK,L,1,0");
    if (!a) {
        fprintf(stderr, "fuzz: the table could not be made\n");
        abort();
    }
    for (int i = 1; i <= 120; ++i) {
        a->methods->Append(a, 1);
        char name[16];
        snprintf(name, sizeof name, "K%04d", i * 37 % 120);
        fuzz::PutText(a, 0, name);
        fuzz::PutNumber(a, 1, (i - 60) * 1.25);
        fuzz::PutDate(a, 2, 2451545 + i * 11 % 120);
        fuzz::PutLogical(a, 3, i % 3 == 0);
    }
    fuzz::Close(a);
    g_table = fuzz::ReadFile(path);
    return 0;
}

// Seeks a key of each type in each mode.
static void Seeks(WorkArea* a) {
    Item* top = vm.top;
    Item* key = Push();
    for (int kind = 0; kind < 4; ++kind) {
        for (int mode = 0; mode < 3; ++mode) {
            if (kind == 0) NewStringFrom("K005", 4, key);
            else if (kind == 1) SetDouble(key, -3.75, 8, 2);
            else if (kind == 2) SetDate(key, 2451590);
            else SetLogical(key, true);
            a->methods->Seek(a, mode == 1, key, mode == 2);
            fuzz::ReadRecord(a);
            a->methods->Skip(a, 1);
        }
    }
    fuzz::Settle(top);
}

static void KeyNumbers(WorkArea* a) {
    Item* top = vm.top;
    Item* value = Push();
    OrderParams p = {nullptr, nullptr, value};
    for (uint16_t code : {26, 3}) {
        SetNil(value);
        a->methods->OrderInfo(a, code, &p);
    }
    SetInt(value, 7);
    a->methods->OrderInfo(a, 3, &p);
    fuzz::Settle(top);
}

// Opens the table and the order; null when either is refused.
static WorkArea* OpenWithOrder(bool shared, const std::string& path, const std::string& order) {
    const RddMethods* t = fuzz::Table("DBFNTX");
    WorkArea* a = fuzz::Open(t, path, shared, shared);
    if (!a) return nullptr;
    Item* top = vm.top;
    Item* bag = Push();
    NewStringFrom(order.data(), (uint32_t)order.size(), bag);
    OrderParams p = {bag, nullptr, nullptr};
    uint16_t s = t->OrderListAdd(a, &p);
    fuzz::Settle(top);
    if (s == 0) return a;
    fuzz::Close(a);
    return nullptr;
}

// The key field, and the other fields, from an operation's argument.
static void Change(WorkArea* a, uint8_t arg) {
    char name[16];
    snprintf(name, sizeof name, "K%04d", arg * 7 % 130);
    fuzz::PutText(a, 0, name);
    fuzz::PutNumber(a, 1, (arg - 128) * 1.25);
    fuzz::PutDate(a, 2, 2451545 + arg % 120);
    fuzz::PutLogical(a, 3, arg & 1);
}

// A key of each type, chosen by the argument.
static void SeekKey(Item* key, uint8_t arg) {
    char name[16];
    int n = snprintf(name, sizeof name, "K%04d", arg * 7 % 130);
    switch (arg % 4) {
        case 0: NewStringFrom(name, (uint32_t)(n - arg / 4 % 3), key); break;
        case 1: SetDouble(key, (arg - 128) * 1.25, 8, 2); break;
        case 2: SetDate(key, 2451545 + arg % 120); break;
        default: SetLogical(key, arg & 4); break;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::Path("n.dbf"), order = fuzz::Path("n.ntx");
    const fuzz::Input in = fuzz::Split(data, size);
    fuzz::WriteFile(path, g_table.data(), g_table.size());
    fuzz::WriteFile(order, in.file, in.fileSize);
    if (WorkArea* a = OpenWithOrder(true, path, order)) {
        fuzz::Walk(a, 300);
        Seeks(a);
        KeyNumbers(a);
        fuzz::RunScript(a, in, {Change, SeekKey}, false);
    }
    if (WorkArea* a = OpenWithOrder(false, path, order)) {
        const RddMethods* t = a->methods;
        t->GoTo(a, 5);
        fuzz::PutText(a, 0, "A000");
        fuzz::PutNumber(a, 1, -999.5);
        t->GoTo(a, 6);
        t->Append(a, 1);
        fuzz::PutText(a, 0, "K0050");
        fuzz::PutDate(a, 2, 2451600);
        t->GoTo(a, 9);
        t->DeleteRec(a);
        fuzz::Walk(a, 300);
        fuzz::RunScript(a, in, {Change, SeekKey}, true);
    }
    return 0;
}

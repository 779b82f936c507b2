// Fuzz target: a DBT memo file from bytes, read and written through a small valid table
// that points at it. After the script of operations an input starts with
// (tests/fuzz/fuzzsupport.h), 16 bytes are the memo block numbers of the table's four
// records (little-endian; 0 = no memo), the rest is the DBT. Every memo is read, three are
// replaced (longer, shorter, empty) and read back, then the script runs (memos of every
// length written, records appended, deleted and packed away).
#include "tests/fuzz/fuzzsupport.h"
#include "rdd/dbf.h"
#include "runtime/item.h"
#include "runtime/memory.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

using namespace xb;

static std::string g_table;   // the bytes of the valid table

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    fuzz::Init((*argv)[0]);
    const std::string path = fuzz::Path("m.dbf");
    WorkArea* a = fuzz::Create(fuzz::Table("DBF"), path, "NAME,C,10,0;NOTES,M,10,0");
    if (!a) {
        fprintf(stderr, "fuzz: the memo table could not be made\n");
        abort();
    }
    for (int i = 0; i < 4; ++i) {
        a->methods->Append(a, 1);
        fuzz::PutText(a, 0, "record " + std::to_string(i + 1));
    }
    fuzz::Close(a);
    g_table = fuzz::ReadFile(path);
    return 0;
}

// A memo of a length the argument chooses (up to three blocks and a half), and the name.
static void Change(WorkArea* a, uint8_t arg) {
    fuzz::PutText(a, 0, "changed " + std::to_string(arg));
    fuzz::PutText(a, 1, std::string((size_t)arg * 7, (char)('a' + arg % 26)));
}

static void SeekKey(Item* key, uint8_t arg) { NewStringFrom("record", 1 + arg % 6, key); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* whole, size_t wholeSize) {
    static const std::string path = fuzz::Path("m.dbf"), memo = fuzz::Path("m.dbt");
    const fuzz::Input in = fuzz::Split(whole, wholeSize);
    const uint8_t* data = in.file;
    size_t size = in.fileSize;
    const uint32_t header = (uint8_t)g_table[8] | (uint8_t)g_table[9] << 8;
    const uint32_t record = (uint8_t)g_table[10] | (uint8_t)g_table[11] << 8;
    std::string table = g_table;
    for (uint32_t i = 0; i < 4; ++i) {
        uint32_t block = i + 1;
        if (size >= 16) memcpy(&block, data + 4 * i, 4);
        char field[16] = "          ";
        if (block) snprintf(field, sizeof field, "%10lu", (unsigned long)block);
        memcpy(&table[header + i * record + 11], field, 10);
    }
    size_t skip = size >= 16 ? 16 : 0;
    fuzz::WriteFile(path, table.data(), table.size());
    fuzz::WriteFile(memo, data + skip, size - skip);
    const RddMethods* t = fuzz::Table("DBF");
    WorkArea* a = fuzz::Open(t, path);
    if (!a) return 0;
    fuzz::Walk(a, 10);
    const std::string values[] = {std::string(1500, 'x'), "short", ""};
    for (uint32_t i = 0; i < 3; ++i) {
        t->GoTo(a, i + 1);
        fuzz::PutText(a, 1, values[i]);
    }
    fuzz::Walk(a, 10);
    fuzz::RunScript(a, in, {Change, SeekKey}, true);
    return 0;
}

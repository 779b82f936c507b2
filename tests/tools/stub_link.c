/* Checks the linked image of stub_link.xa: the symbol records of both modules lie in one
   64-byte aligned run, each module table starts with a separator and its first function,
   the flags and entries are as assembled, and each entry stub passes its own p-code (the
   bytes right after the stub) and its module's table to the interpreter entry and returns
   that entry's result. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

typedef struct {
    char name[59];
    uint8_t flags;
    uint32_t entry;
} Record;
typedef char record_is_64_bytes[sizeof(Record) == 64 ? 1 : -1];

extern Record __start_xbsyms[], __stop_xbsyms[];

static const uint8_t* g_pc;
static Record* g_table;
uint16_t xb_Execute(const uint8_t* pc, Record* table) {
    g_pc = pc;
    g_table = table;
    return 0xBEEF;
}

static const struct {
    const char* name;   /* "" = separator */
    uint8_t flags;
    int entry;
    uint8_t pcode[3];   /* first p-code bytes */
} kExpect[] = {
    {"", 0, 0, {0}},
    {"ONE", 0, 1, {0x10, 0x03, 0x00}},         /* STATICSBASE STATICS$ inserted */
    {"ONE:HELP", 1, 1, {0x28, 0x01, 0x00}},
    {"STATICS$", 2, 1, {0x36, 0x01, 0x00}},
    {"", 0, 0, {0}},
    {"TWO", 0, 1, {0x28, 0x00, 0x00}},
    {"ONE", 0, 0, {0}},
    {"BYE$", 4, 1, {0x36, 0x01, 0x00}},
};
enum { kStubSize = 22 };   /* sub $4,%esp; push imm32; push imm32; call rel32; add $12,%esp; ret */

int main(void) {
    int fail = 0;
    const size_t n = (size_t)(__stop_xbsyms - __start_xbsyms);
    const size_t want = sizeof kExpect / sizeof kExpect[0];
    if ((uintptr_t)__start_xbsyms % 64) { puts("records not 64-byte aligned"); fail = 1; }
    if (n != want) { printf("%u records, expected %u\n", (unsigned)n, (unsigned)want); return 1; }
    Record* table = NULL;
    for (size_t i = 0; i < n; ++i) {
        Record* r = &__start_xbsyms[i];
        char name[60];
        memcpy(name, r->name, 59);
        name[59] = 0;
        if (strcmp(name, kExpect[i].name) || r->flags != kExpect[i].flags ||
            (r->entry != 0) != kExpect[i].entry) {
            printf("record %u: %s flags %u entry %08x\n", (unsigned)i, name, r->flags, r->entry);
            fail = 1;
            continue;
        }
        for (size_t k = strlen(name); k < 59; ++k)
            if (r->name[k]) { printf("record %u: name not NUL padded\n", (unsigned)i); fail = 1; }
        if (!name[0]) {
            if (r->flags || r->entry) { printf("record %u: separator not zero\n", (unsigned)i); fail = 1; }
            table = r;
            continue;
        }
        if (!r->entry) continue;
        g_pc = NULL;
        g_table = NULL;
        const uint16_t result = ((uint16_t(*)(void))(uintptr_t)r->entry)();
        const uint8_t* code = (const uint8_t*)(uintptr_t)r->entry + kStubSize;
        if (result != 0xBEEF || g_table != table || g_pc != code ||
            memcmp(code, kExpect[i].pcode, 3)) {
            printf("record %u %s: result %x, table %p (want %p), pc %p (want %p)\n", (unsigned)i,
                   name, result, (void*)g_table, (void*)table, (void*)g_pc, (void*)code);
            fail = 1;
        }
    }
    puts(fail ? "FAIL" : "ok");
    return fail;
}

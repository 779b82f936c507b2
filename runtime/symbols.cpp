// Symbol registration and interning: the executable's symbol records become DynamicSymbols at
// start-up; names met at run time are interned into the same sorted global index.
#include "runtime/symbols.h"
#include "runtime/memory.h"
#include "runtime/collation.h"
#include <string.h>

namespace xb {

// Turns symbol records into DynamicSymbols and finds them by name. RegisterSymbols walks the added
// module areas and then the executable's own, and leaves in each named record a pointer to its
// symbol. Public names share one symbol through s_index, kept in strcmp order for the binary
// search that registration, Intern and the Find functions use. INIT and EXIT symbols go to
// separate lists that start-up and shut-down run through. Module areas must be added before
// RegisterSymbols, and names interned after it.
DynamicSymbol* g_symEval;
DynamicSymbol* g_symDralven;

// ---- symbol area bounds -------------------------------------------------------------------

#if defined(_WIN32)
extern "C" SymbolRecord xb_symarea_start[];
extern "C" SymbolRecord xb_symarea_end[];
SymbolRecord* SymbolAreaStart() { return xb_symarea_start; }
SymbolRecord* SymbolAreaEnd() { return xb_symarea_end; }
#else
// The linker supplies these bounds for a section of that name. Being weak, they are null when no
// such section exists, which EachArea tests for.
extern "C" SymbolRecord __start_xbsyms[] __attribute__((weak));
extern "C" SymbolRecord __stop_xbsyms[] __attribute__((weak));
SymbolRecord* SymbolAreaStart() { return __start_xbsyms; }
SymbolRecord* SymbolAreaEnd() { return __stop_xbsyms; }
#endif

SymbolRecord* g_symbolArea;

// ---- CRC-32 -------------------------------------------------------------------------------

static uint32_t s_crc[256];

static void CrcInit() {
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t c = i;
        for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        s_crc[i] = c;
    }
}

// CRC-32 without the usual final inversion, so results differ from common CRC-32 tools; an empty
// name gives 0xFFFFFFFF.
uint32_t NameHash(const char* name, size_t n) {
    // Entry 1 is non-zero once the table is built, so it serves as the built flag; entry 0 stays 0
    // and could not.
    if (!s_crc[1]) CrcInit();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) c = s_crc[(c ^ (uint8_t)name[i]) & 0xFF] ^ (c >> 8);
    return c;
}

// ---- DynamicSymbol and dynamic name blocks ------------------------------------------------

const uint32_t kBlockRecords = 128;

// Only the array of block pointers is ever reallocated. The records themselves stay put, so
// pointers to them remain valid until FreeBlocks.
struct BlockList {
    void** blocks;
    uint32_t count, cap;
    uint32_t leftInLast;   // records still free in the newest block
};
static BlockList s_symBlocks, s_nameBlocks;

// The block list grows to 4 entries, then by 4 up to 8, by 16 up to 64, then by a quarter.
static uint32_t GrowCap(uint32_t cap) {
    // From empty the capacities run 4, 8, 24, 40, 56, 72, 90.
    if (cap < 4) return 4;
    if (cap < 8) return cap + 4;
    if (cap < 64) return cap + 16;
    return cap + cap / 4;
}

// Hands out records from the end of the newest block towards its start.
static void* TakeRecord(BlockList& l, uint32_t size) {
    if (l.leftInLast == 0) {
        if (l.count == l.cap) {
            l.cap = GrowCap(l.cap);
            l.blocks = (void**)Realloc(l.blocks, SizeMul(l.cap, sizeof(void*)));
        }
        l.blocks[l.count++] = AllocZeroed(SizeMul(kBlockRecords, size));
        l.leftInLast = kBlockRecords;
    }
    // The count drops first, so a fresh block hands out record 127, then 126, down to 0.
    return (char*)l.blocks[l.count - 1] + (size_t)(--l.leftInLast) * size;
}

static void FreeBlocks(BlockList& l) {
    for (uint32_t i = 0; i < l.count; i++) FreeMemory(l.blocks[i]);
    FreeMemory(l.blocks);
    l = BlockList{};
}

static DynamicSymbol* NewDynamicSymbol(const char* name, Entry entry) {
    DynamicSymbol* s = (DynamicSymbol*)TakeRecord(s_symBlocks, sizeof(DynamicSymbol));
    // The name is not copied, so it must outlive the symbol; callers pass the name held in a
    // symbol record.
    s->name = name;
    s->entry = entry;
    s->hash = NameHash(name, strlen(name));
    return s;
}

// ---- the global index ---------------------------------------------------------------------

static SymbolRecord** s_index;
static bool* s_own;   // per index entry: the name's function is one the program defines
static uint32_t s_indexCount, s_indexCap;

// Position of the name, or where it would be inserted; *found tells which.
static uint32_t Search(const char* name, bool* found) {
    // Names before lo sort lower and those from hi on sort higher. Looking for D in A, C, F: C
    // moves lo to 2, F moves hi to 2, and 2 is the insertion place.
    uint32_t lo = 0, hi = s_indexCount;
    while (lo < hi) {
        uint32_t mid = (lo + hi) / 2;
        int c = strcmp(s_index[mid]->name, name);
        if (c == 0) { *found = true; return mid; }
        if (c < 0) lo = mid + 1; else hi = mid;
    }
    *found = false;
    return lo;
}

static void InsertAt(uint32_t pos, SymbolRecord* r, bool own) {
    if (s_indexCount == s_indexCap) {
        s_indexCap += 128;
        s_index = (SymbolRecord**)Realloc(s_index, SizeMul(s_indexCap, sizeof(SymbolRecord*)));
        s_own = (bool*)Realloc(s_own, SizeMul(s_indexCap, sizeof(bool)));
    }
    memmove(s_index + pos + 1, s_index + pos, (s_indexCount - pos) * sizeof(SymbolRecord*));
    memmove(s_own + pos + 1, s_own + pos, (s_indexCount - pos) * sizeof(bool));
    s_index[pos] = r;
    s_own[pos] = own;
    s_indexCount++;
}

// Upper-cased name of at most 58 characters into out (NUL-terminated).
static void NameOf(const char* text, size_t n, char* out) {
    // Longer names are cut, so two that agree up to the limit mean the same symbol.
    if (n > (size_t)kMaxName) n = kMaxName;
    UpperCopy(out, text, n);
    out[n] = 0;
}

DynamicSymbol* Intern(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n') text++;
    size_t n = 0;
    while (text[n] && text[n] != ' ') n++;
    char name[kMaxName + 1];
    NameOf(text, n, name);
    bool found;
    uint32_t pos = Search(name, &found);
    if (found) return s_index[pos]->u.sym;
    SymbolRecord* r = (SymbolRecord*)TakeRecord(s_nameBlocks, sizeof(SymbolRecord));
    memcpy(r->name, name, strlen(name) + 1);
    InsertAt(pos, r, false);
    r->u.sym = NewDynamicSymbol(r->name, nullptr);
    return r->u.sym;
}

// Never creates a symbol and does not trim: a blank in the text is part of the name.
DynamicSymbol* FindSymbol(const char* text) {
    char name[kMaxName + 1];
    NameOf(text, strlen(text), name);
    bool found;
    uint32_t pos = Search(name, &found);
    return found ? s_index[pos]->u.sym : nullptr;
}

DynamicSymbol* FindSymbolTrimmed(const char* text) {
    while (*text == ' ') text++;
    size_t n = strlen(text);
    while (n && text[n - 1] == ' ') n--;
    char name[kMaxName + 1];
    NameOf(text, n, name);
    bool found;
    uint32_t pos = Search(name, &found);
    return found ? s_index[pos]->u.sym : nullptr;
}

// ---- registration -------------------------------------------------------------------------

struct Area { SymbolRecord* first; SymbolRecord* last; };
static Area s_extra[64];
static int s_extraCount;

// Areas beyond 64 are ignored.
void AddModuleArea(SymbolRecord* first, SymbolRecord* last) {
    if (s_extraCount < 64) s_extra[s_extraCount++] = {first, last};
}

static DynamicSymbol** s_init;
static uint32_t s_initCount, s_initCap;
static DynamicSymbol** s_exit;
static uint32_t s_exitCount, s_exitCap;
static DynamicSymbol* s_first;

static void Append(DynamicSymbol**& list, uint32_t& count, uint32_t& cap, DynamicSymbol* s) {
    if (count == cap) {
        cap += 4;
        list = (DynamicSymbol**)Realloc(list, SizeMul(cap, sizeof(DynamicSymbol*)));
    }
    list[count++] = s;
}

// own: the record is one of the program's. A definition replaces the function of its name
// unless that one is the program's and this one the library's.
static void RegisterRecord(SymbolRecord* r, bool own) {
    DynamicSymbol* s;
    if (r->flags != SF_PUBLIC) {
        s = NewDynamicSymbol(r->name, r->u.entry);
        if (r->flags == SF_INIT) Append(s_init, s_initCount, s_initCap, s);
        else if (r->flags == SF_EXIT) Append(s_exit, s_exitCount, s_exitCap, s);
    } else {
        bool found;
        uint32_t pos = Search(r->name, &found);
        if (!found) {
            InsertAt(pos, r, own && r->u.entry);
            s = NewDynamicSymbol(r->name, r->u.entry);
        } else {
            s = s_index[pos]->u.sym;
            if (r->u.entry && (own || !s_own[pos])) {
                s->entry = r->u.entry;
                s_own[pos] = own;
            }
        }
    }
    if (!s_first) s_first = s;
    r->u.sym = s;
}

// The record that ends the program's own part of the linked area: its SF_PROGRAM_END
// separator, or the area's start when it has none (no own records).
static SymbolRecord* ProgramEnd(SymbolRecord* a, SymbolRecord* b) {
    for (SymbolRecord* r = a; r < b; r++)
        if (!r->name[0] && r->flags == SF_PROGRAM_END) return r;
    return a;
}

// The areas in registration order with whether they are the program's own: the added tables,
// then the linked area, split at its SF_PROGRAM_END separator.
template <typename F> static void EachArea(F f) {
    for (int i = 0; i < s_extraCount; i++) f(s_extra[i].first, s_extra[i].last, true);
    if (SymbolAreaStart()) {
        SymbolRecord* own = ProgramEnd(SymbolAreaStart(), SymbolAreaEnd());
        f(SymbolAreaStart(), own, true);
        f(own, SymbolAreaEnd(), false);
    }
}

void RegisterSymbols() {
    g_symbolArea = SymbolAreaStart();
    uint32_t records = 0;
    EachArea([&](SymbolRecord* a, SymbolRecord* b, bool) {
        for (SymbolRecord* r = a; r < b; r++) if (r->name[0]) records++;
    });
    s_indexCap = records ? records : 1;
    s_index = (SymbolRecord**)Alloc(SizeMul(s_indexCap, sizeof(SymbolRecord*)));
    s_own = (bool*)Alloc(SizeMul(s_indexCap, sizeof(bool)));
    EachArea([&](SymbolRecord* a, SymbolRecord* b, bool own) {
        for (SymbolRecord* r = a; r < b; r++) if (r->name[0]) RegisterRecord(r, own);
    });
}

void RegisterModuleArea(SymbolRecord* first, SymbolRecord* last) {
    for (SymbolRecord* r = first; r < last; r++) if (r->name[0]) RegisterRecord(r, true);
}

// The pointer holds until the list grows or is released.
DynamicSymbol** InitList(uint32_t* count) { *count = s_initCount; return s_init; }
DynamicSymbol** ExitList(uint32_t* count) { *count = s_exitCount; return s_exit; }
DynamicSymbol* FirstSymbol() { return s_first; }

void ReleaseInitList() {
    FreeMemory(s_init);
    s_init = nullptr;
    s_initCount = s_initCap = 0;
}

void ReleaseSymbols() {
    ReleaseInitList();
    FreeMemory(s_exit);
    s_exit = nullptr;
    s_exitCount = s_exitCap = 0;
    FreeBlocks(s_symBlocks);
    FreeBlocks(s_nameBlocks);
    FreeMemory(s_index);
    s_index = nullptr;
    FreeMemory(s_own);
    s_own = nullptr;
    s_indexCount = s_indexCap = 0;
    s_first = nullptr;
}

}  // namespace xb

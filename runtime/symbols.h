// Static symbol records of the executable, run-time symbols, interning and registration.
//
// SymbolRecord (64 bytes), the contract between the compiler and the runtime:
//    0  name[59]  upper case, NUL-terminated, at most 58 characters; "" = separator record
//   59  u8 flags  0 public, 1 file-local (CLASS:METHOD), 2 INIT procedure, 4 EXIT procedure
//   60  u32       before start-up: entry address (0 = only names something defined elsewhere);
//                 after start-up: the record's DynamicSymbol
// A module table is a separator record, the module-name record (its first function), then the
// other records; sym16 operand n designates record n counted from the separator.
#pragma once
#include <stdint.h>
#include <stddef.h>

namespace xb {

typedef void (*Entry)(void);

enum : uint8_t { SF_PUBLIC = 0, SF_LOCAL = 1, SF_INIT = 2, SF_EXIT = 4 };
// Flags of the separator record that ends a linked program's own modules (symarea_program.S).
const uint8_t SF_PROGRAM_END = 0x80;

struct SymbolRecord {
    char name[59];
    uint8_t flags;
    union {
        Entry entry;               // first, so records can be initialised with a function
        struct DynamicSymbol* sym;
        uint32_t raw;
    } u;
};
static_assert(sizeof(SymbolRecord) == 64, "symbol record is 64 bytes");
static_assert(offsetof(SymbolRecord, u) == 60, "pointer at offset 60");
static_assert(sizeof(void*) == 4, "the runtime is a 32-bit program");

struct FieldDesc;

struct DynamicSymbol {
    FieldDesc* fields;   // chain of field descriptors carrying this name
    uint16_t memvar;     // 1-based memvar slot, 0 = none
    uint16_t area;       // alias work area (0xFFFF = M) or STATICS$ statics offset
    const char* name;    // the name bytes of the 64-byte record
    Entry entry;         // null when the name has no function
    uint32_t hash;       // CRC-32 of the name
};
static_assert(sizeof(DynamicSymbol) == 20, "dynamic symbol is 20 bytes");

const int kMaxName = 58;

// Native functions are listed in record tables placed in the executable's symbol area, each
// table starting with a separator record: XB_SYMBOLS SymbolRecord t[] = {{}, {"NAME", 0, {fn}}};
#if defined(_WIN32)
#define XB_SYMBOLS __attribute__((section("SYMBOLS"), used, aligned(64))) static
#else
#define XB_SYMBOLS __attribute__((section("xbsyms"), used, aligned(64))) static
#endif

uint32_t NameHash(const char* name, size_t n);

// Run-time interning and lookup (global index of public names).
DynamicSymbol* Intern(const char* text);
DynamicSymbol* FindSymbol(const char* text);
DynamicSymbol* FindSymbolTrimmed(const char* text);

// The symbol area of the executable: from the start of _SYMSTAR to the start of _SYMEND.
SymbolRecord* SymbolAreaStart();
SymbolRecord* SymbolAreaEnd();
// Its start as start-up found it, for the code blocks that run in the executable's own symbols.
extern SymbolRecord* g_symbolArea;

// Extra module tables registered ahead of the linked area (programs compiled in memory).
// Each range is [first, last) of 64-byte records; must be called before start-up.
// A public name's function is the last definition registered among the program's own
// records (these tables, and the linked area's records before the SF_PROGRAM_END separator)
// when the program defines it, else the last among the library's: a library module or a
// native never replaces a function of the program.
void AddModuleArea(SymbolRecord* first, SymbolRecord* last);
// The same for a table made after start-up (the runner's prompt): a public function it
// defines replaces the one of that name, its INIT and EXIT procedures join their lists.
void RegisterModuleArea(SymbolRecord* first, SymbolRecord* last);

void RegisterSymbols();
void ReleaseSymbols();

// INIT and EXIT lists in registration order.
DynamicSymbol** InitList(uint32_t* count);
void ReleaseInitList();
DynamicSymbol** ExitList(uint32_t* count);

// The first non-empty record of the symbol area (the main procedure).
DynamicSymbol* FirstSymbol();

// Well-known symbols interned at start-up.
extern DynamicSymbol* g_symEval;
extern DynamicSymbol* g_symDralven;

}  // namespace xb

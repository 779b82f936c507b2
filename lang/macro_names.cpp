// The macro compiler's table of inline functions: the accepted spellings (full names and
// their abbreviations), the argument counts and the instruction each call compiles to.
#include "lang/macro_tree.h"
#include "runtime/vm.h"
#include <string.h>

namespace xb {
namespace macro {

// One row per function. `shortest` is the length of the shortest accepted abbreviation of
// `name` (the full length when there is none); `alias` spellings are listed as rows of their
// own. Counts: exactly `args`, or (for the rows with `args2`) `args` or `args + 1` ... `args2`
// with consecutive instructions.
struct InlineRow {
    const char* name;
    uint8_t shortest;
    uint8_t args;      // fewest arguments
    uint8_t args2;     // most arguments
    uint8_t opcode;    // instruction for `args` arguments; + k for args + k
    bool runs;         // false: the instruction is invalid in this runtime
};

static const InlineRow kInline[] = {
    {"AADD", 4, 2, 2, 155, true},       {"ABS", 3, 1, 1, 86, true},
    {"ASC", 3, 1, 1, 156, true},        {"AT", 2, 2, 2, 157, true},
    {"BOF", 3, 0, 0, 128, true},        {"BREAK", 5, 1, 1, 90, true},
    {"CDOW", 4, 1, 1, 158, true},       {"CHR", 3, 1, 1, 159, true},
    {"CMONTH", 4, 1, 1, 160, true},     {"COL", 3, 0, 0, 199, true},
    {"CTOD", 4, 1, 1, 161, true},       {"DATE", 4, 0, 0, 162, true},
    {"DAY", 3, 1, 1, 163, true},        {"DELETED", 4, 0, 0, 129, true},
    {"DEVPOS", 4, 2, 2, 200, false},    {"DOW", 3, 1, 1, 164, true},
    {"DTOC", 4, 1, 1, 165, true},       {"DTOS", 4, 1, 1, 166, true},
    {"EMPTY", 4, 1, 1, 167, true},      {"EOF", 3, 0, 0, 130, true},
    {"EXP", 3, 1, 1, 168, true},        {"FCOUNT", 4, 0, 0, 131, true},
    {"FIELDNAME", 4, 1, 1, 132, true},  {"FLOCK", 4, 0, 0, 133, true},
    {"FOUND", 4, 0, 0, 134, true},      {"INKEY", 4, 0, 1, 201, false},
    {"INT", 3, 1, 1, 171, true},        {"LASTREC", 4, 0, 0, 137, true},
    {"RECCOUNT", 4, 0, 0, 137, true},   {"LEFT", 4, 2, 2, 172, true},
    {"LEN", 3, 1, 1, 173, true},        {"LOG", 3, 1, 1, 174, true},
    {"LOWER", 4, 1, 1, 175, true},      {"LTRIM", 4, 1, 1, 176, true},
    {"MAX", 3, 2, 2, 177, true},        {"MIN", 3, 2, 2, 178, true},
    {"MONTH", 4, 1, 1, 180, true},      {"PCOL", 4, 0, 0, 203, false},
    {"PCOUNT", 4, 0, 0, 116, true},     {"PROW", 4, 0, 0, 204, false},
    {"QSELF", 4, 0, 0, 120, true},      {"QSUPER", 6, 0, 0, 207, true},
    {"RECNO", 4, 0, 0, 139, true},      {"REPLICATE", 4, 2, 2, 181, true},
    {"RLOCK", 4, 0, 0, 138, true},      {"ROUND", 4, 2, 2, 182, true},
    {"ROW", 3, 0, 0, 205, true},        {"RTRIM", 4, 1, 1, 192, true},
    {"TRIM", 4, 1, 1, 192, true},       {"SECONDS", 4, 0, 0, 183, true},
    {"SELECT", 4, 0, 1, 135, true},     {"SETPOS", 4, 2, 2, 206, true},
    {"SPACE", 4, 1, 1, 184, true},      {"SQRT", 4, 1, 1, 185, true},
    {"STR", 3, 1, 3, 186, true},        {"SUBSTR", 4, 2, 3, 189, true},
    {"TIME", 4, 0, 0, 191, true},       {"TRANSFORM", 4, 2, 2, 198, true},
    {"TYPE", 4, 1, 1, 144, true},       {"UPPER", 4, 1, 1, 193, true},
    {"VAL", 3, 1, 1, 194, true},        {"VALTYPE", 4, 1, 1, 195, true},
    {"WORD", 4, 1, 1, 196, true},       {"YEAR", 4, 1, 1, 197, true},
};

static const InlineRow* Find(const char* name, uint32_t length) {
    for (const InlineRow& r : kInline) {
        uint32_t full = (uint32_t)strlen(r.name);
        if (length >= r.shortest && length <= full && memcmp(r.name, name, length) == 0) return &r;
    }
    return nullptr;
}

int InlineOpcode(const char* name, uint32_t length, uint16_t args, const char** callName) {
    const InlineRow* r = Find(name, length);
    *callName = nullptr;
    if (!r) return 0;
    // QSUPER's instruction exists once the object system has made its first class.
    bool runs = r->runs && (r->opcode != 207 || OpcodeInstalled(207));
    if (!runs) {
        *callName = r->name;   // an ordinary call of the full name
        return 0;
    }
    if (args < r->args || args > r->args2) return -1;
    return r->opcode + (args - r->args);
}

bool IsEvalName(const char* name, uint32_t length) { return length == 4 && memcmp(name, "EVAL", 4) == 0; }

}  // namespace macro
}  // namespace xb

// The instruction table as the builder sees it: lookup by mnemonic and by code, operand sizes,
// and the rule for symbol names.
#include "internal.h"

namespace xbc {
namespace {

const OpInfo kOps[] = {
#define OP(code, name, kind) {code, #name, Operand::kind},
#include "../../runtime/opcodes.def"
#undef OP
};

// Slots that no table row fills stay null, which is how OpByCode reports an unassigned code. Row
// codes index the array unchecked, so they must lie in 0..255.
struct CodeTable {
    const OpInfo* byCode[256] = {};
    CodeTable() {
        for (const OpInfo& o : kOps) byCode[o.code] = &o;
    }
};
const CodeTable& Table() {
    // Built on the first call, so a lookup made during static initialisation elsewhere still finds
    // it filled.
    static const CodeTable t;
    return t;
}

}  // namespace

const OpInfo* OpByName(const std::string& mnemonic) {
    std::string upper = mnemonic;
    // Only a..z is folded, whatever the locale: `pushInt` becomes PUSHINT, so table names must be
    // upper case to match.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (const OpInfo& o : kOps)
        if (upper == o.name) return &o;
    return nullptr;
}

const OpInfo* OpByCode(int code) {
    if (code < 0 || code > 255) return nullptr;
    return Table().byCode[code];
}

int OperandSize(Operand k) {
    switch (k) {
    case Operand::NONE: return 0;
    case Operand::BYTE: return 1;
    case Operand::DBL: return 10;
    case Operand::SYMADDR: return 4;
    case Operand::SYM: case Operand::REL: case Operand::FWD: case Operand::U16:
    case Operand::I16: case Operand::FRAME: return 2;
    // -1 means the kind alone does not fix the length; handle it before adding sizes.
    case Operand::STR: case Operand::BLOCK: return -1;
    }
    return -1;
}

bool NormalizeName(const std::string& in, std::string* out, std::string* why) {
    if (in.empty()) { *why = "empty symbol name"; return false; }
    if (in.size() > 58) { *why = "symbol name longer than 58 characters: " + in; return false; }
    // `out` is cleared before `in` is read, so they must be different strings.
    out->clear();
    for (char c : in) {
        if (c == '\0') { *why = "NUL byte in symbol name"; return false; }
        out->push_back(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
    }
    return true;
}

}  // namespace xbc

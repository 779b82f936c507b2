// The numbers of the compiler's standard headers against the runtime's own tables: the
// generic error codes, the SET entries the interpreter names, and the access values of the
// file open modes.
#include "tools/xbc/preproc.h"
#include "lang/files.h"
#include "runtime/errors.h"
#include "runtime/settings.h"
#include "tests/unit.h"
#include <stdlib.h>
#include <map>
#include <sstream>
#include <string>

namespace {

// "#define NAME number" lines of a header (a parenthesised number too).
std::map<std::string, long> Numbers(const char* header) {
    std::map<std::string, long> out;
    const char* text = xbc::StandardHeader(header);
    // An unknown header fails the test here and yields an empty map, so main then also reports
    // each kExpect row of that header as not defined.
    if (!text) {
        fprintf(stderr, "no standard header %s\n", header);
        unit::Fail(__FILE__, __LINE__, header);
        return out;
    }
    std::istringstream in(text);
    // The strings live across lines and may hold a previous line's words after a failed
    // extraction; the test below skips such a line before they are read.
    std::string line, directive, name, value;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        // A define needs a name and a value, so a bare "#define GUARD" is skipped. Extraction
        // stops at white space, so whatever follows the value on the line, such as a comment, is
        // ignored.
        if (!(l >> directive >> name >> value) || directive != "#define") continue;
        // "(12)" has size 4 and becomes substr(1, 2), "12". The size test leaves "()" alone:
        // stripped to an empty string, it would pass the end test below and be stored as 0.
        if (value.size() > 2 && value[0] == '(' && value.back() == ')') value = value.substr(1, value.size() - 2);
        char* end = nullptr;
        // Base 10 is fixed: "010" reads as 10, and "0x10" stops at the x and is dropped.
        const long v = strtol(value.c_str(), &end, 10);
        // Only a value consumed to its last character counts, which leaves out strings,
        // expressions and names of other macros. A name defined twice keeps its later number.
        if (*end == '\0') out[name] = v;
    }
    return out;
}

struct Expect { const char* header; const char* name; long value; };

// The rows are kept by hand: a define without a row here is not compared with a runtime constant.
const Expect kExpect[] = {
    {"error.ch", "EG_ARG", xb::GEN_ARGUMENT},
    {"error.ch", "EG_BOUND", xb::GEN_RANGE},
    {"error.ch", "EG_STROVERFLOW", xb::GEN_STRING_OVERFLOW},
    {"error.ch", "EG_NUMOVERFLOW", xb::GEN_NUMERIC_OVERFLOW},
    {"error.ch", "EG_ZERODIV", xb::GEN_ZERO_DIVIDE},
    {"error.ch", "EG_NUMERR", xb::GEN_NUMERIC},
    {"error.ch", "EG_SYNTAX", xb::GEN_SYNTAX},
    {"error.ch", "EG_COMPLEXITY", xb::GEN_TOO_COMPLEX},
    {"error.ch", "EG_MEM", xb::GEN_MEMORY},
    {"error.ch", "EG_NOFUNC", xb::GEN_NO_FUNCTION},
    {"error.ch", "EG_NOMETHOD", xb::GEN_NO_METHOD},
    {"error.ch", "EG_NOVAR", xb::GEN_NO_VARIABLE},
    {"error.ch", "EG_NOALIAS", xb::GEN_NO_ALIAS},
    {"error.ch", "EG_NOVARMETHOD", xb::GEN_NO_INSTANCE_VARIABLE},
    {"error.ch", "EG_BADALIAS", xb::GEN_BAD_ALIAS},
    {"error.ch", "EG_DUPALIAS", xb::GEN_ALIAS_IN_USE},
    {"error.ch", "EG_CREATE", xb::GEN_CREATE},
    {"error.ch", "EG_OPEN", xb::GEN_OPEN},
    {"error.ch", "EG_CLOSE", xb::GEN_CLOSE},
    {"error.ch", "EG_READ", xb::GEN_READ},
    {"error.ch", "EG_WRITE", xb::GEN_WRITE},
    {"error.ch", "EG_PRINT", xb::GEN_PRINT},
    {"error.ch", "EG_UNSUPPORTED", xb::GEN_UNSUPPORTED},
    {"error.ch", "EG_LIMIT", xb::GEN_LIMIT},
    {"error.ch", "EG_CORRUPTION", xb::GEN_CORRUPTION},
    {"error.ch", "EG_DATATYPE", xb::GEN_DATA_TYPE},
    {"error.ch", "EG_DATAWIDTH", xb::GEN_DATA_WIDTH},
    {"error.ch", "EG_NOTABLE", xb::GEN_NO_TABLE},
    {"error.ch", "EG_NOORDER", xb::GEN_NO_ORDER},
    {"error.ch", "EG_SHARED", xb::GEN_EXCLUSIVE_REQUIRED},
    {"error.ch", "EG_UNLOCKED", xb::GEN_LOCK_REQUIRED},
    {"error.ch", "EG_READONLY", xb::GEN_READ_ONLY},
    {"error.ch", "EG_APPENDLOCK", xb::GEN_APPEND_LOCK},
    {"error.ch", "EG_LOCK", xb::GEN_LOCK},
    {"set.ch", "_SET_EXACT", xb::SET_EXACT},
    {"set.ch", "_SET_FIXED", xb::SET_FIXED},
    {"set.ch", "_SET_DECIMALS", xb::SET_DECIMALS},
    {"set.ch", "_SET_DATEFORMAT", xb::SET_DATEFORMAT},
    {"set.ch", "_SET_EPOCH", xb::SET_EPOCH},
    {"set.ch", "_SET_PATH", xb::SET_PATH},
    {"set.ch", "_SET_DEFAULT", xb::SET_DEFAULT},
    {"set.ch", "_SET_EXCLUSIVE", xb::SET_EXCLUSIVE},
    {"set.ch", "_SET_SOFTSEEK", xb::SET_SOFTSEEK},
    {"set.ch", "_SET_UNIQUE", xb::SET_UNIQUE},
    {"set.ch", "_SET_DELETED", xb::SET_DELETED},
    {"fileio.ch", "FO_READ", xb::FO_READ},
    {"fileio.ch", "FO_WRITE", xb::FO_WRITE},
    {"fileio.ch", "FO_READWRITE", xb::FO_READWRITE},
};

}  // namespace

// Two passes: the first compares each row of kExpect by name, carrying on after a mismatch so that
// one run reports them all; the second checks the range of every numeric define in set.ch,
// including those without a row.
int main() {
    for (const Expect& e : kExpect) {
        // The header is parsed again for each row, and the map must outlive the iterator taken
        // from it.
        const std::map<std::string, long> n = Numbers(e.header);
        const auto it = n.find(e.name);
        if (it == n.end()) {
            fprintf(stderr, "%s does not define %s\n", e.header, e.name);
            unit::Fail(__FILE__, __LINE__, e.name);
        } else if (it->second != e.value) {
            unit::FailEq(__FILE__, __LINE__, e.name, "runtime", it->second, e.value);
        }
    }
    // every SET number names an entry of the table
    for (const auto& s : Numbers("set.ch")) CHECK(s.second >= 1 && s.second < xb::kSetCount);
    return unit::Result();
}

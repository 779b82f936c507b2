// Private state of the p-code builder, shared by its translation units.
#pragma once
#include "pcode.h"
#include <map>

namespace xbc {

enum class BodyKind { Function, Block, Fragment };

struct Code::Impl {
    Module::Impl* module = nullptr;
    Module* owner = nullptr;
    BodyKind kind = BodyKind::Function;
    std::string title = "function";                      // for messages
    std::vector<uint8_t> bytes;
    struct Fixup { uint32_t at; int label; bool forward; std::string where; };
    std::vector<Fixup> fixups;
    std::map<int, uint32_t> bound;                        // label -> position
    struct StaticRef { uint16_t index; std::string where; };
    std::vector<StaticRef> statics;                       // static operands, nested blocks too
    std::unique_ptr<Code> open;                           // open child block
    std::vector<std::unique_ptr<Code>> closed;            // closed children, kept for refs
    std::string openWhere;
    Impl* parent = nullptr;
    std::string where;
    std::vector<std::string> errors;
    int firstCode = -1, lastCode = -1;                    // -1: none yet, -2: raw bytes
    bool finished = false, ok = false;

    void error(const std::string& msg);
    bool accepting();                  // false (with an error) when finished or a child is open
    bool start(int code, Operand operand, const char* what);
    void put8(uint8_t b) { bytes.push_back(b); }
    void put16(uint16_t v) { put8(uint8_t(v)); put8(uint8_t(v >> 8)); }
    void prepend(const std::vector<uint8_t>& pre);        // shifts labels and fixups
    bool resolve();                                       // kind checks and fixups
};

struct Module::Impl {
    std::string name;
    int serial = 0;
    std::vector<Record> records;
    std::map<std::string, int> index;
    std::map<std::string, int> variables;                 // records of Code::opVarSym
    std::deque<Function> functions;
    bool hasFirst = false;
    uint16_t statics = 0;
    std::unique_ptr<Code> staticsInit;
    std::vector<std::string> errors;
    bool finished = false, ok = false;
};

// Name checks shared by Code and Module: upper-cases ASCII; false with a reason.
bool NormalizeName(const std::string& in, std::string* out, std::string* why);
int OperandSize(Operand k);   // fixed operand size; -1 for STR and BLOCK
// Record index of a normalized name in a module (Module::symbol without the name checks);
// `variable` asks for the name's variable record (Code::opVarSym).
uint16_t RecordIndex(Module::Impl* m, const std::string& name, bool variable);

}  // namespace xbc

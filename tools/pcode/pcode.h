// The p-code builder: module tables and function bodies built through a C++ API, shared by
// the text assembler and the dialect compiler. A finished Module emits GNU assembler text
// for i386 (one file serves the ELF and the PE build) whose symbol records land in the
// executable's symbol area and whose p-code follows its entry stub.
//
// Usage rules:
//  - Builder calls never throw and never abort: a misuse or a limit (wrong operand kind for a
//    code, string over 255 bytes, jump out of range, body over 65535 bytes, unclosed block)
//    is recorded with the current location (setLocation) and reported by finish().
//  - Labels are numbers from newLabel(); a label belongs to the body that binds it, and a
//    jump may only target a label of its own body (blocks are separate bodies).
//  - A function body must end with ENDPROC; a block body must start with FRAME and end with
//    ENDBLOCK; no label may be bound after the last instruction of either.
//  - Add the module's first function before emitting code that names it: the first function
//    is record 1 and keeps that index even when its name was referenced earlier.
#pragma once
#include <stdint.h>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace xbc {

enum class Operand { NONE, STR, BYTE, DBL, SYM, SYMADDR, REL, FWD, U16, I16, BLOCK, FRAME };

struct OpInfo {
    int code;
    const char* name;   // mnemonic, upper case
    Operand kind;
};
const OpInfo* OpByName(const std::string& mnemonic);  // case-insensitive; null when unknown
const OpInfo* OpByCode(int code);                     // null for codes that are not valid

// Instruction codes by mnemonic (OP_PUSHSTR, OP_ENDPROC, ...), from the interpreter's own list.
enum : int {
#define OP(code, name, kind) OP_##name = code,
#include "runtime/opcodes.def"
#undef OP
};

class Module;

// One p-code body: a function, a procedure, or a nested code-block body.
class Code {
public:
    explicit Code(Module* m);
    void op(int code);                                   // NONE operand
    void opByte(int code, uint8_t b);
    void opU16(int code, uint16_t v);
    void opI16(int code, int16_t v);
    void opSym(int code, const std::string& name);       // sym16: the module record for name
    // sym16 of the name as a field, memory variable or alias: a public reference record of
    // its own, so a file-local function of the same name never takes over that binding.
    void opVarSym(int code, const std::string& name);
    void opSymAddr(int code, uint32_t address);
    void opStr(const std::string& bytes);                // PUSHSTR (at most 255 bytes)
    void opDouble(double v, uint8_t width, uint8_t dec); // PUSHDOUBLE
    void opFrame(uint8_t params, uint8_t locals);        // FRAME
    // Raw bytes, not checked (tests of invalid codes); they count as no instruction.
    void raw(const uint8_t* p, size_t n);
    int newLabel();
    void bind(int label);
    void jump(int code, int label);                      // REL or FWD operand to a label
    // Nested block body: beginBlock() on this body opens a child; endBlock() on this body
    // (or on the open child itself) closes it and emits PUSHBLOCK with the child's bytes.
    // While a child is open this body accepts no instructions. The returned reference stays
    // valid for the life of this body but accepts nothing once the block is closed.
    Code& beginBlock();
    void endBlock();
    uint32_t position() const;
    // Location prefix ("file:line:col") attached to errors of the instructions that follow.
    void setLocation(const std::string& where);
    // Resolves labels; false with a message when a jump or a body exceeds 16 bits.
    bool finish(std::string* err);
    const std::vector<uint8_t>& bytes() const;
    Module* module() const;
private:
    friend class Module;
    struct Impl;
    void symOperand(int code, const std::string& name, bool variable);
    std::shared_ptr<Impl> impl_;
};

struct Function {
    std::string name;    // upper case, at most 58 characters
    uint8_t flags;       // 0 public, 1 file-local, 2 INIT, 4 EXIT
    Code code;
};

class Module {
public:
    explicit Module(const std::string& name);
    const std::string& name() const;
    // Record index (sym16) of a name; created as a reference record (flags 0, no entry).
    // Names are upper-cased (ASCII); a name must have 1 to 58 bytes and no NUL.
    uint16_t symbol(const std::string& name);
    // Adds a function; the first function added is the module-name record (index 1).
    // References are stable: later additions do not move earlier functions.
    Function& addFunction(const std::string& name, uint8_t flags);
    // Module statics: a STATICS$ INIT procedure is generated that takes n statics and then
    // runs statics-init code (file-wide initialisers); functions that touch statics start
    // with STATICSBASE automatically. Static operands must lie in 1..n.
    void setStatics(uint16_t n);
    Code& staticsInit();
    bool finish(std::string* err);
    // Assembly text of a finished module (empty when finish() failed or was not called).
    std::string emitAssembly() const;
    // Readable listing of the records and of every body (offsets, hex bytes, mnemonics).
    std::string dump() const;
    // Records in order (index 0 is the separator) and function bodies, for in-memory loading.
    struct Record { std::string name; uint8_t flags; int function; /* -1 = reference */ };
    const std::vector<Record>& records() const;
    const std::deque<Function>& functions() const;
private:
    struct Impl;
    friend class Code;
    friend uint16_t RecordIndex(Impl* m, const std::string& name, bool variable);
    std::shared_ptr<Impl> impl_;
};

// One decoded instruction of a listing; nested block bodies follow their PUSHBLOCK with
// depth + 1. Bytes that do not form a valid instruction come out as "DB" lines.
struct ListingLine {
    uint32_t offset;     // from the start of the outermost body
    uint32_t length;     // bytes of this line (PUSHBLOCK: code and length operand only)
    int depth;
    std::string text;    // mnemonic and operands
};
// records may be null (sym16 operands are then shown as numbers).
std::vector<ListingLine> Disassemble(const std::vector<uint8_t>& code,
                                     const std::vector<Module::Record>* records);

// The tools' last step: the finished modules' assembler text written to `path` through a
// temporary file renamed into place, so a failed write never leaves a partial output.
// Messages name `tool`; false after a failure (the message is on standard error).
bool WriteModules(const std::vector<std::unique_ptr<Module>>& modules, const std::string& path,
                  const char* tool);
// The same for any text a tool writes (also used for the public-function lists).
bool WriteOutput(const std::string& text, const std::string& path, const char* tool);

}  // namespace xbc

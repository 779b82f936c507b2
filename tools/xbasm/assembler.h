// The text form of p-code modules: parsing an assembler source into finished modules.
#pragma once
#include "../pcode/pcode.h"
#include <memory>
#include <string>
#include <vector>

namespace xbasm {

struct Result {
    std::vector<std::unique_ptr<xbc::Module>> modules;
    std::vector<std::string> errors;   // "file:line:col: message", in source order
};

// Assembles `text` (the contents of `file`, used in messages). True when there are no errors;
// the modules are then finished and ready for emitAssembly().
bool Assemble(const std::string& file, const std::string& text, Result* out);

}  // namespace xbasm

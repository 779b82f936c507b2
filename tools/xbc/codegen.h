// The code generator: the syntax tree of one file into one finished p-code module.
#pragma once
#include "../pcode/pcode.h"
#include "ast.h"
#include "diag.h"
#include <memory>

namespace xbc {

// Null when the file has errors (reported to `diag`); otherwise the finished module, named
// after its first function.
std::unique_ptr<Module> Generate(FileAst& ast, Diagnostics& diag);

}  // namespace xbc

// The compiler's entry point: source files in, finished p-code modules out (one per file).
#pragma once
#include "../pcode/pcode.h"
#include <memory>
#include <string>
#include <vector>

namespace xbc {

struct CompileResult {
    std::vector<std::unique_ptr<Module>> modules;   // in the order of the files
    std::vector<std::string> errors;                // "file:line:col: message"
};

// Compiles each file into one module; #include files are searched beside the including
// file, then in includeDirs. True when no file has an error (then every module is finished).
bool CompileFiles(const std::vector<std::string>& paths, const std::vector<std::string>& includeDirs,
                  CompileResult* out);

// Compiles source text that claims to come from `name` (tests, the fuzzer), its encoding
// decided and converted as for a file.
bool CompileText(const std::string& name, const std::string& text,
                 const std::vector<std::string>& includeDirs, CompileResult* out);

}  // namespace xbc

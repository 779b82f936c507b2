// In-memory program images for modules compiled by the runner: each module's symbol
// records in a 64-byte-aligned table, each function as the entry stub the assembler would
// emit followed by its p-code, in executable memory; the tables are registered with the
// runtime ahead of the linked symbol area.
#pragma once
#include "../pcode/pcode.h"
#include <memory>
#include <string>
#include <vector>

namespace xbrun {

// Must run before start-up. False with a message when memory cannot be had.
bool LoadModules(const std::vector<std::unique_ptr<xbc::Module>>& modules, std::string* err);

}  // namespace xbrun

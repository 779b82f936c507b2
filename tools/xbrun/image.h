// In-memory program images for modules compiled by the runner: each module's symbol
// records in a 64-byte-aligned table, each function as the entry stub the assembler would
// emit followed by its p-code, in executable memory; the tables are registered with the
// runtime ahead of the linked symbol area, or after start-up for the lines of the prompt.
#pragma once
#include "../pcode/pcode.h"
#include "runtime/symbols.h"
#include <memory>
#include <string>
#include <vector>

namespace xbrun {

// Lays out the modules and hands each table to `add`: AddModuleArea before start-up,
// RegisterModuleArea for modules compiled while the program runs. False with a message when
// memory cannot be had.
bool LoadModules(const std::vector<std::unique_ptr<xbc::Module>>& modules, std::string* err,
                 void (*add)(xb::SymbolRecord*, xb::SymbolRecord*) = xb::AddModuleArea);

}  // namespace xbrun

// Public functions across the modules of one program: the names each source defines for
// the whole program, the list files the tools write beside their output, and the check that
// no two sources define the same name (at start-up the later definition would silently
// replace the earlier one). File-local functions, INIT and EXIT procedures and records that
// only name something defined elsewhere take no part.
#pragma once
#include "pcode.h"

namespace xbc {

struct PublicFunction {
    std::string name;     // upper case
    std::string source;   // the file that defines it, as the tool was given it
};

// Appends the public functions a finished module of `source` defines, in record order.
void AddPublicFunctions(const Module& m, const std::string& source, std::vector<PublicFunction>* out);

// List file: one "NAME<tab>source" line per function.
bool WritePublicFunctions(const std::vector<PublicFunction>& defs, const std::string& path,
                          const char* tool);
// Appends the functions of a list file; false with a message naming the file and line when
// it cannot be read or is not such a list.
bool ReadPublicFunctions(const std::string& path, std::vector<PublicFunction>* out, std::string* err);

// One message "function F is defined in A and B" for every definition of a name that an
// earlier source (A, the first to define it) already defines; empty when there is none.
std::vector<std::string> DefinedTwice(const std::vector<PublicFunction>& defs);

}  // namespace xbc

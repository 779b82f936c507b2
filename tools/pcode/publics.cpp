// Public functions across the modules of one program: which records define one, their list
// files, and the check that no name is defined by two sources.
#include "publics.h"
#include <fstream>
#include <map>

namespace xbc {

// Goes through the finished records once and only adds to out, so one vector can gather several
// modules by repeated calls, each with its own source.
void AddPublicFunctions(const Module& m, const std::string& source, std::vector<PublicFunction>* out) {
    // Both tests must hold: a record with a flag set or a negative function number is passed over.
    for (const Module::Record& r : m.records())
        if (r.flags == 0 && r.function >= 0) out->push_back({r.name, source});
}

bool WritePublicFunctions(const std::vector<PublicFunction>& defs, const std::string& path,
                          const char* tool) {
    std::string text;
    for (const PublicFunction& f : defs) text += f.name + "\t" + f.source + "\n";
    return WriteOutput(text, path, tool);
}

bool ReadPublicFunctions(const std::string& path, std::vector<PublicFunction>* out, std::string* err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *err = path + ": cannot read the list of public functions";
        return false;
    }
    int line = 0;
    for (std::string s; std::getline(in, s);) {
        ++line;
        const size_t tab = s.find('\t');
        // A missing tab is npos, the largest size_t, so it fails the limit too. A name has 1 to 58
        // bytes and the source at least one; an empty line is refused.
        if (tab == 0 || tab > 58 || tab == std::string::npos || tab + 1 == s.size()) {
            *err = path + ":" + std::to_string(line) + ": expected a function name, a tab and a source";
            return false;
        }
        out->push_back({s.substr(0, tab), s.substr(tab + 1)});
    }
    return true;
}

std::vector<std::string> DefinedTwice(const std::vector<PublicFunction>& defs) {
    // The pointers lead into defs, which stays unchanged for the whole call.
    std::map<std::string, const std::string*> first;   // name -> the source defining it first
    std::vector<std::string> messages;
    for (const PublicFunction& f : defs) {
        // emplace leaves an existing entry alone, so sources a, b and c defining F give "a and b",
        // then "a and c".
        auto at = first.emplace(f.name, &f.source);
        if (!at.second)
            messages.push_back("function " + f.name + " is defined in " + *at.first->second +
                               " and " + f.source);
    }
    return messages;
}

}  // namespace xbc

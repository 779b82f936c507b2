// The assembler command: reads one source file and writes the assembly text of its modules,
// or a listing of records and p-code with --dump.
#include "assembler.h"
#include "../pcode/options.h"
#include "../pcode/publics.h"
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// A run goes straight through: the options, one source read whole as bytes, Assemble, then
// whichever outputs are wanted. An empty output or publics name means that output is not wanted,
// and the later steps test just that. The exit status is 2 for a wrong number of sources and 1
// when reading, assembling or writing fails.
const char kUsage[] =
    "usage: xbasm [--dump] [-o out.S] [--publics out.pub] file.xa\n"
    "  writes GNU assembler text for i386 (ELF and PE) to out.S (default: the source name\n"
    "  with .S); --dump prints records and p-code instead; --publics also writes the list\n"
    "  of the public functions the file defines (one \"NAME<tab>file\" line each, as xbc\n"
    "  writes it)\n";

// A dot starts an extension only after the last slash: src/a.xa gives src/a.S, while v1.2/a has
// its last dot in the directory and gives v1.2/a.S.
std::string DefaultOutput(const std::string& in) {
    const size_t slash = in.find_last_of("/\\");
    const size_t dot = in.find_last_of('.');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? in.substr(0, dot) : in;
    return stem + ".S";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> inputs;
    std::string output, publics;
    bool dump = false;
    const std::vector<xbc::OptionSpec> options = {
        {"--dump", nullptr, [&](const char*) { dump = true; }},
        {"-o", "a file name", [&](const char* a) { output = a; }},
        {"--publics", "a file name", [&](const char* a) { publics = a; }},
    };
    const int done = xbc::ReadOptions(argc, argv, "xbasm", kUsage, options, &inputs);
    // A negative result means go on; any other value is already the exit status.
    if (done >= 0) return done;
    if (inputs.size() != 1) {
        fprintf(stderr, inputs.empty() ? "xbasm: no source file\n%s" : "xbasm: one source file only\n%s",
                kUsage);
        return 2;
    }
    const std::string& input = inputs[0];
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        fprintf(stderr, "xbasm: cannot read %s: %s\n", input.c_str(), strerror(errno));
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    // With --dump and no -o the name stays empty, so only the listing is produced; with both, both
    // are.
    if (output.empty() && !dump) output = DefaultOutput(input);
    xbasm::Result r;
    if (!xbasm::Assemble(input, text.str(), &r)) {
        for (const std::string& e : r.errors) fprintf(stderr, "%s\n", e.c_str());
        // no stale output for a failed build
        for (const std::string* f : {&output, &publics}) if (!f->empty()) remove(f->c_str());
        return 1;
    }
    if (dump)
        for (const auto& m : r.modules) std::cout << m->dump();
    if (!output.empty() && !xbc::WriteModules(r.modules, output, "xbasm")) return 1;
    if (!publics.empty()) {
        std::vector<xbc::PublicFunction> defs;
        for (const auto& m : r.modules) xbc::AddPublicFunctions(*m, input, &defs);
        if (!xbc::WritePublicFunctions(defs, publics, "xbasm")) {
            // The assembly text is already on disk at this point, so it is removed to leave
            // nothing behind from a failed run.
            if (!output.empty()) remove(output.c_str());
            return 1;
        }
    }
    return 0;
}

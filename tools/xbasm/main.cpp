// The assembler command: reads one source file and writes the assembly text of its modules,
// or a listing of records and p-code with --dump.
#include "assembler.h"
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// The exit status 2 sets a command-line mistake apart from a failed run, for which main returns 1.
int Usage() {
    fprintf(stderr, "usage: xbasm [--dump] [-o out.S] file.xa\n"
                    "  writes GNU assembler text for i386 (ELF and PE) to out.S (default: the\n"
                    "  source name with .S); --dump prints records and p-code instead\n");
    return 2;
}

// The extension is cut only when its dot comes after the last slash: src/a.xa gives src/a.S, but
// in v1.2/prog the dot belongs to the directory, so the result is v1.2/prog.S.
std::string DefaultOutput(const std::string& in) {
    const size_t slash = in.find_last_of("/\\");
    const size_t dot = in.find_last_of('.');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? in.substr(0, dot) : in;
    return stem + ".S";
}

}  // namespace

int main(int argc, char** argv) {
    std::string input, output;
    bool dump = false;
    for (int i = 1; i < argc; ++i) {
        // A -o in last place has no value, so it drops through to the option test and prints the
        // usage. A lone - is taken as a file name.
        if (!strcmp(argv[i], "--dump")) dump = true;
        else if (!strcmp(argv[i], "-o") && i + 1 < argc) output = argv[++i];
        else if (argv[i][0] == '-' && argv[i][1]) return Usage();
        else if (input.empty()) input = argv[i];
        else return Usage();
    }
    if (input.empty()) return Usage();
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        fprintf(stderr, "xbasm: cannot read %s: %s\n", input.c_str(), strerror(errno));
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    // With --dump alone output stays empty, so no file is written and a failed run removes none.
    if (output.empty() && !dump) output = DefaultOutput(input);
    xbasm::Result r;
    if (!xbasm::Assemble(input, text.str(), &r)) {
        for (const std::string& e : r.errors) fprintf(stderr, "%s\n", e.c_str());
        if (!output.empty()) remove(output.c_str());   // no stale output for a failed build
        return 1;
    }
    if (dump) {
        for (const auto& m : r.modules) std::cout << m->dump();
        // Given both --dump and -o, the listing is printed and the file is still written.
        if (output.empty()) return 0;
    }
    return xbc::WriteModules(r.modules, output, "xbasm") ? 0 : 1;
}

// The compiler command: .prg sources to the assembly text of their modules (one module per
// file, in the order given), or a listing of records and p-code with --dump.
#include "compiler.h"
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <fstream>
#include <iostream>

namespace {

// Turns the command line into one compile run: the arguments give the sources, include directories
// and output name, CompileFiles fills a result with modules or error messages, and the modules are
// then dumped, written as assembly, or both. Exit code 0 means success or requested help, 1 a
// failed compile or write, 2 wrong arguments. The output name is settled before compiling, because
// a failed compile removes the file of that name.
const char kUsage[] =
    "usage: xbc [--dump] [-I dir]... [-o out.S] file.prg [more.prg ...]\n"
    "  Compiles each source file into one p-code module and writes GNU assembler text for\n"
    "  i386 (ELF and PE) to out.S (default: the first source name with .S); the modules\n"
    "  follow each other in the order of the files. --dump prints the symbol records and\n"
    "  the p-code instead. #include files are searched beside the including file, then in\n"
    "  the -I directories. Errors are reported as file:line:column: message; on any error\n"
    "  no output file is written and the exit code is 1.\n";

int Usage(FILE* f, int code) {
    fputs(kUsage, f);
    return code;
}

// Cuts the extension only when the last dot comes after the last slash, so a dot in a directory
// name survives: src/test.prg gives src/test.S, but a.b/prog gives a.b/prog.S.
std::string DefaultOutput(const std::string& in) {
    const size_t slash = in.find_last_of("/\\");
    const size_t dot = in.find_last_of('.');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? in.substr(0, dot) : in;
    return stem + ".S";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> inputs, includes;
    std::string output;
    bool dump = false;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--help") || !strcmp(argv[i], "-h")) return Usage(stdout, 0);
        // An -o or -I in last place has no value to take and falls through to the usage error; a
        // lone - counts as an input name.
        if (!strcmp(argv[i], "--dump")) dump = true;
        else if (!strcmp(argv[i], "-o") && i + 1 < argc) output = argv[++i];
        else if (!strcmp(argv[i], "-I") && i + 1 < argc) includes.push_back(argv[++i]);
        else if (argv[i][0] == '-' && argv[i][1]) return Usage(stderr, 2);
        else inputs.push_back(argv[i]);
    }
    if (inputs.empty()) return Usage(stderr, 2);
    // With --dump and no -o the name stays empty, so nothing is removed or written below.
    if (output.empty() && !dump) output = DefaultOutput(inputs[0]);
    xbc::CompileResult r;
    if (!xbc::CompileFiles(inputs, includes, &r)) {
        for (const std::string& e : r.errors) fprintf(stderr, "%s\n", e.c_str());
        if (!output.empty()) remove(output.c_str());   // no stale output for a failed build
        return 1;
    }
    if (dump) {
        for (const auto& m : r.modules) std::cout << m->dump();
        if (output.empty()) return 0;
    }
    return xbc::WriteModules(r.modules, output, "xbc") ? 0 : 1;
}

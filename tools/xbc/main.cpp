// The compiler command: .prg sources to the assembly text of their modules (one module per
// file, in the order given), or a listing of records and p-code with --dump; and the check
// of the public-function lists of a program's modules before they are linked.
#include "compiler.h"
#include "preproc_text.h"
#include "../pcode/options.h"
#include "../pcode/publics.h"
#include <stdio.h>
#include <iostream>

namespace {

const char kUsage[] =
    "usage: xbc [--dump] [-I dir]... [-o out.S] [--publics out.pub] file.prg [more.prg ...]\n"
    "       xbc -P [-I dir]... file.prg ...\n"
    "       xbc --check-publics list.pub ...\n"
    "  Compiles each source file into one p-code module and writes GNU assembler text for\n"
    "  i386 (ELF and PE) to out.S (default: the first source name with .S); the modules\n"
    "  follow each other in the order of the files. --dump prints the symbol records and\n"
    "  the p-code instead. #include files are searched beside the including file, then in\n"
    "  the -I directories. Errors are reported as file:line:column: message; a public\n"
    "  function defined by two of the files is an error too. On any error no output file\n"
    "  is written and the exit code is 1.\n"
    "  A source (an #include file too) that begins with the UTF-8 mark, or is valid UTF-8\n"
    "  holding non-ASCII bytes, is converted to Windows-1252 as it is read; others are\n"
    "  Windows-1252 already. A character Windows-1252 cannot hold is an error.\n"
    "  -P (--preprocess) prints each file as the preprocessor leaves it, one statement a\n"
    "  line, and compiles nothing. Standard headers (error.ch, set.ch, inkey.ch,\n"
    "  dbstruct.ch, fileio.ch, common.ch) are built in; a file of the same name found\n"
    "  beside the source or in an -I directory is taken first.\n"
    "  --publics also writes the list of the public functions the files define (one\n"
    "  \"NAME<tab>file\" line each). --check-publics reads such lists, of the modules of one\n"
    "  program, and reports every function that two of them define (exit code 1).\n";

// Replaces the extension by .S. A dot counts only after the last slash or backslash:
// `src/main.prg` gives `src/main.S`, but `v1.2/main` has no extension and gives `v1.2/main.S`.
std::string DefaultOutput(const std::string& in) {
    const size_t slash = in.find_last_of("/\\");
    const size_t dot = in.find_last_of('.');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? in.substr(0, dot) : in;
    return stem + ".S";
}

// Gathers the functions of all lists before looking for doubles, since a clash shows only between
// lists. A list that cannot be read ends the check at once with 1, the same code as for a clash.
int CheckPublics(const std::vector<std::string>& lists) {
    std::vector<xbc::PublicFunction> defs;
    for (const std::string& l : lists) {
        std::string err;
        if (!xbc::ReadPublicFunctions(l, &defs, &err)) {
            fprintf(stderr, "xbc: %s\n", err.c_str());
            return 1;
        }
    }
    const std::vector<std::string> twice = xbc::DefinedTwice(defs);
    for (const std::string& m : twice) fprintf(stderr, "%s\n", m.c_str());
    return twice.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> inputs, includes;
    std::string output, publics;
    bool dump = false, check = false, preprocess = false;
    // The lambdas write straight into the locals above, which keep their defaults for options that
    // are not given. -I adds to a list and keeps the order of the directories; -o and --publics
    // overwrite.
    const std::vector<xbc::OptionSpec> options = {
        {"--dump", nullptr, [&](const char*) { dump = true; }},
        {"-o", "a file name", [&](const char* a) { output = a; }},
        {"-I", "a directory", [&](const char* a) { includes.push_back(a); }},
        {"--publics", "a file name", [&](const char* a) { publics = a; }},
        {"--check-publics", nullptr, [&](const char*) { check = true; }},
        {"-P", nullptr, [&](const char*) { preprocess = true; }},
        {"--preprocess", nullptr, [&](const char*) { preprocess = true; }},
    };
    const int done = xbc::ReadOptions(argc, argv, "xbc", kUsage, options, &inputs);
    // A result of zero or more is the exit code of a run that is already finished; a negative one
    // means go on.
    if (done >= 0) return done;
    // Comes before the test for source files, because here the inputs are list files.
    if (check) return CheckPublics(inputs);
    // Exit code 2 marks a wrong command line; the failures below return 1.
    if (inputs.empty()) {
        fprintf(stderr, "xbc: no source file\n%s", kUsage);
        return 2;
    }
    if (preprocess) {
        int rc = 0;
        for (const std::string& in : inputs) {
            std::string text;
            std::vector<std::string> errors;
            // A file that fails does not stop the others: its errors go to stderr, whatever text
            // it left is still printed, and rc remembers the failure.
            if (!xbc::PreprocessFile(in, includes, &text, &errors)) rc = 1;
            for (const std::string& e : errors) fprintf(stderr, "%s\n", e.c_str());
            fwrite(text.data(), 1, text.size(), stdout);
        }
        return rc;
    }
    // With --dump alone output stays empty, and the empty name is what keeps the steps below from
    // writing or removing a file. With both --dump and -o, the listing and the assembler text are
    // produced.
    if (output.empty() && !dump) output = DefaultOutput(inputs[0]);
    xbc::CompileResult r;
    if (!xbc::CompileFiles(inputs, includes, &r)) {
        for (const std::string& e : r.errors) fprintf(stderr, "%s\n", e.c_str());
        // no stale output for a failed build
        for (const std::string* f : {&output, &publics}) if (!f->empty()) remove(f->c_str());
        return 1;
    }
    if (dump)
        for (const auto& m : r.modules) std::cout << m->dump();
    if (!output.empty() && !xbc::WriteModules(r.modules, output, "xbc")) return 1;
    if (!publics.empty()) {
        std::vector<xbc::PublicFunction> defs;
        // Pairs module i with source i, which relies on CompileFiles() giving one module per input
        // in the same order.
        for (size_t i = 0; i < r.modules.size(); ++i) xbc::AddPublicFunctions(*r.modules[i], inputs[i], &defs);
        if (!xbc::WritePublicFunctions(defs, publics, "xbc")) {
            // The assembler file is already written by now, so it is removed to leave no half of a
            // failed build behind.
            if (!output.empty()) remove(output.c_str());
            return 1;
        }
    }
    return 0;
}

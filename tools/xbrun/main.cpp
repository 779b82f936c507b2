// The console runner: compiles .prg sources in memory and runs them as a program, with the
// runtime linked into this executable. Options come first, then the sources; the remaining
// arguments (or everything after "--") are the program's arguments.
#include "../xbc/compiler.h"
#include "../pcode/options.h"
#include "image.h"
#include "prompt.h"
#include "termtext.h"
#include "lang/errors.h"
#include "runtime/vm.h"
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "usage: xbrun [-I dir]... [--bytes] file.prg [more.prg ...] [--] [argument ...]\n"
    "  Compiles the source files (the leading arguments ending in .prg) and runs them as one\n"
    "  program: the first function of the first file is the main procedure, and the other\n"
    "  arguments (all of them after \"--\") are passed to it as strings. #include files are\n"
    "  searched beside the including file, then in the -I directories. A public function\n"
    "  defined by two of the files is a compile error. Console output goes to standard\n"
    "  output, error reports to standard error and to Error.txt in the directory of the\n"
    "  first source file. The exit code is the program's ERRORLEVEL, or 1 after an\n"
    "  unhandled error or a compile error. When the locale's codeset is UTF-8 the program's\n"
    "  console output and error reports (Windows-1252) are written as UTF-8, unless --bytes is\n"
    "  given; Error.txt and the files the program writes stay Windows-1252.\n"
    "  With no source file (Linux only: the Windows runner needs one) xbrun is an interactive\n"
    "  prompt: each line typed, or a FUNCTION or control structure over several lines, runs\n"
    "  at once in one lasting program state; an error is reported and the prompt goes on.\n"
    "  QUIT or the end of input leaves. Input that is not a terminal is read as plain lines.\n";

bool IsSource(const char* a) {
    const size_t n = strlen(a);
    return n > 4 && strcasecmp(a + n - 4, ".prg") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> includes, unused;
    bool bytes = false;
    const std::vector<xbc::OptionSpec> options = {
        {"-I", "a directory", [&](const char* a) { includes.push_back(a); }},
        {"--bytes", nullptr, [&](const char*) { bytes = true; }},
    };
    int i = 1;
    const int done = xbc::ReadOptions(argc, argv, "xbrun", kUsage, options, &unused, true, &i);
    if (done >= 0) return done;
    std::vector<std::string> sources;
    const int firstSource = i;
    for (; i < argc && IsSource(argv[i]); ++i) sources.push_back(argv[i]);
    if (i < argc && !strcmp(argv[i], "--")) ++i;
#ifndef _WIN32
    if (firstSource == argc) {
        if (!bytes) xbrun::ConvertConsoleText();
        return xbrun::RunPrompt(includes);
    }
#endif
    if (sources.empty()) {
        if (firstSource < argc)
            fprintf(stderr, "xbrun: no source file (a name ending in .prg) before %s\n%s", argv[firstSource], kUsage);
        else
            fprintf(stderr, "xbrun: no source file\n%s", kUsage);
        return 2;
    }
    xbc::CompileResult r;
    if (!xbc::CompileFiles(sources, includes, &r)) {
        for (const std::string& e : r.errors) fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    std::string err;
    if (!xbrun::LoadModules(r.modules, &err)) {
        fprintf(stderr, "xbrun: %s\n", err.c_str());
        return 1;
    }
    const std::string& first = sources[0];
    const size_t slash = first.find_last_of("/\\");
    static std::string dir;
    dir = slash == std::string::npos ? "./" : first.substr(0, slash + 1);
    xb::SetErrorDirectory(dir.c_str());
    // The program's command line: the first source standing for the program, then the
    // arguments after the sources. The runtime splits it at blanks, as on Windows, so a token
    // holding a blank goes in double quotes, which it keeps (as Windows programs see it).
    // The runner's own options and sources never reach the program, on either system.
    static std::string line;
    auto append = [](const std::string& a) {
        if (!line.empty()) line += ' ';
        line += strpbrk(a.c_str(), " \t") ? "\"" + a + "\"" : a;
    };
    append(first);
    for (int k = i; k < argc; ++k) append(argv[k]);
#ifndef _WIN32
    if (!bytes) xbrun::ConvertConsoleText();
#endif
    return xb::StartUpWithCommandLine(first.c_str(), line.c_str());
}

// Command-line options of the tools, read against each tool's table.
#include "options.h"
#include <stdio.h>
#include <string.h>

namespace xbc {

int ReadOptions(int argc, char** argv, const char* tool, const char* usage,
                const std::vector<OptionSpec>& specs, std::vector<std::string>* operands,
                bool stopAtOperand, int* next) {
    int i = 1;
    for (; i < argc; ++i) {
        const char* a = argv[i];
        if (!strcmp(a, "--help") || !strcmp(a, "-h")) {
            fputs(usage, stdout);
            return 0;
        }
        if (a[0] != '-' || !a[1] || (stopAtOperand && !strcmp(a, "--"))) {
            if (stopAtOperand) break;
            operands->push_back(a);
            continue;
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : specs)
            if (!strcmp(a, s.name)) spec = &s;
        if (!spec) {
            fprintf(stderr, "%s: unknown option %s\n%s", tool, a, usage);
            return 2;
        }
        if (spec->needs && i + 1 >= argc) {
            fprintf(stderr, "%s: option %s needs %s\n%s", tool, a, spec->needs, usage);
            return 2;
        }
        spec->set(spec->needs ? argv[++i] : nullptr);
    }
    if (next) *next = i;
    return -1;
}

}  // namespace xbc

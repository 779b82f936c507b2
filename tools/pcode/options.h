// Command-line options of the tools: one table per tool of the options it takes, and one
// reading of the command line against it, so every tool answers --help, an unknown option
// and a missing option argument the same way.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace xbc {

struct OptionSpec {
    const char* name;                          // "-o", "--dump"
    const char* needs;                         // what its argument is ("a file name"); null: none
    std::function<void(const char* arg)> set;  // arg is null for an option without argument
};

// Reads argv[1...]. "--help" and "-h" print `usage` on standard output and end with 0; an
// unknown option ("tool: unknown option -x") or one without its argument ("tool: option -o
// needs a file name") prints the message and `usage` on standard error and ends with 2.
// Other arguments are operands: all of them are collected into `operands`, or with
// `stopAtOperand` reading stops at the first one ("--" counts as one) and *next is its
// index. Returns -1 when the tool should go on, otherwise the exit code.
int ReadOptions(int argc, char** argv, const char* tool, const char* usage,
                const std::vector<OptionSpec>& specs, std::vector<std::string>* operands,
                bool stopAtOperand = false, int* next = nullptr);

}  // namespace xbc

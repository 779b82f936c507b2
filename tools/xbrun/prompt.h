// The runner's interactive prompt (Linux): xbrun started without a source reads statements
// and runs each one at once, in one lasting program state.
#pragma once
#include <string>
#include <vector>

namespace xbrun {

// Starts the runtime with the prompt as its main procedure (start-up ends the process);
// #include files are searched in the current directory, then in includeDirs.
int RunPrompt(const std::vector<std::string>& includeDirs);

}  // namespace xbrun

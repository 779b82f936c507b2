// The preprocessor: #include, #define (constants and parameterised), #undef, #ifdef,
// #ifndef, #else, #endif, #error, #stdout and the user-defined rules (#command,
// #xcommand, #translate, #xtranslate) over the token stream of a source file.
#pragma once
#include "diag.h"
#include "lexer.h"

namespace xbc {

// Preprocesses file `file` of `src` (already added) into `out`. #include "x" and <x> are
// searched beside the including file, then in `includeDirs`, then among the standard
// headers; included files are added to `src`. Errors go to `diag`; #stdout writes its
// text to standard output.
void Preprocess(Sources& src, int file, const std::vector<std::string>& includeDirs,
                Diagnostics& diag, std::vector<Token>* out);

// The text of the standard header `name` (error.ch, set.ch, ...; any case), or null.
const char* StandardHeader(const std::string& name);

}  // namespace xbc

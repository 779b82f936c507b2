// The preprocessor: #include, #define (constants and parameterised), #undef, #ifdef,
// #ifndef, #else and #endif over the token stream of a source file.
#pragma once
#include "diag.h"
#include "lexer.h"

namespace xbc {

// Preprocesses file `file` of `src` (already added) into `out`. #include "x" and <x> are
// searched beside the including file, then in `includeDirs`; included files are added to
// `src`. Errors go to `diag`.
void Preprocess(Sources& src, int file, const std::vector<std::string>& includeDirs,
                Diagnostics& diag, std::vector<Token>* out);

}  // namespace xbc

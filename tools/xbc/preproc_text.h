// Tokens written back as source text: for the stringify markers of the rules and for the
// compiler's listing of preprocessed source.
#pragma once
#include "diag.h"
#include "lexer.h"

namespace xbc {

// One token as it would be written; a string takes the first delimiter its text allows
// ("...", '...' or [...]).
std::string TokenText(const Token& t, const Sources& src);

// Tokens [from, to) of `v` on one line, a blank before each that followed white space.
std::string TokensText(const std::vector<Token>& v, size_t from, size_t to, const Sources& src);

// A preprocessed token stream, one statement per line.
std::string PreprocessedText(const std::vector<Token>& v, const Sources& src);

// The preprocessed text of the file `path` into *text; false with the messages in *errors
// when it cannot be read or does not preprocess.
bool PreprocessFile(const std::string& path, const std::vector<std::string>& includeDirs,
                    std::string* text, std::vector<std::string>* errors);

}  // namespace xbc

// The parser: preprocessed tokens of one source file into its syntax tree.
#pragma once
#include "ast.h"
#include "diag.h"
#include "lexer.h"

namespace xbc {

// Parses `toks` (ending with an End token). `stem` names the implicit procedure made of
// statements that precede the first FUNCTION or PROCEDURE. Errors go to `diag`.
void Parse(const std::vector<Token>& toks, const Sources& src, const std::string& stem,
           Diagnostics& diag, FileAst* out);

}  // namespace xbc

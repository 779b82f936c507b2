// User-defined commands and translations (#command, #xcommand, #translate, #xtranslate):
// reading a rule's match pattern and result pattern, and rewriting a statement by the rules.
// A command rule matches a whole statement from its start, a translation any stretch of
// it. Keywords of #command and #translate match in any case and abbreviated to four
// letters; those of the #x forms only as whole words. Later rules are tried first.
#pragma once
#include "diag.h"
#include "lexer.h"
#include <memory>
#include <string>

namespace xbc {

struct Rule;

class Rules {
public:
    Rules();
    ~Rules();
    // Reads the directive `word` (COMMAND, XCOMMAND, TRANSLATE or XTRANSLATE, upper case)
    // with its text "pattern => result", written at `at`. Errors go to `diag`.
    void add(const Token& at, const std::string& word, const std::string& text, Diagnostics& diag);
    bool empty() const { return rules_.empty(); }
    // Rewrites one statement (no Newline inside) by the first rule that matches it, trying
    // command rules at its start, then translations from left to right. The result may
    // hold Newline tokens where the rule's result separates statements with `;`. On a
    // change, *from and *to delimit the tokens the result put in place. False: no rule
    // matched. `src` gives the written text of tokens that are stringified.
    bool apply(std::vector<Token>* stmt, const Sources& src, size_t* from, size_t* to) const;

private:
    std::vector<std::unique_ptr<Rule>> rules_;
};

}  // namespace xbc

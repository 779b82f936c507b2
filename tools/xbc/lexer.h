// Tokens of the dialect and the scanner that cuts one source text into them: names, numbers
// with their written width and decimals, the three string forms, dot words, operators, the
// comment forms and line continuation. Statements end at a Newline token.
#pragma once
#include <stdint.h>
#include <string>
#include <vector>

namespace xbc {

enum class Tok { End, Newline, Name, Number, String, Logical, Nil, Op, Directive, Bad };

struct Token {
    Tok type = Tok::End;
    std::string text;      // as written (names, operators; a string's contents)
    std::string upper;     // names and operators upper case (ASCII)
    double num = 0;        // Number: value; width and decimals as written
    int width = 0, dec = 0;
    bool isInt = false;    // Number without a decimal point
    bool logical = false;  // Logical: .T./.Y. true
    bool space = true;     // preceded by white space (or at the start of a line)
    int file = 0, line = 0, col = 0;
    uint32_t begin = 0, end = 0;   // byte offsets of the token in its file's text
};

// Scans `text` of file number `file`. Directive lines (a # as first non-blank of a line) come
// out as one Directive token whose text is the rest of the line. Errors (an unterminated
// string or comment, a stray character) come out as Bad tokens whose text is the message.
std::vector<Token> Scan(const std::string& text, int file);

// ASCII upper case.
std::string Upper(const std::string& s);

// Describes a token for messages: 'name', "string", end of line, ...
std::string Describe(const Token& t);

}  // namespace xbc

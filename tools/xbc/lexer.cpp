// The scanner of the dialect: one pass over a source text, producing tokens with their
// positions. Comments (//, &&, /* */, * as first non-blank of a line) and `;` before the end
// of a line (continuation) produce nothing; a `;` elsewhere separates statements.
#include "lexer.h"
#include <stdlib.h>

namespace xbc {
namespace {

// Longest first: every operator whose prefix is also an operator comes before it.
const char* const kOps[] = {"**=", ":=", "+=", "-=", "*=", "/=", "%=", "^=", "==", "!=",
                            "<>", "<=", ">=", "->", "++", "--", "**", "::", "??", "+", "-",
                            "*", "/", "%", "^", "=", "<", ">", "#", "$", "!", "(", ")", "[",
                            "]", "{", "}", ",", "|", ":", "@", "&", ".", "?"};

// A word spelled between dots, in upper case. value goes into Token::logical and tells something
// only for the Logical entries; the operators carry false as a filler.
struct DotWord { const char* text; Tok type; bool value; };
const DotWord kDotWords[] = {
    {".T.", Tok::Logical, true},  {".Y.", Tok::Logical, true}, {".F.", Tok::Logical, false},
    {".N.", Tok::Logical, false}, {".AND.", Tok::Op, false},   {".OR.", Tok::Op, false},
    {".NOT.", Tok::Op, false},
};

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Works as a cursor: run() calls step() until p_ reaches the end of the text. make() has to be
// called while p_ is still on the token's first character, since it takes the position from there;
// push() has to be called after p_ has moved past the token, since it takes the end offset. The
// text is held by reference and must outlive the scanner.
class Scanner {
public:
    Scanner(const std::string& s, int file) : s_(s), file_(file) {}

    std::vector<Token> run() {
        while (p_ < s_.size()) step();
        newline();
        Token t = make(Tok::End);
        out_.push_back(t);
        // Hands the tokens over and leaves out_ moved from, so a Scanner is good for one run.
        return std::move(out_);
    }

private:
    const std::string& s_;
    int file_;
    size_t p_ = 0, lineStart_ = 0;
    int line_ = 1;
    // atLineStart_ stays true across blanks and lets * and # open a comment or a directive; space_
    // is copied into the next token's space field.
    bool atLineStart_ = true, space_ = true;
    std::vector<Token> out_;

    // Reading past the end gives a zero byte, which matches no digit, letter or operator, so
    // look-ahead needs no bounds checks.
    char at(size_t i) const { return i < s_.size() ? s_[i] : '\0'; }

    Token make(Tok type) {
        Token t;
        t.type = type;
        t.file = file_;
        t.line = line_;
        t.col = int(p_ - lineStart_) + 1;
        t.begin = t.end = uint32_t(p_);
        t.space = space_;
        return t;
    }
    void push(Token t) {
        t.end = uint32_t(p_);
        out_.push_back(std::move(t));
        space_ = false;
        atLineStart_ = false;
    }
    void bad(const std::string& msg) {
        Token t = make(Tok::Bad);
        t.text = msg;
        out_.push_back(t);
    }
    // Adds nothing at the start of the output or after another Newline, so blank lines, comment
    // lines and repeated separators make no empty statements.
    void newline() {
        if (!out_.empty() && out_.back().type != Tok::Newline) {
            Token t = make(Tok::Newline);
            out_.push_back(t);
        }
    }
    void eol() {   // at a '\n'
        ++p_;
        ++line_;
        lineStart_ = p_;
        atLineStart_ = true;
        space_ = true;
    }
    // Stops on the '\n' instead of passing it, so the next step() still ends the statement and
    // counts the line.
    void skipToEol() { while (p_ < s_.size() && s_[p_] != '\n') ++p_; }

    // After a `;`: true when only blanks or a line comment follow on this line.
    bool continuation() const {
        size_t q = p_ + 1;
        while (at(q) == ' ' || at(q) == '\t' || at(q) == '\r') ++q;
        return q >= s_.size() || at(q) == '\n' || (at(q) == '/' && at(q + 1) == '/') ||
               (at(q) == '&' && at(q + 1) == '&');
    }

    // `[` opens a string unless it follows something that can be indexed.
    bool bracketIsIndex() const {
        // Looks at the last token and not at the characters before, so `a [1]` and `f(x)[1]` are
        // indexing, while the bracket in `x := [abc]` or after a comma opens a string.
        if (out_.empty()) return false;
        const Token& t = out_.back();
        if (t.type == Tok::Name || t.type == Tok::Number || t.type == Tok::String) return true;
        return t.type == Tok::Op && (t.text == ")" || t.text == "]" || t.text == "}");
    }

    // The order of the tests carries meaning: comments are tried before the operators / and &,
    // numbers before dot words so that .5 is a number, and dot words before the operator table,
    // where a lone point would match first.
    void step() {
        const char c = s_[p_];
        if (c == '\n') { newline(); eol(); return; }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f') { ++p_; space_ = true; return; }
        // On a line continued after `;` the flag is still false from the tokens before it, so a
        // leading * there multiplies.
        if (atLineStart_ && c == '*') { skipToEol(); return; }
        if (atLineStart_ && c == '#') {
            Token t = make(Tok::Directive);
            ++p_;
            const size_t from = p_;
            skipToEol();
            t.text = s_.substr(from, p_ - from);
            // A directive continues on the next line after a `;` that ends its line.
            for (;;) {
                while (!t.text.empty() && (t.text.back() == '\r' || t.text.back() == ' ' || t.text.back() == '\t'))
                    t.text.pop_back();
                if (t.text.empty() || t.text.back() != ';' || p_ >= s_.size()) break;
                // `#define N 1;` followed by a line `+2` gives the text `define N 1 +2`. The blank
                // in place of the `;` keeps words of the two lines apart.
                t.text.back() = ' ';
                eol();
                const size_t next = p_;
                skipToEol();
                t.text += s_.substr(next, p_ - next);
            }
            newline();
            push(t);
            newline();
            atLineStart_ = true;
            return;
        }
        if (c == '/' && at(p_ + 1) == '/') { skipToEol(); return; }
        if (c == '&' && at(p_ + 1) == '&') { skipToEol(); return; }
        if (c == '/' && at(p_ + 1) == '*') {
            // Saved now because line_ and lineStart_ move on inside the comment, while an unclosed
            // comment is reported where it opens.
            const int line = line_, col = int(p_ - lineStart_) + 1;
            p_ += 2;
            while (p_ < s_.size() && !(s_[p_] == '*' && at(p_ + 1) == '/')) {
                if (s_[p_] == '\n') {
                    ++line_;
                    lineStart_ = p_ + 1;
                }
                ++p_;
            }
            if (p_ >= s_.size()) {
                Token t = make(Tok::Bad);
                t.line = line;
                t.col = col;
                t.text = "comment /* is not closed";
                out_.push_back(t);
                return;
            }
            p_ += 2;
            space_ = true;
            return;
        }
        if (c == ';') {
            if (continuation()) {
                // Passes the line end without a Newline token and without setting atLineStart_,
                // which eol() would do, so the next line is read as part of the same statement.
                ++p_;
                skipToEol();
                if (p_ < s_.size()) {
                    ++p_;
                    ++line_;
                    lineStart_ = p_;
                }
                space_ = true;
                return;
            }
            newline();
            ++p_;
            atLineStart_ = false;
            space_ = true;
            return;
        }
        if (c == '"' || c == '\'' || (c == '[' && !bracketIsIndex())) {
            str(c == '[' ? ']' : c);
            return;
        }
        if (IsAlpha(c)) { name(); return; }
        if (IsDigit(c) || (c == '.' && IsDigit(at(p_ + 1)))) { number(); return; }
        if (c == '.') {
            for (const DotWord& w : kDotWords) {
                // Compares one character at a time without regard to case; w.text[n] is nonzero
                // when the match stopped early. `.and.` matches five characters and gets the text
                // `.AND.`, while begin and end still mark the source.
                size_t n = 0;
                while (w.text[n] && Upper(std::string(1, at(p_ + n)))[0] == w.text[n]) ++n;
                if (w.text[n]) continue;
                Token t = make(w.type);
                t.text = t.upper = w.text;
                t.logical = w.value;
                p_ += n;
                push(t);
                return;
            }
        }
        for (const char* op : kOps) {
            size_t n = 0;
            while (op[n] && at(p_ + n) == op[n]) ++n;
            if (op[n]) continue;
            Token t = make(Tok::Op);
            t.text = t.upper = op;
            p_ += n;
            push(t);
            return;
        }
        Token t = make(Tok::Bad);
        char buf[64];
        if (uint8_t(c) >= 0x20 && uint8_t(c) < 0x7F) snprintf(buf, sizeof buf, "unexpected character '%c'", c);
        else snprintf(buf, sizeof buf, "unexpected byte 0x%02X", uint8_t(c));
        t.text = buf;
        ++p_;
        t.end = uint32_t(p_);
        out_.push_back(t);
    }

    // p_ is on the opening character. There are no escapes: the contents run to the first closing
    // character, so a quote of one kind can only be held by another string form.
    void str(char close) {
        Token t = make(Tok::String);
        size_t q = p_ + 1;
        while (q < s_.size() && s_[q] != close && s_[q] != '\n') ++q;
        if (q >= s_.size() || s_[q] != close) {
            t.type = Tok::Bad;
            t.text = std::string("string is not closed: expected ") + close + " before the end of the line";
            out_.push_back(t);
            p_ = q;
            return;
        }
        t.text = s_.substr(p_ + 1, q - p_ - 1);
        p_ = q + 1;
        push(t);
    }

    void name() {
        Token t = make(Tok::Name);
        const size_t from = p_;
        while (p_ < s_.size() && (IsAlpha(s_[p_]) || IsDigit(s_[p_]))) ++p_;
        t.text = s_.substr(from, p_ - from);
        t.upper = Upper(t.text);
        if (t.upper == "NIL") t.type = Tok::Nil;
        push(t);
    }

    void number() {
        Token t = make(Tok::Number);
        const size_t from = p_;
        // Needs a hex digit after the x; a bare `0x` is read as 0 and then rejected below because
        // a letter follows.
        if (s_[p_] == '0' && (at(p_ + 1) == 'x' || at(p_ + 1) == 'X') && IsHex(at(p_ + 2))) {
            p_ += 2;
            while (IsHex(at(p_))) ++p_;
            t.text = s_.substr(from, p_ - from);
            // 0x1F gives the value 31 and a width of 2, the digits without the prefix. strtoull
            // stops at its largest value on overflow.
            t.num = double(strtoull(t.text.c_str() + 2, nullptr, 16));
            t.isInt = true;
            t.width = int(t.text.size() - 2);
        } else {
            while (IsDigit(at(p_))) ++p_;
            // The point belongs to the number only before a digit, so `1.AND.x` scans as 1 and
            // `.AND.`. For 12.50 the width is 5 and dec is 2.
            if (at(p_) == '.' && IsDigit(at(p_ + 1))) {
                ++p_;
                const size_t d = p_;
                while (IsDigit(at(p_))) ++p_;
                t.dec = int(p_ - d);
            } else {
                t.isInt = true;
            }
            t.text = s_.substr(from, p_ - from);
            t.num = strtod(t.text.c_str(), nullptr);
            // A literal written without its leading zero (".5") is as wide as "0.5".
            t.width = int(t.text.size()) + (t.text[0] == '.' ? 1 : 0);
        }
        // Takes the whole run, so `12ab` is one error and not a number followed by a name.
        if (IsAlpha(at(p_))) {
            while (IsAlpha(at(p_)) || IsDigit(at(p_))) ++p_;
            t.type = Tok::Bad;
            t.text = "malformed number " + s_.substr(from, p_ - from);
            out_.push_back(t);
            return;
        }
        push(t);
    }
};

}  // namespace

// Changes a to z only; bytes above 0x7F stay as they are.
std::string Upper(const std::string& s) {
    std::string u = s;
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return u;
}

std::vector<Token> Scan(const std::string& text, int file) { return Scanner(text, file).run(); }

std::string Describe(const Token& t) {
    switch (t.type) {
    case Tok::End: return "end of file";
    case Tok::Newline: return "end of statement";
    case Tok::Name: return "'" + t.text + "'";
    case Tok::Number: return "number " + t.text;
    case Tok::String: return "string \"" + t.text.substr(0, 40) + "\"";
    case Tok::Logical: return t.text;
    case Tok::Nil: return "NIL";
    case Tok::Op: return "'" + t.text + "'";
    case Tok::Directive: return "directive #" + t.text;
    case Tok::Bad: return t.text;
    }
    return "?";
}

}  // namespace xbc

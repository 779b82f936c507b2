// Writing tokens back as source text (stringified rule markers, the preprocessed listing).
#include "preproc_text.h"
#include "encoding.h"
#include "preproc.h"

namespace xbc {

// Turns tokens back into text in layers: one token, a range on one line, then a whole stream cut
// at its Newline and End tokens. PreprocessFile reads and preprocesses a file, then prints the
// result through these layers. The source texts are consulted only for Bad tokens, which are
// copied by their offsets.
std::string TokenText(const Token& t, const Sources& src) {
    switch (t.type) {
    case Tok::String:
        // For example, it's becomes "it's", while text holding both kinds of quote falls through
        // to brackets.
        if (t.text.find('"') == std::string::npos) return '"' + t.text + '"';
        if (t.text.find('\'') == std::string::npos) return '\'' + t.text + '\'';
        return '[' + t.text + ']';
    case Tok::Nil: return t.text.empty() ? "NIL" : t.text;
    case Tok::Bad:   // what was written, not the scanner's complaint about it
        if (t.file >= 0 && t.file < int(src.texts.size()) && t.end > t.begin &&
            t.end <= src.texts[t.file].size())
            return src.texts[t.file].substr(t.begin, t.end - t.begin);
        return "";
    case Tok::Newline: return ";";
    case Tok::End: return "";
    case Tok::Directive: return "#" + t.text;
    default: return t.text;
    }
}

std::string TokensText(const std::vector<Token>& v, size_t from, size_t to, const Sources& src) {
    std::string s;
    for (size_t i = from; i < to && i < v.size(); ++i) {
        // The first token's own blank is dropped, so a range never starts with one.
        if (i > from && v[i].space) s += ' ';
        s += TokenText(v[i], src);
    }
    return s;
}

std::string PreprocessedText(const std::vector<Token>& v, const Sources& src) {
    std::string out;
    size_t start = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].type != Tok::Newline && v[i].type != Tok::End) continue;
        // Empty statements give no line: for A, Newline, Newline, B, End, the second Newline has i
        // == start == 2. Tokens after the last Newline or End are not written.
        if (i > start) out += TokensText(v, start, i, src) + "\n";
        start = i + 1;
    }
    return out;
}

bool PreprocessFile(const std::string& path, const std::vector<std::string>& includeDirs,
                    std::string* text, std::vector<std::string>* errors) {
    std::string source, error;
    if (!ReadSource(path, &source, &error)) {
        errors->push_back(error);
        return false;
    }
    Sources src;
    src.add(path, source);
    Diagnostics diag(src);
    std::vector<Token> toks;
    Preprocess(src, 0, includeDirs, diag, &toks);
    // Messages are appended to what *errors already holds, and *text is set even when the result
    // is false; an unreadable file leaves it untouched.
    for (const std::string& e : diag.list()) errors->push_back(e);
    *text = PreprocessedText(toks, src);
    return !diag.any();
}

}  // namespace xbc

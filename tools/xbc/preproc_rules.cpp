// User-defined commands and translations: the patterns of a rule read from its directive
// text, the matching of a statement's tokens against the match pattern, and the building
// of the replacement from the result pattern.
//
// Match markers: <x> an expression, <x,...> a list of expressions, <x: W1, W2> one of the
// words, <*x*> the rest of the statement, <(x)> an extended expression (a parenthesised
// expression, or a run of tokens without blanks such as a file name). [ ... ] encloses an
// optional clause; neighbouring optional clauses match in any order and each as often as
// the input repeats it. Result markers: <x> the matched tokens, #<x> their text as one
// string, <"x"> each list item as a string, <(x)> as a string unless it is parenthesised
// or a macro, <{x}> each item as a code block, <.x.> .T. when the marker matched; a
// [ ... ] clause of the result is written once for each match of its markers. A
// backslash takes the next character literally; `;` in a result separates statements.
#include "preproc_rules.h"
#include "preproc_text.h"
#include <algorithm>

namespace xbc {

enum class Node { Literal, Regular, List, Restricted, Wild, Extended, Optional,
                  Dumb, Normal, Smart, Blockify, Logify };

struct PatternNode {
    Node kind = Node::Literal;
    Token lit;                                  // Literal
    int marker = -1;                            // markers
    std::vector<std::vector<Token>> words;      // Restricted
    std::vector<PatternNode> group;             // Optional
    bool space = true;                          // a result marker written after a blank
};

struct Rule {
    bool command = false, whole = false;        // command rule; keywords as whole words only
    std::vector<std::string> markers;           // upper case
    std::vector<PatternNode> match, result;
};

namespace {

const int kMaxOptionalRepeats = 4096;

// One match of a marker: all its tokens, and its items (list elements; one otherwise).
struct Capture {
    std::vector<Token> all;
    std::vector<std::vector<Token>> items;
};
typedef std::vector<std::vector<Capture>> Captures;   // by marker, each match in order

bool IsOp(const Token& t, const char* s) { return t.type == Tok::Op && t.text == s; }
bool IsOpen(const Token& t) { return IsOp(t, "(") || IsOp(t, "[") || IsOp(t, "{"); }
bool IsClose(const Token& t) { return IsOp(t, ")") || IsOp(t, "]") || IsOp(t, "}"); }

// The element kinds of a rule text before they are nested into patterns.
enum class Elem { Token, Marker, Open, Close };
struct Element {
    Elem type = Elem::Token;
    Token tok;
    Node kind = Node::Regular;
    std::string name;
    std::vector<std::vector<Token>> words;
    bool space = true;
};

bool NameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool NameChar(char c) { return NameStart(c) || (c >= '0' && c <= '9'); }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Tokens of a piece of rule text. A leading name keeps the scanner from reading a `*` or
// `#` at its start as a comment or a directive.
std::vector<Token> ScanPiece(const std::string& piece, const Token& at) {
    std::vector<Token> v = Scan("x " + piece, at.file), r;
    for (size_t i = 1; i < v.size(); ++i) {
        Token t = v[i];
        if (t.type == Tok::End) break;
        if (t.type == Tok::Newline && i + 1 < v.size() && v[i + 1].type == Tok::End) break;
        t.line = at.line;
        t.col = at.col;
        t.begin = t.end = 0;
        r.push_back(t);
    }
    return r;
}

class RuleReader {
public:
    RuleReader(const Token& at, Diagnostics& d) : at_(at), diag_(d) {}

    bool read(const std::string& text, bool result, std::vector<Element>* out) {
        s_ = text;
        p_ = 0;
        bool space = true;
        while (p_ < s_.size()) {
            const char c = s_[p_];
            if (Blank(c)) { ++p_; space = true; continue; }
            const size_t start = p_;
            if (c == '\\' && p_ + 1 < s_.size()) {
                Token t;
                t.type = Tok::Op;
                t.text = t.upper = std::string(1, s_[p_ + 1]);
                p_ += 2;
                push(out, t, space);
            } else if (c == ';') {   // a statement separator in a result
                Token t;
                t.type = Tok::Newline;
                ++p_;
                push(out, t, space);
            } else if (c == '[' || c == ']') {
                Element e;
                e.type = c == '[' ? Elem::Open : Elem::Close;
                ++p_;
                out->push_back(e);
            } else if (c == '<' && marker(result, space, out)) {
            } else if (result && c == '#' && p_ + 1 < s_.size() && s_[p_ + 1] == '<' &&
                       (++p_, marker(result, space, out))) {
                out->back().kind = Node::Dumb;
            } else {
                p_ = start;
                literal(out, space);
            }
            if (!ok_) return false;
            space = false;
        }
        return ok_;
    }

private:
    const Token& at_;
    Diagnostics& diag_;
    std::string s_;
    size_t p_ = 0;
    bool ok_ = true;

    void fail(const std::string& m) {
        if (ok_) diag_.error(at_.file, at_.line, at_.col, m);
        ok_ = false;
    }
    void push(std::vector<Element>* out, Token t, bool space) {
        t.space = space;
        t.file = at_.file;
        t.line = at_.line;
        t.col = at_.col;
        Element e;
        e.tok = t;
        out->push_back(e);
    }
    void skipBlanks() { while (p_ < s_.size() && Blank(s_[p_])) ++p_; }

    // A literal stretch: a quoted string, or text up to the next blank or special character.
    void literal(std::vector<Element>* out, bool space) {
        const size_t start = p_;
        if (s_[p_] == '"' || s_[p_] == '\'') {
            const size_t close = s_.find(s_[p_], p_ + 1);
            p_ = close == std::string::npos ? s_.size() : close + 1;
        } else {
            ++p_;   // a '<' or '#' that opens no marker is an operator
            while (p_ < s_.size() && !Blank(s_[p_]) && s_[p_] != '[' && s_[p_] != ']' &&
                   s_[p_] != '<' && s_[p_] != '\\' && s_[p_] != '"' && s_[p_] != '\'' && s_[p_] != ';' &&
                   !(s_[p_] == '#' && p_ + 1 < s_.size() && s_[p_ + 1] == '<'))
                ++p_;
            // "<=" and "<>" stay one operator
            if (s_[start] == '<' && p_ == start + 1 && p_ < s_.size() && (s_[p_] == '=' || s_[p_] == '>')) ++p_;
        }
        bool first = true;
        for (Token t : ScanPiece(s_.substr(start, p_ - start), at_)) {
            if (t.type == Tok::Bad) { fail(t.text); return; }
            push(out, t, first ? space : t.space);
            first = false;
        }
    }

    // A marker at '<'; false (position unchanged) when the text there is no marker.
    bool marker(bool result, bool space, std::vector<Element>* out) {
        const size_t start = p_;
        ++p_;
        skipBlanks();
        struct Opening { char open, close; Node match, result; };
        static const Opening kOpenings[] = {
            {'*', '*', Node::Wild, Node::Regular},     {'(', ')', Node::Extended, Node::Smart},
            {'"', '"', Node::Regular, Node::Normal},   {'{', '}', Node::Regular, Node::Blockify},
            {'.', '.', Node::Regular, Node::Logify},
        };
        Element e;
        e.type = Elem::Marker;
        e.space = space;
        e.kind = Node::Regular;
        char close = 0;
        for (const Opening& o : kOpenings) {
            if (p_ < s_.size() && s_[p_] == o.open && (o.match != Node::Regular || result) &&
                (o.result != Node::Regular || !result)) {
                e.kind = result ? o.result : o.match;
                close = o.close;
                ++p_;
                skipBlanks();
                break;
            }
        }
        const size_t n = p_;
        while (p_ < s_.size() && NameChar(s_[p_])) ++p_;
        if (p_ == n || !NameStart(s_[n])) { p_ = start; return false; }
        e.name = Upper(s_.substr(n, p_ - n));
        skipBlanks();
        if (!result && !close && p_ < s_.size() && s_[p_] == ',') {
            ++p_;
            skipBlanks();
            if (s_.compare(p_, 3, "...") != 0) { p_ = start; return false; }
            p_ += 3;
            e.kind = Node::List;
        } else if (!result && !close && p_ < s_.size() && s_[p_] == ':') {
            const size_t end = s_.find('>', p_);
            if (end == std::string::npos) { p_ = start; return false; }
            std::string list = s_.substr(p_ + 1, end - p_ - 1);
            size_t a = 0;
            while (a <= list.size()) {
                size_t b = list.find(',', a);
                if (b == std::string::npos) b = list.size();
                std::vector<Token> word = ScanPiece(list.substr(a, b - a), at_);
                if (word.empty()) { fail("restricted marker <" + e.name + ": ...> has an empty word"); return true; }
                e.words.push_back(word);
                a = b + 1;
            }
            e.kind = Node::Restricted;
            p_ = end;
        } else if (close) {
            if (p_ >= s_.size() || s_[p_] != close) { p_ = start; return false; }
            ++p_;
        }
        skipBlanks();
        if (p_ >= s_.size() || s_[p_] != '>') { p_ = start; return false; }
        ++p_;
        out->push_back(e);
        return true;
    }
};

// ---- Matching ----

class Matcher {
public:
    Matcher(const Rule& r, const std::vector<Token>& v) : rule_(r), v_(v) {}

    // Matches the rule from v[at]; *end is past the last token matched.
    bool run(size_t at, Captures* caps, size_t* end) {
        caps->assign(rule_.markers.size(), {});
        size_t i = at;
        if (!seq(rule_.match, 0, &i, caps)) return false;
        *end = i;
        return true;
    }

private:
    const Rule& rule_;
    const std::vector<Token>& v_;

    bool keyword(const Token& pat, const Token& in) const {
        if (pat.type != in.type) return false;
        if (pat.type != Tok::Name) return pat.text == in.text;
        if (in.upper == pat.upper) return true;
        return !rule_.whole && in.upper.size() >= 4 && in.upper.size() < pat.upper.size() &&
               pat.upper.compare(0, in.upper.size(), in.upper) == 0;
    }

    // The literal that follows node k of `nodes` (ending an expression before it).
    const Token* nextLiteral(const std::vector<PatternNode>& nodes, size_t k) const {
        return k + 1 < nodes.size() && nodes[k + 1].kind == Node::Literal ? &nodes[k + 1].lit : nullptr;
    }

    size_t closing(size_t i) const {   // past the bracket that closes v_[i]
        int depth = 0;
        for (; i < v_.size(); ++i) {
            if (IsOpen(v_[i])) ++depth;
            else if (IsClose(v_[i]) && --depth == 0) return i + 1;
        }
        return std::string::npos;
    }

    // Past one operand (prefix operators, a value, postfix parts); npos when none.
    size_t operand(size_t i) const {
        static const char* const kPrefix[] = {"-", "+", "!", ".NOT.", "@", "++", "--"};
        for (bool more = true; more && i < v_.size();) {
            more = false;
            for (const char* p : kPrefix)
                if (IsOp(v_[i], p)) { ++i; more = true; break; }
        }
        if (i >= v_.size()) return std::string::npos;
        const Token& t = v_[i];
        if (t.type == Tok::Name || t.type == Tok::Number || t.type == Tok::String ||
            t.type == Tok::Logical || t.type == Tok::Nil) {
            ++i;
        } else if (IsOp(t, "(") || IsOp(t, "{") || IsOp(t, "[")) {
            i = closing(i);
        } else if (IsOp(t, "&")) {   // &name, &name., &(expr)
            ++i;
            if (i < v_.size() && IsOp(v_[i], "(")) i = closing(i);
            else if (i < v_.size() && v_[i].type == Tok::Name) {
                ++i;
                if (i < v_.size() && IsOp(v_[i], ".") && !v_[i].space) ++i;
            } else return std::string::npos;
        } else if (IsOp(t, "::") && i + 1 < v_.size() && v_[i + 1].type == Tok::Name) {
            i += 2;
        } else {
            return std::string::npos;
        }
        while (i != std::string::npos && i < v_.size()) {   // calls, indexes, sends, aliases
            const Token& p = v_[i];
            if (IsOp(p, "(") || IsOp(p, "[")) i = closing(i);
            else if ((IsOp(p, ":") || IsOp(p, "::")) && i + 1 < v_.size() && v_[i + 1].type == Tok::Name) i += 2;
            else if (IsOp(p, "->") && i + 1 < v_.size() && (v_[i + 1].type == Tok::Name || IsOp(v_[i + 1], "(")))
                i = v_[i + 1].type == Tok::Name ? i + 2 : closing(i + 1);
            else if (IsOp(p, "++") || IsOp(p, "--")) ++i;
            else break;
        }
        return i;
    }

    // Past one expression: operands joined by binary operators; npos when none. A binary
    // operator that is the pattern's next literal ends the expression.
    size_t expression(size_t i, const Token* stop) const {
        static const char* const kBinary[] = {
            "+", "-", "*", "/", "%", "^", "**", "=", "==", "!=", "<>", "#", "<", "<=", ">",
            ">=", "$", ".AND.", ".OR.", ":=", "+=", "-=", "*=", "/=", "%=", "^=", "**=", "??"};
        for (;;) {
            i = operand(i);
            if (i == std::string::npos || i >= v_.size()) return i;
            if (stop && keyword(*stop, v_[i])) return i;
            bool binary = false;
            for (const char* b : kBinary) binary = binary || IsOp(v_[i], b);
            if (!binary) return i;
            ++i;
        }
    }

    // Past an extended expression: a parenthesised expression, or tokens without blanks
    // between them (a name, a file name) up to a comma.
    size_t extended(size_t i) const {
        if (i >= v_.size() || IsOp(v_[i], ",") || IsClose(v_[i])) return std::string::npos;
        if (IsOp(v_[i], "(")) return closing(i);
        size_t j = i + 1;
        while (j < v_.size() && !v_[j].space && !IsOp(v_[j], ",")) ++j;
        return j;
    }

    static void capture(Captures* caps, int m, const std::vector<Token>& v, size_t a, size_t b,
                        std::vector<std::vector<Token>> items) {
        Capture c;
        c.all.assign(v.begin() + long(a), v.begin() + long(b));
        c.items = std::move(items);
        (*caps)[size_t(m)].push_back(std::move(c));
    }

    bool node(const std::vector<PatternNode>& nodes, size_t k, size_t* pos, Captures* caps) {
        const PatternNode& n = nodes[k];
        size_t i = *pos, j = std::string::npos;
        std::vector<std::vector<Token>> items;
        switch (n.kind) {
        case Node::Literal:
            if (i >= v_.size() || !keyword(n.lit, v_[i])) return false;
            *pos = i + 1;
            return true;
        case Node::Regular:
            j = expression(i, nextLiteral(nodes, k));
            break;
        case Node::List:
            for (size_t a = i;;) {
                size_t b = expression(a, nextLiteral(nodes, k));
                if (b == std::string::npos) return false;
                items.emplace_back(v_.begin() + long(a), v_.begin() + long(b));
                j = b;
                if (b >= v_.size() || !IsOp(v_[b], ",")) break;
                a = b + 1;
            }
            break;
        case Node::Restricted:
            for (const std::vector<Token>& w : n.words) {
                size_t m = 0;
                while (m < w.size() && i + m < v_.size() && keyword(w[m], v_[i + m])) ++m;
                if (m == w.size()) { j = i + m; break; }
            }
            break;
        case Node::Wild:
            j = v_.size();
            break;
        case Node::Extended:
            j = extended(i);
            break;
        default:
            return false;
        }
        if (j == std::string::npos || j > v_.size()) return false;
        if (items.empty() && j > i) items.emplace_back(v_.begin() + long(i), v_.begin() + long(j));
        capture(caps, n.marker, v_, i, j, std::move(items));
        *pos = j;
        return true;
    }

    // Matches nodes[k...] from *pos. A run of optional clauses is tried again and again, in
    // any order, until none of them matches more input.
    bool seq(const std::vector<PatternNode>& nodes, size_t k, size_t* pos, Captures* caps) {
        while (k < nodes.size()) {
            if (nodes[k].kind != Node::Optional) {
                if (!node(nodes, k, pos, caps)) return false;
                ++k;
                continue;
            }
            size_t runEnd = k;
            while (runEnd < nodes.size() && nodes[runEnd].kind == Node::Optional) ++runEnd;
            for (int repeats = 0; repeats < kMaxOptionalRepeats; ++repeats) {
                bool any = false;
                for (size_t o = k; o < runEnd && !any; ++o) {
                    Captures tried = *caps;
                    size_t p = *pos;
                    if (seq(nodes[o].group, 0, &p, &tried) && p > *pos) {
                        *caps = std::move(tried);
                        *pos = p;
                        any = true;
                    }
                }
                if (!any) break;
            }
            k = runEnd;
        }
        return true;
    }
};

// ---- Results ----

class Builder {
public:
    Builder(const Captures& c, const Token& at, const Sources& src) : caps_(c), at_(at), src_(src) {}

    void run(const std::vector<PatternNode>& nodes, std::vector<Token>* out) { build(nodes, -1, out); }

private:
    const Captures& caps_;
    const Token& at_;
    const Sources& src_;

    Token make(Tok type, const std::string& text, bool space) const {
        Token t;
        t.type = type;
        t.text = text;
        t.upper = Upper(text);
        t.space = space;
        t.file = at_.file;
        t.line = at_.line;
        t.col = at_.col;
        return t;
    }
    void put(std::vector<Token>* out, Token t, bool space) const {
        t.space = space;
        out->push_back(t);
    }
    void putAll(std::vector<Token>* out, const std::vector<Token>& v, bool space) const {
        for (size_t i = 0; i < v.size(); ++i) put(out, v[i], i ? v[i].space : space);
    }
    std::string text(const std::vector<Token>& v) const { return TokensText(v, 0, v.size(), src_); }

    // The match of marker m for repetition `rep` (-1: outside a repeated clause).
    const Capture* capture(int m, int rep) const {
        const std::vector<Capture>& c = caps_[size_t(m)];
        if (c.empty()) return nullptr;
        if (rep < 0 || c.size() == 1) return &c[0];
        return size_t(rep) < c.size() ? &c[size_t(rep)] : nullptr;
    }

    // How often a result clause repeats: the most matches of a marker inside it.
    size_t repeats(const std::vector<PatternNode>& nodes) const {
        size_t n = 0;
        for (const PatternNode& p : nodes) {
            if (p.kind == Node::Optional) n = std::max(n, repeats(p.group));
            else if (p.marker >= 0) n = std::max(n, caps_[size_t(p.marker)].size());
        }
        return n;
    }

    void item(const PatternNode& n, const std::vector<Token>& it, bool space, std::vector<Token>* out) const {
        switch (n.kind) {
        case Node::Normal:
            put(out, make(Tok::String, text(it), false), space);
            break;
        case Node::Smart:
            if (!it.empty() && IsOp(it[0], "(") && IsOp(it.back(), ")")) putAll(out, it, space);
            else if (it.size() >= 2 && IsOp(it[0], "&") && it[1].type == Tok::Name &&
                     (it.size() == 2 || (it.size() == 3 && IsOp(it[2], "."))))
                put(out, it[1], space);
            else put(out, make(Tok::String, text(it), false), space);
            break;
        case Node::Blockify:
            put(out, make(Tok::Op, "{", false), space);
            put(out, make(Tok::Op, "|", false), false);
            put(out, make(Tok::Op, "|", false), false);
            putAll(out, it, true);
            put(out, make(Tok::Op, "}", false), true);
            break;
        default:
            break;
        }
    }

    void build(const std::vector<PatternNode>& nodes, int rep, std::vector<Token>* out) const {
        for (const PatternNode& n : nodes) {
            if (n.kind == Node::Literal) {   // placed where the rule was used
                Token t = n.lit;
                t.file = at_.file;
                t.line = at_.line;
                t.col = at_.col;
                out->push_back(t);
                continue;
            }
            if (n.kind == Node::Optional) {
                const size_t times = repeats(n.group);
                for (size_t r = 0; r < times; ++r) build(n.group, int(r), out);
                continue;
            }
            const Capture* c = capture(n.marker, rep);
            switch (n.kind) {
            case Node::Regular:
                if (c) putAll(out, c->all, n.space);
                break;
            case Node::Dumb:
                put(out, make(Tok::String, c ? text(c->all) : "", false), n.space);
                break;
            case Node::Logify: {
                Token t = make(Tok::Logical, c ? ".T." : ".F.", n.space);
                t.logical = c != nullptr;
                out->push_back(t);
                break;
            }
            default:
                if (!c) break;
                for (size_t i = 0; i < c->items.size(); ++i) {
                    if (i) put(out, make(Tok::Op, ",", false), false);
                    item(n, c->items[i], i ? true : n.space, out);
                }
                break;
            }
        }
    }
};

// Nests the elements [*i, ...) into patterns up to a closing bracket (or the end).
bool Nest(const std::vector<Element>& el, size_t* i, bool inner, Rule* r, bool result,
          const Token& at, Diagnostics& diag, std::vector<PatternNode>* out) {
    const std::string side = result ? "result" : "match pattern";
    while (*i < el.size()) {
        const Element& e = el[(*i)++];
        PatternNode n;
        switch (e.type) {
        case Elem::Close:
            if (inner) return true;
            diag.error(at.file, at.line, at.col, "']' without '[' in the " + side);
            return false;
        case Elem::Open:
            n.kind = Node::Optional;
            if (!Nest(el, i, true, r, result, at, diag, &n.group)) return false;
            if (n.group.empty()) {
                diag.error(at.file, at.line, at.col, "empty optional clause [] in the " + side);
                return false;
            }
            break;
        case Elem::Token:
            n.lit = e.tok;
            break;
        case Elem::Marker: {
            n.kind = e.kind;
            n.words = e.words;
            n.space = e.space;
            size_t m = 0;
            while (m < r->markers.size() && r->markers[m] != e.name) ++m;
            if (result && m == r->markers.size()) {
                diag.error(at.file, at.line, at.col, "result marker <" + e.name + "> is not in the match pattern");
                return false;
            }
            if (!result && m < r->markers.size()) {
                diag.error(at.file, at.line, at.col, "marker <" + e.name + "> appears twice in the match pattern");
                return false;
            }
            if (!result) r->markers.push_back(e.name);
            n.marker = int(m);
            break;
        }
        }
        out->push_back(std::move(n));
    }
    if (inner) {
        diag.error(at.file, at.line, at.col, "'[' is not closed by ']' in the " + side);
        return false;
    }
    return true;
}

// The position of "=>" outside quotes; npos when none.
size_t Arrow(const std::string& s) {
    char quote = 0;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        if (quote) { if (s[i] == quote) quote = 0; continue; }
        if (s[i] == '\\') { ++i; continue; }
        if (s[i] == '"' || s[i] == '\'') quote = s[i];
        else if (s[i] == '=' && s[i + 1] == '>') return i;
    }
    return std::string::npos;
}

}  // namespace

Rules::Rules() {}
Rules::~Rules() {}

void Rules::add(const Token& at, const std::string& word, const std::string& text, Diagnostics& diag) {
    std::string directive = "#";
    for (char c : word) directive += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const size_t arrow = Arrow(text);
    if (arrow == std::string::npos) {
        diag.error(at.file, at.line, at.col, directive + ": expected '=>' between the match pattern and the result");
        return;
    }
    std::unique_ptr<Rule> r(new Rule);
    r->command = word == "COMMAND" || word == "XCOMMAND";
    r->whole = word[0] == 'X';
    std::vector<Element> match, result;
    RuleReader mr(at, diag), rr(at, diag);
    if (!mr.read(text.substr(0, arrow), false, &match) || !rr.read(text.substr(arrow + 2), true, &result)) return;
    size_t i = 0;
    if (!Nest(match, &i, false, r.get(), false, at, diag, &r->match)) return;
    i = 0;
    if (!Nest(result, &i, false, r.get(), true, at, diag, &r->result)) return;
    if (r->match.empty() || r->match[0].kind == Node::Optional) {
        diag.error(at.file, at.line, at.col, directive + ": the match pattern must start with a word or a marker");
        return;
    }
    rules_.push_back(std::move(r));
}

bool Rules::apply(std::vector<Token>* stmt, const Sources& src, size_t* from, size_t* to) const {
    std::vector<Token>& v = *stmt;
    if (v.empty()) return false;
    for (int pass = 0; pass < 2; ++pass) {           // commands, then translations
        const bool commands = pass == 0;
        for (size_t at = 0; at < (commands ? 1 : v.size()); ++at) {
            for (size_t k = rules_.size(); k-- > 0;) {
                const Rule& r = *rules_[k];
                if (r.command != commands) continue;
                Captures caps;
                size_t end = 0;
                if (!Matcher(r, v).run(at, &caps, &end) || end == at || (commands && end != v.size())) continue;
                std::vector<Token> out;
                Token where = v[at];
                Builder(caps, where, src).run(r.result, &out);
                if (!out.empty()) out[0].space = v[at].space;
                v.erase(v.begin() + long(at), v.begin() + long(end));
                v.insert(v.begin() + long(at), out.begin(), out.end());
                *from = at;
                *to = at + out.size();
                return true;
            }
        }
    }
    return false;
}

}  // namespace xbc

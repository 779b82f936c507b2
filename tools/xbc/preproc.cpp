// Preprocessing of token streams: conditional sections, file inclusion, the expansion of
// defined names (parameterised ones take their arguments from the same statement) and the
// rewriting of statements by the user-defined rules, repeated until no rule applies. Names
// of defines and of their parameters are matched as written, case included (unlike the
// other names of the dialect): #define ROWS leaves Rows( alone.
#include "preproc.h"
#include "encoding.h"
#include "preproc_rules.h"
#include <stdio.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace xbc {
namespace {

// `hasParams` is kept apart from `params` because a define may have empty parentheses; such a name
// is still expanded only when a '(' follows it.
struct Define {
    bool hasParams = false;
    std::vector<std::string> params;   // as written
    std::vector<Token> body;
};

const int kMaxIncludeDepth = 16;
const size_t kMaxExpansion = 200000;   // tokens one statement may grow to
const int kMaxRewrites = 1000;         // rule applications to one source statement

// Binary mode keeps the bytes as they are in the file, and false means that it could not be
// opened.
bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    *text = s.str();
    return true;
}

// Keeps the trailing slash so that a file name can be appended directly; a path without one gives
// an empty string, hence a name relative to the current directory.
std::string DirOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Holds the defines and rules for a whole run, so what an included file defines stays in force
// after it. Each statement passes through defines(), then rewrite(), and is then appended to *out.
class Pre {
public:
    Pre(Sources& src, const std::vector<std::string>& dirs, Diagnostics& d, std::vector<Token>* out)
        : src_(src), dirs_(dirs), diag_(d), out_(out) {}

    // Calls itself through include(). It works on its own token vector, so sources added by an
    // #include do not disturb the loop.
    void file(int f, int depth) {
        std::vector<Token> toks = Scan(src_.texts[f], f);
        struct Cond { bool active, parentActive, sawElse; int line, col; };
        // Local to the file, so a conditional must be closed in the file that opened it.
        std::vector<Cond> conds;
        auto active = [&] { return conds.empty() || conds.back().active; };
        std::vector<Token> stmt;
        for (size_t i = 0; i < toks.size(); ++i) {
            Token& t = toks[i];
            if (t.type == Tok::End) break;
            if (t.type == Tok::Directive) {
                // A directive ends the statement in front of it. Flushing first means that those
                // tokens are expanded with the defines in force before the directive.
                statement(&stmt);
                std::string word, rest;
                split(t.text, &word, &rest);
                const std::string w = Upper(word);
                if (w == "IFDEF" || w == "IFNDEF") {
                    // Inside a skipped section this is false whatever the name. Otherwise the two
                    // tests must agree: for #ifndef with an undefined name, false == false turns
                    // the section on.
                    const bool on = active() && (defs_.count(trim(rest)) != 0) == (w == "IFDEF");
                    if (trim(rest).empty()) err(t, "#" + word + " needs a name");
                    conds.push_back({on, active(), false, t.line, t.col});
                } else if (w == "ELSE") {
                    if (conds.empty() || conds.back().sawElse) { err(t, "#else without #ifdef"); continue; }
                    conds.back().sawElse = true;
                    // The parent's state is needed here: in a skipped section the #ifdef branch is
                    // off, and inverting that alone would switch the #else branch on.
                    conds.back().active = conds.back().parentActive && !conds.back().active;
                } else if (w == "ENDIF") {
                    if (conds.empty()) { err(t, "#endif without #ifdef"); continue; }
                    conds.pop_back();
                } else if (!active()) {
                    // Conditionals are handled above this test even while skipping, so that a
                    // nested #endif closes its own #ifdef; other directives are ignored.
                    continue;
                } else if (w == "DEFINE") {
                    define(t, rest);
                } else if (w == "UNDEF") {
                    defs_.erase(trim(rest));
                } else if (w == "INCLUDE") {
                    include(t, trim(rest), depth);
                } else if (w == "COMMAND" || w == "XCOMMAND" || w == "TRANSLATE" || w == "XTRANSLATE") {
                    rules_.add(t, w, rest, diag_);
                } else if (w == "ERROR") {
                    err(t, trim(rest).empty() ? "#error" : trim(rest));
                } else if (w == "STDOUT") {
                    const std::string text = trim(rest) + "\n";
                    fwrite(text.data(), 1, text.size(), stdout);
                    // Flushed at once, so the text shows up while the run is still going.
                    fflush(stdout);
                } else {
                    err(t, "unknown directive #" + word + " (expected #include, #define, #undef, "
                           "#ifdef, #ifndef, #else, #endif, #command, #xcommand, #translate, "
                           "#xtranslate, #error or #stdout)");
                }
                continue;
            }
            if (!active()) continue;
            // The source's own Newline is handed on to close the statement. Blank lines put
            // nothing out, because statement() returns when there are no tokens.
            if (t.type == Tok::Newline) statement(&stmt, &t);
            else stmt.push_back(t);
        }
        // The last line may lack a Newline.
        statement(&stmt);
        for (const Cond& c : conds)
            diag_.error(f, c.line, c.col, "#ifdef is not closed by #endif");
    }

private:
    Sources& src_;
    const std::vector<std::string>& dirs_;
    Diagnostics& diag_;
    std::vector<Token>* out_;
    std::map<std::string, Define> defs_;
    Rules rules_;
    // Set once an endless expansion has been reported, so that it is reported a single time per
    // run.
    bool overflow_ = false;
    int rewrites_ = 0;   // rule applications to the current source statement

    // One statement of the source (taken from *stmt, which is left empty): its defines
    // expanded, then rewritten by the rules, and put out followed by its Newline `end`
    // (made after its last token when null).
    void statement(std::vector<Token>* stmt, const Token* end = nullptr) {
        if (stmt->empty()) return;
        std::vector<Token> v;
        // Leaves the caller's vector empty and ready for the next statement.
        v.swap(*stmt);
        defines(&v, 0, v.size());
        // Reset here and not in rewrite(), so that the parts of a split statement share one limit.
        rewrites_ = 0;
        rewrite(std::move(v), end);
    }

    // Expands the defines of v[from, to).
    void defines(std::vector<Token>* v, size_t from, size_t to) {
        // Looks for a first use and returns early if there is none, which spares the copying
        // below.
        size_t k = from;
        while (k < to && !((*v)[k].type == Tok::Name && defs_.count((*v)[k].text))) ++k;
        if (k == to) return;
        std::vector<Token> part(v->begin() + long(from), v->begin() + long(to)), done;
        // Starts empty because no define is being expanded yet.
        std::set<std::string> off;
        expand(part, off, 0, &done);
        v->erase(v->begin() + long(from), v->begin() + long(to));
        v->insert(v->begin() + long(from), done.begin(), done.end());
    }

    // Applies the rules to one statement until none matches; a result that holds several
    // statements goes on as each of them.
    void rewrite(std::vector<Token> v, const Token* end) {
        // Set by apply() and passed to defines() below as the range to scan again.
        size_t from = 0, to = 0;
        while (!v.empty() && rules_.apply(&v, src_, &from, &to)) {
            // The 1001st application is reported and the statement is dropped, so rules that keep
            // producing their own input come to an end.
            if (++rewrites_ > kMaxRewrites) {
                err(v[from < v.size() ? from : 0], "the #command and #translate rules applied to this statement do not end");
                return;
            }
            // Only the range given by apply() is scanned; the other tokens went through defines()
            // earlier.
            defines(&v, from, to);
            size_t nl = 0;
            while (nl < v.size() && v[nl].type != Tok::Newline) ++nl;
            // Still one statement, so the rules are tried again on the new text.
            if (nl == v.size()) continue;
            std::vector<Token> part;
            // Each part is rewritten on its own, so a rule cannot match across the boundary
            // between two of them. Empty parts are dropped.
            for (const Token& t : v) {
                if (t.type != Tok::Newline) { part.push_back(t); continue; }
                if (!part.empty()) rewrite(std::move(part), nullptr);
                part.clear();
            }
            // Only the last part gets the source's Newline; the earlier ones pass null and have
            // theirs made.
            if (!part.empty()) rewrite(std::move(part), end);
            return;
        }
        // A statement that expanded to nothing leaves no Newline behind either.
        if (v.empty()) return;
        // Without a Newline from the source, the last token is copied for its position and turned
        // into one.
        Token nl = end ? *end : v.back();
        if (!end) {
            nl.type = Tok::Newline;
            nl.text.clear();
            nl.upper.clear();
        }
        v.push_back(nl);
        out_->insert(out_->end(), v.begin(), v.end());
    }

    void err(const Token& t, const std::string& m) { diag_.error(t.file, t.line, t.col, m); }

    static std::string trim(const std::string& s) {
        size_t a = 0, b = s.size();
        while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
        while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
        return s.substr(a, b - a);
    }
    static void split(const std::string& s, std::string* word, std::string* rest) {
        size_t a = 0;
        while (a < s.size() && (s[a] == ' ' || s[a] == '\t')) ++a;
        size_t b = a;
        while (b < s.size() && ((s[b] >= 'a' && s[b] <= 'z') || (s[b] >= 'A' && s[b] <= 'Z'))) ++b;
        *word = s.substr(a, b - a);
        *rest = s.substr(b);
    }

    // Tokens of a directive's text, placed at the directive.
    std::vector<Token> scanPart(const Token& at, const std::string& text) {
        std::vector<Token> v = Scan(text, at.file);
        std::vector<Token> r;
        for (Token& t : v) {
            // The scanner's own end tokens are dropped, since the result is spliced into
            // statements.
            if (t.type == Tok::End || t.type == Tok::Newline) continue;
            if (t.type == Tok::Bad) { err(at, t.text); continue; }
            if (t.type == Tok::Directive) { err(at, "# inside a directive"); continue; }
            // The scan counted positions from the start of the piece of text, so the tokens are
            // moved to the directive.
            t.line = at.line;
            t.col += at.col;
            t.begin = at.begin;
            t.end = at.end;
            r.push_back(t);
        }
        return r;
    }

    // Splits the text into a name, optional parameters and a body. Defining a name again replaces
    // the earlier definition.
    void define(const Token& at, const std::string& rest) {
        std::string s = rest;
        size_t a = 0;
        while (a < s.size() && (s[a] == ' ' || s[a] == '\t')) ++a;
        size_t b = a;
        while (b < s.size() && ((s[b] >= 'a' && s[b] <= 'z') || (s[b] >= 'A' && s[b] <= 'Z') ||
                                (s[b] >= '0' && s[b] <= '9') || s[b] == '_')) ++b;
        if (b == a || (s[a] >= '0' && s[a] <= '9')) { err(at, "#define needs a name"); return; }
        const std::string name = s.substr(a, b - a);
        Define d;
        // The parenthesis must touch the name: `#define A(x) x` has a parameter, while `#define A
        // (1)` is a plain define with the body (1).
        if (b < s.size() && s[b] == '(') {
            const size_t close = s.find(')', b);
            if (close == std::string::npos) { err(at, "#define " + name + ": expected ')' after the parameters"); return; }
            d.hasParams = true;
            for (const Token& p : scanPart(at, s.substr(b + 1, close - b - 1))) {
                if (p.type == Tok::Op && p.text == ",") continue;
                if (p.type != Tok::Name) { err(at, "#define " + name + ": expected a parameter name, found " + Describe(p)); return; }
                d.params.push_back(p.text);
            }
            b = close + 1;
        }
        // An empty body is allowed; uses of the name then disappear, and #ifdef still finds it.
        d.body = scanPart(at, s.substr(b));
        defs_[name] = std::move(d);
    }

    void include(const Token& at, const std::string& arg, int depth) {
        // The length test rules out a single quote character, which would otherwise match as both
        // the opening and the closing one.
        if (arg.size() < 2 || !((arg[0] == '"' && arg.back() == '"') || (arg[0] == '<' && arg.back() == '>'))) {
            err(at, "#include: expected \"file\" or <file>");
            return;
        }
        // The main file has depth 0, so files at depth 16 can include nothing more. This also
        // stops a file that includes itself.
        if (depth >= kMaxIncludeDepth) { err(at, "#include nested too deeply"); return; }
        const std::string name = arg.substr(1, arg.size() - 2);
        std::vector<std::string> tries;
        if (!name.empty() && name[0] == '/') tries.push_back(name);
        else {
            // The directory of the including file comes first, then the include directories in
            // their given order; the quoted and the angled form are searched alike.
            tries.push_back(DirOf(src_.names[at.file]) + name);
            for (const std::string& d : dirs_) tries.push_back(d + (d.empty() || d.back() == '/' ? "" : "/") + name);
        }
        for (const std::string& path : tries) {
            std::string text, error;
            if (!ReadFile(path, &text)) continue;
            if (!SourceTo1252(path, &text, &error)) {   // each file's encoding is its own
                diag_.add(error);
                // A file that was found but cannot be converted ends the search; later directories
                // are not tried.
                return;
            }
            const int f = src_.add(path, text);
            file(f, depth + 1);
            return;
        }
        // The built-in headers come last, so a file of the same name in one of the directories
        // takes their place.
        if (const char* standard = StandardHeader(name)) {
            file(src_.add(name, standard), depth + 1);
            return;
        }
        err(at, "#include: cannot find " + name);
    }

    // The use of a define at toks[i]: the name and, for a parameterised define, its argument
    // list up to the closing parenthesis. False when a parameterised name has no arguments.
    bool collectUse(const std::vector<Token>& toks, size_t i, std::vector<Token>* use, size_t* last) {
        // The caller has checked that the name is defined, so this lookup does not create an
        // entry.
        const Define& d = defs_[toks[i].text];
        use->push_back(toks[i]);
        *last = i;
        if (!d.hasParams) return true;
        size_t j = i + 1;
        // Without arguments the name is an ordinary token, and the caller puts it out unchanged.
        if (j >= toks.size() || toks[j].type != Tok::Op || toks[j].text != "(") return false;
        int depth = 0;
        for (; j < toks.size(); ++j) {
            const Token& t = toks[j];
            // Rule results can hold several statements, and arguments must not run on into the
            // next one.
            if (t.type == Tok::Newline || t.type == Tok::End || t.type == Tok::Directive) break;
            use->push_back(t);
            if (t.type == Tok::Op && (t.text == "(" || t.text == "[" || t.text == "{")) ++depth;
            // The decrement happens only for closing tokens, because the test before it decides
            // first. The bracket that brings the count back to 0 ends the use.
            if (t.type == Tok::Op && (t.text == ")" || t.text == "]" || t.text == "}") && --depth == 0) {
                *last = j;
                return true;
            }
        }
        err(toks[i], "arguments of " + toks[i].text + " are not closed by ')'");
        *last = j - 1;
        // An empty use together with true tells expand() to drop the tokens up to *last, as the
        // error has been reported.
        use->clear();
        return true;
    }

    // Expands the tokens of `in` (a use of a define, or text to rescan) into `out`; names
    // in `off` are being expanded and stay as they are.
    void expand(const std::vector<Token>& in, std::set<std::string>& off, int depth, std::vector<Token>* out) {
        if (in.empty()) return;
        // Two limits are needed: the depth stops long chains of defines, and the size stops those
        // that multiply their text at each level.
        if (depth > 64 || out->size() > kMaxExpansion) {
            if (!overflow_) err(in[0], "expansion of " + in[0].text + " does not end");
            overflow_ = true;
            return;
        }
        for (size_t i = 0; i < in.size(); ++i) {
            const Token& t = in[i];
            if (t.type != Tok::Name || !defs_.count(t.text) || off.count(t.text)) {
                out->push_back(t);
                continue;
            }
            std::vector<Token> use;
            size_t last = i;
            if (!collectUse(in, i, &use, &last)) { out->push_back(t); continue; }
            // Continues behind the closing parenthesis, since the arguments are now in `use`.
            i = last;
            if (use.empty()) continue;
            const Define d = defs_[t.text];
            std::vector<std::vector<Token>> args;
            if (d.hasParams) {
                args.emplace_back();
                int nest = 0;
                // Starts behind the name and '(' and stops before the final ')'. For `M(a, f(b,
                // c))` the comma inside f is at nest 1 and does not split, so there are two
                // arguments.
                for (size_t k = 2; k + 1 < use.size(); ++k) {
                    const Token& a = use[k];
                    if (a.type == Tok::Op && (a.text == "(" || a.text == "[" || a.text == "{")) ++nest;
                    if (a.type == Tok::Op && (a.text == ")" || a.text == "]" || a.text == "}")) --nest;
                    if (nest == 0 && a.type == Tok::Op && a.text == ",") { args.emplace_back(); continue; }
                    args.back().push_back(a);
                }
                // `F()` has been read as one empty argument. That is right for a define with one
                // parameter, but one with none must get zero.
                if (args.size() == 1 && args[0].empty() && d.params.empty()) args.clear();
                if (args.size() != d.params.size()) {
                    err(t, t.text + " takes " + std::to_string(d.params.size()) + " argument(s), " +
                           std::to_string(args.size()) + " given");
                    continue;
                }
            }
            std::vector<Token> body;
            for (const Token& b : d.body) {
                size_t p = 0;
                while (p < d.params.size() && !(b.type == Tok::Name && b.text == d.params[p])) ++p;
                if (p < d.params.size()) {
                    // Argument tokens keep their own positions, so messages about them point at
                    // the argument. Defines inside them are expanded when the body is rescanned
                    // below.
                    for (Token a : args[p]) body.push_back(a);
                    continue;
                }
                Token c = b;
                // Body tokens take the position of the use, so that errors point at the line using
                // the define and not at its #define.
                c.file = t.file;
                c.line = t.line;
                c.col = t.col;
                c.begin = t.begin;
                c.end = t.end;
                body.push_back(c);
            }
            if (!body.empty()) body[0].space = t.space;   // spaced as the name was
            // Stops a define from expanding itself: with `#define A A + 1`, A becomes A + 1 and
            // goes no further. The name is released afterwards, so the next A in the same
            // statement is expanded again.
            off.insert(t.text);
            expand(body, off, depth + 1, out);
            off.erase(t.text);
        }
    }
};

}  // namespace

// Runs the main file at depth 0 and closes the stream with the End token that the parser requires.
void Preprocess(Sources& src, int file, const std::vector<std::string>& includeDirs,
                Diagnostics& diag, std::vector<Token>* out) {
    Pre p(src, includeDirs, diag, out);
    p.file(file, 0);
    Token end;
    end.type = Tok::End;
    end.file = file;
    // End takes the position of the last token put out, so that errors at the end of input point
    // at the last statement; with no output it keeps its default position.
    if (!out->empty()) {
        end.line = out->back().line;
        end.col = out->back().col;
    }
    out->push_back(end);
}

}  // namespace xbc

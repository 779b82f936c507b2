// Parser of the assembler text: lines of directives, labels and instructions turned into
// builder calls, with every error tied to its file, line and column.
#include "assembler.h"
#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <algorithm>
#include <map>
#include <set>

namespace xbasm {
namespace {

// The kind keeps a quoted "12" apart from the bare word 12, since the quotes are gone from the
// text by then. Columns count from 1 and point at the token's first character, the opening quote
// for a string.
struct Token {
    enum Kind { Word, String, Comma } kind;
    std::string text;   // word text, or the decoded bytes of a string
    int col;
};

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which bytes above 127 become
    // where char is signed.
    for (char& c : s) c = char(tolower((unsigned char)c));
    return s;
}

// A digit may not come first but may follow, and dots are accepted anywhere: `.loop1` passes,
// `1loop` does not.
bool IsLabelName(const std::string& s) {
    if (s.empty() || !(isalpha((unsigned char)s[0]) || s[0] == '_' || s[0] == '.')) return false;
    for (char c : s)
        if (!(isalnum((unsigned char)c) || c == '_' || c == '.')) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(tolower((unsigned char)c));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Decimal or 0x-hexadecimal integer, optionally negative; false when malformed.
bool ParseInt(const std::string& s, long long* v) {
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    int base = 10;
    // More than two characters must remain, so a bare `0x` is read as decimal and fails at the
    // `x`. With the sign already consumed, `-0x10` gives r = 16 and the result -16.
    if (s.size() - i > 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Catches an empty word and a lone sign, which would otherwise come out as 0.
    if (i >= s.size()) return false;
    long long r = 0;
    for (; i < s.size(); ++i) {
        const int d = base == 16 ? HexDigit(s[i]) : (isdigit((unsigned char)s[i]) ? s[i] - '0' : -1);
        if (d < 0) return false;
        r = r * base + d;
        // Checking after each digit keeps r within 32 bits before the next multiplication, so
        // however many digits follow, `long long` cannot overflow. The limit applies to the
        // magnitude; callers narrow the range further. On failure *v is left untouched.
        if (r > 0xFFFFFFFFLL) return false;
    }
    *v = neg ? -r : r;
    return true;
}

// Works through one source file line by line. run() splits and tokenizes, statement() picks the
// handler, header() and instruction() drive the builder, and closeBody() settles labels. The open
// bodies form a stack in bodies_, innermost last, and instructions go to its top. Errors are
// collected and parsing goes on, so one run reports as many as it can.
class Parser {
public:
    Parser(const std::string& file, Result* out) : file_(file), out_(out) {}
    void run(const std::string& text);

private:
    // The id is taken from the builder at the first mention, be it a jump or the definition;
    // `bound` turns true only at the definition.
    struct LabelInfo { int id; bool bound; };
    struct Ref { std::string name; std::string where; bool escaped; };  // escaped: from a block
    // `code` is not owned: it points into a module's function, its statics-init code, an enclosing
    // body's block or an entry of scratch_, and each of these must outlive the entry on the stack.
    struct Body {
        xbc::Code* code;
        std::map<std::string, LabelInfo> labels;
        std::vector<Ref> refs;
        std::string what;         // "function MAIN", "block", "statics_init"
        std::string openWhere;
        bool block;
    };

    std::string file_;
    Result* out_;
    int line_ = 0;
    xbc::Module* mod_ = nullptr;
    bool staticsSeen_ = false, initSeen_ = false;
    std::vector<Body> bodies_;
    // Held by pointer so that a body's address, kept in bodies_, survives growth of this vector.
    std::vector<std::unique_ptr<xbc::Code>> scratch_;   // bodies of rejected headers
    // Every location the parser has reported; builderErrors() consults it so that one mistake is
    // not reported twice.
    std::set<std::string> errorAt_;
    // Runs parallel to out_->modules, which therefore has to be empty when parsing starts.
    std::vector<std::string> moduleAt_;                  // location of each `module` line

    std::string at(int col) const {
        return file_ + ":" + std::to_string(line_) + ":" + std::to_string(col);
    }
    void error(int col, const std::string& msg) { errorAt(at(col), msg); }
    void errorAt(const std::string& where, const std::string& msg) {
        errorAt_.insert(where);
        out_->errors.push_back(where + ": " + msg);
    }
    // Errors reported by the builder; dropped where the parser already reported one, and
    // given the module's location when they carry none.
    void builderErrors(const std::string& text, const std::string& moduleAt);

    bool tokenize(const std::string& line, std::vector<Token>* toks);
    void statement(std::vector<Token>& t);
    void header(std::vector<Token>& t);
    void instruction(const xbc::OpInfo* op, std::vector<Token>& t);
    void closeBody();
    void finishModules();
    // The opening location is stored because a missing `end` is noticed only later, when line_ has
    // moved on. Pushing may reallocate bodies_, so a Body reference taken earlier must not be used
    // afterwards.
    void openBody(xbc::Code* code, const std::string& what, int col, bool block) {
        bodies_.push_back({code, {}, {}, what, at(col), block});
    }
    bool intOperand(const Token& t, long long lo, long long hi, const char* what, long long* v);
};

// Takes the newline-separated text from Module::finish() apart and passes each message on once,
// with a location.
void Parser::builderErrors(const std::string& text, const std::string& moduleAt) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        const std::string e = text.substr(pos, nl - pos);
        pos = nl + 1;
        // Locations look like file:line:col; the message follows the third colon after it.
        size_t c = file_.size();
        // The scan starts behind the file name, so colons in the name itself do not count. For
        // file `a.xs` and `a.xs:12:5: msg`, c starts at 4 and stops at 10, just past the third
        // colon, and `where` becomes `a.xs:12:5`. A message with fewer colons or another prefix
        // counts as having no location.
        int colons = 0;
        while (c < e.size() && colons < 3) colons += e[c++] == ':';
        const std::string where = colons == 3 && e.compare(0, file_.size(), file_) == 0
                                      ? e.substr(0, c - 1) : std::string();
        if (!where.empty() && errorAt_.count(where)) continue;
        out_->errors.push_back(where.empty() ? moduleAt + ": " + e : e);
    }
}

// Stops at the first lexical error and returns false; run() then drops the whole line, including
// the tokens already found.
bool Parser::tokenize(const std::string& line, std::vector<Token>* toks) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        const int col = int(i) + 1;
        if (c == ' ' || c == '\t') { ++i; continue; }
        // A semicolon inside quotes never gets here, because the string loop below consumes it.
        if (c == ';') break;
        if (c == ',') { toks->push_back({Token::Comma, ",", col}); ++i; continue; }
        if (c == '"') {
            std::string s;
            ++i;
            for (;;) {
                if (i >= line.size()) { error(col, "unterminated string"); return false; }
                char d = line[i++];
                if (d == '"') break;
                if (d != '\\') { s += d; continue; }
                if (i >= line.size()) { error(col, "unterminated string"); return false; }
                // i already stands one past the backslash, and as columns count from 1 this is the
                // backslash's own column.
                const int ecol = int(i);
                d = line[i++];
                switch (d) {
                case '"': s += '"'; break;
                case '\\': s += '\\'; break;
                case 'n': s += '\n'; break;
                case 'r': s += '\r'; break;
                case 't': s += '\t'; break;
                case 'x': {
                    // Exactly two digits are taken: `\x412` yields the byte 4 * 16 + 1 = 65,
                    // followed by the character `2`. The bounds tests keep a line that ends early
                    // from being read past its end.
                    const int h = i < line.size() ? HexDigit(line[i]) : -1;
                    const int l = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
                    if (h < 0 || l < 0) {
                        error(ecol, "\\x must be followed by two hexadecimal digits");
                        return false;
                    }
                    s += char(h * 16 + l);
                    i += 2;
                    break;
                }
                default:
                    error(ecol, std::string("unknown escape \\") + d +
                                    " (expected \\\" \\\\ \\n \\r \\t or \\xHH)");
                    return false;
                }
            }
            // An empty string still yields a token, so `""` counts as an operand.
            toks->push_back({Token::String, s, col});
            continue;
        }
        // The current character is no separator, so the word has at least one character and the
        // outer loop advances. A quote ends the word too: `ab"c"` gives two tokens.
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != ';' &&
               line[j] != ',' && line[j] != '"')
            ++j;
        toks->push_back({Token::Word, line.substr(i, j - i), col});
        i = j;
    }
    return true;
}

// Reports the error itself, so callers only have to stop. *v is meaningful only after true, since
// an out-of-range number may have been stored in it.
bool Parser::intOperand(const Token& t, long long lo, long long hi, const char* what,
                        long long* v) {
    if (t.kind == Token::Word && ParseInt(t.text, v) && *v >= lo && *v <= hi) return true;
    error(t.col, std::string("expected ") + what + " (" + std::to_string(lo) + ".." +
                     std::to_string(hi) + "), got `" + t.text + "`");
    return false;
}

void Parser::run(const std::string& text) {
    size_t pos = 0;
    // `<=` lets empty text through once, which makes line_ 1 for the missing-module message. After
    // a final newline one more, empty line is processed. On the paths that `continue`, pos = nl +
    // 1 lies past the end after the last line, which ends the loop as well.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++line_;
        // Accepts CRLF files; without this the carriage return would stick to the last word of the
        // line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t nul = line.find('\0');
        if (nul != std::string::npos) { error(int(nul) + 1, "NUL byte in the source"); continue; }
        std::vector<Token> toks;
        if (!tokenize(line, &toks)) continue;
        // Separators are optional: commas only help readability.
        std::vector<Token> t;
        for (Token& k : toks)
            if (k.kind != Token::Comma) t.push_back(k);
        if (!t.empty()) statement(t);
        if (nl == text.size()) break;
    }
    // Innermost first. The message is made before closeBody(), which pops the entry it is taken
    // from.
    while (!bodies_.empty()) {
        errorAt(bodies_.back().openWhere, bodies_.back().what + " is not closed by `end`");
        closeBody();
    }
    // Given only when nothing else was reported, since a rejected `module` line already explains
    // the absence.
    if (!mod_ && out_->errors.empty()) error(1, "no `module` in the file");
    finishModules();
}

// Expects at least one token, with the commas removed. A label is handled first and erased, and
// the rest of the line is then treated as if it stood alone, even when the label was bad.
void Parser::statement(std::vector<Token>& t) {
    if (t[0].kind == Token::Word && t[0].text.size() > 1 && t[0].text.back() == ':') {
        const std::string name = Lower(t[0].text.substr(0, t[0].text.size() - 1));
        if (bodies_.empty()) {
            error(t[0].col, "label outside a function");
        } else if (!IsLabelName(name)) {
            error(t[0].col, "bad label name `" + name + "`");
        } else {
            Body& b = bodies_.back();
            // An earlier jump may have created the entry already; reusing its id is what ties that
            // forward jump to this definition.
            auto it = b.labels.find(name);
            if (it == b.labels.end())
                it = b.labels.emplace(name, LabelInfo{b.code->newLabel(), false}).first;
            if (it->second.bound) {
                error(t[0].col, "label `" + name + "` defined twice");
            } else {
                it->second.bound = true;
                b.code->setLocation(at(t[0].col));
                b.code->bind(it->second.id);
            }
        }
        t.erase(t.begin());
        if (t.empty()) return;
    }
    if (t[0].kind != Token::Word) { error(t[0].col, "expected a directive or instruction"); return; }
    const std::string kw = Lower(t[0].text);
    static const std::set<std::string> kHeaders = {"module", "statics", "statics_init",
                                                   "function", "procedure", "static",
                                                   "init", "exit"};
    // These keywords cannot occur inside a body, so one found there means an `end` is missing. It
    // is reported once, all open bodies are closed, and the header is then processed normally,
    // which keeps the following lines from producing errors of their own.
    if (kHeaders.count(kw)) {
        if (!bodies_.empty()) {
            error(t[0].col, "`" + kw + "` inside " + bodies_.back().what +
                                "; close it with `end` first");
            while (!bodies_.empty()) closeBody();
        }
        header(t);
        return;
    }
    if (bodies_.empty()) {
        if (kw == "end") error(t[0].col, "`end` without an open function or block");
        else if (xbc::OpByName(kw) || kw == "db" || kw == "block")
            error(t[0].col, "instruction outside a function");
        else error(t[0].col, "unknown directive `" + t[0].text + "`");
        return;
    }
    Body& b = bodies_.back();
    if (kw == "end") {
        // The body is closed despite the surplus word; otherwise the lines after it would land in
        // the wrong body.
        if (t.size() > 1) error(t[1].col, "unexpected `" + t[1].text + "` after `end`");
        // Set first so that whatever the builder records while closing a block points at this
        // `end`.
        b.code->setLocation(at(t[0].col));
        closeBody();
        return;
    }
    if (kw == "db") {
        if (t.size() < 2) { error(t[0].col, "`db` needs at least one byte value"); return; }
        // Collected before anything is emitted, so one bad value drops the whole `db` line rather
        // than leaving half of it in the body.
        std::vector<uint8_t> bytes;
        for (size_t i = 1; i < t.size(); ++i) {
            long long v;
            if (!intOperand(t[i], 0, 255, "a byte value", &v)) return;
            bytes.push_back(uint8_t(v));
        }
        b.code->setLocation(at(t[0].col));
        b.code->raw(bytes.data(), bytes.size());
        return;
    }
    const xbc::OpInfo* op = xbc::OpByName(kw == "block" ? "pushblock" : kw);
    if (!op) { error(t[0].col, "unknown instruction `" + t[0].text + "`"); return; }
    instruction(op, t);
}

void Parser::header(std::vector<Token>& t) {
    const std::string kw = Lower(t[0].text);
    // Fetches the word at index i and insists that it is the last token. If the line ends too
    // early, the column is that of the last token plus its length: for a bare `module` in column
    // 1, 1 + 6 = 7.
    auto name = [&](size_t i, const char* what) -> const Token* {
        if (i >= t.size() || t[i].kind != Token::Word) {
            error(i < t.size() ? t[i].col : t.back().col + int(t.back().text.size()),
                  std::string("expected ") + what);
            return nullptr;
        }
        if (i + 1 < t.size()) {
            error(t[i + 1].col, "unexpected `" + t[i + 1].text + "`");
            return nullptr;
        }
        return &t[i];
    };
    if (kw == "module") {
        const Token* n = name(1, "a module name");
        if (!n) return;
        out_->modules.emplace_back(new xbc::Module(n->text));
        mod_ = out_->modules.back().get();
        moduleAt_.push_back(at(t[0].col));
        // Both flags are per module. The previous module stays open to the builder until
        // finishModules(), after the whole file is read.
        staticsSeen_ = initSeen_ = false;
        return;
    }
    if (!mod_) { error(t[0].col, "expected `module NAME` before `" + t[0].text + "`"); return; }
    if (kw == "statics") {
        long long n;
        if (t.size() != 2) { error(t[0].col, "expected `statics COUNT`"); return; }
        if (!intOperand(t[1], 1, 65535, "a statics count", &n)) return;
        // The first count stands; a second one is reported and not passed on.
        if (staticsSeen_) { error(t[0].col, "statics declared twice in this module"); return; }
        staticsSeen_ = true;
        mod_->setStatics(uint16_t(n));
        return;
    }
    if (kw == "statics_init") {
        if (t.size() > 1) error(t[1].col, "unexpected `" + t[1].text + "`");
        // The error does not stop the body from being opened, so its instructions and its `end`
        // still have a place to go.
        if (initSeen_) error(t[0].col, "statics_init given twice in this module");
        initSeen_ = true;
        openBody(&mod_->staticsInit(), "statics_init", t[0].col, false);
        return;
    }
    // [static | init | exit] (function | procedure) NAME
    static const std::map<std::string, uint8_t> kQualifier = {{"static", 1}, {"init", 2},
                                                               {"exit", 4}};
    uint8_t flags = 0;
    size_t i = 0;
    auto q = kQualifier.find(kw);
    // A qualifier shifts the rest by one: in `init procedure FOO` the flags are 2, the kind is
    // t[1] and the name t[2], while `function FOO` has its kind at t[0] and its name at t[1].
    if (q != kQualifier.end()) { flags = q->second; i = 1; }
    const std::string kind = i < t.size() ? Lower(t[i].text) : "";
    if (kind != "function" && kind != "procedure") {
        error(i < t.size() ? t[i].col : t[0].col,
              "expected `function` or `procedure` after `" + t[0].text + "`");
        return;
    }
    const Token* n = name(i + 1, "a function name");
    const std::string what = "function " + (n ? n->text : std::string("?"));
    std::string norm = n ? n->text : "";
    if (n && (norm.size() > 58 || norm.empty())) {
        error(n->col, "function name longer than 58 characters");
        n = nullptr;
    }
    if (!n) {   // keep the structure: the body is parsed and thrown away
        scratch_.emplace_back(new xbc::Code(mod_));
        openBody(scratch_.back().get(), what, t[0].col, false);
        return;
    }
    bool twice = false;
    // Both sides are folded because the module stores names in upper case while the source may use
    // either.
    for (const xbc::Function& f : mod_->functions()) twice = twice || Lower(f.name) == Lower(norm);
    if (twice) {
        std::string upper = norm;
        for (char& c : upper) c = char(toupper((unsigned char)c));
        error(n->col, "function " + upper + " defined twice in this module");
        // As with a bad name, the second body is still parsed for errors but never becomes a
        // function of the module.
        scratch_.emplace_back(new xbc::Code(mod_));
        openBody(scratch_.back().get(), what, t[0].col, false);
        return;
    }
    // The address of f.code can stay on the stack because addFunction() never moves earlier
    // functions. Adding the function before its body is parsed also gives the first one its record
    // ahead of any name it mentions.
    xbc::Function& f = mod_->addFunction(norm, flags);
    openBody(&f.code, what, t[0].col, false);
}

// Checks the operand count, then converts the operands by kind and makes one builder call. After
// an operand error no call is made, so the instruction is missing from the body.
void Parser::instruction(const xbc::OpInfo* op, std::vector<Token>& t) {
    using xbc::Operand;
    static const std::map<Operand, size_t> kCount = {
        {Operand::NONE, 0}, {Operand::STR, 1}, {Operand::BYTE, 1}, {Operand::DBL, 3},
        {Operand::SYM, 1}, {Operand::SYMADDR, 1}, {Operand::REL, 1}, {Operand::FWD, 1},
        {Operand::U16, 1}, {Operand::I16, 1}, {Operand::BLOCK, 0}, {Operand::FRAME, 2}};
    static const std::map<Operand, const char*> kSyntax = {
        {Operand::NONE, ""}, {Operand::STR, " \"string\""}, {Operand::BYTE, " BYTE"},
        {Operand::DBL, " VALUE WIDTH DECIMALS"}, {Operand::SYM, " NAME"},
        {Operand::SYMADDR, " ADDRESS"}, {Operand::REL, " LABEL"}, {Operand::FWD, " LABEL"},
        {Operand::U16, " U16"}, {Operand::I16, " I16"}, {Operand::BLOCK, ""},
        {Operand::FRAME, " PARAMS LOCALS"}};
    // at() throws for a kind that is not listed, so a new Operand value needs an entry in both
    // maps as well as a case below.
    const size_t want = kCount.at(op->kind);
    if (t.size() - 1 != want) {
        // Surplus operands are reported at the first one too many, missing ones at the mnemonic.
        const int col = t.size() - 1 > want ? t[want + 1].col : t[0].col;
        error(col, std::string(op->name) + " expects " + std::to_string(want) +
                       " operand" + (want == 1 ? "" : "s") + ": " + Lower(op->name) +
                       kSyntax.at(op->kind));
        return;
    }
    Body& b = bodies_.back();
    xbc::Code& c = *b.code;
    c.setLocation(at(t[0].col));
    long long v, w, d;
    switch (op->kind) {
    case Operand::NONE: c.op(op->code); break;
    case Operand::STR:
        if (t[1].kind != Token::String) { error(t[1].col, "expected a quoted string"); return; }
        if (t[1].text.size() > 255) { error(t[1].col, "string longer than 255 bytes"); return; }
        c.opStr(t[1].text);
        break;
    case Operand::BYTE:
        if (intOperand(t[1], 0, 255, "a byte", &v)) c.opByte(op->code, uint8_t(v));
        break;
    case Operand::DBL: {
        char* end = nullptr;
        const double x = t[1].kind == Token::Word ? strtod(t[1].text.c_str(), &end) : 0;
        // `end` stays null for a quoted token, and *end is nonzero when text is left over, as in
        // `3.25x`. isfinite() turns away `inf`, `nan` and values too large for a double, such as
        // 1e999.
        if (!end || *end || t[1].text.empty() || !isfinite(x)) {
            error(t[1].col, "expected a finite number, got `" + t[1].text + "`");
            return;
        }
        if (!intOperand(t[2], 0, 255, "a width", &w) || !intOperand(t[3], 0, 255, "decimals", &d))
            return;
        c.opDouble(x, uint8_t(w), uint8_t(d));
        break;
    }
    case Operand::SYM:
        if (t[1].kind != Token::Word) { error(t[1].col, "expected a symbol name"); return; }
        if (t[1].text.size() > 58) {
            error(t[1].col, "symbol name longer than 58 characters");
            return;
        }
        c.opSym(op->code, t[1].text);
        break;
    case Operand::SYMADDR:
        if (intOperand(t[1], 0, 0xFFFFFFFFLL, "an address", &v)) c.opSymAddr(op->code, uint32_t(v));
        break;
    case Operand::REL: case Operand::FWD: {
        const std::string name = Lower(t[1].text);
        if (t[1].kind != Token::Word || !IsLabelName(name)) {
            error(t[1].col, "expected a label name, got `" + t[1].text + "`");
            return;
        }
        auto it = b.labels.find(name);
        // A jump ahead of its label reserves the id here with bound = false; the definition later
        // finds the entry and binds the same id.
        if (it == b.labels.end()) it = b.labels.emplace(name, LabelInfo{c.newLabel(), false}).first;
        b.refs.push_back({name, at(t[1].col), false});
        // Moves the location from the mnemonic to the label operand, the same place stored in
        // refs. If closeBody() reports the jump, a builder error at this location is then dropped
        // as a duplicate.
        c.setLocation(at(t[1].col));
        c.jump(op->code, it->second.id);
        break;
    }
    case Operand::U16:
        if (intOperand(t[1], 0, 65535, "a u16", &v)) c.opU16(op->code, uint16_t(v));
        break;
    case Operand::I16:
        // Hexadecimal is read by value, not as a bit pattern: 0xFFFF is 65535 and out of range
        // here, so minus one has to be written as -1.
        if (intOperand(t[1], -32768, 32767, "an i16", &v)) c.opI16(op->code, int16_t(v));
        break;
    case Operand::FRAME:
        if (intOperand(t[1], 0, 255, "a parameter count", &v) &&
            intOperand(t[2], 0, 255, "a local count", &w))
            c.opFrame(uint8_t(v), uint8_t(w));
        break;
    case Operand::BLOCK:
        // Later lines go to the child until its `end`. `b` may dangle after this call, so nothing
        // below may use it.
        openBody(&c.beginBlock(), "block", t[0].col, true);
        break;
    }
}

void Parser::closeBody() {
    // Moved out and popped first, so that bodies_.back() below is the enclosing body.
    Body b = std::move(bodies_.back());
    bodies_.pop_back();
    for (const Ref& r : b.refs) {
        if (!r.escaped) {
            // The entry is sure to exist, because the jump that added the reference created it.
            if (b.labels[r.name].bound) continue;
        } else {
            // Looked up with find() so that no entry is added for a name this body never mentions.
            // Say a block jumps to `out`, which the function defines: when the block closes, the
            // reference moves up as escaped; when the function closes, `out` is bound there and
            // the jump is reported as leaving a block. As the test waits for the close, a
            // definition after the block counts too. A name that no body on the way defines ends
            // as undefined at the outermost one.
            auto it = b.labels.find(r.name);
            if (it != b.labels.end() && it->second.bound) {
                errorAt(r.where, "label `" + r.name + "` belongs to an enclosing body; a jump "
                                 "cannot leave a block");
                continue;
            }
        }
        // Unresolved here: an enclosing body may still define it (the message then says so).
        if (!bodies_.empty()) bodies_.back().refs.push_back({r.name, r.where, true});
        else errorAt(r.where, "undefined label `" + r.name + "`");
    }
    // Called on the child itself, which closes it and emits PUSHBLOCK into the parent. Blocks
    // close innermost first because the stack is popped from its top.
    if (b.block) b.code->endBlock();
}

// Every module is finished even after one has failed, and also when parsing found errors, so
// builder errors from all of them reach the list.
void Parser::finishModules() {
    for (size_t i = 0; i < out_->modules.size(); ++i) {
        std::string err;
        if (!out_->modules[i]->finish(&err)) builderErrors(err, moduleAt_[i]);
    }
}

}  // namespace

bool Assemble(const std::string& file, const std::string& text, Result* out) {
    Parser p(file, out);
    p.run(text);
    // Source order: by the line and column that follow the file name.
    auto key = [&](const std::string& e) {
        long line = 0, col = 0;
        if (e.compare(0, file.size(), file) == 0)
            sscanf(e.c_str() + file.size(), ":%ld:%ld", &line, &col);
        return std::make_pair(line, col);
    };
    // Stability keeps messages with the same location in the order they were reported.
    std::stable_sort(out->errors.begin(), out->errors.end(),
                     [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
    // The modules stay in `out` even when this is false, so callers must check the result before
    // emitting them.
    return out->errors.empty();
}

}  // namespace xbasm

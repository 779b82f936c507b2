// State shared by the parser's translation units (expressions, statements, commands).
#pragma once
#include "parser.h"

namespace xbc {

// Empty because Parser::fail() has put the message into the diagnostics before throwing it.
struct ParseError {};

// The scope and condition clauses of a record-walking command.
struct ScopeClauses {
    // The pointers stay null for clauses that were not given.
    ExprP forB, whileB, next, record;   // blocks of FOR and WHILE; NEXT and RECORD values
    bool rest = false, all = false;
    bool scoped = false;                // ALL, NEXT, RECORD or REST was given
};

// Recursive descent over a token vector with a single position, p_, shared by all methods. They
// look ahead with peek(), consume with next() and the accept and expect helpers, and leave through
// fail() on an error.
class Parser {
public:
    // Only references and the output pointer are stored, so the tokens, sources and diagnostics
    // must outlive the parser.
    Parser(const std::vector<Token>& t, const Sources& src, Diagnostics& d, FileAst* out)
        : t_(t), src_(src), diag_(d), out_(out) {}
    void run(const std::string& stem);

    // tokens
    const Token& peek(size_t k = 0) const { return t_[p_ + k < t_.size() ? p_ + k : t_.size() - 1]; }
    // Does not move past the last token, so reading at the end gives End again and again, and
    // peek() stays within the vector.
    const Token& next() { const Token& t = peek(); if (p_ + 1 < t_.size()) ++p_; return t; }
    bool isOp(const char* op, size_t k = 0) const { const Token& t = peek(k); return t.type == Tok::Op && t.text == op; }
    bool acceptOp(const char* op) { if (!isOp(op)) return false; next(); return true; }
    void expectOp(const char* op, const std::string& context);
    // Compares with the upper-case form, so `w` must be written in upper case. Unlike
    // lineKeyword(), it knows no abbreviations.
    bool isWord(const char* w, size_t k = 0) const { const Token& t = peek(k); return t.type == Tok::Name && t.upper == w; }
    bool acceptWord(const char* w) { if (!isWord(w)) return false; next(); return true; }
    bool atEnd() const { return peek().type == Tok::Newline || peek().type == Tok::End; }
    std::string expectName(const std::string& what);
    [[noreturn]] void fail(const Token& t, const std::string& msg);
    // A Bad token has its own message, which says more than "expected ..." would, so it takes
    // precedence.
    [[noreturn]] void expected(const std::string& what) {
        if (peek().type == Tok::Bad) fail(peek(), peek().text);
        fail(peek(), "expected " + what + ", found " + Describe(peek()));
    }
    void endStatement();
    void skipLine();
    static Loc loc(const Token& t) { return Loc{t.file, t.line, t.col}; }

    // expressions (parse_expr.cpp)
    ExprP expr();
    ExprP noAssignExpr();
    std::vector<ExprP> args(const std::string& closer);   // after '(' up to ')'
    std::vector<ExprP> exprList();                        // e1, e2, ... to the end of a clause
    static bool assignable(const Expr& e);
    static ExprP mk(EK k, Loc l) { return ExprP(new Expr(k, l)); }
    static ExprP str(const std::string& s, Loc l);
    static ExprP logical(bool v, Loc l);
    static ExprP number(long v, Loc l);
    static ExprP call(const std::string& name, std::vector<ExprP> args, Loc l);
    std::string sourceText(size_t from, size_t to) const;   // tokens [from, to)
    size_t pos() const { return p_; }

    // statements (parse_stmt.cpp)
    std::string lineKeyword(size_t k = 0) const;
    bool functionStart() const;
    Body body(const std::vector<const char*>& ends, const char* opener, const Token& at);
    StmtP statement();

    // commands and classes (parse_cmd.cpp)
    StmtP command(const std::string& kw);
    StmtP setCommand();
    void classDecl();
    std::string fileName(const std::string& what);

    // record-walking commands (parse_scoped.cpp)
    StmtP scopedCommand(const std::string& kw, const Token& first);
    bool atClause() const;
    bool scopeClause(ScopeClauses& sc);
    void scopeArgs(ScopeClauses& sc, bool currentByDefault, Loc at, std::vector<ExprP>* a, ExprP* before);
    ExprP target(const std::string& what);
    ExprP fieldList(Loc at);
    static ExprP blockOf(ExprP e);

    // console commands (parse_console.cpp)
    StmtP consoleCommand(const std::string& kw, const Token& first);

    // class bodies known so far (for METHOD ... without CLASS)
    std::string lastClass_;

private:
    const std::vector<Token>& t_;
    const Sources& src_;
    Diagnostics& diag_;
    FileAst* out_;
    // Index of the next unread token.
    size_t p_ = 0;
    // Levels held by the living DepthGuard objects.
    int depth_ = 0;
    size_t operators_ = 0;   // binary operators of the statement being parsed
    friend struct DepthGuard;
    // Bounds the operators of one statement; statement() resets the count. The 10001st is refused.
    void countOperator(const Token& at) {
        if (++operators_ > 10000) fail(at, "statement too long: more than 10000 operators");
    }
    bool inFunction_ = false;

    ExprP assignment();
    ExprP orExpr();
    ExprP andExpr();
    ExprP notExpr();
    ExprP relExpr();
    ExprP addExpr();
    ExprP mulExpr();
    ExprP powExpr();
    ExprP unary();
    ExprP postfix();
    ExprP primary();
    ExprP blockOrArray();
    ExprP aliasRight(ExprP left, const Token& at);
    ExprP sendPart(ExprP receiver, const Token& at);
    ExprP callOf(const Token& name);

    void funcHeader(Func* f, bool method);
    void declarations(Stmt* s, bool allowInit, bool allowDims);
};

// Scoped count of nesting, which limits how deep the recursion can go. Since the destructor gives
// the level back, the count is also right after an exception has unwound several levels.
struct DepthGuard {
    Parser& p;
    explicit DepthGuard(Parser& parser) : p(parser) {
        // When a constructor throws, its destructor does not run, so the level is given back by
        // hand before fail().
        if (++p.depth_ > 150) { --p.depth_; p.fail(p.peek(), "nesting too deep"); }
    }
    ~DepthGuard() { --p.depth_; }
};

}  // namespace xbc

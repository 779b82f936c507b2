// Statements and program structure: the keyword of a line, function headers and bodies,
// control structures, declarations, and the file-level loop with its error recovery (a
// statement with an error is skipped to the end of its line).
#include "parser_internal.h"
#include "../pcode/pcode.h"

namespace xbc {
namespace {

// Statement keywords: the word, the shortest abbreviation accepted, and whether the
// keyword may be followed directly by '(' (otherwise a '(' makes the line a call).
struct Keyword { const char* word; size_t min; bool paren; };
// Order matters for abbreviations, since lineKeyword() takes the first entry that fits: LOCA means
// LOCAL, which stands before LOCATE, while LOCAT fits LOCATE alone. A minimum equal to the word's
// length forbids shortening, as with ENDCLASS, so ENDC can only mean ENDCASE.
const Keyword kKeywords[] = {
    {"FUNCTION", 4, false},  {"PROCEDURE", 4, false}, {"RETURN", 4, true},
    {"LOCAL", 4, false},     {"STATIC", 4, false},    {"PRIVATE", 4, false},
    {"PUBLIC", 4, false},    {"MEMVAR", 4, false},    {"FIELD", 5, false},
    {"PARAMETERS", 4, false}, {"IF", 2, true},        {"ELSEIF", 6, true},
    {"ELSE", 4, false},      {"ENDIF", 4, false},     {"END", 3, false},
    {"DO", 2, false},        {"WHILE", 4, true},      {"ENDDO", 4, false},
    {"EXIT", 4, false},      {"LOOP", 4, false},      {"FOR", 3, false},
    {"NEXT", 4, false},      {"CASE", 4, true},       {"OTHERWISE", 4, false},
    {"ENDCASE", 4, false},   {"BEGIN", 5, false},     {"BREAK", 5, true},
    {"RECOVER", 4, false},   {"WITH", 4, false},      {"ENDWITH", 7, false},
    {"ENDSEQUENCE", 11, false}, {"QUIT", 4, false},   {"INIT", 4, false},
    {"CLASS", 5, false},     {"ENDCLASS", 8, false},  {"METHOD", 6, false},
    {"ACCESS", 6, false},    {"ASSIGN", 6, false},    {"USE", 3, true},
    {"SELECT", 4, true},     {"GO", 2, true},         {"GOTO", 4, true},
    {"SKIP", 4, true},       {"SEEK", 4, true},       {"APPEND", 4, false},
    {"REPLACE", 4, false},   {"DELETE", 4, false},    {"RECALL", 4, false},
    {"PACK", 4, false},      {"ZAP", 3, false},       {"COMMIT", 4, false},
    {"UNLOCK", 4, false},    {"INDEX", 5, false},     {"SET", 3, false},
    {"CLOSE", 5, false},     {"COUNT", 4, false},     {"SUM", 3, false},
    {"AVERAGE", 4, false},   {"LOCATE", 4, false},    {"CONTINUE", 4, false},
    {"LIST", 4, false},      {"DISPLAY", 4, false},   {"COPY", 4, false},
    {"SORT", 4, false},      {"REINDEX", 4, false},   {"STORE", 4, false},
    {"DECLARE", 4, false},   {"ACCEPT", 4, false},    {"INPUT", 4, false},
    {"WAIT", 4, false},      {"CLS", 3, false},       {"CLEAR", 4, false},
};

// Operators after a first word that make the line an expression (an assignment, an index,
// a message, an alias) whatever the word is.
const char* const kExprFollowers[] = {":=", "+=", "-=", "*=", "/=", "%=", "^=", "**=", "=",
                                      "[", ":", "->", "++", "--", "==", "!=", "<>", "$"};

// Compares text, not pointers. The empty string that lineKeyword() gives for an expression line
// matches none of the terminators passed to body().
bool In(const std::string& w, const std::vector<const char*>& v) {
    for (const char* s : v)
        if (w == s) return true;
    return false;
}

}  // namespace

// The diagnostic is recorded before the throw because ParseError carries nothing. The handlers in
// statement() and run() therefore only have to skip to the next line.
void Parser::fail(const Token& t, const std::string& msg) {
    diag_.error(t.file, t.line, t.col, msg);
    throw ParseError();
}

// Returns only when the operator was there and has been consumed; otherwise expected() throws.
void Parser::expectOp(const char* op, const std::string& context) {
    if (acceptOp(op)) return;
    expected(std::string("'") + op + "' " + context);
}

// Gives back the upper-case form, so names taken through here compare without regard to case. The
// spelling in the source stays in the token, which callers keep when they need it for a message.
std::string Parser::expectName(const std::string& what) {
    if (peek().type != Tok::Name) expected(what);
    return next().upper;
}

// A Newline is consumed, but End is left in place, because the loops in run() and body() must
// still see it in order to stop.
void Parser::endStatement() {
    if (peek().type == Tok::Newline) { next(); return; }
    if (peek().type == Tok::End) return;
    expected("end of statement");
}

// Used for recovery after an error and also to pass closing lines, where the words behind the
// keyword are ignored: the IF of END IF, or the variable after NEXT.
void Parser::skipLine() {
    while (peek().type != Tok::Newline && peek().type != Tok::End) next();
    if (peek().type == Tok::Newline) next();
}

// Decides from two tokens, the word at offset k and the one after it, and consumes nothing. The
// result is the full keyword even for an abbreviation, so callers compare with one spelling; an
// empty string means that the line is to be read as an expression.
std::string Parser::lineKeyword(size_t k) const {
    const Token& t = peek(k);
    if (t.type != Tok::Name) return "";
    const Token& n = peek(k + 1);
    // Checked before the table, so that variables may be named like keywords: `count := 1` is an
    // assignment and `FIELD->name` an alias expression, not a declaration.
    if (n.type == Tok::Op)
        for (const char* f : kExprFollowers)
            if (n.text == f) return "";
    // Exact words come first and ignore the minimum, which is how words under four letters such as
    // IF, DO and GO are found. A '(' behind the word turns `LOCAL(x)` into a call but leaves
    // `IF(x)` a keyword.
    for (const Keyword& w : kKeywords)
        if (t.upper == w.word) return n.type == Tok::Op && n.text == "(" && !w.paren ? "" : w.word;
    // An abbreviation needs four letters and also the entry's own minimum: PROC and PROCED both
    // give PROCEDURE, but FIEL does not give FIELD, whose minimum is 5.
    if (t.upper.size() >= 4)
        for (const Keyword& w : kKeywords)
            if (t.upper.size() >= w.min && std::string(w.word).compare(0, t.upper.size(), t.upper) == 0)
                return n.type == Tok::Op && n.text == "(" && !w.paren ? "" : w.word;
    return "";
}

// Looks ahead without consuming, because both run() and body() use it to find where the current
// function ends.
bool Parser::functionStart() const {
    const std::string k = lineKeyword();
    if (k == "FUNCTION" || k == "PROCEDURE" || k == "CLASS" || k == "METHOD") return true;
    // These two words open a method only when a name follows; otherwise the line is left to
    // statement().
    if (k == "ACCESS" || k == "ASSIGN") return peek(1).type == Tok::Name;
    if (k == "STATIC" || k == "INIT" || k == "EXIT") {
        // The second word decides: STATIC FUNCTION opens a function while STATIC n declares a
        // variable, and EXIT PROCEDURE opens one while a bare EXIT leaves a loop.
        const std::string k2 = lineKeyword(1);
        return k2 == "FUNCTION" || k2 == "PROCEDURE";
    }
    return false;
}

// Collects statements until a line starts with one of `ends`, and leaves that line unread so that
// the caller can tell which terminator it was. `opener` and `at` serve only the message for a
// structure that is never closed.
Body Parser::body(const std::vector<const char*>& ends, const char* opener, const Token& at) {
    Body b;
    for (;;) {
        // A new function header ends the search as the end of input does; without this test a
        // missing ENDIF would swallow the functions that follow.
        if (peek().type == Tok::End || functionStart()) {
            std::string list;
            for (const char* e : ends) list += std::string(list.empty() ? "" : " or ") + e;
            // Reported at the opening line, not where the search stopped, since the opener is what
            // lacks its end. For an IF the list reads "ELSEIF or ELSE or ENDIF or END".
            diag_.error(at.file, at.line, at.col, std::string(opener) + " is not closed: expected " + list);
            throw ParseError();
        }
        if (peek().type == Tok::Newline) { next(); continue; }
        if (In(lineKeyword(), ends)) return b;
        // A null result is a statement that had an error and was already reported and skipped, so
        // the body goes on with the next line.
        if (StmtP s = statement()) b.push_back(std::move(s));
    }
}

// Reads a comma-separated list and appends to s->decls. `LOCAL a[2,3], b := 1` gives two entries:
// the first has an ArrayDim node with two dimensions as its init, the second the expression 1. The
// caller checks the end of the statement.
void Parser::declarations(Stmt* s, bool allowInit, bool allowDims) {
    do {
        const Token& n = peek();
        Decl d;
        d.name = expectName("a variable name");
        d.loc = loc(n);
        if (allowDims && isOp("[")) {
            const Token& o = next();
            ExprP dim = mk(EK::ArrayDim, loc(o));
            do dim->list.push_back(expr()); while (acceptOp(","));
            expectOp("]", "to close the array dimensions");
            d.init = std::move(dim);
        } else if (allowInit && (isOp(":=") || isOp("="))) {
            next();
            d.init = expr();
        }
        s->decls.push_back(std::move(d));
    } while (acceptOp(","));
}

// Parses one statement together with its nested bodies. It calls body(), which calls it again for
// each inner statement. Errors thrown below it end here: the rest of the line is skipped and null
// is returned, so callers must test the result.
StmtP Parser::statement() {
    // Refers into the token vector, not to a copy of the current position, so it still names the
    // first token after next() has moved on. The messages and the choice of QOUT below rely on
    // that.
    const Token& first = peek();
    const Loc at = loc(first);
    // The operator limit applies to a statement, so the count starts again here.
    operators_ = 0;
    try {
        // Held while nested bodies are parsed, so each enclosing structure costs one level. It
        // stands inside the try so that "nesting too deep" is handled like other errors.
        DepthGuard g(*this);
        // The text of a Bad token is itself the message.
        if (first.type == Tok::Bad) fail(first, first.text);
        if (isOp("?") || isOp("??")) {
            next();
            std::vector<ExprP> a;
            // A bare ? is valid and becomes a call with no arguments.
            if (!atEnd()) a = exprList();
            StmtP s(new Stmt(SK::Expr, at));
            s->e = call(first.text == "?" ? "QOUT" : "QQOUT", std::move(a), at);
            endStatement();
            return s;
        }
        if (isOp("@")) {
            next();
            return consoleCommand("@", first);
        }
        const std::string kw = lineKeyword();
        if (kw.empty()) {
            ExprP e = expr();
            // At the top of a statement `x = 5` stores, while inside an expression `=` stays a
            // comparison. The comparison node is rebuilt as an assignment only if its left side
            // can be assigned to; `f() + 1 = 5` remains a comparison.
            if (e->k == EK::Binary && e->op == OP_EQ && assignable(*e->a)) {   // x = v assigns
                ExprP as = mk(EK::Assign, e->loc);
                as->a = std::move(e->a);
                as->b = std::move(e->b);
                e = std::move(as);
            }
            StmtP s(new Stmt(SK::Expr, at));
            s->e = std::move(e);
            endStatement();
            return s;
        }
        // From here on the keyword is consumed, so lineKeyword() now reads the second word, as the
        // tests for DO WHILE and DO CASE need.
        next();
        if (kw == "IF") {
            StmtP s(new Stmt(SK::If, at));
            Arm arm;
            arm.loc = at;
            arm.cond = expr();
            endStatement();
            arm.body = body({"ELSEIF", "ELSE", "ENDIF", "END"}, "IF", first);
            s->arms.push_back(std::move(arm));
            // body() returns only in front of one of the terminators it was given, so the word
            // read here is ELSEIF, ELSE, ENDIF or END.
            for (;;) {
                const Token& t = peek();
                const std::string k = lineKeyword();
                next();
                if (k == "ELSEIF") {
                    Arm a;
                    a.loc = loc(t);
                    a.cond = expr();
                    endStatement();
                    a.body = body({"ELSEIF", "ELSE", "ENDIF", "END"}, "IF", first);
                    s->arms.push_back(std::move(a));
                } else if (k == "ELSE") {
                    endStatement();
                    Arm a;
                    a.loc = loc(t);
                    // The shorter list closes the chain: after ELSE another ELSEIF does not end
                    // the body but reaches statement(), which reports it as unmatched. The ELSE
                    // arm is the one without a condition.
                    a.body = body({"ENDIF", "END"}, "IF", first);
                    s->arms.push_back(std::move(a));
                } else {
                    skipLine();   // ENDIF / END [IF]
                    return s;
                }
            }
        }
        if (kw == "WHILE" || (kw == "DO" && lineKeyword() == "WHILE")) {
            if (kw == "DO") next();
            StmtP s(new Stmt(SK::While, at));
            s->e = expr();
            endStatement();
            s->body = body({"ENDDO", "END"}, "DO WHILE", first);
            skipLine();
            return s;
        }
        if (kw == "DO" && lineKeyword() == "CASE") {
            next();
            endStatement();
            StmtP s(new Stmt(SK::Case, at));
            while (peek().type == Tok::Newline) next();
            for (;;) {
                const Token& t = peek();
                const std::string k = lineKeyword();
                if (k == "CASE") {
                    next();
                    Arm a;
                    a.loc = loc(t);
                    a.cond = expr();
                    endStatement();
                    a.body = body({"CASE", "OTHERWISE", "ENDCASE", "END"}, "DO CASE", first);
                    s->arms.push_back(std::move(a));
                } else if (k == "OTHERWISE") {
                    next();
                    endStatement();
                    Arm a;
                    a.loc = loc(t);
                    a.body = body({"ENDCASE", "END"}, "DO CASE", first);
                    s->arms.push_back(std::move(a));
                } else if (k == "ENDCASE" || k == "END") {
                    skipLine();
                    return s;
                } else {
                    // Reached only before the first arm, because each body() call above stops at a
                    // word that this loop handles.
                    fail(t, "expected CASE, OTHERWISE or ENDCASE, found " + Describe(t));
                }
            }
        }
        if (kw == "DO") {
            const Token& n = peek();
            ExprP macro;   // DO &name or DO &(text): the procedure the text names
            if (isOp("&")) {
                macro = expr();
                // expr() reads as far as it can, so the kind of its result is checked: `DO &name`
                // is accepted, while an operator after the macro gives another kind of node and an
                // error.
                if (macro->k != EK::Macro) fail(n, "expected a procedure name or a macro after DO");
            }
            const std::string name =
                macro ? std::string() : expectName("a procedure name, WHILE or CASE after DO");
            std::vector<ExprP> a;
            if (acceptWord("WITH")) {
                for (ExprP& e : exprList()) {
                    // Only a plain variable name is wrapped: in `DO p WITH x, x + 1` the first
                    // argument is a reference and the second a value.
                    if (e->k == EK::Name) {   // DO ... WITH passes variables by reference
                        ExprP r = mk(EK::Ref, e->loc);
                        r->a = std::move(e);
                        e = std::move(r);
                    }
                    a.push_back(std::move(e));
                }
            }
            StmtP s(new Stmt(SK::Expr, at));
            // With a macro the call node carries the macro expression in place of a fixed name.
            if (macro) {
                s->e = mk(EK::Call, loc(n));
                s->e->a = std::move(macro);
                s->e->list = std::move(a);
            } else {
                s->e = call(name, std::move(a), loc(n));
            }
            endStatement();
            return s;
        }
        if (kw == "FOR") {
            StmtP s(new Stmt(SK::For, at));
            const Token& v = peek();
            ExprP var = mk(EK::Name, loc(v));
            var->s = expectName("the loop variable after FOR");
            s->e = std::move(var);
            // Both spellings are accepted, so `FOR i = 1 TO 10` and `FOR i := 1 TO 10` parse
            // alike.
            if (!acceptOp(":=") && !acceptOp("=")) expected("':=' after the loop variable");
            s->from = expr();
            if (!acceptWord("TO")) expected("TO");
            s->to = expr();
            // Without STEP the field stays null.
            if (acceptWord("STEP")) s->step = expr();
            endStatement();
            // NEXT is the sole terminator; unlike the other structures, FOR does not accept END.
            s->body = body({"NEXT"}, "FOR", first);
            skipLine();
            return s;
        }
        if (kw == "BEGIN") {
            if (!acceptWord("SEQUENCE")) expected("SEQUENCE after BEGIN");
            endStatement();
            StmtP s(new Stmt(SK::Seq, at));
            s->body = body({"RECOVER", "END", "ENDSEQUENCE"}, "BEGIN SEQUENCE", first);
            if (lineKeyword() == "RECOVER") {
                next();
                // Recorded separately because the RECOVER body may be empty, which would otherwise
                // look the same as having no RECOVER at all.
                s->hasRecover = true;
                if (acceptWord("USING")) {
                    s->nameLoc = loc(peek());
                    s->name = expectName("a variable after USING");
                }
                endStatement();
                s->recover = body({"END", "ENDSEQUENCE"}, "BEGIN SEQUENCE", first);
            }
            skipLine();
            return s;
        }
        if (kw == "WITH") {
            if (!acceptWord("OBJECT")) expected("OBJECT after WITH");
            StmtP s(new Stmt(SK::With, at));
            s->e = expr();
            endStatement();
            s->body = body({"END", "ENDWITH"}, "WITH OBJECT", first);
            skipLine();
            return s;
        }
        if (kw == "EXIT" || kw == "LOOP" || kw == "QUIT") {
            // A header such as EXIT PROCEDURE does not arrive here, since run() and body() test
            // functionStart() before they call statement().
            StmtP s(new Stmt(kw == "EXIT" ? SK::Exit : kw == "LOOP" ? SK::Loop : SK::Quit, at));
            endStatement();
            return s;
        }
        if (kw == "RETURN" || kw == "BREAK") {
            StmtP s(new Stmt(kw == "RETURN" ? SK::Return : SK::Break, at));
            // The value is optional; without one the expression stays null.
            if (!atEnd()) s->e = expr();
            endStatement();
            return s;
        }
        // One row for each declaring keyword: the statement kind it yields and whether
        // declarations() may accept an initial value or dimensions. DECLARE shares the kind of
        // PRIVATE.
        struct DeclKind { const char* kw; SK k; bool init, dims; };
        static const DeclKind kDecls[] = {
            {"LOCAL", SK::Local, true, true},     {"STATIC", SK::Static, true, true},
            {"PRIVATE", SK::Private, true, true}, {"PUBLIC", SK::Public, true, true},
            {"DECLARE", SK::Private, true, true},
            {"MEMVAR", SK::Memvar, false, false}, {"FIELD", SK::Field, false, false},
            {"PARAMETERS", SK::Parameters, false, false},
        };
        for (const DeclKind& d : kDecls) {
            if (kw != d.kw) continue;
            StmtP s(new Stmt(d.k, at));
            declarations(s.get(), d.init, d.dims);
            if (d.k == SK::Field && acceptWord("IN")) {
                const std::string alias = expectName("an alias after IN");
                // The alias follows the whole list, so it is filled in afterwards for every name:
                // in `FIELD a, b IN c` both get C.
                for (Decl& x : s->decls) x.alias = alias;
            }
            endStatement();
            return s;
        }
        // A terminator that belongs to an open structure is taken by body() before statement() is
        // called, so one that arrives here has no opener.
        if (kw == "ELSE" || kw == "ELSEIF" || kw == "ENDIF" || kw == "END" || kw == "ENDDO" ||
            kw == "NEXT" || kw == "CASE" || kw == "OTHERWISE" || kw == "ENDCASE" ||
            kw == "RECOVER" || kw == "ENDWITH" || kw == "ENDSEQUENCE" || kw == "ENDCLASS")
            fail(first, kw + " without a matching opening statement");
        if (kw == "INIT" || kw == "FUNCTION" || kw == "PROCEDURE" || kw == "CLASS" || kw == "METHOD")
            fail(first, "expected a statement, found " + first.text);
        // What is left of the keyword table is handled by the command parser.
        return command(kw);
    } catch (ParseError&) {
        skipLine();
        return nullptr;
    }
}

// Reads the header line up to its end and fills in f, leaving the body to run(). `method` is true
// for METHOD, ACCESS and ASSIGN, whose names are joined to a class.
void Parser::funcHeader(Func* f, bool method) {
    const Token& first = peek();
    f->loc = loc(first);
    std::string kw = lineKeyword();
    if (kw == "STATIC") {
        // The flags are 1 for STATIC and for methods, 2 for INIT and 4 for EXIT.
        f->flags = 1;
        next();
        kw = lineKeyword();
    } else if (kw == "INIT" || kw == "EXIT") {
        f->flags = kw == "INIT" ? 2 : 4;
        next();
        kw = lineKeyword();
    }
    next();   // FUNCTION, PROCEDURE, METHOD, ACCESS or ASSIGN
    const Token& n = peek();
    std::string name = expectName("a name after " + kw);
    // The suffix is added before the length test and counts towards it: an INIT procedure with a
    // 58-character name comes to 59 and is refused.
    if (f->flags == 2 || f->flags == 4) name += "$";
    if (method) {
        // The underscore keeps an ASSIGN apart from an ACCESS of the same name in the same class.
        if (kw == "ASSIGN") name = "_" + name;
        f->flags = 1;
    }
    if (name.size() > 58) fail(n, "name longer than 58 characters");
    if (acceptOp("(")) {
        if (!acceptOp(")")) {
            for (;;) {
                const Token& p = peek();
                const std::string pn = expectName("a parameter name");
                // Parameter names are already in upper case, so `(a, A)` is a duplicate.
                for (const std::string& q : f->params)
                    if (q == pn) fail(p, "parameter " + p.text + " is declared twice");
                f->params.push_back(pn);
                // The type is checked for being a name and then dropped.
                if (acceptWord("AS")) expectName("a type after AS");
                if (acceptOp(",")) continue;
                expectOp(")", "after the parameters");
                break;
            }
        }
    }
    if (method) {
        // A CLASS clause in the header wins over the remembered class; with neither, the header is
        // an error.
        std::string cls = lastClass_;
        if (acceptWord("CLASS")) cls = expectName("a class name after CLASS");
        if (cls.empty()) fail(first, "METHOD " + n.text + " outside a class: expected CLASS <name>");
        f->cls = cls;
        // The joined name has the same limit: a class of 30 characters leaves 27 for the method,
        // since 30 + 1 + 27 = 58.
        if (cls.size() + 1 + name.size() > 58) fail(n, "method function name " + cls + ":" + name + " is longer than 58 characters");
        name = cls + ":" + name;
    }
    f->name = name;
    endStatement();
}

// Sorts the lines of the file into leading declarations, the implicit procedure, functions and
// classes, going forward one construct at a time until End.
void Parser::run(const std::string& stem) {
    out_->stem = stem;
    bool sawFunction = false;
    // Index of the implicit procedure in out_->funcs, or -1 while there is none. An index stays
    // valid when the vector grows, which a pointer would not.
    int implicit = -1;
    while (peek().type != Tok::End) {
        if (peek().type == Tok::Newline) { next(); continue; }
        try {
            if (functionStart()) {
                sawFunction = true;
                const std::string kw = lineKeyword();
                if (kw == "CLASS") { classDecl(); continue; }
                Func f;
                funcHeader(&f, kw == "METHOD" || kw == "ACCESS" || kw == "ASSIGN");
                // A function has no closing keyword; it runs to the next header or the end of
                // input.
                while (peek().type != Tok::End && !functionStart()) {
                    if (peek().type == Tok::Newline) { next(); continue; }
                    if (StmtP s = statement()) f.body.push_back(std::move(s));
                }
                // The index is taken before the push, so it is the one that the function is about
                // to get.
                out_->order.push_back({false, int(out_->funcs.size())});
                out_->funcs.push_back(std::move(f));
                continue;
            }
            const std::string kw = lineKeyword();
            // These three declare for the whole file only while nothing else has come before. Once
            // the implicit procedure exists, a STATIC line goes into its body instead.
            if (!sawFunction && implicit < 0 && (kw == "STATIC" || kw == "MEMVAR" || kw == "FIELD")) {
                if (StmtP s = statement()) out_->fileDecls.push_back(std::move(s));
                continue;
            }
            if (implicit < 0) {
                // The implicit procedure can only be started ahead of the first function or class.
                if (sawFunction) fail(peek(), "statement outside a function");
                Func f;
                f.name = stem;
                f.implicit = true;
                f.loc = loc(peek());
                implicit = int(out_->funcs.size());
                out_->order.push_back({false, implicit});
                out_->funcs.push_back(std::move(f));
            }
            if (StmtP s = statement()) out_->funcs[implicit].body.push_back(std::move(s));
        } catch (ParseError&) {
            // Catches what statement() does not, such as errors in a function header or a stray
            // statement.
            skipLine();
        }
        if (diag_.full()) return;
    }
}

void Parse(const std::vector<Token>& toks, const Sources& src, const std::string& stem,
           Diagnostics& diag, FileAst* out) {
    Parser p(toks, src, diag, out);
    p.run(stem);
}

}  // namespace xbc

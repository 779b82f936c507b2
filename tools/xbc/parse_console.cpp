// The console commands: ACCEPT, INPUT and WAIT (a line, an expression or a key read from the
// console, lang/conin.cpp and rdd/dbcmds.prg), CLS / CLEAR [SCREEN] and @ row, col SAY, lowered
// to calls of the console functions.
#include "parser_internal.h"

namespace xbc {

StmtP Parser::consoleCommand(const std::string& kw, const Token& first) {
    const Loc at = loc(first);
    StmtP s(new Stmt(SK::Expr, at));
    auto done = [&](ExprP e) { s->e = std::move(e); endStatement(); return std::move(s); };
    auto assignTo = [&](ExprP to, ExprP value) {
        if (!to) return value;
        ExprP as = mk(EK::Assign, at);
        as->a = std::move(to);
        as->b = std::move(value);
        return as;
    };
    std::vector<ExprP> a;

    if (kw == "ACCEPT" || kw == "INPUT" || kw == "WAIT") {
        if (!atEnd() && !isWord("TO")) a.push_back(expr());
        ExprP to;
        if (acceptWord("TO")) to = target("a variable after TO");
        else if (kw != "WAIT") fail(first, kw + " needs TO <variable>");
        const char* fn = kw == "ACCEPT" ? "__ACCEPT" : kw == "INPUT" ? "__INPUT" : "__WAIT";
        return done(assignTo(std::move(to), call(fn, std::move(a), at)));
    }
    if (kw == "CLS" || kw == "CLEAR") {
        if (kw == "CLEAR") acceptWord("SCREEN");
        return done(call("__CLS", {}, at));
    }
    // @ row, col SAY expression [PICTURE picture]
    ExprP row = expr();
    expectOp(",", "between the row and the column");
    ExprP col = expr();
    if (!acceptWord("SAY")) expected("SAY after the position");
    ExprP value = expr();
    if (acceptWord("PICTURE")) {
        std::vector<ExprP> t;
        t.push_back(std::move(value));
        t.push_back(expr());
        value = call("TRANSFORM", std::move(t), at);
    }
    ExprP list = mk(EK::List, at);
    a.push_back(std::move(row));
    a.push_back(std::move(col));
    list->list.push_back(call("DEVPOS", std::move(a), at));
    std::vector<ExprP> out;
    out.push_back(std::move(value));
    list->list.push_back(call("DEVOUT", std::move(out), at));
    return done(std::move(list));
}

}  // namespace xbc

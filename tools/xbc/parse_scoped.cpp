// The database commands that walk records under a scope (ALL, NEXT n, RECORD n, REST) and
// FOR / WHILE conditions: COUNT, SUM, AVERAGE, LOCATE and CONTINUE, REPLACE, DELETE and
// RECALL, LIST and DISPLAY, COPY TO, APPEND FROM and SORT TO. Each lowers to one call of a
// run-time function that takes the scope as (for block, while block, next, record, rest),
// the argument order of DBEVAL: DBEVAL itself, or the __DB* functions of rdd/dbcmds.prg.
#include "parser_internal.h"

namespace xbc {
namespace {

// The words that end an expression list of a command: its clauses.
const char* const kClauseWords[] = {"FOR", "WHILE", "NEXT", "RECORD", "REST", "ALL", "OFF",
                                    "TO", "STRUCTURE", "FIELDS", "SDF", "DELIMITED", "ON"};

// The delimiter words of DELIMITED WITH.
struct DelimWord { const char* word; const char* text; };
const DelimWord kDelimWords[] = {{"BLANK", " "}, {"TAB", "\t"}, {"PIPE", "|"}, {"SEMICOLON", ";"}};

}  // namespace

bool Parser::atClause() const {
    if (atEnd()) return true;
    for (const char* w : kClauseWords)
        if (isWord(w)) return true;
    return false;
}

ExprP Parser::blockOf(ExprP e) {
    ExprP b = mk(EK::Block, e->loc);
    b->list.push_back(std::move(e));
    return b;
}

// One scope or condition clause at the current token, into sc; false when there is none.
bool Parser::scopeClause(ScopeClauses& sc) {
    const Token& w = peek();
    if (acceptWord("FOR")) { if (sc.forB) fail(w, "FOR given twice"); sc.forB = blockOf(expr()); }
    else if (acceptWord("WHILE")) { if (sc.whileB) fail(w, "WHILE given twice"); sc.whileB = blockOf(expr()); }
    else if (acceptWord("NEXT")) { sc.next = expr(); sc.scoped = true; }
    else if (acceptWord("RECORD")) { sc.record = expr(); sc.scoped = true; }
    else if (acceptWord("REST")) { sc.rest = true; sc.scoped = true; }
    else if (acceptWord("ALL")) { sc.all = true; sc.scoped = true; }
    else return false;
    return true;
}

// The five scope arguments. A command whose default is the current record (REPLACE, DELETE,
// RECALL, DISPLAY) gets NEXT 1 when it has neither a scope nor a condition; ALL with WHILE
// starts from the top (the scope loop starts there only without WHILE).
void Parser::scopeArgs(ScopeClauses& sc, bool currentByDefault, Loc at, std::vector<ExprP>* a,
                       ExprP* before) {
    if (currentByDefault && !sc.scoped && !sc.forB && !sc.whileB) sc.next = number(1, at);
    if (sc.all && sc.whileB && before) *before = call("DBGOTOP", {}, at);
    a->push_back(sc.forB ? std::move(sc.forB) : mk(EK::Nil, at));
    a->push_back(sc.whileB ? std::move(sc.whileB) : mk(EK::Nil, at));
    a->push_back(sc.next ? std::move(sc.next) : mk(EK::Nil, at));
    a->push_back(sc.record ? std::move(sc.record) : mk(EK::Nil, at));
    a->push_back(logical(sc.rest, at));
}

// A call preceded by the positioning that ALL WHILE needs.
static ExprP WithBefore(ExprP before, ExprP callExpr, Loc at) {
    if (!before) return callExpr;
    ExprP list = Parser::mk(EK::List, at);
    list->list.push_back(std::move(before));
    list->list.push_back(std::move(callExpr));
    return list;
}

// An assignable target of TO.
ExprP Parser::target(const std::string& what) {
    const Token& t = peek();
    ExprP e = postfix();
    if (!assignable(*e)) fail(t, "expected " + what + ", found " + Describe(t));
    return e;
}

static ExprP Assign(ExprP to, ExprP value, Loc at) {
    ExprP as = Parser::mk(EK::Assign, at);
    as->a = std::move(to);
    as->b = std::move(value);
    return as;
}

// FIELDS f1, f2, ...: an array of the field names (upper case, alias-> allowed).
ExprP Parser::fieldList(Loc at) {
    ExprP arr = mk(EK::Array, at);
    do {
        const Token& f = peek();
        std::string name = expectName("a field name after FIELDS");
        if (acceptOp("->")) name = expectName("a field name after '->'");
        arr->list.push_back(str(name, loc(f)));
    } while (acceptOp(","));
    return arr;
}

StmtP Parser::scopedCommand(const std::string& kw, const Token& first) {
    const Loc at = loc(first);
    StmtP s(new Stmt(SK::Expr, at));
    auto done = [&](ExprP e) { s->e = std::move(e); endStatement(); return std::move(s); };
    ScopeClauses sc;
    ExprP before;
    std::vector<ExprP> a;
    auto clauses = [&]() {
        while (!atEnd())
            if (!scopeClause(sc)) expected("FOR, WHILE, NEXT, RECORD, REST or ALL");
    };

    if (kw == "COUNT") {
        ExprP to;
        while (!atEnd()) {
            if (acceptWord("TO")) to = target("a variable after TO");
            else if (!scopeClause(sc)) expected("TO, FOR, WHILE, NEXT, RECORD, REST or ALL");
        }
        if (!to) fail(first, "COUNT needs TO <variable>");
        scopeArgs(sc, false, at, &a, &before);
        return done(WithBefore(std::move(before), Assign(std::move(to), call("__DBCOUNT", std::move(a), at), at), at));
    }
    if (kw == "SUM" || kw == "AVERAGE") {
        // v1 := __DBTOTAL(...) answers the array of results; the first target holds it
        // while the others take their element, and then takes its own.
        ExprP blocks = mk(EK::Array, at);
        if (atClause()) expected("an expression after " + kw);
        for (ExprP& e : exprList()) blocks->list.push_back(blockOf(std::move(e)));
        std::vector<ExprP> to;
        while (!atEnd()) {
            if (acceptWord("TO")) { do to.push_back(target("a variable after TO")); while (acceptOp(",")); }
            else if (!scopeClause(sc)) expected("TO, FOR, WHILE, NEXT, RECORD, REST or ALL");
        }
        if (to.size() != blocks->list.size())
            fail(first, kw + " has " + std::to_string(blocks->list.size()) + " expressions and " +
                            std::to_string(to.size()) + " variables after TO");
        a.push_back(logical(kw == "AVERAGE", at));
        a.push_back(std::move(blocks));
        scopeArgs(sc, false, at, &a, &before);
        const size_t n = to.size();
        ExprP list = mk(EK::List, at);
        if (before) list->list.push_back(std::move(before));
        if (n == 1) {
            ExprP one = call("__DBTOTAL", std::move(a), at);
            ExprP idx = mk(EK::Index, at);
            idx->a = std::move(one);
            idx->list.push_back(number(1, at));
            list->list.push_back(Assign(std::move(to[0]), std::move(idx), at));
            return done(std::move(list));
        }
        // The first target is evaluated for each use; it is a plain variable in practice.
        auto copyOf = [&](const Expr& e) -> ExprP {
            if (e.k != EK::Name) fail(first, kw + " with several variables needs a plain variable first after TO");
            ExprP c = mk(EK::Name, e.loc);
            c->s = e.s;
            return c;
        };
        const Expr& head = *to[0];
        list->list.push_back(Assign(copyOf(head), call("__DBTOTAL", std::move(a), at), at));
        for (size_t i = 1; i < n; i++) {
            ExprP idx = mk(EK::Index, at);
            idx->a = copyOf(head);
            idx->list.push_back(number(long(i + 1), at));
            list->list.push_back(Assign(std::move(to[i]), std::move(idx), at));
        }
        ExprP idx = mk(EK::Index, at);
        idx->a = copyOf(head);
        idx->list.push_back(number(1, at));
        list->list.push_back(Assign(std::move(to[0]), std::move(idx), at));
        return done(std::move(list));
    }
    if (kw == "LOCATE") {
        clauses();
        scopeArgs(sc, false, at, &a, &before);
        return done(WithBefore(std::move(before), call("__DBLOCATE", std::move(a), at), at));
    }
    if (kw == "CONTINUE") return done(call("__DBCONTINUE", {}, at));
    if (kw == "DELETE" || kw == "RECALL") {
        clauses();
        if (!sc.scoped && !sc.forB && !sc.whileB)
            return done(call(kw == "DELETE" ? "DBMARKDELETED" : "DBUNMARKDELETED", {}, at));
        a.push_back(blockOf(call(kw == "DELETE" ? "DBMARKDELETED" : "DBUNMARKDELETED", {}, at)));
        scopeArgs(sc, true, at, &a, &before);
        return done(WithBefore(std::move(before), call("DBEVAL", std::move(a), at), at));
    }
    if (kw == "LIST" || kw == "DISPLAY") {
        if (acceptWord("STRUCTURE")) return done(call("__DBSTRUCTLIST", {}, at));
        ExprP blocks = mk(EK::Array, at);
        if (!atClause())
            for (ExprP& e : exprList()) blocks->list.push_back(blockOf(std::move(e)));
        bool off = false;
        while (!atEnd()) {
            if (acceptWord("OFF")) off = true;
            else if (!scopeClause(sc)) expected("OFF, FOR, WHILE, NEXT, RECORD, REST or ALL");
        }
        a.push_back(logical(off, at));
        a.push_back(std::move(blocks));
        scopeArgs(sc, kw == "DISPLAY", at, &a, &before);
        return done(WithBefore(std::move(before), call("__DBLIST", std::move(a), at), at));
    }
    if (kw == "COPY" || kw == "APPEND") {
        const bool copy = kw == "COPY";
        if (!acceptWord(copy ? "TO" : "FROM")) expected(copy ? "TO after COPY" : "BLANK or FROM after APPEND");
        ExprP file = isOp("(") ? (next(), [&] { ExprP e = expr(); expectOp(")", "after the expression"); return e; }())
                               : str(fileName("a file name"), loc(peek()));
        ExprP fields, delim;
        std::string kind = "DBF";
        while (!atEnd()) {
            const Token& w = peek();
            if (acceptWord("FIELDS")) fields = fieldList(at);
            else if (acceptWord("SDF")) kind = "SDF";
            else if (acceptWord("DELIMITED")) {
                kind = "DELIMITED";
                if (!acceptWord("WITH")) continue;
                bool named = false;
                for (const DelimWord& d : kDelimWords)
                    if (acceptWord(d.word)) { delim = str(d.text, loc(w)); named = true; break; }
                if (named) continue;
                if (isOp("(")) { next(); delim = expr(); expectOp(")", "after the expression"); }
                else if (peek().type == Tok::String || peek().type == Tok::Op) delim = str(next().text, loc(w));
                else expected("BLANK, TAB, a character or (expression) after DELIMITED WITH");
            } else if (scopeClause(sc)) {
                // conditions and scopes belong to tables only: a text line has no fields
                // to test before it is a record
                if (!copy && kind != "DBF") fail(w, "APPEND FROM a text file takes no FOR, WHILE or scope");
            } else {
                expected("FIELDS, SDF, DELIMITED, FOR, WHILE, NEXT, RECORD, REST or ALL");
            }
            if (!copy && kind != "DBF" && (sc.scoped || sc.forB || sc.whileB))
                fail(w, "APPEND FROM a text file takes no FOR, WHILE or scope");
        }
        a.push_back(std::move(file));
        a.push_back(fields ? std::move(fields) : mk(EK::Nil, at));
        scopeArgs(sc, false, at, &a, &before);
        a.push_back(str(kind, at));
        a.push_back(delim ? std::move(delim) : mk(EK::Nil, at));
        return done(WithBefore(std::move(before), call(copy ? "__DBCOPY" : "__DBAPP", std::move(a), at), at));
    }
    if (kw == "SORT") {
        if (!acceptWord("TO")) expected("TO after SORT");
        ExprP file = isOp("(") ? (next(), [&] { ExprP e = expr(); expectOp(")", "after the expression"); return e; }())
                               : str(fileName("a file name"), loc(peek()));
        if (!acceptWord("ON")) expected("ON after the file name");
        ExprP keys = mk(EK::Array, at);
        do {
            // field [/A] [/D] [/C] [/AC] [/DC]: the name and its letters
            const Token& f = peek();
            ExprP key = mk(EK::Array, loc(f));
            key->list.push_back(str(expectName("a field name after ON"), loc(f)));
            std::string flags;
            while (isOp("/") && !peek(1).space && peek(1).type == Tok::Name) {
                next();
                const Token& fl = next();
                for (char c : fl.upper)
                    if (c != 'A' && c != 'D' && c != 'C') fail(fl, "expected /A, /D or /C after the sort field, found /" + fl.text);
                flags += fl.upper;
            }
            key->list.push_back(str(flags, loc(f)));
            keys->list.push_back(std::move(key));
        } while (acceptOp(","));
        clauses();
        a.push_back(std::move(file));
        a.push_back(std::move(keys));
        scopeArgs(sc, false, at, &a, &before);
        return done(WithBefore(std::move(before), call("__DBSORT", std::move(a), at), at));
    }
    // REPLACE f WITH v [, ...] [scope]: without a clause the fields of the current record are
    // assigned directly; with one, each selected record gets them through DBEVAL.
    ExprP list = mk(EK::List, at);
    do {
        const Token& f = peek();
        ExprP to;
        if (peek(1).type == Tok::Op && peek(1).text == "->") {
            to = postfix();
            if (to->k != EK::Alias || !assignable(*to)) fail(f, "expected alias->field after REPLACE");
        } else {
            ExprP fa = mk(EK::Alias, loc(f));
            ExprP fieldAlias = mk(EK::Name, loc(f));
            fieldAlias->s = "FIELD";
            ExprP fn = mk(EK::Name, loc(f));
            fn->s = expectName("a field name after REPLACE");
            fa->a = std::move(fieldAlias);
            fa->b = std::move(fn);
            to = std::move(fa);
        }
        if (!acceptWord("WITH")) expected("WITH after the field name");
        list->list.push_back(Assign(std::move(to), expr(), loc(f)));
    } while (acceptOp(","));
    clauses();
    if (!sc.scoped && !sc.forB && !sc.whileB) return done(std::move(list));
    ExprP block = mk(EK::Block, at);
    block->list.push_back(std::move(list));
    a.push_back(std::move(block));
    scopeArgs(sc, true, at, &a, &before);
    return done(WithBefore(std::move(before), call("DBEVAL", std::move(a), at), at));
}

}  // namespace xbc

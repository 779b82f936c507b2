// Database and SET commands, lowered to calls of the database and settings functions, STORE,
// the hand-over to the record-walking and console commands, and class declarations
// (CLASS ... ENDCLASS).
#include "parser_internal.h"

namespace xbc {
namespace {

// SET commands over entries of the settings table: ON/OFF switches and TO values.
struct SetEntry { const char* word; int number; bool logical; bool text; };
// logical picks the ON/OFF form, and text is then not looked at; text picks a name or (expression)
// after TO; with both false the value is an expression. SET DATE writes entry 4 by itself, so that
// number has no row here.
const SetEntry kSets[] = {
    {"EXACT", 1, true, false},    {"FIXED", 2, true, false},     {"DECIMALS", 3, false, false},
    {"EPOCH", 5, false, false},   {"PATH", 6, false, true},      {"DEFAULT", 7, false, true},
    {"EXCLUSIVE", 8, true, false}, {"SOFTSEEK", 9, true, false}, {"UNIQUE", 10, true, false},
    {"DELETED", 11, true, false}, {"CONSOLE", 17, true, false},  {"ALTERNATE", 18, true, false},
    {"PRINTER", 23, true, false},
};

// SET <word> TO <file> [ADDITIVE]: the output entries that take a file name.
struct SetFile { const char* word; int number; };
// Both words are in kSets too, for their ON/OFF form. setCommand() tries this table first and
// takes a row only when TO follows: `SET PRINTER ON` sets entry 23, `SET PRINTER TO x` entry 24.
const SetFile kSetFiles[] = {{"ALTERNATE", 19}, {"PRINTER", 24}};

// The commands parsed by another part of the parser.
typedef StmtP (Parser::*CommandFn)(const std::string&, const Token&);
struct Handed { const char* word; CommandFn fn; };
const Handed kHanded[] = {
    {"COUNT", &Parser::scopedCommand},   {"SUM", &Parser::scopedCommand},
    {"AVERAGE", &Parser::scopedCommand}, {"LOCATE", &Parser::scopedCommand},
    {"CONTINUE", &Parser::scopedCommand}, {"LIST", &Parser::scopedCommand},
    {"DISPLAY", &Parser::scopedCommand}, {"COPY", &Parser::scopedCommand},
    {"SORT", &Parser::scopedCommand},    {"REPLACE", &Parser::scopedCommand},
    {"DELETE", &Parser::scopedCommand},  {"RECALL", &Parser::scopedCommand},
    {"ACCEPT", &Parser::consoleCommand}, {"INPUT", &Parser::consoleCommand},
    {"WAIT", &Parser::consoleCommand},   {"CLS", &Parser::consoleCommand},
    {"CLEAR", &Parser::consoleCommand},
};

struct DateFormat { const char* name; const char* format; };
const DateFormat kDateFormats[] = {
    {"AMERICAN", "mm/dd/yy"}, {"ANSI", "yy.mm.dd"}, {"BRITISH", "dd/mm/yy"},
    {"FRENCH", "dd/mm/yy"},   {"GERMAN", "dd.mm.yy"}, {"ITALIAN", "dd-mm-yy"},
    {"JAPAN", "yy/mm/dd"},    {"USA", "mm-dd-yy"},
};

// Commands without arguments: the word and the function it calls.
struct Simple { const char* word; const char* fn; };
const Simple kSimple[] = {
    {"PACK", "DBPACKTABLE"}, {"ZAP", "DBEMPTYTABLE"}, {"COMMIT", "DBFLUSHALL"},
    {"REINDEX", "ORDLISTREBUILD"},
};

}  // namespace

// Gives the text of the tokens from `from` up to but not including `to`, for commands that pass an
// expression or a name on as text. When the tokens follow each other in one file, the source is
// cut out as written, inner spacing included. Otherwise the text is put together from the tokens,
// with one blank where white space came before a token.
std::string Parser::sourceText(size_t from, size_t to) const {
    if (from >= to) return "";
    const Token& a = t_[from];
    const Token& b = t_[to - 1];
    bool contiguous = a.file == b.file && a.begin < b.end;
    // One change of file or one step backwards between neighbours is enough to make a cut by
    // offsets wrong.
    for (size_t i = from; i + 1 < to && contiguous; ++i)
        contiguous = t_[i].file == t_[i + 1].file && t_[i].end <= t_[i + 1].begin;
    if (contiguous) return src_.texts[a.file].substr(a.begin, b.end - a.begin);
    std::string s;
    for (size_t i = from; i < to; ++i) {
        const Token& t = t_[i];
        if (i > from && t.space) s += ' ';
        // A String token holds only its contents, so quotes are put back around it.
        s += t.type == Tok::String ? "\"" + t.text + "\"" : t.text;
    }
    return s;
}

// A file or alias name written as it is (Test.dbf, data/x.ntx), a string, or (expression).
std::string Parser::fileName(const std::string& what) {
    const Token& t = peek();
    if (t.type == Tok::String) { next(); return t.text; }
    if (t.type != Tok::Name && t.type != Tok::Number && !(t.type == Tok::Op && (t.text == "." || t.text == "/")))
        expected(what);
    const size_t from = pos();
    next();
    // Joins tokens that touch: `data/x.ntx` is five tokens without blanks between them and becomes
    // one name. White space, a comma, an opening parenthesis or a string ends it, so in `USE
    // test.dbf NEW` the word NEW is left for the clause loop.
    while (!atEnd() && !peek().space && peek().type != Tok::String &&
           !(peek().type == Tok::Op && (peek().text == "," || peek().text == "(")))
        next();
    return sourceText(from, pos());
}

// Parses one command and lowers it to a statement holding a single expression. The command word is
// already consumed, so pos() - 1 is its token and gives the location. Branches with clauses
// collect them first and build the call last, because the arguments have a fixed order while the
// clauses may come in another.
StmtP Parser::command(const std::string& kw) {
    const Token& first = t_[pos() - 1];
    const Loc at = loc(first);
    StmtP s(new Stmt(SK::Expr, at));
    // Ends the statement and gives s away, so a branch can use it only once and must return its
    // result.
    auto done = [&](ExprP e) { s->e = std::move(e); endStatement(); return std::move(s); };
    // A bare name is taken literally and becomes a string constant; in parentheses it is an
    // expression. `USE cust` opens cust, `USE (cust)` the file named by the variable.
    auto nameOrExpr = [&](const std::string& what) -> ExprP {
        if (isOp("(")) { next(); ExprP e = expr(); expectOp(")", "after the expression"); return e; }
        const Loc l = loc(peek());
        return str(fileName(what), l);
    };
    std::vector<ExprP> a;
    for (const Handed& h : kHanded)
        if (kw == h.word) return (this->*h.fn)(kw, first);
    // FROM is only looked at, not consumed, so scopedCommand() still finds it. APPEND BLANK is
    // handled further down.
    if (kw == "APPEND" && isWord("FROM")) return scopedCommand(kw, first);
    for (const Simple& c : kSimple)
        if (kw == c.word) return done(call(c.fn, {}, at));
    if (kw == "USE") {
        if (atEnd()) return done(call("DBCLOSECURRENT", {}, at));
        ExprP file = nameOrExpr("a file name after USE");
        ExprP alias, driver;
        std::vector<ExprP> indexes;
        bool isNew = false, readOnly = false;
        // -1 means that neither SHARED nor EXCLUSIVE was written; NIL is passed then, which leaves
        // the choice to DBUSEAREA.
        int shared = -1;
        while (!atEnd()) {
            const Token& w = peek();
            if (acceptWord("ALIAS")) alias = nameOrExpr("an alias name");
            else if (acceptWord("NEW")) isNew = true;
            else if (acceptWord("SHARED")) shared = 1;
            else if (acceptWord("EXCLUSIVE")) shared = 0;
            else if (acceptWord("READONLY")) readOnly = true;
            else if (acceptWord("VIA")) driver = isOp("(") ? nameOrExpr("a driver") : expr();
            else if (acceptWord("INDEX")) {
                do indexes.push_back(nameOrExpr("an index file name after INDEX")); while (acceptOp(","));
            }
            else fail(w, "expected ALIAS, INDEX, NEW, SHARED, EXCLUSIVE, READONLY or VIA, found " + Describe(w));
        }
        // The argument order is new, driver, file, alias, shared, read-only. `USE cust NEW SHARED`
        // becomes DBUSEAREA(.T., NIL, "cust", NIL, .T., .F.).
        a.push_back(logical(isNew, at));
        a.push_back(driver ? std::move(driver) : mk(EK::Nil, at));
        a.push_back(std::move(file));
        a.push_back(alias ? std::move(alias) : mk(EK::Nil, at));
        a.push_back(shared < 0 ? mk(EK::Nil, at) : logical(shared == 1, at));
        a.push_back(logical(readOnly, at));
        ExprP use = call("DBUSEAREA", std::move(a), at);
        if (indexes.empty()) return done(std::move(use));
        // The table is opened first in the list because the index files are added to it: `USE cust
        // INDEX a, b` gives the DBUSEAREA call, ORDLISTADD("a") and ORDLISTADD("b").
        ExprP list = mk(EK::List, at);
        list->list.push_back(std::move(use));
        for (ExprP& f : indexes) {
            std::vector<ExprP> one;
            one.push_back(std::move(f));
            list->list.push_back(call("ORDLISTADD", std::move(one), at));
        }
        return done(std::move(list));
    }
    if (kw == "SELECT") {
        // A number or (expression) is passed as a value; a bare alias is upper-cased and passed as
        // a string, so `SELECT cust` gives DBSWITCHAREA("CUST").
        if (peek().type == Tok::Number || isOp("(")) a.push_back(isOp("(") ? nameOrExpr("") : expr());
        else a.push_back(str(Upper(fileName("an alias or a work-area number after SELECT")), at));
        return done(call("DBSWITCHAREA", std::move(a), at));
    }
    if (kw == "GO" || kw == "GOTO") {
        // Tested before expr(), so a bare TOP or BOTTOM is the keyword; a variable of that name
        // has to be written in parentheses.
        if (acceptWord("TOP")) return done(call("DBGOTOP", {}, at));
        if (acceptWord("BOTTOM")) return done(call("DBGOBOTTOM", {}, at));
        a.push_back(expr());
        return done(call("DBGOTO", std::move(a), at));
    }
    if (kw == "SKIP") {
        if (!atEnd()) a.push_back(expr());
        return done(call("DBSKIP", std::move(a), at));
    }
    if (kw == "SEEK") {
        a.push_back(expr());
        if (acceptWord("SOFTSEEK")) a.push_back(logical(true, at));
        return done(call("DBSEEK", std::move(a), at));
    }
    if (kw == "APPEND") {
        if (!acceptWord("BLANK")) expected("BLANK or FROM after APPEND");
        return done(call("DBADDRECORD", {}, at));
    }
    if (kw == "UNLOCK") {
        if (acceptWord("ALL")) return done(call("DBUNLOCKALLAREAS", {}, at));
        return done(call("DBRELEASELOCK", {}, at));
    }
    if (kw == "CLOSE") {
        if (acceptWord("ALL") || acceptWord("DATABASES")) return done(call("DBCLOSEALLAREAS", {}, at));
        if (atEnd()) return done(call("DBCLOSECURRENT", {}, at));
        // CLOSE alias: close the table of that area
        const Token& n = peek();
        // An alias node with the name in a and the call in b, in effect alias->(DBCLOSECURRENT()),
        // so the current area is not the one that gets closed.
        ExprP al = mk(EK::Alias, loc(n));
        ExprP an = mk(EK::Name, loc(n));
        an->s = expectName("ALL, DATABASES or an alias after CLOSE");
        al->a = std::move(an);
        ExprP body = mk(EK::List, at);
        body->list.push_back(call("DBCLOSECURRENT", {}, at));
        al->b = std::move(body);
        return done(std::move(al));
    }
    if (kw == "INDEX") {
        if (!acceptWord("ON")) expected("ON after INDEX");
        // Marks where the key starts, since its source text is passed beside the block made from
        // it.
        const size_t from = pos();
        ExprP key = expr();
        const std::string text = sourceText(from, pos());
        if (!acceptWord("TO")) expected("TO after the key expression");
        ExprP file = nameOrExpr("an index file name after TO");
        ExprP tag, forText;
        ScopeClauses sc;
        bool unique = false, descending = false;
        while (!atEnd()) {
            const Token& w = peek();
            if (acceptWord("TAG")) tag = nameOrExpr("a tag name");
            else if (acceptWord("UNIQUE")) unique = true;
            else if (acceptWord("DESCENDING")) descending = true;
            else if (isWord("FOR")) {
                // pos() is on FOR, so the condition's text starts one token later. This has to be
                // noted before scopeClause() consumes the clause.
                const size_t start = pos() + 1;
                scopeClause(sc);
                forText = str(sourceText(start, pos()), at);
            } else if (!scopeClause(sc)) {
                fail(w, "expected TAG, UNIQUE, DESCENDING, FOR, WHILE, NEXT, RECORD, REST or ALL, found " + Describe(w));
            }
        }
        ExprP block = mk(EK::Block, key->loc);
        block->list.push_back(std::move(key));
        ExprP cond;
        // The extra call is made only when a clause needs it. UNIQUE is not among them, as it goes
        // to ORDCREATE as a fifth argument.
        if (forText || sc.whileB || sc.scoped || descending) {
            // ORDCONDSET(for text, for block, all, while, eval, interval, start, next,
            //            record, rest, descending)
            std::vector<ExprP> c;
            c.push_back(forText ? std::move(forText) : mk(EK::Nil, at));
            c.push_back(sc.forB ? std::move(sc.forB) : mk(EK::Nil, at));
            c.push_back(logical(sc.all, at));
            c.push_back(sc.whileB ? std::move(sc.whileB) : mk(EK::Nil, at));
            // No clause here supplies eval, interval and start; the three NILs hold their places
            // so that the later arguments keep their positions.
            c.push_back(mk(EK::Nil, at));
            c.push_back(mk(EK::Nil, at));
            c.push_back(mk(EK::Nil, at));
            c.push_back(sc.next ? std::move(sc.next) : mk(EK::Nil, at));
            c.push_back(sc.record ? std::move(sc.record) : mk(EK::Nil, at));
            c.push_back(logical(sc.rest, at));
            c.push_back(logical(descending, at));
            cond = call("ORDCONDSET", std::move(c), at);
        }
        // `INDEX ON Upper(name) TO cust` becomes ORDCREATE("cust", NIL, "Upper(name)", {||
        // Upper(name)}).
        a.push_back(std::move(file));
        a.push_back(tag ? std::move(tag) : mk(EK::Nil, at));
        a.push_back(str(text, at));
        a.push_back(std::move(block));
        if (unique) a.push_back(logical(true, at));
        ExprP make = call("ORDCREATE", std::move(a), at);
        if (!cond) return done(std::move(make));
        // The conditions have to be set before the index is created, so that call stands first.
        ExprP list = mk(EK::List, at);
        list->list.push_back(std::move(cond));
        list->list.push_back(std::move(make));
        return done(std::move(list));
    }
    if (kw == "STORE") {
        // STORE value TO a, b, c: value is evaluated once, then assigned right to left
        ExprP value = expr();
        if (!acceptWord("TO")) expected("TO after the value");
        std::vector<ExprP> to;
        do to.push_back(target("a variable after TO")); while (acceptOp(","));
        // Wraps from the last target outwards: for `STORE 0 TO a, b` the first pass makes b := 0
        // and the second a := (b := 0), so the tree holds the value once. The test comes before
        // the decrement, so the unsigned counter ends the loop at zero.
        for (size_t i = to.size(); i-- > 0;) {
            ExprP as = mk(EK::Assign, at);
            as->a = std::move(to[i]);
            as->b = std::move(value);
            value = std::move(as);
        }
        return done(std::move(value));
    }
    if (kw == "SET") return setCommand();
    fail(first, "expected a statement, found " + first.text);
}

// Entered with SET as the last consumed token. The word after it is looked up in kSetFiles, then
// in kSets, then among the settings that need their own handling; an unknown one is reported at
// its own token.
StmtP Parser::setCommand() {
    const Token& first = t_[pos() - 1];
    const Loc at = loc(first);
    StmtP s(new Stmt(SK::Expr, at));
    const Token& w = peek();
    const std::string what = expectName("a setting after SET");
    auto done = [&](ExprP e) { s->e = std::move(e); endStatement(); return std::move(s); };
    auto set = [&](int n, ExprP v) {
        std::vector<ExprP> a;
        a.push_back(number(n, at));
        a.push_back(std::move(v));
        return call("SET", std::move(a), at);
    };
    auto onOff = [&]() -> ExprP {
        if (acceptWord("ON")) return logical(true, at);
        if (acceptWord("OFF")) return logical(false, at);
        // The parenthesis is left for expr() to read, so `SET EXACT (lOld)` passes the value of
        // the expression.
        if (isOp("(")) return expr();
        expected("ON, OFF or (expression)");
    };
    for (const SetFile& f : kSetFiles) {
        if (what != f.word || !isWord("TO")) continue;
        next();
        std::vector<ExprP> a;
        a.push_back(number(f.number, at));
        // `SET ALTERNATE TO log.txt ADDITIVE` gives SET(19, "log.txt", .T.); without ADDITIVE the
        // third argument is left out, and a bare TO passes an empty string.
        if (atEnd()) a.push_back(str("", at));
        else if (isOp("(")) a.push_back(expr());
        else a.push_back(str(fileName("a file name"), loc(peek())));
        if (acceptWord("ADDITIVE")) a.push_back(logical(true, at));
        return done(call("SET", std::move(a), at));
    }
    for (const SetEntry& e : kSets) {
        if (what != e.word) continue;
        if (e.logical) return done(set(e.number, onOff()));
        if (!acceptWord("TO")) expected("TO after SET " + what);
        // TO with nothing after it passes an empty string for a text entry and 0 otherwise, so
        // `SET DECIMALS TO` gives SET(3, 0).
        if (atEnd()) return done(set(e.number, e.text ? str("", at) : number(0, at)));
        if (e.text) {
            if (isOp("(")) return done(set(e.number, expr()));
            return done(set(e.number, str(fileName("a directory"), at)));
        }
        return done(set(e.number, expr()));
    }
    if (what == "CENTURY") {
        std::vector<ExprP> a;
        a.push_back(onOff());
        return done(call("__SETCENTURY", std::move(a), at));
    }
    if (what == "DATE") {
        // The result is not used, as TO is optional: `SET DATE ANSI` and `SET DATE TO ANSI` both
        // give SET(4, "yy.mm.dd"). After FORMAT the value is a free expression.
        acceptWord("TO");
        if (acceptWord("FORMAT")) {
            acceptWord("TO");
            return done(set(4, expr()));
        }
        const Token& f = peek();
        const std::string name = expectName("a date format name after SET DATE");
        for (const DateFormat& d : kDateFormats)
            if (name == d.name) return done(set(4, str(d.format, at)));
        fail(f, "unknown date format " + f.text + " (expected AMERICAN, ANSI, BRITISH, FRENCH, "
                "GERMAN, ITALIAN, JAPAN or USA)");
    }
    if (what == "INDEX") {
        if (!acceptWord("TO")) expected("TO after SET INDEX");
        ExprP list = mk(EK::List, at);
        std::vector<ExprP> files;
        bool additive = false;
        // ADDITIVE may stand before or after the files, so they are collected first; only after
        // the loop is it known whether ORDLISTCLEAR has to go in front of them.
        while (!atEnd()) {
            if (acceptWord("ADDITIVE")) { additive = true; continue; }
            if (isOp("(")) { next(); files.push_back(expr()); expectOp(")", "after the expression"); }
            else files.push_back(str(fileName("an index file name"), loc(peek())));
            if (!acceptOp(",") && !atEnd() && !isWord("ADDITIVE")) expected("',' between index files");
        }
        if (!additive) list->list.push_back(call("ORDLISTCLEAR", {}, at));
        for (ExprP& f : files) {
            std::vector<ExprP> a;
            a.push_back(std::move(f));
            list->list.push_back(call("ORDLISTADD", std::move(a), at));
        }
        // Reached with ADDITIVE and no file; NIL keeps the list from being empty.
        if (list->list.empty()) list->list.push_back(mk(EK::Nil, at));
        return done(std::move(list));
    }
    if (what == "ORDER") {
        if (!acceptWord("TO")) expected("TO after SET ORDER");
        std::vector<ExprP> a;
        // After TAG a bare word is the tag's name; without TAG it is an expression, so `SET ORDER
        // TO cust` reads the variable cust. Nothing after TO gives 0.
        if (acceptWord("TAG")) a.push_back(isOp("(") ? expr() : str(fileName("a tag name"), at));
        else if (atEnd()) a.push_back(number(0, at));
        else a.push_back(expr());
        return done(call("ORDSETFOCUS", std::move(a), at));
    }
    if (what == "FILTER") {
        if (!acceptWord("TO")) expected("TO after SET FILTER");
        if (atEnd()) return done(call("DBFILTEROFF", {}, at));
        // The condition is passed twice, as a block and as its source text: `SET FILTER TO age >
        // 30` gives DBFILTERON({|| age > 30}, "age > 30").
        const size_t from = pos();
        ExprP cond = expr();
        const std::string text = sourceText(from, pos());
        ExprP block = mk(EK::Block, cond->loc);
        block->list.push_back(std::move(cond));
        std::vector<ExprP> a;
        a.push_back(std::move(block));
        a.push_back(str(text, at));
        return done(call("DBFILTERON", std::move(a), at));
    }
    if (what == "RELATION") {
        if (!acceptWord("TO")) expected("TO after SET RELATION");
        ExprP list = mk(EK::List, at);
        std::vector<ExprP> rels;
        bool additive = false;
        while (!atEnd()) {
            if (acceptWord("ADDITIVE")) { additive = true; continue; }
            const size_t from = pos();
            ExprP key = expr();
            const std::string text = sourceText(from, pos());
            if (!acceptWord("INTO")) expected("INTO after the relation key");
            ExprP into = isOp("(") ? expr() : str(Upper(fileName("an alias after INTO")), at);
            ExprP block = mk(EK::Block, key->loc);
            block->list.push_back(std::move(key));
            std::vector<ExprP> a;
            // The alias is written after the key but passed first: `SET RELATION TO custno INTO
            // cust` gives DBSETRELATION("CUST", {|| custno}, "custno").
            a.push_back(std::move(into));
            a.push_back(std::move(block));
            a.push_back(str(text, at));
            rels.push_back(call("DBSETRELATION", std::move(a), at));
            if (!acceptOp(",") && !atEnd() && !isWord("ADDITIVE")) expected("',' between relations");
        }
        if (!additive) list->list.push_back(call("DBRELATIONSOFF", {}, at));
        for (ExprP& r : rels) list->list.push_back(std::move(r));
        if (list->list.empty()) list->list.push_back(mk(EK::Nil, at));
        return done(std::move(list));
    }
    fail(w, "unknown setting SET " + w.text);
}

// Reads a class up to its end and adds one ClassDef to out_. Unlike command(), it is entered with
// its keyword not yet consumed. A ParseError in the class line itself is left to the caller; one
// in a member is caught in the loop and its line skipped, so one run can report several faulty
// members and still keep the others.
void Parser::classDecl() {
    const Token& first = next();   // CLASS
    ClassDef c;
    c.loc = loc(first);
    c.name = expectName("a class name after CLASS");
    if (acceptWord("FROM") || acceptWord("INHERIT")) c.parent = expectName("a parent class name");
    endStatement();
    // Set before the members are read and kept afterwards, so an unclosed class is recorded too.
    lastClass_ = c.name;
    // 0 is exported, 1 hidden, 2 protected. A label such as `HIDDEN:` changes it for the members
    // that follow, until the next label.
    int scope = 0;
    for (;;) {
        // A function heading here means that ENDCLASS was left out. METHOD, ACCESS and ASSIGN are
        // let through, since inside a class they declare members. The heading is not consumed, and
        // the class is still registered after the error.
        if (peek().type == Tok::End || (functionStart() && lineKeyword() != "METHOD" &&
                                        lineKeyword() != "ACCESS" && lineKeyword() != "ASSIGN")) {
            diag_.error(first.file, first.line, first.col, "CLASS " + c.name + " is not closed: expected ENDCLASS");
            break;
        }
        if (peek().type == Tok::Newline) { next(); continue; }
        const Token& t = peek();
        try {
            if (t.type != Tok::Name) fail(t, "expected a class member declaration, found " + Describe(t));
            const std::string w = t.upper;
            next();
            if (w == "ENDCLASS" || (w == "END" && (atEnd() || acceptWord("CLASS")))) { endStatement(); break; }
            if ((w == "EXPORTED" || w == "VISIBLE" || w == "EXPORT" || w == "HIDDEN" || w == "PROTECTED") && acceptOp(":")) {
                scope = w == "HIDDEN" ? 1 : w == "PROTECTED" ? 2 : 0;
                endStatement();
                continue;
            }
            if (w == "DATA" || w == "VAR" || w == "CLASSDATA" || w == "CLASSVAR") {
                ClassDef::Data d;
                // 0 for DATA and VAR, 1 for the CLASS forms. All names on the line share one
                // entry, so `DATA a, b INIT 0` holds two names and one initial value. A type after
                // AS is read and dropped.
                d.kind = w == "DATA" || w == "VAR" ? 0 : 1;
                d.scope = scope;
                d.loc = loc(t);
                do d.names.push_back(expectName("a variable name")); while (acceptOp(","));
                while (!atEnd()) {
                    if (acceptWord("INIT")) d.init = expr();
                    else if (acceptWord("AS")) expectName("a type after AS");
                    else expected("INIT or AS");
                }
                c.data.push_back(std::move(d));
            } else if (w == "METHOD" || w == "ACCESS" || w == "ASSIGN") {
                ClassDef::Method m;
                m.loc = loc(peek());
                // The underscore keeps an ASSIGN method apart from an ACCESS method of the same
                // name, so a class can declare both.
                m.name = (w == "ASSIGN" ? "_" : "") + expectName("a method name");
                m.resultKind = 1;
                m.scope = scope;
                if (acceptOp("(")) {
                    if (!acceptOp(")")) {
                        do m.params.push_back(expectName("a parameter name")); while (acceptOp(","));
                        expectOp(")", "after the parameters");
                    }
                }
                while (!atEnd()) {
                    if (acceptWord("CONSTRUCTOR")) m.resultKind = 0;
                    else if (acceptWord("INLINE")) m.inlineBody = expr();
                    else expected("CONSTRUCTOR or INLINE");
                }
                c.methods.push_back(std::move(m));
            } else if (w == "PROPERTY") {
                ClassDef::Property p;
                p.loc = loc(peek());
                p.name = expectName("a property name");
                p.scope = scope;
                while (!atEnd()) {
                    if (acceptWord("READ")) p.read = expectName("a read target after READ");
                    else if (acceptWord("WRITE")) p.write = expectName("a write target after WRITE");
                    else expected("READ or WRITE");
                }
                // WRITE may be left out, and write then stays empty; READ may not.
                if (p.read.empty()) fail(t, "PROPERTY " + p.name + " needs READ <target>");
                c.props.push_back(std::move(p));
            } else {
                fail(t, "expected DATA, VAR, CLASSDATA, METHOD, ACCESS, ASSIGN, PROPERTY or ENDCLASS, found " + Describe(t));
            }
            endStatement();
        } catch (ParseError&) {
            skipLine();
        }
    }
    // size() is read before the class is added, so it is the index the class is about to get; with
    // the two lines swapped it would point one too far.
    out_->order.push_back({true, int(out_->classes.size())});
    out_->classes.push_back(std::move(c));
}

}  // namespace xbc

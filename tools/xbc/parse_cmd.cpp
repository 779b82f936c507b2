// Database and SET commands, lowered to calls of the database and settings functions (and
// REPLACE to field assignments), and class declarations (CLASS ... ENDCLASS).
#include "parser_internal.h"

namespace xbc {
namespace {

// SET commands over entries of the settings table: ON/OFF switches and TO values.
struct SetEntry { const char* word; int number; bool logical; bool text; };
// The two flags choose the syntax of the value: logical takes ON, OFF or a parenthesised
// expression, text takes a path after TO, and a row with neither takes an expression after TO. The
// number becomes the first argument of the SET call, so it has to agree with the numbering that
// function uses. Number 4 is not in the table because SET DATE has its own syntax in setCommand.
const SetEntry kSets[] = {
    {"EXACT", 1, true, false},    {"FIXED", 2, true, false},     {"DECIMALS", 3, false, false},
    {"EPOCH", 5, false, false},   {"PATH", 6, false, true},      {"DEFAULT", 7, false, true},
    {"EXCLUSIVE", 8, true, false}, {"SOFTSEEK", 9, true, false}, {"UNIQUE", 10, true, false},
    {"DELETED", 11, true, false},
};

struct DateFormat { const char* name; const char* format; };
// The picture is passed on, not the name, so BRITISH and FRENCH produce the same call.
const DateFormat kDateFormats[] = {
    {"AMERICAN", "mm/dd/yy"}, {"ANSI", "yy.mm.dd"}, {"BRITISH", "dd/mm/yy"},
    {"FRENCH", "dd/mm/yy"},   {"GERMAN", "dd.mm.yy"}, {"ITALIAN", "dd-mm-yy"},
    {"JAPAN", "yy/mm/dd"},    {"USA", "mm-dd-yy"},
};

// Commands without arguments: the word and the function it calls.
struct Simple { const char* word; const char* fn; };
// command() searches this table before its own branches, so a word added here hides a branch for
// the same word.
const Simple kSimple[] = {
    {"DELETE", "DBMARKDELETED"}, {"RECALL", "DBUNMARKDELETED"}, {"PACK", "DBPACKTABLE"},
    {"ZAP", "DBEMPTYTABLE"},     {"COMMIT", "DBFLUSHALL"},
};

}  // namespace

// Gives the source text of the tokens from `from` up to, but not including, `to`; an empty range
// gives an empty string. Index keys, filters and relations use it to pass their expression as text
// beside the compiled block.
std::string Parser::sourceText(size_t from, size_t to) const {
    if (from >= to) return "";
    const Token& a = t_[from];
    const Token& b = t_[to - 1];
    // The original text can be cut out in one piece only if the tokens all lie in one file at
    // rising offsets. The loop compares each neighbouring pair and stops at the first that breaks
    // this.
    bool contiguous = a.file == b.file && a.begin < b.end;
    for (size_t i = from; i + 1 < to && contiguous; ++i)
        contiguous = t_[i].file == t_[i + 1].file && t_[i].end <= t_[i + 1].begin;
    if (contiguous) return src_.texts[a.file].substr(a.begin, b.end - a.begin);
    std::string s;
    // Otherwise the text is put together from the tokens, with one space wherever a token had
    // white space before it. String tokens hold only their contents, so the quotes have to be
    // added again.
    for (size_t i = from; i < to; ++i) {
        const Token& t = t_[i];
        if (i > from && t.space) s += ' ';
        s += t.type == Tok::String ? "\"" + t.text + "\"" : t.text;
    }
    return s;
}

// A file or alias name written as it is (Test.dbf, data/x.ntx), a string, or (expression).
std::string Parser::fileName(const std::string& what) {
    const Token& t = peek();
    if (t.type == Tok::String) { next(); return t.text; }
    // Besides a name, a number, a dot or a slash may begin a path, as in ../data or 2024.dbf.
    if (t.type != Tok::Name && t.type != Tok::Number && !(t.type == Tok::Op && (t.text == "." || t.text == "/")))
        expected(what);
    const size_t from = pos();
    next();
    // A bare name runs on while tokens touch each other, so in Test.dbf ALIAS t it ends before
    // ALIAS. A comma, an opening parenthesis or a string also ends it, which lets index files be
    // listed as a,b without blanks.
    while (!atEnd() && !peek().space && peek().type != Tok::String &&
           !(peek().type == Tok::Op && (peek().text == "," || peek().text == "(")))
        next();
    return sourceText(from, pos());
}

// Expects the command word to be consumed already, since it takes the location from the token
// before the cursor. Each branch reads its operands and builds an expression, mostly a call, that
// becomes the body of a single Expr statement.
StmtP Parser::command(const std::string& kw) {
    const Token& first = t_[pos() - 1];
    const Loc at = loc(first);
    StmtP s(new Stmt(SK::Expr, at));
    // Finishes the statement and moves it out of s, so it can be used once and only as the return
    // value.
    auto done = [&](ExprP e) { s->e = std::move(e); endStatement(); return std::move(s); };
    // Parentheses mark a value computed at run time; anything else is a literal name turned into a
    // string. The location is taken first because fileName moves the cursor.
    auto nameOrExpr = [&](const std::string& what) -> ExprP {
        if (isOp("(")) { next(); ExprP e = expr(); expectOp(")", "after the expression"); return e; }
        const Loc l = loc(peek());
        return str(fileName(what), l);
    };
    std::vector<ExprP> a;
    for (const Simple& c : kSimple)
        if (kw == c.word) return done(call(c.fn, {}, at));
    if (kw == "USE") {
        // USE without a name closes the table of the current area instead of opening one.
        if (atEnd()) return done(call("DBCLOSECURRENT", {}, at));
        ExprP file = nameOrExpr("a file name after USE");
        ExprP alias, driver;
        bool isNew = false, readOnly = false;
        // Three states: -1 when neither SHARED nor EXCLUSIVE was written, 0 for exclusive, 1 for
        // shared. The first is passed as NIL, so the called function can tell it from an explicit
        // choice.
        int shared = -1;
        // The clauses may come in any order, and a repeated one replaces the earlier value. VIA
        // differs from ALIAS in that a bare word after it is an expression, such as a variable,
        // and not a literal name.
        while (!atEnd()) {
            const Token& w = peek();
            if (acceptWord("ALIAS")) alias = nameOrExpr("an alias name");
            else if (acceptWord("NEW")) isNew = true;
            else if (acceptWord("SHARED")) shared = 1;
            else if (acceptWord("EXCLUSIVE")) shared = 0;
            else if (acceptWord("READONLY")) readOnly = true;
            else if (acceptWord("VIA")) driver = isOp("(") ? nameOrExpr("a driver") : expr();
            else fail(w, "expected ALIAS, NEW, SHARED, EXCLUSIVE, READONLY or VIA, found " + Describe(w));
        }
        // The argument order is fixed by DBUSEAREA: new area, driver, file, alias, shared,
        // read-only. USE data/x ALIAS t SHARED becomes DBUSEAREA(.F., NIL, "data/x", "t", .T.,
        // .F.).
        a.push_back(logical(isNew, at));
        a.push_back(driver ? std::move(driver) : mk(EK::Nil, at));
        a.push_back(std::move(file));
        a.push_back(alias ? std::move(alias) : mk(EK::Nil, at));
        a.push_back(shared < 0 ? mk(EK::Nil, at) : logical(shared == 1, at));
        a.push_back(logical(readOnly, at));
        return done(call("DBUSEAREA", std::move(a), at));
    }
    if (kw == "SELECT") {
        // A number or a parenthesised expression is passed as a value, while a bare or quoted
        // alias becomes an upper-case string: SELECT 2 passes 2, SELECT cust passes "CUST".
        if (peek().type == Tok::Number || isOp("(")) a.push_back(isOp("(") ? nameOrExpr("") : expr());
        else a.push_back(str(Upper(fileName("an alias or a work-area number after SELECT")), at));
        return done(call("DBSWITCHAREA", std::move(a), at));
    }
    if (kw == "GO" || kw == "GOTO") {
        // TOP and BOTTOM are tested before the expression, so variables with these names cannot be
        // used directly as the record number.
        if (acceptWord("TOP")) return done(call("DBGOTOP", {}, at));
        if (acceptWord("BOTTOM")) return done(call("DBGOBOTTOM", {}, at));
        a.push_back(expr());
        return done(call("DBGOTO", std::move(a), at));
    }
    if (kw == "SKIP") {
        // Without a count the call has no arguments, which leaves the default step to DBSKIP.
        if (!atEnd()) a.push_back(expr());
        return done(call("DBSKIP", std::move(a), at));
    }
    if (kw == "SEEK") {
        a.push_back(expr());
        // The second argument is present only with SOFTSEEK; without it the called function sees
        // one argument, not .F.
        if (acceptWord("SOFTSEEK")) a.push_back(logical(true, at));
        return done(call("DBSEEK", std::move(a), at));
    }
    if (kw == "APPEND") {
        if (!acceptWord("BLANK")) expected("BLANK after APPEND");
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
        // Builds the tree of alias->(DBCLOSECURRENT()), so CLOSE cust runs the close in the area
        // of cust. The words ALL and DATABASES were taken above and cannot serve as aliases here.
        ExprP al = mk(EK::Alias, loc(n));
        ExprP an = mk(EK::Name, loc(n));
        an->s = expectName("ALL, DATABASES or an alias after CLOSE");
        al->a = std::move(an);
        ExprP body = mk(EK::List, at);
        body->list.push_back(call("DBCLOSECURRENT", {}, at));
        al->b = std::move(body);
        return done(std::move(al));
    }
    // Becomes a list of assignments: REPLACE a WITH 1, cust->b WITH 2 is lowered to FIELD->a := 1
    // and cust->b := 2, in that order.
    if (kw == "REPLACE") {
        ExprP list = mk(EK::List, at);
        do {
            const Token& f = peek();
            ExprP target;
            // One token of lookahead tells whether the field has an alias of its own. The kind is
            // checked after postfix() because that also accepts longer forms such as cust->b[1],
            // which is an index and not a field.
            if (peek(1).type == Tok::Op && peek(1).text == "->") {
                target = postfix();
                if (target->k != EK::Alias || !assignable(*target)) fail(f, "expected alias->field after REPLACE");
            } else {
                // A field without an alias gets FIELD as its alias, so the assignment goes to the
                // field and not to a variable of the same name.
                ExprP fa = mk(EK::Alias, loc(f));
                ExprP fieldAlias = mk(EK::Name, loc(f));
                fieldAlias->s = "FIELD";
                ExprP fn = mk(EK::Name, loc(f));
                fn->s = expectName("a field name after REPLACE");
                fa->a = std::move(fieldAlias);
                fa->b = std::move(fn);
                target = std::move(fa);
            }
            if (!acceptWord("WITH")) expected("WITH after the field name");
            ExprP as = mk(EK::Assign, loc(f));
            as->a = std::move(target);
            as->b = expr();
            list->list.push_back(std::move(as));
        } while (acceptOp(","));
        s->e = std::move(list);
        endStatement();
        return s;
    }
    if (kw == "INDEX") {
        if (!acceptWord("ON")) expected("ON after INDEX");
        // The token range of the key is taken before TO is read, so the text covers the key
        // expression only.
        const size_t from = pos();
        ExprP key = expr();
        const std::string text = sourceText(from, pos());
        if (!acceptWord("TO")) expected("TO after the key expression");
        ExprP file = nameOrExpr("an index file name after TO");
        ExprP tag;
        bool unique = false;
        while (!atEnd()) {
            const Token& w = peek();
            if (acceptWord("TAG")) tag = nameOrExpr("a tag name");
            else if (acceptWord("UNIQUE")) unique = true;
            else fail(w, "expected TAG or UNIQUE, found " + Describe(w));
        }
        // The location is read while key still owns its expression; the next line moves it into
        // the block.
        ExprP block = mk(EK::Block, key->loc);
        block->list.push_back(std::move(key));
        // The key goes in twice, as text and then as a block: INDEX ON name TO names UNIQUE
        // becomes ORDCREATE("names", NIL, "name", {|| name}, .T.). The last argument is left out
        // without UNIQUE.
        a.push_back(std::move(file));
        a.push_back(tag ? std::move(tag) : mk(EK::Nil, at));
        a.push_back(str(text, at));
        a.push_back(std::move(block));
        if (unique) a.push_back(logical(true, at));
        return done(call("ORDCREATE", std::move(a), at));
    }
    if (kw == "SET") return setCommand();
    fail(first, "expected a statement, found " + first.text);
}

// Entered with SET consumed, like command(). Table settings are tried first; the settings after
// the loop need syntax or calls that a table row cannot describe.
StmtP Parser::setCommand() {
    const Token& first = t_[pos() - 1];
    const Loc at = loc(first);
    StmtP s(new Stmt(SK::Expr, at));
    const Token& w = peek();
    const std::string what = expectName("a setting after SET");
    auto done = [&](ExprP e) { s->e = std::move(e); endStatement(); return std::move(s); };
    // Builds SET(n, v), the form shared by the table settings and SET DATE.
    auto set = [&](int n, ExprP v) {
        std::vector<ExprP> a;
        a.push_back(number(n, at));
        a.push_back(std::move(v));
        return call("SET", std::move(a), at);
    };
    // A computed switch has to start with a parenthesis, so a bare variable after SET EXACT is an
    // error and a misspelt ON or OFF is not taken for a variable.
    auto onOff = [&]() -> ExprP {
        if (acceptWord("ON")) return logical(true, at);
        if (acceptWord("OFF")) return logical(false, at);
        if (isOp("(")) return expr();
        expected("ON, OFF or (expression)");
    };
    for (const SetEntry& e : kSets) {
        if (what != e.word) continue;
        if (e.logical) return done(set(e.number, onOff()));
        if (!acceptWord("TO")) expected("TO after SET " + what);
        // An empty TO resets the setting: an empty string for text settings, 0 for numeric ones.
        // SET DECIMALS TO passes SET(3, 0), SET DECIMALS TO 4 passes SET(3, 4).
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
        // TO is optional here and again after FORMAT, so SET DATE GERMAN and SET DATE TO GERMAN
        // both give SET(4, "dd.mm.yy"). After FORMAT any expression is accepted as the picture.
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
        // The files are collected before any call is built, because ADDITIVE may stand after them
        // and decides whether the list starts with ORDLISTCLEAR.
        std::vector<ExprP> files;
        bool additive = false;
        while (!atEnd()) {
            if (acceptWord("ADDITIVE")) { additive = true; continue; }
            if (isOp("(")) { next(); files.push_back(expr()); expectOp(")", "after the expression"); }
            else files.push_back(str(fileName("an index file name"), loc(peek())));
            if (!acceptOp(",") && !atEnd() && !isWord("ADDITIVE")) expected("',' between index files");
        }
        // The clear has to come before the adds or it would drop the files just listed. SET INDEX
        // TO a, b gives ORDLISTCLEAR(), ORDLISTADD("a"), ORDLISTADD("b"); with no files only the
        // clear is left.
        if (!additive) list->list.push_back(call("ORDLISTCLEAR", {}, at));
        for (ExprP& f : files) {
            std::vector<ExprP> a;
            a.push_back(std::move(f));
            list->list.push_back(call("ORDLISTADD", std::move(a), at));
        }
        // SET INDEX TO ADDITIVE without files asks for nothing; a NIL keeps the list from being
        // empty.
        if (list->list.empty()) list->list.push_back(mk(EK::Nil, at));
        return done(std::move(list));
    }
    if (what == "ORDER") {
        if (!acceptWord("TO")) expected("TO after SET ORDER");
        std::vector<ExprP> a;
        // Only after TAG is a bare word a literal name; without TAG it is an expression, as in SET
        // ORDER TO 2. An empty TO passes 0.
        if (acceptWord("TAG")) a.push_back(isOp("(") ? expr() : str(fileName("a tag name"), at));
        else if (atEnd()) a.push_back(number(0, at));
        else a.push_back(expr());
        return done(call("ORDSETFOCUS", std::move(a), at));
    }
    if (what == "FILTER") {
        if (!acceptWord("TO")) expected("TO after SET FILTER");
        if (atEnd()) return done(call("DBFILTEROFF", {}, at));
        // As for an index key, the condition is passed as block and text, but here the block comes
        // first: SET FILTER TO age > 30 gives DBFILTERON({|| age > 30}, "age > 30").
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
        // Held back for the same reason as the index files: ADDITIVE may come last, and
        // DBRELATIONSOFF must run before the new relations are set.
        std::vector<ExprP> rels;
        bool additive = false;
        while (!atEnd()) {
            if (acceptWord("ADDITIVE")) { additive = true; continue; }
            const size_t from = pos();
            ExprP key = expr();
            // The text has to be taken before INTO is consumed, so that it ends with the key.
            const std::string text = sourceText(from, pos());
            if (!acceptWord("INTO")) expected("INTO after the relation key");
            // A literal alias is put in upper case, as SELECT does; a computed one is passed as it
            // is. SET RELATION TO id INTO cust gives DBSETRELATION("CUST", {|| id}, "id").
            ExprP into = isOp("(") ? expr() : str(Upper(fileName("an alias after INTO")), at);
            ExprP block = mk(EK::Block, key->loc);
            block->list.push_back(std::move(key));
            std::vector<ExprP> a;
            a.push_back(std::move(into));
            a.push_back(std::move(block));
            a.push_back(str(text, at));
            rels.push_back(call("DBSETRELATION", std::move(a), at));
            if (!acceptOp(",") && !atEnd() && !isWord("ADDITIVE")) expected("',' between relations");
        }
        if (!additive) list->list.push_back(call("DBRELATIONSOFF", {}, at));
        for (ExprP& r : rels) list->list.push_back(std::move(r));
        // Reached with an empty list only for ADDITIVE without any relation.
        if (list->list.empty()) list->list.push_back(mk(EK::Nil, at));
        return done(std::move(list));
    }
    fail(w, "unknown setting SET " + w.text);
}

// Reads a class from CLASS to its end and adds it to the output unit. Errors inside a member are
// caught line by line, so one bad declaration does not hide errors in later ones, and the class is
// recorded even if it is incomplete.
void Parser::classDecl() {
    const Token& first = next();   // CLASS
    ClassDef c;
    c.loc = loc(first);
    c.name = expectName("a class name after CLASS");
    if (acceptWord("FROM") || acceptWord("INHERIT")) c.parent = expectName("a parent class name");
    endStatement();
    lastClass_ = c.name;
    int scope = 0;
    for (;;) {
        // METHOD, ACCESS and ASSIGN can start a function as well as declare a member, so they do
        // not end the class here. Any other function start means ENDCLASS was forgotten; its
        // tokens stay unread for the caller, and the error points at the CLASS line.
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
            // END closes the class alone or as END CLASS.
            if (w == "ENDCLASS" || (w == "END" && (atEnd() || acceptWord("CLASS")))) { endStatement(); break; }
            // A scope word counts only with its colon and holds for the members that follow, until
            // the next such label. Codes: 0 exported, 1 hidden, 2 protected; a class starts with
            // 0.
            if ((w == "EXPORTED" || w == "VISIBLE" || w == "EXPORT" || w == "HIDDEN" || w == "PROTECTED") && acceptOp(":")) {
                scope = w == "HIDDEN" ? 1 : w == "PROTECTED" ? 2 : 0;
                endStatement();
                continue;
            }
            if (w == "DATA" || w == "VAR" || w == "CLASSDATA" || w == "CLASSVAR") {
                ClassDef::Data d;
                // Kind 0 is for DATA and VAR, 1 for the CLASSDATA and CLASSVAR forms.
                d.kind = w == "DATA" || w == "VAR" ? 0 : 1;
                d.scope = scope;
                d.loc = loc(t);
                do d.names.push_back(expectName("a variable name")); while (acceptOp(","));
                // One INIT expression serves all names of the line: DATA a, b INIT 0 stores two
                // names and one init. The type after AS is read but not kept.
                while (!atEnd()) {
                    if (acceptWord("INIT")) d.init = expr();
                    else if (acceptWord("AS")) expectName("a type after AS");
                    else expected("INIT or AS");
                }
                c.data.push_back(std::move(d));
            } else if (w == "METHOD" || w == "ACCESS" || w == "ASSIGN") {
                ClassDef::Method m;
                m.loc = loc(peek());
                // The underscore keeps an ASSIGN method apart from the ACCESS method of the same
                // name.
                m.name = (w == "ASSIGN" ? "_" : "") + expectName("a method name");
                // Result kind 1 is the default; CONSTRUCTOR changes it to 0.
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
                // READ is required, while a missing WRITE just leaves that target empty.
                if (p.read.empty()) fail(t, "PROPERTY " + p.name + " needs READ <target>");
                c.props.push_back(std::move(p));
            } else {
                fail(t, "expected DATA, VAR, CLASSDATA, METHOD, ACCESS, ASSIGN, PROPERTY or ENDCLASS, found " + Describe(t));
            }
            endStatement();
        } catch (ParseError&) {
            // The failed member was not yet stored, as members are added only after their clauses
            // are read. The scope in force is kept for the next line.
            skipLine();
        }
    }
    // Has to come before the push below, since the current size is the index the class is about to
    // get: with two classes stored, the entry holds 2.
    out_->order.push_back({true, int(out_->classes.size())});
    out_->classes.push_back(std::move(c));
}

}  // namespace xbc

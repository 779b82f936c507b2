// Expressions of the dialect, by precedence from loosest to tightest: assignments (right to
// left), .OR., .AND., .NOT., comparisons and $, + -, * / %, ** ^, unary minus and prefix
// ++/--, then postfix parts (indexes, messages, aliases, postfix ++/--). Binary operators
// of one level group left to right.
#include "parser_internal.h"
#include "../pcode/pcode.h"

namespace xbc {
namespace {

// Ties an operator's spelling to the opcode stored in Expr::op. Spellings that share a code, such
// as != and <> and #, can't be told apart once parsed.
struct BinOp { const char* text; int code; };
const BinOp kRel[] = {{"=", OP_EQ}, {"==", OP_EXACTEQ}, {"!=", OP_NE}, {"<>", OP_NE}, {"#", OP_NE},
                      {"<", OP_LT}, {">", OP_GT}, {"<=", OP_LE}, {">=", OP_GE}, {"$", OP_INSTR}};
const BinOp kAdd[] = {{"+", OP_PLUS}, {"-", OP_MINUS}};
const BinOp kMul[] = {{"*", OP_MULT}, {"/", OP_DIV}, {"%", OP_MOD}};
const BinOp kPow[] = {{"**", OP_POWER}, {"^", OP_POWER}};
// Code 0 marks plain :=, while a compound form carries the opcode of its arithmetic. "=" is
// absent, so inside an expression it is a comparison: x = 1 becomes a Binary node with OP_EQ.
const BinOp kAssign[] = {{":=", 0}, {"+=", OP_PLUS}, {"-=", OP_MINUS}, {"*=", OP_MULT}, {"/=", OP_DIV},
                         {"%=", OP_MOD}, {"^=", OP_POWER}, {"**=", OP_POWER}};

// Compares the whole token text, so "=" never matches "==" and the order of rows doesn't matter.
// The type check keeps a string literal whose text is "+" from passing as an operator. The result
// points into the static table, or is null.
template <size_t N> const BinOp* Match(const Token& t, const BinOp (&table)[N]) {
    if (t.type != Tok::Op) return nullptr;
    for (const BinOp& b : table)
        if (t.text == b.text) return &b;
    return nullptr;
}

}  // namespace

ExprP Parser::str(const std::string& s, Loc l) {
    ExprP e = mk(EK::String, l);
    e->s = s;
    return e;
}

ExprP Parser::logical(bool v, Loc l) {
    ExprP e = mk(EK::Logical, l);
    e->logical = v;
    return e;
}

// Builds a literal the parser itself supplies, such as the 1 of NEXT 1. The width is the digit
// count without a sign, so 12 gets 2.
ExprP Parser::number(long v, Loc l) {
    ExprP e = mk(EK::Number, l);
    e->num = double(v);
    e->isInt = true;
    e->width = int(std::to_string(v < 0 ? -v : v).size());
    return e;
}

// The name is stored as given, so callers pass it in upper case to agree with callOf(), which
// stores name.upper. The IIF rewriting of callOf() doesn't happen here.
ExprP Parser::call(const std::string& name, std::vector<ExprP> a, Loc l) {
    ExprP e = mk(EK::Call, l);
    e->s = name;
    e->list = std::move(a);
    return e;
}

// Decides what may stand left of an assignment, under ++ or --, or after TO. o:x qualifies but
// o:x() doesn't, and a->f qualifies but a->(f) doesn't, because its right side is a List.
bool Parser::assignable(const Expr& e) {
    switch (e.k) {
    case EK::Name: case EK::Index: case EK::Macro: return true;
    case EK::Send: return !e.argList;
    case EK::Alias: return e.b && e.b->k == EK::Name;
    default: return false;
    }
}

// The depth guards sit where the grammar recurses into itself: here, in noAssignExpr(),
// assignment(), notExpr() and unary().
ExprP Parser::expr() {
    DepthGuard g(*this);
    return assignment();
}

// Stops before an assignment operator and leaves that token to the caller.
ExprP Parser::noAssignExpr() {
    DepthGuard g(*this);
    return orExpr();
}

// The left side is parsed as a full .OR. expression and only then checked, so a + 1 := 2 fails on
// the Binary node. a := b := 1 becomes a := (b := 1) through the recursion below.
ExprP Parser::assignment() {
    ExprP left = orExpr();
    const Token& t = peek();
    const BinOp* op = Match(t, kAssign);
    if (!op) return left;
    next();
    if (!assignable(*left)) fail(t, "cannot assign to this expression with " + t.text);
    ExprP e = mk(EK::Assign, loc(t));
    e->op = op->code;
    e->a = std::move(left);
    // This recursion bypasses expr(), so a long chain of := needs a guard of its own.
    DepthGuard g(*this);
    e->b = assignment();
    return e;
}

ExprP Parser::orExpr() {
    ExprP left = andExpr();
    while (isOp(".OR.")) {
        const Token& t = next();
        // A chain adds one tree level per operator while the parser's own recursion stays flat, so
        // the depth guard doesn't see it. That is why each operator is counted, here and in the
        // other binary loops.
        countOperator(t);
        ExprP e = mk(EK::Or, loc(t));
        e->a = std::move(left);
        e->b = andExpr();
        left = std::move(e);
    }
    return left;
}

ExprP Parser::andExpr() {
    ExprP left = notExpr();
    while (isOp(".AND.")) {
        const Token& t = next();
        countOperator(t);
        ExprP e = mk(EK::And, loc(t));
        e->a = std::move(left);
        e->b = notExpr();
        left = std::move(e);
    }
    return left;
}

// The operand is another notExpr(), so .NOT. a = b negates the whole comparison. The tighter
// levels never come back here, so a = .NOT. b is rejected by primary() unless the .NOT. part is in
// parentheses.
ExprP Parser::notExpr() {
    if (isOp(".NOT.") || isOp("!")) {
        const Token& t = next();
        DepthGuard g(*this);
        ExprP e = mk(EK::Not, loc(t));
        e->a = notExpr();
        return e;
    }
    return relExpr();
}

ExprP Parser::relExpr() {
    ExprP left = addExpr();
    while (const BinOp* op = Match(peek(), kRel)) {
        const Token& t = next();
        countOperator(t);
        ExprP e = mk(EK::Binary, loc(t));
        e->op = op->code;
        e->a = std::move(left);
        e->b = addExpr();
        left = std::move(e);
    }
    return left;
}

// The right operand comes from the next tighter level, which makes 10 - 3 - 2 group as (10 - 3) -
// 2. Calling addExpr() for it would group from the right.
ExprP Parser::addExpr() {
    ExprP left = mulExpr();
    while (const BinOp* op = Match(peek(), kAdd)) {
        const Token& t = next();
        countOperator(t);
        ExprP e = mk(EK::Binary, loc(t));
        e->op = op->code;
        e->a = std::move(left);
        e->b = mulExpr();
        left = std::move(e);
    }
    return left;
}

ExprP Parser::mulExpr() {
    ExprP left = powExpr();
    while (const BinOp* op = Match(peek(), kMul)) {
        const Token& t = next();
        countOperator(t);
        ExprP e = mk(EK::Binary, loc(t));
        e->op = op->code;
        e->a = std::move(left);
        e->b = powExpr();
        left = std::move(e);
    }
    return left;
}

// Grouping from the left makes 2 ^ 3 ^ 2 mean (2 ^ 3) ^ 2. Both operands come from unary(), so a
// sign binds tighter than the power: -2 ^ 2 is (-2) ^ 2, and 2 ^ -1 needs no parentheses.
ExprP Parser::powExpr() {
    ExprP left = unary();
    while (const BinOp* op = Match(peek(), kPow)) {
        const Token& t = next();
        countOperator(t);
        ExprP e = mk(EK::Binary, loc(t));
        e->op = op->code;
        e->a = std::move(left);
        e->b = unary();
        left = std::move(e);
    }
    return left;
}

ExprP Parser::unary() {
    DepthGuard g(*this);
    const Token& t = peek();
    if (isOp("-")) {
        next();
        ExprP operand = unary();
        // Folding changes the node in place: 12 with width 2 becomes -12 with width 3, and a zero
        // width stays zero. -(5) folds too, since primary() drops the parentheses.
        if (operand->k == EK::Number) {   // a negative literal keeps its written width, sign included
            operand->num = -operand->num;
            if (operand->width) operand->width++;
            operand->loc = loc(t);
            return operand;
        }
        ExprP e = mk(EK::Unary, loc(t));
        e->op = OP_NEGATE;
        e->a = std::move(operand);
        return e;
    }
    // A unary plus leaves no node, so the tree of +x is that of x.
    if (isOp("+")) {
        next();
        return unary();
    }
    if (isOp("++") || isOp("--")) {
        next();
        ExprP e = mk(t.text == "++" ? EK::PreInc : EK::PreDec, loc(t));
        // The operand is parsed before it is checked, so ++a[1] increments the element, while ++5
        // and ++a++ fail.
        e->a = unary();
        if (!assignable(*e->a)) fail(t, "cannot apply " + t.text + " to this expression");
        return e;
    }
    // args() consumes a leading '@' before it calls expr(), so one that arrives here is elsewhere,
    // as in f(1 + @x).
    if (isOp("@")) fail(t, "'@' (by reference) is allowed only as a call argument");
    return postfix();
}

// The caller has already consumed the ':' or '::'. A null receiver stands for the WITH OBJECT
// value. NIL has its own token type, so it is admitted explicitly as a message name.
ExprP Parser::sendPart(ExprP receiver, const Token& at) {
    const Token& m = peek();
    if (m.type != Tok::Name && m.type != Tok::Nil) expected("a message name after ':'");
    next();
    ExprP e = mk(EK::Send, loc(at));
    e->a = std::move(receiver);
    e->s = m.upper;
    if (acceptOp("(")) {
        // Tells o:x() from o:x, which both have an empty list; assignable() relies on it.
        e->argList = true;
        e->list = args(")");
    }
    return e;
}

// A List on the left is a parenthesised alias that primary() kept whole because '->' follows. An
// Alias isn't accepted there, so a->b->c fails.
ExprP Parser::aliasRight(ExprP left, const Token& at) {
    if (left->k != EK::Name && left->k != EK::Number && left->k != EK::List)
        fail(at, "expected an alias name, a work-area number or (expression) before '->'");
    ExprP e = mk(EK::Alias, loc(at));
    e->a = std::move(left);
    if (isOp("(")) {
        const Token& o = next();
        ExprP l = mk(EK::List, loc(o));
        l->list = exprList();
        expectOp(")", "after the aliased expression");
        e->b = std::move(l);
    } else if (peek().type == Tok::Name) {
        ExprP n = mk(EK::Name, loc(peek()));
        n->s = next().upper;
        e->b = std::move(n);
    } else {
        expected("a field name or (expression) after '->'");
    }
    return e;
}

ExprP Parser::postfix() {
    ExprP e = primary();
    for (;;) {
        const Token& t = peek();
        if (isOp("[")) {
            next();
            // A further index extends the existing node, so a[1][2] and a[1, 2] give the same
            // Index with two entries.
            ExprP ix = e->k == EK::Index ? std::move(e) : nullptr;
            if (!ix) {
                ix = mk(EK::Index, loc(t));
                ix->a = std::move(e);
            }
            do ix->list.push_back(expr()); while (acceptOp(","));
            expectOp("]", "to close the index");
            countOperator(t);
            e = std::move(ix);
        } else if (isOp(":")) {
            next();
            countOperator(t);
            e = sendPart(std::move(e), t);
        } else if (isOp("->")) {
            next();
            e = aliasRight(std::move(e), t);
        } else if (isOp("++") || isOp("--")) {
            // The operator stays unconsumed when the operand can't take it, which ends the
            // expression there.
            if (!assignable(*e)) return e;
            next();
            ExprP p = mk(t.text == "++" ? EK::PostInc : EK::PostDec, loc(t));
            p->a = std::move(e);
            return p;
        } else {
            return e;
        }
    }
}

std::vector<ExprP> Parser::args(const std::string& closer) {
    std::vector<ExprP> v;
    if (acceptOp(closer.c_str())) return v;
    for (;;) {
        const Token& t = peek();
        // A missing argument becomes a Skipped node and keeps its position: f(a,,b) has three
        // arguments and f(a,) has two. f() returned earlier with none.
        if (isOp(",") || isOp(closer.c_str())) {
            v.push_back(mk(EK::Skipped, loc(t)));
        } else if (isOp("@")) {
            next();
            const Token& n = peek();
            if (n.type != Tok::Name) expected("a variable name after '@'");
            next();
            ExprP name = mk(EK::Name, loc(n));
            name->s = n.upper;
            ExprP r = mk(EK::Ref, loc(t));
            r->a = std::move(name);
            if (isOp("[") || isOp(":") || isOp("->") || isOp("("))
                fail(peek(), "only a variable can be passed by reference with '@'");
            v.push_back(std::move(r));
        } else {
            v.push_back(expr());
        }
        if (acceptOp(",")) continue;
        if (acceptOp(closer.c_str())) return v;
        expected("',' or '" + closer + "' in the argument list");
    }
}

// Needs at least one expression and allows no gaps, unlike args().
std::vector<ExprP> Parser::exprList() {
    std::vector<ExprP> v;
    do v.push_back(expr()); while (acceptOp(","));
    return v;
}

ExprP Parser::callOf(const Token& name) {
    expectOp("(", "after the function name");
    ExprP e = mk(EK::Call, loc(name));
    e->s = name.upper;
    e->list = args(")");
    // IIF and IF become a node with the condition in a and the two results in b and c. A skipped
    // argument counts towards the three.
    if (e->s == "IIF" || e->s == "IF") {
        if (e->list.size() != 3) fail(name, name.text + "() takes 3 arguments, " + std::to_string(e->list.size()) + " given");
        ExprP i = mk(EK::IIf, loc(name));
        i->a = std::move(e->list[0]);
        i->b = std::move(e->list[1]);
        i->c = std::move(e->list[2]);
        return i;
    }
    return e;
}

// A '|' right after the brace makes a code block; otherwise it is an array, whose elements follow
// the rules of args(), so {} is empty.
ExprP Parser::blockOrArray() {
    const Token& open = next();   // {
    if (isOp("|")) {
        next();
        ExprP b = mk(EK::Block, loc(open));
        if (!acceptOp("|")) {
            for (;;) {
                const Token& n = peek();
                if (n.type != Tok::Name) expected("a block parameter name");
                next();
                // Names are compared in upper case, so {|a, A| ...} is refused.
                for (const std::string& p : b->params)
                    if (p == n.upper) fail(n, "block parameter " + n.text + " is declared twice");
                b->params.push_back(n.upper);
                if (acceptOp(",")) continue;
                if (acceptOp("|")) break;
                expected("',' or '|' after the block parameters");
            }
        }
        if (!isOp("}")) b->list = exprList();
        expectOp("}", "to close the code block");
        return b;
    }
    ExprP a = mk(EK::Array, loc(open));
    a->list = args("}");
    return a;
}

ExprP Parser::primary() {
    const Token& t = peek();
    switch (t.type) {
    case Tok::Number: {
        next();
        ExprP e = mk(EK::Number, loc(t));
        e->num = t.num;
        e->width = t.width;
        e->dec = t.dec;
        e->isInt = t.isInt;
        return e;
    }
    case Tok::String: next(); return str(t.text, loc(t));
    case Tok::Logical: next(); return logical(t.logical, loc(t));
    case Tok::Nil: next(); return mk(EK::Nil, loc(t));
    case Tok::Name: {
        next();
        // Tested before SELF and SUPER, so either word followed by '(' is an ordinary function
        // call. SUPER without a ':' after it is a plain name.
        if (isOp("(")) return callOf(t);
        if (t.upper == "SELF") return mk(EK::Self, loc(t));
        if (t.upper == "SUPER" && isOp(":")) return mk(EK::Super, loc(t));
        ExprP e = mk(EK::Name, loc(t));
        e->s = t.upper;
        return e;
    }
    case Tok::Bad: fail(t, t.text);
    case Tok::Op: break;
    default: expected("an expression");
    }
    if (isOp("(")) {
        next();
        ExprP l = mk(EK::List, loc(t));
        l->list = exprList();
        expectOp(")", "to close the parenthesis");
        // A single expression loses its parentheses, so (x) := 1 assigns to x. Before '->' the
        // List is kept, because aliasRight() needs it to accept an expression as the alias.
        if (l->list.size() == 1 && !isOp("->")) return std::move(l->list[0]);
        return l;
    }
    if (isOp("{")) return blockOrArray();
    if (isOp("::")) {
        next();
        return sendPart(mk(EK::Self, loc(t)), t);
    }
    if (isOp(":")) {   // a message to the WITH OBJECT value
        next();
        return sendPart(nullptr, t);
    }
    if (isOp("&")) {
        next();
        ExprP m = mk(EK::Macro, loc(t));
        if (isOp("(")) {
            next();
            m->a = expr();
            expectOp(")", "to close the macro expression");
        } else if (peek().type == Tok::Name && !peek().space) {
            ExprP n = mk(EK::Name, loc(peek()));
            n->s = next().upper;
            m->a = std::move(n);
            if (isOp(".") && !peek().space) next();   // &name. ends the macro name
        } else {
            expected("a variable name or (expression) after '&'");
        }
        if (isOp("(")) {   // &name(args): a call of the function the text names
            next();
            ExprP c = mk(EK::Call, loc(t));
            // The callee is held in a, and s isn't set, unlike a call by name.
            c->a = std::move(m);
            c->list = args(")");
            return c;
        }
        return m;
    }
    expected("an expression");
}

}  // namespace xbc

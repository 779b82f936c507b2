// Code of expressions: literals, variables by their declared kind, calls (with the inline
// built-in instructions), messages, indexes, aliases, macros, code blocks, assignments and
// the short-circuit logical operators. gen() leaves one value; genVoid() leaves nothing.
#include "gen_internal.h"
#include "../../runtime/inline.h"

namespace xbc {
namespace {

// Expressions become stack code by a recursive walk: operands are emitted before their
// instruction, so the order of emission is the order of evaluation. gen and genVoid dispatch on
// the node kind, and genVoid picks forms that leave no value or adds a POP. Reads, references and
// stores of a name all go through resolve, so they agree on what the name means. Everything is
// written to code_, which genBlock switches to the block's body, together with blk_, and switches
// back afterwards. An error is reported and thrown as GenError, which abandons the expression at
// once.
bool IsMemvarAlias(const std::string& a) { return a == "M" || a == "MEMV" || a == "MEMVA" || a == "MEMVAR"; }
bool IsFieldAlias(const std::string& a) { return a == "FIEL" || a == "FIELD" || a == "_FIEL" || a == "_FIELD"; }

// Accepts a whole literal that fits the 16-bit operand of ARRAYGETN and ARRAYPUTN. Anything else,
// 0 and 65536 included, is pushed as a value and left to the general instructions; *out is then
// not set.
bool ConstIndex(const Expr& e, uint16_t* out) {
    if (e.k != EK::Number || !e.isInt || e.num < 1 || e.num > 65535) return false;
    *out = uint16_t(e.num);
    return true;
}

}  // namespace

void Gen::fail(const Loc& l, const std::string& msg) {
    diag_.error(l.file, l.line, l.col, msg);
    // Callers depend on this never returning: some switch cases end in fail() with no break after
    // it.
    throw GenError();
}

void Gen::sym(int op, const std::string& name, const Loc& l) {
    if (name.empty() || name.size() > 58) fail(l, "name " + name + " is longer than 58 characters");
    code_->opSym(op, name);
}

// A field, memory variable or alias name has a record of its own: a STATIC FUNCTION of the
// same name in the module must not take over its binding.
void Gen::varSym(int op, const std::string& name, const Loc& l) {
    if (name.empty() || name.size() > 58) fail(l, "name " + name + " is longer than 58 characters");
    code_->opVarSym(op, name);
}

// A whole number from -32768 to 32767 is an INTEGER item (width 10); any other number keeps
// its written width and decimals, as the macro compiler reads the same literal.
void Gen::genNumber(double v, bool isInt, int width, int dec) {
    // Width and decimals are one-byte operands, so larger values are clipped to 255 rather than
    // wrapped by the casts.
    if (width > 255) width = 255;
    if (isInt && v == 0) code_->op(OP_ZERO);
    else if (isInt && v == 1) code_->op(OP_ONE);
    else if (isInt && v >= -32768 && v <= 32767) code_->opI16(OP_PUSHINT, int16_t(v));
    else code_->opDouble(v, uint8_t(width), uint8_t(isInt ? 0 : dec > 255 ? 255 : dec));
}

void Gen::genString(const std::string& s) {
    if (s.empty()) {
        code_->op(OP_NULLSTR);
        return;
    }
    // A string operand holds at most 255 bytes, so a longer literal is joined from pieces. 600
    // bytes give pieces of 255, 255 and 90, with a PLUS after the second and the third, which
    // leaves one value.
    for (size_t at = 0; at < s.size(); at += 255) {
        code_->opStr(s.substr(at, 255));
        if (at) code_->op(OP_PLUS);
    }
    // Applied once to the joined string, so a macro name that straddles two pieces is still seen
    // whole.
    if (s.find('&') != std::string::npos) code_->op(OP_MACROTEXT);
}

// The first match wins, from the innermost scope outwards: block parameters, the function's locals
// and statics, file statics, the function's FIELD and MEMVAR names, then the file's. Changing the
// order changes which declaration hides which. Block parameters are numbered from 1.
Var Gen::resolve(const std::string& name, const Loc& l) {
    if (blk_) {
        for (size_t i = 0; i < blk_->params.size(); ++i)
            if (blk_->params[i] == name) return {VarKind::BlockParam, int(i + 1), ""};
        // Reported as an error here, as the search would otherwise go on and could bind the name
        // to a local or static that the parameter hides.
        for (BlockCtx* b = blk_->parent; b; b = b->parent)
            for (const std::string& p : b->params)
                if (p == name)
                    fail(l, "a nested code block cannot use " + name + ", a parameter of the block around it");
    }
    // Locals are passed over in static initialization code, where the name can still match a
    // static or a later kind.
    if (fn_ && !fn_->initCode) {
        auto it = fn_->locals.find(name);
        if (it != fn_->locals.end()) {
            if (!blk_) return {VarKind::Local, it->second, ""};
            // Every block in the chain is marked, not just the innermost, so that genBlock emits
            // DETACHLOCALS for each enclosing block too.
            for (BlockCtx* b = blk_; b; b = b->parent) b->usesOuter = true;
            return {VarKind::OuterLocal, it->second, ""};
        }
    }
    if (fn_) {
        auto it = fn_->statics.find(name);
        if (it != fn_->statics.end()) return {VarKind::Static, it->second, ""};
    }
    auto st = fileStatics_.find(name);
    if (st != fileStatics_.end()) return {VarKind::Static, st->second, ""};
    if (fn_) {
        auto f = fn_->fields.find(name);
        if (f != fn_->fields.end()) return {VarKind::Field, 0, f->second};
        if (fn_->memvars.count(name)) return {VarKind::Memvar, 0, ""};
    }
    auto ff = fileFields_.find(name);
    if (ff != fileFields_.end()) return {VarKind::Field, 0, ff->second};
    if (fileMemvars_.count(name)) return {VarKind::Memvar, 0, ""};
    return {VarKind::Undeclared, 0, ""};
}

void Gen::pushVar(const Expr& e) {
    const Var v = resolve(e.s, e.loc);
    switch (v.k) {
    case VarKind::BlockParam: case VarKind::Local: code_->opU16(OP_PUSHLOCAL, uint16_t(v.index)); break;
    case VarKind::OuterLocal: code_->opU16(OP_PUSHOUTERLOCAL, uint16_t(v.index)); break;
    case VarKind::Static: code_->opU16(OP_PUSHSTATIC, uint16_t(v.index)); break;
    case VarKind::Field:
        // A field declared without an alias takes one instruction; one declared IN an alias needs
        // the alias pushed first.
        if (v.alias.empty()) { varSym(OP_PUSHFIELD, e.s, e.loc); break; }
        varSym(OP_PUSHALIAS, v.alias, e.loc);
        varSym(OP_PUSHALIASFIELD, e.s, e.loc);
        break;
    case VarKind::Memvar: varSym(OP_PUSHMEMVAR, e.s, e.loc); break;
    case VarKind::Undeclared: varSym(OP_PUSHVARIABLE, e.s, e.loc); break;
    }
}

void Gen::pushRef(const Expr& e) {
    const Var v = resolve(e.s, e.loc);
    switch (v.k) {
    case VarKind::BlockParam: case VarKind::Local: code_->opU16(OP_PUSHLOCALREF, uint16_t(v.index)); break;
    case VarKind::OuterLocal: code_->opU16(OP_PUSHOUTERLOCALREF, uint16_t(v.index)); break;
    case VarKind::Static: code_->opU16(OP_PUSHSTATICREF, uint16_t(v.index)); break;
    case VarKind::Field: fail(e.loc, "field " + e.s + " cannot be passed by reference");
    // An undeclared name passed by reference is treated as a memory variable, as storeTop treats
    // it too.
    case VarKind::Memvar: case VarKind::Undeclared: varSym(OP_PUSHMEMVARREF, e.s, e.loc); break;
    }
}

// Self and SUPER live in local slots of the method, so inside a block they are outer locals and
// the blocks must be marked just as resolve does for a named local.
void Gen::pushSelf(const Expr& at, bool super) {
    if (!cls_) fail(at.loc, std::string(super ? "SUPER" : "Self") + " outside a method");
    const int slot = super ? fn_->superSlot : fn_->selfSlot;
    if (blk_) {
        for (BlockCtx* b = blk_; b; b = b->parent) b->usesOuter = true;
        code_->opU16(OP_PUSHOUTERLOCAL, uint16_t(slot));
    } else {
        code_->opU16(OP_PUSHLOCAL, uint16_t(slot));
    }
}

void Gen::genArgs(const std::vector<ExprP>& args) {
    if (args.size() > 65535) fail(args[0]->loc, "too many arguments");
    for (const ExprP& a : args) {
        if (a->k == EK::Ref) pushRef(*a->a);
        else gen(*a);
    }
}

// Calls; true when the call was an inline instruction (which always leaves a value).
bool Gen::genCall(const Expr& e, bool value) {
    // The count is emitted only after genArgs, which refuses more than 65535 arguments, so the
    // cast loses nothing in finished code.
    const uint16_t n = uint16_t(e.list.size());
    if (e.a) {   // &name(...)
        // Generates the text inside the macro node, not the node itself, which would emit
        // MACROPUSH and yield a value instead of a symbol. The PUSHNIL below supplies what
        // PUSHSYMNIL adds for a call by name.
        gen(*e.a->a);
        code_->op(OP_MACROSYM);
        code_->op(OP_PUSHNIL);
        genArgs(e.list);
        code_->opU16(value ? OP_FUNC : OP_DO, n);
        return false;
    }
    // The first argument takes the place right after the symbol and is not counted: EVAL(b, 1, 2)
    // emits a count of 2. EVAL() with no argument goes through the general path below.
    if (e.s == "EVAL" && !e.list.empty()) {
        sym(OP_PUSHSYM, "EVAL", e.loc);
        genArgs(e.list);
        code_->opU16(OP_EVAL, uint16_t(n - 1));
        return true;
    }
    std::string callee = e.s;
    if (const xb::InlineFunction* in = xb::FindInline(e.s.data(), e.s.size())) {
        const size_t given = e.list.size();
        if (in->kind == xb::IK_NONE) {
            callee = in->name;   // no instruction in the runtime: a call of the full name
        } else if (given >= in->fewest && given <= in->most) {
            for (const ExprP& a : e.list)
                if (a->k == EK::Ref) fail(a->loc, e.s + "() takes no argument by reference");
            genArgs(e.list);
            // The forms of one function have consecutive opcodes, ordered by argument count: with
            // fewest 1, two arguments select opcode + 1.
            code_->op(in->opcode + int(given - in->fewest));
            return true;
        } else if (e.s == in->name && in->kind == xb::IK_OWN && given > in->most) {
            // the function's own native takes the optional arguments; an abbreviation with
            // counts outside the instruction's is a call of the name as written, which a
            // program may define
        } else if (e.s == in->name) {
            // Lists the accepted counts; fewest 1 and most 3 read "1, 2 or 3".
            std::string counts = std::to_string(in->fewest);
            for (int k = in->fewest + 1; k <= in->most; ++k)
                counts += (k == in->most ? " or " : ", ") + std::to_string(k);
            fail(e.loc, e.s + "() takes " + counts + " argument(s), " + std::to_string(given) + " given");
        }
    }
    sym(OP_PUSHSYMNIL, callee, e.loc);
    genArgs(e.list);
    // DO leaves no value, so the false returned here tells genVoid that there is nothing to pop.
    code_->opU16(value ? OP_FUNC : OP_DO, n);
    return false;
}

void Gen::genBlock(const Expr& e) {
    // The parameter count is a one-byte operand of FRAME.
    if (e.params.size() > 255) fail(e.loc, "a code block takes at most 255 parameters");
    // ctx lives only as long as this call while blk_ points to it, so blk_ must be put back on
    // every way out.
    BlockCtx ctx;
    ctx.params = e.params;
    ctx.parent = blk_;
    Code* outer = code_;
    Code& body = outer->beginBlock();
    code_ = &body;
    blk_ = &ctx;
    try {
        body.opFrame(uint8_t(e.params.size()), 0);
        body.opU16(42, uint16_t(e.loc.line));   // LINE: the block's frame reports where it stands
        if (e.list.empty()) body.op(OP_PUSHNIL);
        // Only the last expression leaves its value, which becomes the block's result; an empty
        // block returns NIL.
        for (size_t i = 0; i < e.list.size(); ++i) {
            if (i + 1 < e.list.size()) genVoid(*e.list[i]);
            else gen(*e.list[i]);
        }
        body.op(OP_ENDBLOCK);
    } catch (GenError&) {
        // Restores the state before passing the error on, so whoever catches it does not find
        // code_ and blk_ pointing into an abandoned block, and beginBlock keeps its matching
        // endBlock.
        code_ = outer;
        blk_ = ctx.parent;
        outer->endBlock();
        throw;
    }
    code_ = outer;
    blk_ = ctx.parent;
    outer->endBlock();
    // Known only once the body has been generated, since resolve and pushSelf set the flag on the
    // way. The instruction belongs to the surrounding code, after the block.
    if (ctx.usesOuter) code_->op(OP_DETACHLOCALS);
}

// The work area of a (expression) alias as a number: alias names are looked up first.
void Gen::genAliasNumber(const Expr& a) {
    gen(a);
    const int isNumber = code_->newLabel();
    // The test works on a copy, so the alias value itself is still there on both paths: a
    // character value goes on to F_SELECT1, any other jumps past it unchanged.
    code_->op(OP_DUP);
    code_->op(OP_F_VALTYPE);
    code_->opStr("C");
    code_->op(OP_EXACTEQ);
    code_->jump(OP_JUMPFALSE, isNumber);
    code_->op(OP_F_SELECT1);
    code_->bind(isNumber);
}

void Gen::genAlias(const Expr& e) {
    const Expr& a = *e.a;
    const bool memvar = a.k == EK::Name && IsMemvarAlias(a.s);
    const bool field = a.k == EK::Name && IsFieldAlias(a.s);
    if (e.b->k == EK::List) {   // alias->(expressions)
        // The memory variable and field aliases name no work area, so the expressions are
        // generated with no area switch around them.
        if (memvar || field) {
            gen(*e.b);
            return;
        }
        if (a.k == EK::Name) varSym(OP_PUSHALIAS, a.s, a.loc);
        else gen(a);
        // The select and restore bracket the inner expressions, so all of them run in the chosen
        // area and their value remains as the result.
        code_->op(OP_AREASELECT);
        gen(*e.b);
        code_->op(OP_AREARESTORE);
        return;
    }
    const std::string& f = e.b->s;
    if (memvar) varSym(OP_PUSHMEMVAR, f, e.b->loc);
    else if (field) varSym(OP_PUSHFIELD, f, e.b->loc);
    else {
        if (a.k == EK::Name) varSym(OP_PUSHALIAS, a.s, a.loc);
        else if (a.k == EK::Number) gen(a);
        else genAliasNumber(a);
        varSym(OP_PUSHALIASFIELD, f, e.b->loc);
    }
}

// Stores the value on top of the stack into a target (not a message send).
void Gen::storeTop(const Expr& t) {
    // The value is already on the stack when the target's own parts are generated: in a[i] := f()
    // the call runs before a and i are evaluated.
    switch (t.k) {
    case EK::Name: {
        const Var v = resolve(t.s, t.loc);
        switch (v.k) {
        case VarKind::BlockParam: case VarKind::Local: code_->opU16(OP_POPLOCAL, uint16_t(v.index)); break;
        case VarKind::OuterLocal: code_->opU16(OP_POPOUTERLOCAL, uint16_t(v.index)); break;
        case VarKind::Static: code_->opU16(OP_POPSTATIC, uint16_t(v.index)); break;
        case VarKind::Field:
            if (v.alias.empty()) { varSym(OP_POPFIELD, t.s, t.loc); break; }
            varSym(OP_PUSHALIAS, v.alias, t.loc);
            varSym(OP_POPALIASFIELD, t.s, t.loc);
            break;
        case VarKind::Memvar: case VarKind::Undeclared: varSym(OP_POPMEMVAR, t.s, t.loc); break;
        }
        return;
    }
    case EK::Index: {
        gen(*t.a);
        // All indexes but the last only fetch the inner array; the last one stores. a[2, i] := v
        // emits v, a, ARRAYGETN 2, i, ARRAYPUT.
        for (size_t i = 0; i + 1 < t.list.size(); ++i) {
            uint16_t k;
            if (ConstIndex(*t.list[i], &k)) code_->opU16(OP_ARRAYGETN, k);
            else { gen(*t.list[i]); code_->op(OP_ARRAYGET); }
        }
        uint16_t k;
        if (ConstIndex(*t.list.back(), &k)) code_->opU16(OP_ARRAYPUTN, k);
        else { gen(*t.list.back()); code_->op(OP_ARRAYPUT); }
        return;
    }
    case EK::Macro:
        gen(*t.a);
        code_->op(OP_MACROPOP);
        return;
    case EK::Alias: {
        const Expr& a = *t.a;
        const std::string& f = t.b->s;
        if (a.k == EK::Name && a.s == "M") varSym(OP_POPMEMVAR, f, t.b->loc);
        else if (a.k == EK::Name && (a.s == "FIELD" || a.s == "_FIELD")) varSym(OP_POPFIELD, f, t.b->loc);
        else {
            if (a.k == EK::Name) varSym(OP_PUSHALIAS, a.s, a.loc);
            else if (a.k == EK::Number) gen(a);
            else genAliasNumber(a);
            varSym(OP_POPALIASFIELD, f, t.b->loc);
        }
        return;
    }
    default:
        fail(t.loc, "cannot assign to this expression");
    }
}

void Gen::genAssign(const Expr& e, bool value) {
    const Expr& t = *e.a;
    if (t.k == EK::Send) {
        // The extra 1 is the underscore in front of the setter's message name.
        if (t.s.size() + 1 > 58) fail(t.loc, "message name _" + t.s + " is longer than 58 characters");
        sym(OP_PUSHSYM, "_" + t.s, t.loc);
        if (t.a) gen(*t.a); else code_->op(OP_PUSHWITHOBJ);
        // The setter's symbol and receiver stay on the stack while the getter is sent. obj:x += 2
        // pushes _x and obj, then x and obj, SEND 0, 2, the addition, and SEND 1.
        if (e.op) {
            sym(OP_PUSHSYM, t.s, t.loc);
            if (t.a) gen(*t.a); else code_->op(OP_PUSHWITHOBJ);
            code_->opU16(OP_SEND, 0);
        }
        gen(*e.b);
        if (e.op) code_->op(e.op);
        code_->opU16(OP_SEND, 1);
        // A send leaves a result in any case; as a value, the assignment yields what the setter
        // returned.
        if (!value) code_->op(OP_POP);
        return;
    }
    if (e.op) gen(t);
    gen(*e.b);
    if (e.op) code_->op(e.op);
    // storeTop consumes the top value, so a copy is kept below it when the assignment is itself a
    // value, as in x := y := 0.
    if (value) code_->op(OP_DUP);
    storeTop(t);
}

void Gen::genIncDec(const Expr& e, bool value) {
    const Expr& t = *e.a;
    const int op = e.k == EK::PreInc || e.k == EK::PostInc ? OP_INC : OP_DEC;
    const bool post = e.k == EK::PostInc || e.k == EK::PostDec;
    if (t.k == EK::Send) {
        // The old value is read first and stays at the bottom of the stack as the result; the
        // setter's own result is then popped above it.
        if (value && post) gen(t);
        sym(OP_PUSHSYM, "_" + t.s, t.loc);
        if (t.a) gen(*t.a); else code_->op(OP_PUSHWITHOBJ);
        sym(OP_PUSHSYM, t.s, t.loc);
        if (t.a) gen(*t.a); else code_->op(OP_PUSHWITHOBJ);
        code_->opU16(OP_SEND, 0);
        code_->op(op);
        code_->opU16(OP_SEND, 1);
        if (!value || post) code_->op(OP_POP);
        return;
    }
    gen(t);
    // The copy is taken before the step for the postfix form and after it for the prefix form:
    // with x at 5, x++ leaves 5 and ++x leaves 6, and both store 6.
    if (value && post) code_->op(OP_DUP);
    code_->op(op);
    if (value && !post) code_->op(OP_DUP);
    storeTop(t);
}

void Gen::gen(const Expr& e) {
    switch (e.k) {
    case EK::Nil: case EK::Skipped: code_->op(OP_PUSHNIL); return;
    case EK::Number: genNumber(e.num, e.isInt, e.width, e.dec); return;
    case EK::String: genString(e.s); return;
    case EK::Logical: code_->op(e.logical ? OP_TRUE : OP_FALSE); return;
    case EK::Name: pushVar(e); return;
    case EK::Array:
        if (e.list.size() > 65535) fail(e.loc, "array literal with more than 65535 elements");
        genArgs(e.list);
        code_->opU16(OP_ARRAYGEN, uint16_t(e.list.size()));
        return;
    case EK::ArrayDim:
        for (const ExprP& d : e.list) gen(*d);
        code_->opU16(OP_ARRAYDIM, uint16_t(e.list.size()));
        return;
    case EK::Block: genBlock(e); return;
    case EK::Call: genCall(e, true); return;
    case EK::Send:
        // Inside a code block the check is skipped, because where the block will be evaluated is
        // not known here.
        if (!e.a && withDepth_ == 0 && !blk_) fail(e.loc, "':" + e.s + "' outside WITH OBJECT");
        sym(OP_PUSHSYM, e.s, e.loc);
        if (e.a) gen(*e.a); else code_->op(OP_PUSHWITHOBJ);
        genArgs(e.list);
        code_->opU16(OP_SEND, uint16_t(e.list.size()));
        return;
    case EK::Index:
        gen(*e.a);
        // Each index is applied to the result of the one before, so a[1, 2] gives the same code as
        // a[1][2].
        for (const ExprP& i : e.list) {
            uint16_t k;
            if (ConstIndex(*i, &k)) code_->opU16(OP_ARRAYGETN, k);
            else { gen(*i); code_->op(OP_ARRAYGET); }
        }
        return;
    case EK::Alias: genAlias(e); return;
    case EK::Macro: gen(*e.a); code_->op(OP_MACROPUSH); return;
    case EK::Unary: gen(*e.a); code_->op(OP_NEGATE); return;
    case EK::Binary: gen(*e.a); gen(*e.b); code_->op(e.op); return;
    // When the left operand decides, the KEEP jump carries it to the end label as the result and
    // the right operand is not evaluated; otherwise the right one becomes the result. Either way
    // one value is left.
    case EK::And: case EK::Or: {
        const int end = code_->newLabel();
        gen(*e.a);
        code_->jump(e.k == EK::And ? OP_JUMPFALSEKEEP : OP_JUMPTRUEKEEP, end);
        gen(*e.b);
        code_->bind(end);
        return;
    }
    case EK::Not: gen(*e.a); code_->op(OP_NOT); return;
    case EK::Assign: genAssign(e, true); return;
    case EK::PreInc: case EK::PreDec: case EK::PostInc: case EK::PostDec: genIncDec(e, true); return;
    // Each branch leaves exactly one value, so the stack has the same depth at the end label
    // whichever ran.
    case EK::IIf: {
        const int other = code_->newLabel(), end = code_->newLabel();
        gen(*e.a);
        code_->jump(OP_JUMPFALSE, other);
        gen(*e.b);
        code_->jump(OP_JUMP, end);
        code_->bind(other);
        gen(*e.c);
        code_->bind(end);
        return;
    }
    case EK::Ref: fail(e.loc, "'@' (by reference) is allowed only as a call argument");
    case EK::Self: pushSelf(e, false); return;
    case EK::Super: pushSelf(e, true); return;
    case EK::List:
        for (size_t i = 0; i + 1 < e.list.size(); ++i) genVoid(*e.list[i]);
        // Needs at least one element; genBlock tests for an empty body itself instead of coming
        // here.
        gen(*e.list.back());
        return;
    }
}

void Gen::genVoid(const Expr& e) {
    switch (e.k) {
    case EK::Assign: genAssign(e, false); return;
    case EK::PreInc: case EK::PreDec: case EK::PostInc: case EK::PostDec: genIncDec(e, false); return;
    case EK::Call:
        // Only an inline instruction leaves a value here, so the POP depends on the path genCall
        // took.
        if (genCall(e, false)) code_->op(OP_POP);
        return;
    // Both branches are generated without a value, so calls inside them can use DO and no POP is
    // needed after the join.
    case EK::IIf: {
        const int other = code_->newLabel(), end = code_->newLabel();
        gen(*e.a);
        code_->jump(OP_JUMPFALSE, other);
        genVoid(*e.b);
        code_->jump(OP_JUMP, end);
        code_->bind(other);
        genVoid(*e.c);
        code_->bind(end);
        return;
    }
    case EK::List:
        // Unlike in gen, the last expression is dropped too, and an empty list emits nothing.
        for (const ExprP& x : e.list) genVoid(*x);
        return;
    default:
        gen(e);
        code_->op(OP_POP);
    }
}

}  // namespace xbc

// Code of statements, functions and classes, and the module as a whole: the function
// prologue (FRAME, and Self/Super for methods), LINE at each new source line, LOOPPOLL at
// loop heads, control structures with their exits through open sequences and WITH OBJECT
// values, declarations, statics and their initialisers, and the class function that defines
// a class through __CLASSDEF, __CLASSDAT, __CLASSMET and __CLASSPTY.
#include "gen_internal.h"

namespace xbc {
namespace {

// Locals a body declares (their slots follow the parameters), and its PARAMETERS counts.
void CountDecls(const Body& b, int* locals, std::vector<const Stmt*>* params) {
    // Nested arms, bodies and recover parts are counted too, because FRAME reserves the slots of
    // the whole function at once. The count is added to *locals, so the caller starts it at 0.
    for (const StmtP& s : b) {
        if (s->k == SK::Local) *locals += int(s->decls.size());
        if (s->k == SK::Parameters) params->push_back(s.get());
        for (const Arm& a : s->arms) CountDecls(a.body, locals, params);
        CountDecls(s->body, locals, params);
        CountDecls(s->recover, locals, params);
    }
}

// Whether an expression or a body names `kind` (Self or SUPER), code blocks included.
bool Names(const Expr* e, EK kind) {
    // A null expression names nothing, so callers pass optional parts such as a missing STEP or
    // INIT unchecked.
    if (!e) return false;
    if (e->k == kind || Names(e->a.get(), kind) || Names(e->b.get(), kind) || Names(e->c.get(), kind))
        return true;
    for (const ExprP& x : e->list)
        if (Names(x.get(), kind)) return true;
    return false;
}

bool Names(const Body& b, EK kind) {
    for (const StmtP& s : b) {
        if (Names(s->e.get(), kind) || Names(s->from.get(), kind) || Names(s->to.get(), kind) ||
            Names(s->step.get(), kind) || Names(s->body, kind) || Names(s->recover, kind))
            return true;
        for (const Arm& a : s->arms)
            if (Names(a.cond.get(), kind) || Names(a.body, kind)) return true;
        for (const Decl& d : s->decls)
            if (Names(d.init.get(), kind)) return true;
    }
    return false;
}

// Returns true when the direction of a FOR is known while generating: no step counts as +1, and a
// number node gives its own sign, with 0 taken as upward. For another kind of expression it
// returns false and leaves *sign unset, so the caller must generate a test for run time.
bool StepSign(const Expr* step, int* sign) {
    if (!step) { *sign = 1; return true; }
    if (step->k != EK::Number) return false;
    *sign = step->num < 0 ? -1 : 1;
    return true;
}

}  // namespace

// Emits the closing code of open structures, innermost first, until downTo of them remain. With
// nest_ holding S, W and downTo 0 it emits WITHOBJ 3, then SEQEND. nest_ itself is not popped,
// because the statements after the jump are still inside those structures.
void Gen::cleanups(size_t downTo) {
    for (size_t i = nest_.size(); i-- > downTo;) {
        if (nest_[i] == 'S') code_->op(OP_SEQEND);
        else code_->opByte(OP_WITHOBJ, 3);
    }
}

// Errors are caught per statement, so one pass can report several. No GenError leaves this method,
// which keeps the push and pop pairs around its calls (loops_, nest_, withDepth_) balanced without
// guards.
void Gen::body(const Body& b) {
    for (const StmtP& s : b) {
        try {
            stmt(*s);
        } catch (GenError&) {
            if (diag_.full()) return;
        }
    }
}

void Gen::declare(const Stmt& s) {
    switch (s.k) {
    case SK::Local:
        for (const Decl& d : s.decls) {
            // Parameters hold slots 1 to params, so a higher slot means an earlier LOCAL and a
            // lower one a parameter; the two get different messages.
            if (fn_->locals.count(d.name) && fn_->locals[d.name] > fn_->params)
                fail(d.loc, "LOCAL " + d.name + " is declared twice");
            if (fn_->locals.count(d.name)) fail(d.loc, "LOCAL " + d.name + " has the name of a parameter");
            // nextSlot already covers the parameters and, in a method, the Self and SUPER slots:
            // with two parameters the first local is slot 3 in a function and slot 5 in a method.
            // The name enters the map only after its initialiser is generated, so the initialiser
            // does not find the new local there.
            const int slot = ++fn_->nextSlot;
            if (d.init) {
                gen(*d.init);
                code_->opU16(OP_POPLOCAL, uint16_t(slot));
            }
            fn_->locals[d.name] = slot;
        }
        return;
    case SK::Static:
        for (const Decl& d : s.decls) {
            if (statics_ >= 65535) fail(d.loc, "more than 65535 statics in one module");
            const int index = ++statics_;
            if (d.init) {
                // The initialiser goes into the module's statics-init code, not into the function.
                // It gets a temporary context that knows the statics declared before it in the
                // same function but none of its locals or parameters.
                Code* saved = code_;
                FuncCtx init;
                init.initCode = true;
                if (fn_) init.statics = fn_->statics;
                FuncCtx* savedFn = fn_;
                code_ = &mod_->staticsInit();
                code_->setLocation(where(d.loc));
                fn_ = &init;
                try {
                    gen(*d.init);
                    code_->opU16(OP_POPSTATIC, uint16_t(index));
                } catch (GenError&) {
                    // init lives on this stack frame, so fn_ must be put back before the error
                    // travels on; otherwise it would point to a destroyed context.
                    code_ = saved;
                    fn_ = savedFn;
                    throw;
                }
                code_ = saved;
                fn_ = savedFn;
            }
            if (fn_) fn_->statics[d.name] = index;
            else fileStatics_[d.name] = index;
        }
        return;
    case SK::Private: case SK::Public:
        // All names are pushed first and created by one instruction that carries their count; the
        // initialisers follow in a second loop, so each one stores into a variable that exists.
        // PRIVATE a := 1, b pushes a and b, emits PRIVATE 2, then stores 1 in a.
        for (const Decl& d : s.decls) varSym(OP_PUSHSYM, d.name, d.loc);
        code_->opU16(s.k == SK::Private ? OP_PRIVATE : OP_PUBLIC, uint16_t(s.decls.size()));
        for (const Decl& d : s.decls) {
            // The latest declaration of a name decides: becoming a memvar removes an earlier FIELD
            // entry, and the FIELD case does the reverse.
            fn_->memvars.insert(d.name);
            fn_->fields.erase(d.name);
            if (!d.init) continue;
            gen(*d.init);
            varSym(OP_POPMEMVAR, d.name, d.loc);
        }
        return;
    case SK::Parameters:
        // The names become memvars and not locals. function() has already taken the parameter
        // count of the frame from this same statement.
        for (const Decl& d : s.decls) varSym(OP_PUSHSYM, d.name, d.loc);
        code_->opU16(OP_PARAMETERS, uint16_t(s.decls.size()));
        for (const Decl& d : s.decls) fn_->memvars.insert(d.name);
        return;
    case SK::Memvar:
        for (const Decl& d : s.decls) {
            // MEMVAR and FIELD emit no instructions of their own; they only change how later names
            // resolve, for the function or, outside one, for the file.
            if (fn_) { fn_->memvars.insert(d.name); fn_->fields.erase(d.name); }
            else fileMemvars_.insert(d.name);
        }
        return;
    case SK::Field:
        for (const Decl& d : s.decls) {
            if (fn_) { fn_->fields[d.name] = d.alias; fn_->memvars.erase(d.name); }
            else fileFields_[d.name] = d.alias;
        }
        return;
    default:
        return;
    }
}

void Gen::stmt(const Stmt& s) {
    code_->setLocation(where(s.loc));
    // LINE is emitted only when the line changes. Places reached by a jump set lastLine_ to -1,
    // since the line last set at run time depends on the path taken, and so force a new LINE.
    // Lines above 65535 are reported as 65535 to fit the operand.
    if (s.loc.line != lastLine_) {
        code_->opU16(OP_LINE, uint16_t(s.loc.line > 65535 ? 65535 : s.loc.line));
        lastLine_ = s.loc.line;
    }
    switch (s.k) {
    case SK::Expr: genVoid(*s.e); return;
    case SK::If: case SK::Case: {
        const int end = code_->newLabel();
        for (size_t i = 0; i < s.arms.size(); ++i) {
            const Arm& a = s.arms[i];
            // An arm without a condition is the ELSE or OTHERWISE part; it needs no test, and it
            // ends the chain.
            if (!a.cond) {
                body(a.body);
                break;
            }
            code_->setLocation(where(a.loc));
            if (a.loc.line != lastLine_) {
                code_->opU16(OP_LINE, uint16_t(a.loc.line > 65535 ? 65535 : a.loc.line));
                lastLine_ = a.loc.line;
            }
            const int next = code_->newLabel();
            gen(*a.cond);
            code_->jump(OP_JUMPFALSE, next);
            body(a.body);
            // The last arm needs no jump, because next and end are bound at the same place.
            if (i + 1 < s.arms.size()) code_->jump(OP_JUMP, end);
            code_->bind(next);
            lastLine_ = -1;
        }
        code_->bind(end);
        lastLine_ = -1;
        return;
    }
    case SK::While: {
        const int head = code_->newLabel(), end = code_->newLabel();
        // LOOP jumps back to head, so the poll and the condition run again on each pass.
        code_->bind(head);
        code_->op(OP_LOOPPOLL);
        gen(*s.e);
        code_->jump(OP_JUMPFALSE, end);
        // The depth of nest_ at entry tells EXIT and LOOP which structures were opened inside the
        // loop and must be closed before the jump.
        loops_.push_back({end, head, nest_.size()});
        body(s.body);
        loops_.pop_back();
        code_->jump(OP_JUMP, head);
        code_->bind(end);
        lastLine_ = -1;
        return;
    }
    case SK::For: {
        // The limit and the step are generated inside the loop, so they are evaluated again on
        // each pass and changes made by the body take effect. A step that is not a number node is
        // evaluated twice per pass, for the test and for the increment.
        const int head = code_->newLabel(), step = code_->newLabel(), end = code_->newLabel();
        gen(*s.from);
        storeTop(*s.e);
        code_->bind(head);
        code_->op(OP_LOOPPOLL);
        int sign;
        if (StepSign(s.step.get(), &sign)) {
            gen(*s.e);
            gen(*s.to);
            code_->op(sign > 0 ? OP_LE : OP_GE);
        } else {
            // The direction is chosen at run time: step >= 0 compares with LE, otherwise with GE.
            // A step of -2 fails the first test and goes to down. Both paths reach tested with one
            // logical value on the stack, which the JUMPFALSE below consumes.
            const int down = code_->newLabel(), tested = code_->newLabel();
            gen(*s.step);
            code_->op(OP_ZERO);
            code_->op(OP_GE);
            code_->jump(OP_JUMPFALSE, down);
            gen(*s.e);
            gen(*s.to);
            code_->op(OP_LE);
            code_->jump(OP_JUMP, tested);
            code_->bind(down);
            gen(*s.e);
            gen(*s.to);
            code_->op(OP_GE);
            code_->bind(tested);
        }
        code_->jump(OP_JUMPFALSE, end);
        // LOOP goes to step and not to head, so the counter still advances.
        loops_.push_back({end, step, nest_.size()});
        body(s.body);
        loops_.pop_back();
        code_->bind(step);
        gen(*s.e);
        if (s.step) {
            gen(*s.step);
            code_->op(OP_PLUS);
        } else {
            code_->op(OP_INC);
        }
        storeTop(*s.e);
        code_->jump(OP_JUMP, head);
        code_->bind(end);
        lastLine_ = -1;
        return;
    }
    case SK::Seq: {
        const int recover = code_->newLabel(), end = code_->newLabel();
        code_->jump(OP_SEQBEGIN, recover);
        // The mark covers only the protected body: an exit from there must emit SEQEND, while the
        // recover part runs with the sequence already closed.
        nest_.push_back('S');
        body(s.body);
        nest_.pop_back();
        code_->op(OP_SEQEND);
        code_->jump(OP_JUMP, end);
        code_->bind(recover);
        lastLine_ = -1;
        if (!s.name.empty()) {
            code_->op(OP_PUSHRET);
            // A name node is built here so that storeTop can treat the RECOVER variable like
            // another assignment target. Without a name nothing is pushed, and the stack stays
            // level.
            Expr target(EK::Name, s.nameLoc);
            target.s = s.name;
            storeTop(target);
        }
        body(s.recover);
        code_->bind(end);
        lastLine_ = -1;
        return;
    }
    case SK::With:
        gen(*s.e);
        code_->opByte(OP_WITHOBJ, 1);
        code_->opByte(OP_WITHOBJ, 2);
        // The object is evaluated before the mark and the depth change, so a failure in its
        // expression leaves both untouched, and it is generated at the outer WITH depth.
        nest_.push_back('W');
        ++withDepth_;
        body(s.body);
        --withDepth_;
        nest_.pop_back();
        code_->opByte(OP_WITHOBJ, 3);
        return;
    case SK::Exit: case SK::Loop: {
        if (loops_.empty()) fail(s.loc, std::string(s.k == SK::Exit ? "EXIT" : "LOOP") + " outside a loop");
        const Loop& l = loops_.back();
        // Closes only what was opened since the loop began. For a loop inside a sequence with a
        // WITH OBJECT inside the loop, nest_ is S, W and l.nest is 1, so only the WITH value is
        // released.
        cleanups(l.nest);
        code_->jump(OP_JUMP, s.k == SK::Exit ? l.exitLabel : l.loopLabel);
        return;
    }
    case SK::Return:
        // The value is computed and stored before the cleanups, so the expression can still use
        // the enclosing WITH OBJECT value.
        if (s.e) gen(*s.e);
        else code_->op(OP_PUSHNIL);
        code_->op(OP_POPRET);
        cleanups(0);
        code_->op(OP_ENDPROC);
        return;
    case SK::Break:
        // No cleanups are generated here, unlike for RETURN: the sequence that receives a BREAK
        // may belong to a calling function.
        if (s.e) gen(*s.e);
        else code_->op(OP_PUSHNIL);
        code_->op(OP_BREAK);
        return;
    case SK::Quit:
        sym(OP_PUSHSYMNIL, "__QUIT", s.loc);
        code_->opU16(OP_DO, 0);
        return;
    default:
        declare(s);
        return;
    }
}

void Gen::function(const Func& f) {
    // Class functions enter the same set, so a function and a class cannot share a name.
    if (!functionNames_.insert(f.name).second) fail(f.loc, "function " + f.name + " is defined twice in this file");
    cls_ = nullptr;
    if (!f.cls.empty()) {
        auto it = classes_.find(f.cls);
        if (it == classes_.end()) fail(f.loc, "class " + f.cls + " is not declared in this file");
        // The name has the form class, colon, message: for ACCOUNT:NEW the class has 7 characters
        // and the message starts at index 8.
        const std::string message = f.name.substr(f.cls.size() + 1);
        bool declared = false;
        for (const ClassDef::Method& m : it->second->methods) declared |= m.name == message;
        if (!declared) fail(f.loc, "method " + message + " is not declared in CLASS " + f.cls);
        cls_ = it->second;
    }
    int locals = 0;
    std::vector<const Stmt*> params;
    // Counting comes before generating because opFrame, the first instruction, needs the totals.
    CountDecls(f.body, &locals, &params);
    FuncCtx ctx;
    ctx.params = int(f.params.size());
    // PARAMETERS takes the place of declared parameters, so the two exclude each other, and a
    // single statement sets the count.
    if (!params.empty()) {
        if (params.size() > 1) fail(params[1]->loc, "PARAMETERS given twice in one function");
        if (!f.params.empty()) fail(params[0]->loc, "PARAMETERS in a function with declared parameters");
        ctx.params = int(params[0]->decls.size());
    }
    for (size_t i = 0; i < f.params.size(); ++i) ctx.locals[f.params[i]] = int(i + 1);
    ctx.nextSlot = ctx.params;
    if (cls_) {
        // In a method with 2 parameters and 3 locals, Self is slot 3, SUPER slot 4 and the locals
        // 5 to 7; slots is 7 and the frame is opened with 2 and 5.
        ctx.selfSlot = ++ctx.nextSlot;
        ctx.superSlot = ++ctx.nextSlot;
    }
    ctx.slots = ctx.nextSlot + locals;
    // Both operands of opFrame are single bytes, so this limit must be checked before the casts
    // below.
    if (ctx.slots > 255) fail(f.loc, f.name + " has " + std::to_string(ctx.slots) + " parameters and locals, at most 255");
    Function& fn = mod_->addFunction(f.name, f.flags);
    code_ = &fn.code;
    // ctx is a local object, so fn_ is valid only until this method ends and is cleared there.
    fn_ = &ctx;
    lastLine_ = -1;
    nest_.clear();
    loops_.clear();
    withDepth_ = 0;
    code_->setLocation(where(f.loc));
    code_->opFrame(uint8_t(ctx.params), uint8_t(ctx.slots - ctx.params));
    // The Self and SUPER locals are filled only when the body reads them; their slots are
    // there either way, so the numbering of the other locals does not depend on it.
    if (cls_ && Names(f.body, EK::Self)) {
        code_->op(OP_PUSHSELF);
        code_->opU16(OP_POPLOCAL, uint16_t(ctx.selfSlot));
    }
    if (cls_ && Names(f.body, EK::Super)) {
        code_->op(OP_PUSHSUPER);
        code_->opU16(OP_POPLOCAL, uint16_t(ctx.superSlot));
    }
    body(f.body);
    code_->setLocation(where(f.loc));   // limits of the whole body are reported at its header
    // Only a RETURN as the last top-level statement makes this ending unnecessary; one nested in
    // an IF does not count, since another path may fall through.
    if (f.body.empty() || f.body.back()->k != SK::Return) {
        code_->op(OP_PUSHNIL);
        code_->op(OP_POPRET);
        code_->op(OP_ENDPROC);
    }
    fn_ = nullptr;
    cls_ = nullptr;
}

void Gen::classFunction(const ClassDef& c) {
    if (!functionNames_.insert(c.name).second) fail(c.loc, "function " + c.name + " is defined twice in this file");
    // run() has already turned INLINE methods into entries of ast_.funcs, so they pass this check
    // like the others.
    for (const ClassDef::Method& m : c.methods) {
        bool found = false;
        for (const Func& f : ast_.funcs) found |= f.name == c.name + ":" + m.name;
        if (!found) fail(m.loc, "method " + m.name + " of CLASS " + c.name + " has no body in this file");
    }
    const Loc& l = c.loc;
    // The static that keeps the class handle is entered in no name map, so source code cannot name
    // it.
    const int handle = ++statics_;
    FuncCtx ctx;
    fn_ = &ctx;
    Function& fn = mod_->addFunction(c.name, 0);
    code_ = &fn.code;
    code_->setLocation(where(l));
    code_->opFrame(0, 0);
    code_->opU16(OP_LINE, uint16_t(l.line > 65535 ? 65535 : l.line));
    const int made = code_->newLabel();
    // The definition runs only while the handle is NIL; later calls jump straight to made.
    code_->opU16(OP_PUSHSTATIC, uint16_t(handle));
    code_->op(OP_PUSHNIL);
    code_->op(OP_EXACTEQ);
    code_->jump(OP_JUMPFALSE, made);
    // a block of this module identifies the module that defines the class
    auto moduleBlock = [&](const std::string& fnName) {
        Code& b = code_->beginBlock();
        b.opFrame(0, 0);
        b.opSym(OP_PUSHSYMNIL, fnName);
        b.opU16(OP_FUNC, 0);
        b.op(OP_ENDBLOCK);
        code_->endBlock();
    };
    sym(OP_PUSHSYMNIL, "__CLASSDEF", l);
    genString(c.name);
    moduleBlock(c.name);
    if (!c.parent.empty()) {
        // The parent is obtained by calling its class function, which defines that class first if
        // it has not been defined yet.
        sym(OP_PUSHSYMNIL, c.parent, l);
        code_->opU16(OP_FUNC, 0);
    }
    code_->opU16(OP_FUNC, c.parent.empty() ? 2 : 3);
    // The handle is stored at once, because each of the following calls reads it back from the
    // static.
    code_->opU16(OP_POPSTATIC, uint16_t(handle));
    for (size_t i = 0; i < c.data.size();) {
        // consecutive declarations of one kind and scope without INIT share one call
        size_t j = i + 1;
        // With A and B uninitialised and alike, followed by C with INIT 0, two calls result: one
        // for A and B with NIL, one for C with 0. An entry with INIT always stands alone, and j
        // starts at i + 1, so the loop advances.
        std::vector<std::string> names = c.data[i].names;
        while (!c.data[i].init && j < c.data.size() && !c.data[j].init &&
               c.data[j].kind == c.data[i].kind && c.data[j].scope == c.data[i].scope) {
            names.insert(names.end(), c.data[j].names.begin(), c.data[j].names.end());
            ++j;
        }
        code_->setLocation(where(c.data[i].loc));
        sym(OP_PUSHSYMNIL, "__CLASSDAT", c.data[i].loc);
        code_->opU16(OP_PUSHSTATIC, uint16_t(handle));
        genNumber(c.data[i].kind, true, 1, 0);
        genNumber(c.data[i].scope, true, 1, 0);
        for (const std::string& n : names) genString(n);
        code_->opU16(OP_ARRAYGEN, uint16_t(names.size()));
        if (c.data[i].init) gen(*c.data[i].init);
        else code_->op(OP_PUSHNIL);
        // The five arguments are the handle, kind, scope, array of names and initial value; the
        // count must follow any change to the pushes above.
        code_->opU16(OP_DO, 5);
        i = j;
    }
    for (const ClassDef::Method& m : c.methods) {
        const std::string target = c.name + ":" + m.name;
        if (target.size() > 58) fail(m.loc, "method function name " + target + " is longer than 58 characters");
        code_->setLocation(where(m.loc));
        sym(OP_PUSHSYMNIL, "__CLASSMET", m.loc);
        code_->opU16(OP_PUSHSTATIC, uint16_t(handle));
        genNumber(m.resultKind, true, 1, 0);
        genNumber(m.scope, true, 1, 0);
        genString(m.name);
        moduleBlock(target);
        genString(target);
        code_->opU16(OP_DO, 6);
    }
    // Classifies what a property reads or writes: 1 for data of kind 0, 2 for data of another
    // kind, 0 for a name that is not data of this class. Inherited data also gives 0, because only
    // c.data is searched.
    auto targetKind = [&](const std::string& name) {
        for (const ClassDef::Data& d : c.data)
            for (const std::string& n : d.names)
                if (n == name) return d.kind == 0 ? 1 : 2;
        return 0;
    };
    for (const ClassDef::Property& p : c.props) {
        code_->setLocation(where(p.loc));
        sym(OP_PUSHSYMNIL, "__CLASSPTY", p.loc);
        code_->opU16(OP_PUSHSTATIC, uint16_t(handle));
        genNumber(p.scope, true, 1, 0);
        genString(p.name);
        genString(p.read);
        genNumber(targetKind(p.read), true, 1, 0);
        // A property without a write target omits both the name and its kind, which makes 5
        // arguments instead of 7.
        if (!p.write.empty()) {
            genString(p.write);
            genNumber(targetKind(p.write), true, 1, 0);
        }
        code_->opU16(OP_DO, p.write.empty() ? 5 : 7);
    }
    // First and later calls meet here, and the result of __CLASSOBJ for the handle becomes the
    // return value.
    code_->bind(made);
    sym(OP_PUSHSYMNIL, "__CLASSOBJ", l);
    code_->opU16(OP_PUSHSTATIC, uint16_t(handle));
    code_->opU16(OP_FUNC, 1);
    code_->op(OP_POPRET);
    code_->op(OP_ENDPROC);
    fn_ = nullptr;
}

std::unique_ptr<Module> Gen::run() {
    // INLINE methods become method functions right after their class
    std::vector<FileAst::Unit> order;
    // A separate order list is built because each INLINE method adds a unit while ast_.order is
    // being walked.
    for (const FileAst::Unit& u : ast_.order) {
        order.push_back(u);
        if (!u.isClass) continue;
        ClassDef& c = ast_.classes[u.index];
        for (ClassDef::Method& m : c.methods) {
            if (!m.inlineBody) continue;
            Func f;
            f.name = c.name + ":" + m.name;
            f.flags = 1;
            f.loc = m.loc;
            f.cls = c.name;
            f.params = m.params;
            // The inline expression becomes the body of a one-statement function, RETURN
            // expression, and function() then handles it like a written method.
            StmtP r(new Stmt(SK::Return, m.loc));
            r->e = std::move(m.inlineBody);
            f.body.push_back(std::move(r));
            // The index is taken before the push_back, when the size equals the position the new
            // function will get.
            order.push_back({false, int(ast_.funcs.size())});
            ast_.funcs.push_back(std::move(f));
            m.inlineBody.reset();
            m.params.clear();
        }
    }
    for (const ClassDef& c : ast_.classes) {
        // A duplicate is reported and the later class replaces the earlier in the map; the error
        // makes run() return null further down.
        if (classes_.count(c.name)) diag_.error(c.loc.file, c.loc.line, c.loc.col, "CLASS " + c.name + " is declared twice");
        classes_[c.name] = &c;
    }
    if (order.empty()) {
        diag_.error(0, 1, 1, "no FUNCTION, PROCEDURE, CLASS or statement in this file");
        return nullptr;
    }
    const FileAst::Unit& first = order[0];
    const std::string name = first.isClass ? ast_.classes[first.index].name : ast_.funcs[first.index].name;
    mod_.reset(new Module(name));
    // File declarations come before the units, so their names are known in all of them. fn_ is
    // still null here, which sends the names to the file-wide maps.
    for (const StmtP& s : ast_.fileDecls) {
        try {
            declare(*s);
        } catch (GenError&) {
        }
    }
    for (const FileAst::Unit& u : order) {
        try {
            if (u.isClass) classFunction(ast_.classes[u.index]);
            else function(ast_.funcs[u.index]);
        } catch (GenError&) {
            // The context that fn_ pointed to is gone after the unwinding, so it is cleared before
            // the next unit.
            fn_ = nullptr;
            cls_ = nullptr;
        }
        if (diag_.full()) break;
    }
    if (diag_.any()) return nullptr;
    // Set after all units, since functions add statics and each class adds one for its handle.
    mod_->setStatics(uint16_t(statics_));
    std::string err;
    if (!mod_->finish(&err)) {
        size_t a = 0;
        // finish() may return several messages separated by newlines, and each becomes its own
        // diagnostic. A last line without a newline ends at the size of the text.
        while (a < err.size()) {
            size_t b = err.find('\n', a);
            if (b == std::string::npos) b = err.size();
            diag_.add(err.substr(a, b - a));
            a = b + 1;
        }
        return nullptr;
    }
    return std::move(mod_);
}

std::unique_ptr<Module> Generate(FileAst& ast, Diagnostics& diag) {
    // ast is changed by the run: INLINE bodies move out of their classes into new functions, so a
    // tree serves for one generation only.
    Gen g(ast, diag);
    return g.run();
}

}  // namespace xbc

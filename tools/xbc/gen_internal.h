// State of the code generator shared by its translation units: name scopes of functions
// and code blocks, the open control structures, and the emit helpers.
#pragma once
#include "codegen.h"
#include <map>
#include <set>

namespace xbc {

struct GenError {};

enum class VarKind { BlockParam, Local, OuterLocal, Static, Field, Memvar, Undeclared };
struct Var { VarKind k; int index; std::string alias; };

struct FuncCtx {
    std::map<std::string, int> locals;            // name -> slot
    std::map<std::string, int> statics;           // name -> module static
    std::set<std::string> memvars;
    std::map<std::string, std::string> fields;    // name -> alias ("" current area)
    int params = 0, nextSlot = 0, slots = 0;      // slots: parameters + locals
    int selfSlot = 0, superSlot = 0;              // methods only
    bool initCode = false;                        // statics-init code: no locals
};

struct BlockCtx {
    std::vector<std::string> params;
    bool usesOuter = false;
    BlockCtx* parent = nullptr;
};

class Gen {
public:
    Gen(FileAst& ast, Diagnostics& d) : ast_(ast), diag_(d) {}
    std::unique_ptr<Module> run();

    // expressions (gen_expr.cpp)
    void gen(const Expr& e);
    void genVoid(const Expr& e);
    void genArgs(const std::vector<ExprP>& args);
    void genAssign(const Expr& e, bool value);
    void genIncDec(const Expr& e, bool value);
    void storeTop(const Expr& target);
    void genBlock(const Expr& e);
    void genAlias(const Expr& e);
    void genAliasNumber(const Expr& aliasPart);
    void genNumber(double v, bool isInt, int width, int dec);
    void genString(const std::string& s);
    void pushVar(const Expr& name);
    void pushRef(const Expr& name);
    void pushSelf(const Expr& at, bool super);
    bool genCall(const Expr& e, bool value);
    Var resolve(const std::string& name, const Loc& l);

    // statements (gen_stmt.cpp)
    void stmt(const Stmt& s);
    void body(const Body& b);
    void function(const Func& f);
    void classFunction(const ClassDef& c);
    void declare(const Stmt& s);
    void cleanups(size_t downTo);

    [[noreturn]] void fail(const Loc& l, const std::string& msg);
    void sym(int op, const std::string& name, const Loc& l);      // functions, messages
    void varSym(int op, const std::string& name, const Loc& l);   // fields, memvars, aliases
    std::string where(const Loc& l) const { return diag_.where(l.file, l.line, l.col); }

    FileAst& ast_;
    Diagnostics& diag_;
    std::unique_ptr<Module> mod_;
    Code* code_ = nullptr;
    FuncCtx* fn_ = nullptr;
    BlockCtx* blk_ = nullptr;
    int lastLine_ = -1;

    // module
    int statics_ = 0;
    std::map<std::string, int> fileStatics_;
    std::set<std::string> fileMemvars_;
    std::map<std::string, std::string> fileFields_;
    std::map<std::string, const ClassDef*> classes_;
    std::set<std::string> functionNames_;
    const ClassDef* cls_ = nullptr;   // class of the method being generated

    // open structures: 'S' sequence, 'W' WITH OBJECT; loops remember the depth at entry
    std::vector<char> nest_;
    struct Loop { int exitLabel, loopLabel; size_t nest; };
    std::vector<Loop> loops_;
    int withDepth_ = 0;
};

}  // namespace xbc

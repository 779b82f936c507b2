// The syntax tree of a source file: expressions, statements, functions and class
// declarations, as the parser builds them and the code generator walks them.
#pragma once
#include <stdint.h>
#include <memory>
#include <string>
#include <vector>

namespace xbc {

struct Loc { int file = 0, line = 0, col = 0; };

enum class EK {
    Nil, Number, String, Logical,
    Name,        // s: the name as written (resolved by the generator)
    Array,       // list: elements
    Block,       // params, list: body expressions
    Call,        // s: function name, or a: macro name expression (&x()); list: arguments
    Send,        // a: receiver (null: the WITH OBJECT value); s: message; list; argList
    Index,       // a: base; list: indexes
    Alias,       // a: alias part (Name, Number or List); b: Name (field) or List (paren)
    Macro,       // a: expression giving the text (&name, &(expr))
    Unary,       // op: NEGATE; a
    Binary,      // op: the instruction; a, b
    And, Or, Not,
    Assign,      // op: 0 for :=, else the arithmetic instruction; a: target; b: value
    PreInc, PreDec, PostInc, PostDec,   // a
    IIf,         // a: condition; b, c
    Ref,         // a: Name passed by reference
    Self, Super,
    List,        // list: expressions, the value is the last
    ArrayDim,    // list: dimensions (LOCAL a[n, m])
    Skipped,     // an empty argument (NIL)
};

struct Expr;
using ExprP = std::unique_ptr<Expr>;

struct Expr {
    EK k;
    Loc loc;
    std::string s;
    double num = 0;
    int width = 0, dec = 0;
    bool isInt = false;
    bool logical = false;
    int op = 0;
    bool argList = false;
    ExprP a, b, c;
    std::vector<ExprP> list;
    std::vector<std::string> params;   // Block: upper case
    Expr(EK kind, Loc l) : k(kind), loc(l) {}
};

enum class SK {
    Expr, If, While, For, Case, Seq, With, Exit, Loop, Return, Break, Quit,
    Local, Static, Private, Public, Parameters, Memvar, Field,
};

struct Stmt;
using StmtP = std::unique_ptr<Stmt>;
using Body = std::vector<StmtP>;

struct Decl {
    std::string name;   // upper case
    Loc loc;
    ExprP init;         // null: none
    std::string alias;  // FIELD ... IN alias
};

struct Arm {
    ExprP cond;         // null: ELSE / OTHERWISE
    Body body;
    Loc loc;
};

struct Stmt {
    SK k;
    Loc loc;
    ExprP e;            // Expr, Return, Break, With: the expression; For: the variable
    ExprP from, to, step;
    std::string name;   // Seq: RECOVER USING variable (upper case, "" = none)
    Loc nameLoc;
    std::vector<Arm> arms;   // If, Case (the last may have no condition)
    Body body, recover;      // While, For, Seq, With; Seq: RECOVER part
    bool hasRecover = false;
    std::vector<Decl> decls;
    Stmt(SK kind, Loc l) : k(kind), loc(l) {}
};

struct Func {
    std::string name;           // symbol name, upper case (INIT/EXIT names end in $)
    uint8_t flags = 0;          // 0 public, 1 file-local, 2 INIT, 4 EXIT
    Loc loc;
    std::vector<std::string> params;   // upper case
    Body body;
    bool implicit = false;      // statements before the first FUNCTION of a file
    std::string cls;            // methods: the class (upper case); "" for functions
};

struct ClassDef {
    std::string name, parent;   // upper case; parent "" when none
    Loc loc;
    struct Data { std::vector<std::string> names; ExprP init; int kind; int scope; Loc loc; };
    struct Method { std::string name; int resultKind; int scope; Loc loc; ExprP inlineBody;
                    std::vector<std::string> params; };
    struct Property { std::string name, read, write; int scope; Loc loc; };
    std::vector<Data> data;
    std::vector<Method> methods;   // name is the message (setters start with _)
    std::vector<Property> props;
};

// A file in source order: functions and classes, and the file-wide declarations.
struct FileAst {
    std::vector<Func> funcs;
    std::vector<ClassDef> classes;
    struct Unit { bool isClass; int index; };
    std::vector<Unit> order;
    std::vector<StmtP> fileDecls;   // STATIC, MEMVAR and FIELD before the first function
    std::string stem;               // upper-case file name without directory and extension
};

}  // namespace xbc

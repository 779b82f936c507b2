// One compilation: for each file, preprocess, parse and generate; collect the messages. A
// public function defined by two of the files is an error of the compilation.
#include "compiler.h"
#include "codegen.h"
#include "encoding.h"
#include "parser.h"
#include "preproc.h"
#include "../pcode/publics.h"

namespace xbc {
namespace {

// The upper-case file name without directory and extension: the implicit procedure's name.
std::string Stem(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string s = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = s.find_last_of('.');
    // A dot in first place does not start an extension, so a file named .xa keeps its whole name.
    if (dot != std::string::npos && dot > 0) s = s.substr(0, dot);
    // 58 is also the longest name that the generator's sym() accepts.
    if (s.size() > 58) s.resize(58);
    return s.empty() ? "MAIN" : Upper(s);
}

bool CompileOne(const std::string& name, const std::string& text,
                const std::vector<std::string>& includeDirs, CompileResult* out) {
    Sources src;
    src.add(name, text);
    // diag holds a reference to src, so src has to be declared first and outlive it.
    Diagnostics diag(src);
    std::vector<Token> toks;
    Preprocess(src, 0, includeDirs, diag, &toks);
    FileAst ast;
    Parse(toks, src, Stem(name), diag, &ast);
    std::unique_ptr<Module> m;
    // Parsing runs even after preprocessor errors, so one run reports both kinds, but generation
    // needs a tree without errors. Generate can report more, which is why the messages are copied
    // only afterwards.
    if (!diag.any()) m = Generate(ast, diag);
    for (const std::string& e : diag.list()) out->errors.push_back(e);
    if (!m) return false;
    out->modules.push_back(std::move(m));
    return true;
}

}  // namespace

bool CompileText(const std::string& name, const std::string& text,
                 const std::vector<std::string>& includeDirs, CompileResult* out) {
    std::string converted = text, error;
    if (!SourceTo1252(name, &converted, &error)) {
        out->errors.push_back(error);
        return false;
    }
    return CompileOne(name, converted, includeDirs, out);
}

bool CompileFiles(const std::vector<std::string>& paths, const std::vector<std::string>& includeDirs,
                  CompileResult* out) {
    bool ok = true;
    std::vector<PublicFunction> defs;   // the files' public functions, checked across files
    for (const std::string& p : paths) {
        std::string text, error;
        if (!ReadSource(p, &text, &error)) {
            out->errors.push_back(error);
            ok = false;
            continue;
        }
        if (!CompileOne(p, text, includeDirs, out)) {
            ok = false;
            continue;
        }
        AddPublicFunctions(*out->modules.back(), p, &defs);
    }
    for (const std::string& e : DefinedTwice(defs)) {
        out->errors.push_back(e);
        ok = false;
    }
    if (!ok) out->modules.clear();
    return ok;
}

}  // namespace xbc

// The runner's interactive prompt: reads a unit (one line, or the lines of a control
// structure or of a FUNCTION / PROCEDURE up to its closing RETURN), compiles it in memory and
// runs it at once. Memory variables, work areas and settings persist from unit to unit; a
// function typed at the prompt stays callable. A LOCAL typed as a line declares a PRIVATE
// (a line's own locals would end with it). An error is reported on standard error and the
// prompt goes on; any failed unit makes the exit code 1, as for a program. QUIT or the end
// of input leaves. A terminal gets line editing and history; other input is read as plain
// lines with no prompt shown.
#include "prompt.h"
#include "../xbc/compiler.h"
#include "image.h"
#include "lang/errors.h"
#include "runtime/services.h"
#include "runtime/symbols.h"
#include "runtime/vm.h"
#include <ctype.h>
#include <editline/readline.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace xbrun {
namespace {

// The prompt's own functions, compiled when it starts. Errors that DEFERROR answers with a
// default (division by zero, a file in use, a failed append lock) keep its answer; any other
// error is reported and breaks out of the unit.
const char kSupport[] =
    "PROCEDURE __DotStart\n"
    "   ErrorBlock({|e| __DotFault(e)})\n"
    "RETURN\n"
    "FUNCTION __DotFault(e)\n"
    "   IF e:GenCode == 5 .OR. (e:CanDefault .AND. (e:GenCode == 40 .OR. "
    "(e:GenCode == 21 .AND. e:OsCode == 32)))\n"
    "      RETURN DefError(e)\n"
    "   ENDIF\n"
    "   OutErr(ErrorMessage(e) + Chr(10))\n"
    "   ErrorLevel(1)\n"
    "   Break(e)\n"
    "RETURN NIL\n";

const char kSourceName[] = "prompt";

// How the first words of a line change the nesting of the unit being read. `defines` opens
// a function definition (only as the unit's first line); RETURN closes it at its own level.
struct Step {
    const char* word;
    size_t min;           // shortest abbreviation
    const char* second;   // a second word that must follow, or null
    int change;
    bool defines;
};
const Step kSteps[] = {
    {"FUNCTION", 4, nullptr, 1, true},     {"PROCEDURE", 4, nullptr, 1, true},
    {"STATIC", 4, "FUNCTION", 1, true},    {"STATIC", 4, "PROCEDURE", 1, true},
    {"IF", 2, nullptr, 1, false},          {"DO", 2, "WHILE", 1, false},
    {"DO", 2, "CASE", 1, false},           {"WHILE", 4, nullptr, 1, false},
    {"FOR", 3, nullptr, 1, false},         {"BEGIN", 5, nullptr, 1, false},
    {"WITH", 4, nullptr, 1, false},        {"ENDIF", 4, nullptr, -1, false},
    {"ENDDO", 4, nullptr, -1, false},      {"NEXT", 4, nullptr, -1, false},
    {"ENDCASE", 4, nullptr, -1, false},    {"END", 3, nullptr, -1, false},
    {"ENDSEQUENCE", 11, nullptr, -1, false}, {"ENDWITH", 7, nullptr, -1, false},
};

std::vector<std::string> s_includeDirs;
bool s_terminal;
FILE* s_screen;     // standard output as it was; stdout writes through to it
bool s_midLine;     // the last byte written to the screen was not a line end
unsigned s_units;

bool Abbreviates(const std::string& w, const char* word, size_t min) {
    return w.size() >= min && w.size() <= strlen(word) && strncmp(w.c_str(), word, w.size()) == 0;
}

// The upper-cased word starting at `at` (after blanks); `at` moves past it.
std::string Word(const std::string& line, size_t* at) {
    size_t p = *at;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) p++;
    std::string w;
    for (; p < line.size() && (isalnum((unsigned char)line[p]) || line[p] == '_'); p++)
        w += char(toupper((unsigned char)line[p]));
    *at = p;
    return w;
}

// The change of nesting the line makes; *defines is set by the first line of a definition.
int NestingChange(const std::string& line, int depth, bool first, bool* defines) {
    size_t at = 0;
    const std::string w1 = Word(line, &at);
    size_t after = at;
    while (after < line.size() && line[after] == ' ') after++;
    if (w1.empty() || (after < line.size() && strchr(":=[+-*/", line[after])))
        return 0;   // an assignment or a send to a variable of that name
    const std::string w2 = Word(line, &at);
    for (const Step& s : kSteps) {
        if (!Abbreviates(w1, s.word, s.min)) continue;
        if (s.second && !Abbreviates(w2, s.second, 4)) continue;
        if (s.defines) {
            if (!first) return 0;
            *defines = true;
        }
        return s.change;
    }
    return *defines && depth == 1 && Abbreviates(w1, "RETURN", 4) ? -1 : 0;
}

// Writes the held console output, and on a terminal ends its last line so that the prompt
// starts a line of its own.
void FlushOutput() {
    xb::ConsoleFlush();
    fflush(stdout);
    if (s_terminal && s_midLine) {
        fputc('\n', s_screen);
        fflush(s_screen);
        s_midLine = false;
    }
}

ssize_t WriteScreen(void*, const char* buf, size_t n) {
    const size_t k = fwrite(buf, 1, n, s_screen);
    fflush(s_screen);
    if (k) s_midLine = buf[k - 1] != '\n';
    return ssize_t(k);
}

bool ReadLine(bool more, std::string* line) {
    FlushOutput();
    if (s_terminal) {
        // The editor (set up by its first call) works in the terminal's character set; the
        // runtime stays in "C".
        setlocale(LC_CTYPE, "");
        char* text = readline(more ? "... " : ". ");
        setlocale(LC_CTYPE, "C");
        if (!text) return false;
        if (text[0]) add_history(text);
        *line = text;
        free(text);
        return true;
    }
    // Byte by byte, so that what follows the line stays for the program's own reads of
    // standard input (ACCEPT, WAIT, INKEY).
    line->clear();
    char c;
    ssize_t n;
    while ((n = read(STDIN_FILENO, &c, 1)) == 1 && c != '\n') *line += c;
    if (n != 1 && line->empty()) return false;
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return true;
}

// Reads the next unit into *text; false at the end of input with nothing read. A line
// ending in ';' continues on the next one.
bool ReadUnit(std::string* text, bool* defines) {
    text->clear();
    *defines = false;
    int depth = 0;
    std::string line;
    while (ReadLine(!text->empty(), &line)) {
        if (text->empty() && line.find_first_not_of(" \t") == std::string::npos) continue;
        depth += NestingChange(line, depth, text->empty(), defines);
        *text += line + "\n";
        const size_t last = line.find_last_not_of(" \t");
        if (depth <= 0 && (last == std::string::npos || line[last] != ';')) return true;
    }
    return !text->empty();   // an unfinished unit is compiled as it stands: its error shows
}

// A LOCAL line declares PRIVATEs instead.
void LocalAsPrivate(std::string* text) {
    size_t at = 0;
    const std::string w = Word(*text, &at);
    if (Abbreviates(w, "LOCAL", 4)) text->replace(at - w.size(), w.size(), "PRIVATE");
}

void Fail(const std::string& message) {
    fprintf(stderr, "%s\n", message.c_str());
    xb::g_errorLevel = 1;
}

// "prompt:L:C: message" with L counted from the unit's first line.
std::string UnitPlace(const std::string& error, int offset) {
    const std::string lead = std::string(kSourceName) + ":";
    if (error.compare(0, lead.size(), lead) != 0) return error;
    char* end;
    const long line = strtol(error.c_str() + lead.size(), &end, 10);
    if (*end != ':') return error;
    return lead + std::to_string(line - offset > 0 ? line - offset : 1) + end;
}

// Compiles the source, registers its modules and runs their INIT phases (statics first).
bool Load(const std::string& source, int offset) {
    xbc::CompileResult r;
    if (!xbc::CompileText(kSourceName, source, s_includeDirs, &r)) {
        for (const std::string& e : r.errors) Fail(UnitPlace(e, offset));
        return false;
    }
    std::string err;
    if (!LoadModules(r.modules, &err, xb::RegisterModuleArea)) {
        Fail("xbrun: " + err);
        return false;
    }
    for (int statics = 1; statics >= 0; statics--) {
        uint32_t n;
        xb::DynamicSymbol** init = xb::InitList(&n);
        for (uint32_t i = n; i-- > 0; init = xb::InitList(&n))
            if ((strcmp(init[i]->name, "STATICS$") == 0) == (statics == 1)) xb::CallWithArguments(init[i]);
    }
    xb::ReleaseInitList();
    return true;
}

// A definition is registered as typed; any other unit becomes a procedure that runs it
// inside a sequence (which the error block breaks to) and keeps the PRIVATEs it made.
void RunUnit(std::string text, bool defines) {
    if (defines) {
        Load(text, 0);
        return;
    }
    LocalAsPrivate(&text);
    const std::string name = "__DOTLINE" + std::to_string(++s_units);
    if (Load("PROCEDURE " + name + "\nBEGIN SEQUENCE\n" + text + "END SEQUENCE\n__DotKeep()\nRETURN\n", 2))
        xb::CallWithArguments(xb::FindSymbol(name.c_str()));
}

void Native_DOTPROMPT() {
    if (!Load(kSupport, 0)) return;
    xb::CallWithArguments(xb::FindSymbol("__DOTSTART"));
    if (s_terminal) {
        s_screen = stdout;
        static const cookie_io_functions_t kScreen = {nullptr, WriteScreen, nullptr, nullptr};
        stdout = fopencookie(nullptr, "w", kScreen);
        rl_outstream = fdopen(STDOUT_FILENO, "w");   // the typed text is the terminal's own
    }
    std::string text;
    bool defines;
    while (ReadUnit(&text, &defines)) RunUnit(text, defines);
    FlushOutput();
    if (s_terminal) fputc('\n', s_screen);
}

// The line procedure's PRIVATEs pass to the prompt, its caller.
void Native_DOTKEEP() {
    xb::Item* line = xb::CallerOf(xb::vm.frame);
    xb::AdoptPrivates(line, xb::CallerOf(line));
}

alignas(64) xb::SymbolRecord s_records[] = {
    {}, {"__DOTPROMPT", 0, {Native_DOTPROMPT}}, {"__DOTKEEP", 0, {Native_DOTKEEP}},
};

}  // namespace

int RunPrompt(const std::vector<std::string>& includeDirs) {
    s_includeDirs = includeDirs;
    s_terminal = isatty(STDIN_FILENO);
    xb::AddModuleArea(s_records, s_records + sizeof s_records / sizeof s_records[0]);
    xb::SetErrorDirectory("./");
    static char program[] = "xbrun";
    static char* args[] = {program, nullptr};
    return xb::StartUp(1, args);
}

}  // namespace xbrun

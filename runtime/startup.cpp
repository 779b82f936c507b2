// Start-up and shut-down: the sequence from the process entry to the main procedure, the INIT
// phases, the command-line arguments, ERRORLEVEL and __QUIT, and the ordered teardown, whose
// steps each run at most once however often the shut-down is entered again.
#include "runtime/vm.h"
#include "runtime/memory.h"
#include "runtime/platform.h"
#include "runtime/raise.h"
#include "runtime/services.h"
#include "runtime/settings.h"
#include <string.h>
#include <stdlib.h>

namespace xb {

// Brings the runtime up in a fixed order, calls the program's procedures through the evaluation
// stack and then takes everything down again. StartUp builds the heap, stack and symbol index
// before RunProgram starts the INIT procedures and the main one. Each call pushes a symbol, a NIL
// Item and the arguments, then hands over to CallDo. Control ends in ShutDown, reached from
// StartUp or __QUIT, which exits the process and so does not return. Its static counter and flag
// tell a first entry from a nested one.
int32_t g_errorLevel;

// Start-up pieces of the other runtime files.
void InitDispatch();
void StackTopParticipant(int event, uint32_t* save);
void InterruptInit();
void TerminationBegins();

char* g_nativeStackFloor;

// ---- command line -------------------------------------------------------------------------

static char** s_args;
// Entry 0 is the program's own name, so arguments start at 1.
static int s_argCount;

// Spaces and tabs separate tokens; a token that starts with a double quote runs to the next
// double quote and keeps both; no escapes.
static void SplitCommandLine(const char* raw) {
    int cap = 8;
    s_args = (char**)Alloc(SizeMul((uint32_t)cap, sizeof(char*)));
    s_argCount = 0;
    const char* p = raw;
    for (;;) {
        while (*p == ' ' || *p == '\t') p++;
        if (!*p) break;
        const char* start = p;
        // A closing quote ends the token even with no blank after it: "a b"c gives "a b" and c. A
        // quote inside a token is ordinary text, so x"a b" gives x"a and b".
        if (*p == '"') {
            p++;
            while (*p && *p != '"') p++;
            // An unclosed quote leaves p on the terminating NUL, which ends the outer loop.
            if (*p) p++;
        } else {
            while (*p && *p != ' ' && *p != '\t') p++;
        }
        uint32_t n = (uint32_t)(p - start);
        char* tok = (char*)Alloc(SizeAdd(n, 1));
        memcpy(tok, start, n);
        tok[n] = 0;
        if (s_argCount == cap) {
            cap *= 2;
            s_args = (char**)Realloc(s_args, SizeMul((uint32_t)cap, sizeof(char*)));
        }
        s_args[s_argCount++] = tok;
    }
}

static void ReleaseArguments() {
    for (int i = 0; i < s_argCount; i++) FreeMemory(s_args[i]);
    FreeMemory(s_args);
    s_args = nullptr;
    s_argCount = 0;
}

int ArgumentCount() { return s_argCount; }
const char* Argument(int i) { return i >= 0 && i < s_argCount ? s_args[i] : nullptr; }

// A slash in first or second place marks a switch, so a/b is skipped as well as /b.
static bool IsSwitch(const char* t) { return t[0] == '/' || (t[0] && t[1] == '/'); }

// Returns false with the stack untouched when the symbol is null or has no entry, as with a name
// that was merely interned.
bool CallWithArguments(DynamicSymbol* s) {
    if (!s || !s->entry) return false;
    SetSymbol(++vm.top, s);
    (++vm.top)->type = T_NIL;
    uint16_t n = 0;
    for (int i = 1; i < s_argCount; i++) {
        if (IsSwitch(s_args[i])) continue;
        Item* v = ++vm.top;
        // The slot counts as a root as soon as vm.top covers it, so it must hold a valid type
        // before the string is made.
        v->type = T_NIL;
        NewStringFrom(s_args[i], (uint32_t)strlen(s_args[i]), v);
        n++;
    }
    CallDo(n);
    return true;
}

// ---- shut-down hooks ----------------------------------------------------------------------

static ShutdownFn s_hooks[2][16];
static int s_hookCount[2];

// Phase is 0 or 1. Phase 0 hooks run before the teardown flag is set, phase 1 hooks after it;
// within a phase they run in the order added, and beyond 16 they are ignored.
void AddShutdownHook(int phase, ShutdownFn fn) {
    if (s_hookCount[phase] < 16) s_hooks[phase][s_hookCount[phase]++] = fn;
}


// ---- start-up -----------------------------------------------------------------------------

static void RunProgram() {
    uint32_t n;
    DynamicSymbol** init = InitList(&n);
    // Three phases, each from the last registered entry to the first: the statics of every
    // module, then the system INIT, then the rest.
    for (int phase = 0; phase < 3; phase++) {
        // The test comes before the decrement, so the unsigned index is safe at zero: n = 3 visits
        // 2, 1, 0.
        for (uint32_t i = n; i-- > 0;) {
            const char* name = init[i]->name;
            bool statics = strcmp(name, "STATICS$") == 0;
            bool system = strcmp(name, "DRALINIT$") == 0;
            if ((phase == 0 && statics) || (phase == 1 && system) || (phase == 2 && !statics && !system))
                CallWithArguments(init[i]);
            // The list is fetched again after each entry because Append may move it when it grows.
            init = InitList(&n);
        }
    }
    ReleaseInitList();
    if (DynamicSymbol* help = FindSymbol("HELP"); help && help->entry)
        CallWithArguments(FindSymbol("__SETHELPK"));
    DynamicSymbol* appMain = FindSymbol("_APPMAIN");
    if (appMain && appMain->entry) CallWithArguments(appMain);
    else CallWithArguments(FirstSymbol());
}

int StartUp(int argc, char** argv) {
    return StartUpWithCommandLine(argc > 0 ? argv[0] : "", RawCommandLine(argc, argv));
}

int StartUpWithCommandLine(const char* programPath, const char* line) {
    InstallFaultHandler();
    g_nativeStackFloor = NativeStackFloor();
    HeapCreate();
    ErrorChannelInit(programPath);
    StackInit();
    InitDispatch();
    RegisterSymbols();
    static const char* const kAliases = "ABCDEFGHIJK";
    for (int i = 0; kAliases[i]; i++) {
        char name[2] = {kAliases[i], 0};
        Intern(name)->area = (uint16_t)(i + 1);
    }
    Intern("M")->area = 0xFFFF;
    SettingsInit();
    DatesInit();
    AddIdleHandler(GcIdleCheck, 0x2000);
    g_symDralven = Intern("DRALVEN");
    g_symEval = Intern("EVAL");
    AddSeqParticipant(StackTopParticipant);
    InterruptInit();
    SplitCommandLine(line);
    RunProgram();
    ReleaseArguments();
    ShutDown(0);
}

// ---- shut-down ----------------------------------------------------------------------------

// A fatal error, a QUIT or an error inside a step enters the shut-down again from within
// that step. The entry goes on from where the shut-down stands: the EXIT procedure that was
// running is left (the next one runs, unless this entry ends with failure), and a closing
// hook is called again, which goes on after the piece it was closing (rdd/workarea.cpp).
// The entry never returns, so the step it interrupted is abandoned.
static int s_terminations;
static bool s_runExits;
static uint32_t s_nextExit;
static int s_nextHook;
// Set once teardown starts; a further ShutDown then aborts instead of releasing things twice.
static bool s_tearingDown;

[[noreturn]] static void AbortTermination() {
    ErrorWrite("\r\n\r\nAborted during termination");
    ExitProcessNow(1);
}

static void RunExitProcedures() {
    uint32_t n;
    while (s_runExits && (ExitList(&n), s_nextExit < n)) {
        SetSymbol(++vm.top, ExitList(&n)[s_nextExit++]);
        (++vm.top)->type = T_NIL;
        CallDo(0);
    }
    s_runExits = false;
}

void ShutDown(int request) {
    s_terminations++;
    if (s_tearingDown) AbortTermination();   // the teardown itself failed
    TerminationBegins();
    ConsoleFlush();
    if (s_terminations == 1) s_runExits = request == 0;
    else if (request != 0) s_runExits = false;
    RunExitProcedures();
    ErrorsClosing();
    for (; s_nextHook < s_hookCount[0]; s_nextHook++) s_hooks[0][s_nextHook]();
    if (s_terminations >= 4) AbortTermination();
    s_terminations++;
    s_tearingDown = true;
    for (int i = 0; i < s_hookCount[1]; i++) s_hooks[1][i]();
    ClearMemvars();
    if (vm.base) {
        for (Item* it = vm.poolEnd; it > vm.poolPtr; --it) it->type = T_NIL;
        vm.poolPtr = vm.poolEnd;
        vm.looseFree = nullptr;
        vm.top = vm.base;
        vm.base->type = T_NIL;
    }
    HeapClosing();
    CollectGarbage(true);
    ReleaseMemvars();
    SettingsRelease();
    ReleaseIdleHandlers();
    ReleaseSymbols();
    StackRelease();
    HeapDestroy();
    ExitProcessNow(request == 1 ? 1 : g_errorLevel);
}

// ---- ERRORLEVEL and __QUIT ----------------------------------------------------------------

static void Native_ERRORLEVEL() {
    int32_t old = g_errorLevel;
    if (vm.argCount >= 1) {
        // The frame starts with the symbol and the NIL Item, so the first argument is at offset 2.
        Item* a = Dereference(vm.frame + 2);
        // Doubles are truncated; a value of another type sets 0.
        g_errorLevel = (a->type & T_INTEGER) ? a->u.i : (a->type & T_DOUBLE) ? TruncToInt(a->u.d) : 0;
    }
    SetInt(ReturnItem(), old, 0);
}

static void Native_QUIT() { ShutDown(0); }

// RegisterSymbols passes over the empty first record because it has no name.
XB_SYMBOLS SymbolRecord kStartupNatives[] = {
    {}, {"ERRORLEVEL", 0, {Native_ERRORLEVEL}}, {"__QUIT", 0, {Native_QUIT}},
};

}  // namespace xb

// Test built-ins over the file services: raw opens, creates, locks, reads and writes by
// handle, the open-with-search raising its error as the table drivers do, and a second copy
// of the program run as a child process (its exit code is the answer).
#include "lang/files.h"
#include "lang/errors.h"
#include "runtime/vm.h"
#include "runtime/memory.h"
#include <stdio.h>
#include <string.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace xb {

// Gives test programs direct access to the file services through functions they call by name,
// listed in the symbol table at the end. Arguments count from 1, the first lying at vm.frame + 2,
// and are fetched by small helpers that turn a missing one into null, 0 or an empty text. Results
// go to the return item, mostly as a number or a logical. The natives share one piece of state:
// the name buffer that FSEARCH fills and FSEARCHNAME reads back.
static Item* Arg(uint16_t k) { return k <= vm.argCount ? Dereference(vm.frame + k + 1) : nullptr; }
// Drops any fraction, so 2.9 becomes 2; a value that is not numeric counts as 0.
static int64_t Num(uint16_t k) { Item* a = Arg(k); return a && IsNumeric(a) ? (int64_t)NumOf(a) : 0; }
// Cuts a long text to size - 1 bytes and always ends it with a zero, so a 300-byte buffer takes
// 299 characters. size must be at least 1.
static void Text(uint16_t k, char* out, size_t size) {
    Item* a = Arg(k);
    size_t n = a && IsString(a) ? StrLen(a) : 0;
    if (n >= size) n = size - 1;
    if (n) memcpy(out, StrData(a), n);
    out[n] = 0;
}
static void Answer(int64_t v) { SetDouble(ReturnItem(), (double)v, 0, 0); }

static void Native_FOPENX() {
    char name[300];
    Text(1, name, sizeof name);
    Answer(FileOpen(name, (uint16_t)Num(2)));
}

static void Native_FCREATEX() {
    char name[300];
    Text(1, name, sizeof name);
    Answer(FileCreate(name, 0));
}

static void Native_FCLOSEX() { SetLogical(ReturnItem(), FileClose((FileHandle)Num(1))); }

// FLOCKX(h, offset, length, lUnlock)
static void Native_FLOCKX() {
    Item* u = Arg(4);
    // Only a logical true as the fourth argument unlocks; leaving it out, or passing another type,
    // locks.
    SetLogical(ReturnItem(), FileLock((FileHandle)Num(1), (uint64_t)Num(2), (uint64_t)Num(3),
                                      u && u->type == T_LOGICAL && u->u.i));
}

static void Native_FWRITEX() {
    Item* a = Arg(2);
    Answer(FileWrite((FileHandle)Num(1), a ? StrData(a) : "", a ? (uint16_t)StrLen(a) : 0));
}

static void Native_FREADX() {
    char buf[256];
    int32_t n = FileRead((FileHandle)Num(1), buf, (uint16_t)(Num(2) < 256 ? Num(2) : 255));
    // A count of zero or below, as from a failed read, gives an empty string.
    NewStringFrom(buf, n > 0 ? (uint32_t)n : 0, ReturnItem());
}

// Measures by seeking to the end, so the handle's position is moved as well.
static void Native_FSIZEX() { Answer(FileSeek((FileHandle)Num(1), 0, 2)); }

static void Native_FRENAMEX() {
    char a[300], b[300];
    Text(1, a, sizeof a);
    Text(2, b, sizeof b);
    SetLogical(ReturnItem(), FileRename(a, b));
}

static void Native_MKDIRX() {
    char a[300];
    Text(1, a, sizeof a);
    SetLogical(ReturnItem(), DirMake(a));
}

static void Native_FERASEX() {
    char a[300];
    Text(1, a, sizeof a);
    SetLogical(ReturnItem(), FileDelete(a));
}

static char s_searchName[kMaxPath + 1];

// FSEARCH(name, ext, flags, pathList): open with search; a failure is raised as an open
// error that can be retried or defaulted, like a table open. Answers the handle or -1.
static void Native_FSEARCH() {
    char name[300], ext[40], list[300];
    Text(1, name, sizeof name);
    Text(2, ext, sizeof ext);
    Text(4, list, sizeof list);
    ErrorDescriptor d = {};
    d.severity = 2;
    d.flags = EF_RETRY | EF_DEFAULT;
    d.subsystem = "TEST";
    d.subcode = 1;
    // Goes round as long as the error's answer asks for a retry. A break sets the unwind marker
    // and leaves no answer; 0 means default and answers -1.
    for (;;) {
        FileHandle h = FileOpenSearch(name, ext[0] ? ext : nullptr, (uint16_t)Num(3),
                                      list[0] ? list : nullptr, &d, s_searchName);
        if (h != kBadHandle) { Answer(h); return; }
        uint16_t r = RaiseRetryable(d);
        if (r == kBreak) { vm.unwind = kBreak; return; }
        if (r == 0) { Answer(-1); return; }
    }
}

static void Native_FSEARCHNAME() { NewStringFrom(s_searchName, (uint32_t)strlen(s_searchName), ReturnItem()); }

// RUNSELF(arg, ...): runs this program again with the arguments; answers its exit code.
static void Native_RUNSELF() {
    char args[8][300];
    // Arguments past the eighth are ignored, since args has eight rows.
    int n = vm.argCount < 8 ? vm.argCount : 8;
    for (int i = 0; i < n; i++) Text((uint16_t)(i + 1), args[i], sizeof args[i]);
#if defined(_WIN32)
    char exe[MAX_PATH + 1], line[3000];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    int used = snprintf(line, sizeof line, "\"%s\"", exe);
    // The line cannot overflow: a quoted path of up to 262 characters plus eight times a blank and
    // 299 characters comes to 2662, below 3000.
    for (int i = 0; i < n; i++) used += snprintf(line + used, sizeof line - used, " %s", args[i]);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // Remains the answer when the process cannot be started.
    DWORD code = 255;
    if (CreateProcessA(exe, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        WaitForSingleObject(pi.hProcess, INFINITE);
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    Answer(code);
#else
    // Puts out what this process has printed so far before the child starts printing.
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        // Room for the program name, eight arguments and the closing null.
        char* argv[10];
        argv[0] = (char*)"child";
        for (int i = 0; i < n; i++) argv[i + 1] = args[i];
        argv[n + 1] = nullptr;
        execv("/proc/self/exe", argv);
        // Reached only if execv fails. _exit skips the exit handlers and buffers inherited from
        // the parent.
        _exit(255);
    }
    int status = 0;
    // Shaped like the wait status of a child that exited with 255, so the line below decodes it to
    // 255. A child ended by a signal answers 255 too.
    if (pid < 0 || waitpid(pid, &status, 0) < 0) status = 255 << 8;
    Answer(WIFEXITED(status) ? WEXITSTATUS(status) : 255);
#endif
}

XB_SYMBOLS SymbolRecord kFileTestNatives[] = {
    {}, {"FOPENX", 0, {Native_FOPENX}}, {"FCREATEX", 0, {Native_FCREATEX}},
    {"FCLOSEX", 0, {Native_FCLOSEX}}, {"FLOCKX", 0, {Native_FLOCKX}},
    {"FWRITEX", 0, {Native_FWRITEX}}, {"FREADX", 0, {Native_FREADX}},
    {"FSIZEX", 0, {Native_FSIZEX}}, {"FRENAMEX", 0, {Native_FRENAMEX}},
    {"MKDIRX", 0, {Native_MKDIRX}}, {"FERASEX", 0, {Native_FERASEX}},
    {"FSEARCH", 0, {Native_FSEARCH}}, {"FSEARCHNAME", 0, {Native_FSEARCHNAME}},
    {"RUNSELF", 0, {Native_RUNSELF}},
};

}  // namespace xb

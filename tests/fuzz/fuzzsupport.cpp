// The fuzz targets' shared harness (see fuzzsupport.h).
#include "tests/fuzz/fuzzsupport.h"
#include "lang/dates.h"
#include "lang/errors.h"
#include "lang/macro.h"
#include "lang/settings.h"
#include "runtime/memory.h"
#include "runtime/platform.h"
#include "runtime/vm.h"
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <map>
#include <vector>

using namespace xb;

namespace xb {
// Start-up pieces of runtime/startup.cpp and its platform files.
void InitDispatch();
void StackTopParticipant(int event, uint32_t* save);
}  // namespace xb

namespace fuzz {

namespace {

// Set once by Init. Path puts it in front of each file name, and RemoveDirectory does nothing
// while it is empty.
std::string g_dir;
// Copies of the drivers' method tables, filled by Init. A map's nodes do not move when another is
// added, so a pointer that Table hands out stays good, and NewArea stores such a pointer in the
// work area.
std::map<std::string, RddMethods> g_tables;

// Answers every message box with 1 and shows nothing, so a run does not wait for a user.
int QuietBox(const char*, const char*, unsigned) { return 1; }

// Stands in the Error slot of both table copies. Its 0 takes the place of whatever the driver's
// own slot would have answered.
uint16_t DefaultAnswer(WorkArea*, ErrorDescriptor*) { return 0; }

// Runs at exit. rmdir takes only an empty directory, so the files go first; the sweep is flat, as
// Path makes names directly under the directory.
void RemoveDirectory() {
    if (g_dir.empty()) return;
    if (DIR* d = opendir(g_dir.c_str())) {
        while (dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) unlink(Path(e->d_name).c_str());
        closedir(d);
    }
    rmdir(g_dir.c_str());
}

// Functions an input's text may reach by name: those that neither touch files, the
// console's input, the process, the error block nor the work areas' positions. Every other
// name is left without its implementation, so a call of it is an undefined function.
const char* const kCallable[] = {
    "AADD", "ABS", "ACLONE", "ACOPY", "ADEL", "AFILL", "AINS", "ALIAS", "ALLTRIM", "ARRAY",
    "ASC", "ASCAN", "ASIZE", "ASORT", "AT", "ATAIL", "BIN2I", "BIN2L", "BIN2W", "BOF", "BREAK",
    "CDOW", "CHR", "CMONTH", "CTOD", "DATE", "DAY", "DELETED", "DESCEND", "DOW", "DTOC", "DTOS",
    "EMPTY", "EOF", "EVAL", "EXP", "FCOUNT", "FIELD", "FIELDGET", "FIELDNAME", "FIELDPOS",
    "FOUND", "I2BIN", "IF", "IIF", "INT", "ISALPHA", "ISDIGIT", "ISLOWER", "ISUPPER", "L2BIN",
    "LASTREC", "LEFT", "LEN", "LOG", "LOWER", "LTRIM", "MAX", "MEMOLINE", "MEMOTRAN", "MIN",
    "MLCOUNT", "MOD", "MONTH", "PADC", "PADL", "PADR", "PCOUNT", "RAT", "RECCOUNT", "RECNO",
    "REPLICATE", "RIGHT", "ROUND", "RTRIM", "SECONDS", "SELECT", "SOUNDEX", "SPACE", "SQRT",
    "STR", "STRTRAN", "STRZERO", "STUFF", "SUBSTR", "TIME", "TRANSFORM", "TRIM", "TYPE",
    "UPPER", "VAL", "VALTYPE", "WORD", "YEAR",
};

// The match is exact and sensitive to case, so a new entry in the list must be spelled just as the
// symbol is, in capitals.
bool Callable(const char* name) {
    for (const char* c : kCallable)
        if (strcmp(c, name) == 0) return true;
    return false;
}

// Clears the entry of each named symbol that is not in kCallable. Records with an empty name have
// no symbol to look at here and are passed over. It has to be the last step of Init, because the
// start-up itself uses a function that is not in the list.
void RestrictFunctions() {
    for (SymbolRecord* r = SymbolAreaStart(); r < SymbolAreaEnd(); ++r) {
        DynamicSymbol* s = r->name[0] ? r->u.sym : nullptr;
        if (s && s->entry && !Callable(s->name)) s->entry = nullptr;
    }
}

// An error block that breaks: an error no driver slot answers unwinds to the harness.
void BreakingErrorBlock() {
    // Evaluating this block once calls ERRORBLOCK, which installs the inner block. ERRORBLOCK is
    // not in kCallable, so this must run before RestrictFunctions; BREAK is in the list, so the
    // installed block can still call it later.
    static const char kText[] = "ERRORBLOCK({|e| BREAK(e)})";
    Item* top = vm.top;
    Item* block = Push();
    SetNil(block);
    if (!MacroCompileBlock(kText, sizeof kText - 1, block) || EvalCodeBlock(block) != 0) {
        fprintf(stderr, "fuzz: the error block could not be set\n");
        abort();
    }
    vm.top = top;
}

}  // namespace

void Init(const char* argv0) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/xbfuzz-XXXXXX";
    if (!mkdtemp(dir)) {
        perror("fuzz: mkdtemp");
        abort();
    }
    g_dir = dir;
    atexit(RemoveDirectory);
    // The start-up of a program, without its fault handler (the sanitizers report faults)
    // and without running a main procedure.
    SetBoxRoutine(QuietBox);
    g_nativeStackFloor = NativeStackFloor();
    HeapCreate();
    SetErrorDirectory(dir);
    ErrorChannelInit(argv0);
    StackInit();
    InitDispatch();
    RegisterSymbols();
    Intern("M")->area = 0xFFFF;
    SettingsInit();
    DatesInit();
    g_symDralven = Intern("DRALVEN");
    g_symEval = Intern("EVAL");
    AddSeqParticipant(StackTopParticipant);
    for (const char* driver : {"DBF", "DBFNTX"}) {
        RddRegister(driver, 1);
        const RddMethods* m = nullptr;
        if (RddAcquire(driver, &m) != 0 || !m) {
            fprintf(stderr, "fuzz: driver %s not found\n", driver);
            abort();
        }
        // The change is made in a copy: the driver's registered table keeps its own Error slot,
        // and only areas opened through Table get the quiet one.
        RddMethods t = *m;
        t.Error = DefaultAnswer;
        g_tables[driver] = t;
    }
    // The order of these two matters: the error block is set through a function that the
    // restriction then takes away.
    BreakingErrorBlock();
    RestrictFunctions();
}

std::string Path(const char* name) { return g_dir + "/" + name; }

// Writes the whole file or ends the process, so a target never goes on with a partial file. With
// size 0 fwrite is not called and an empty file results. The result of fclose counts too, because
// buffered bytes may fail only when they are flushed there.
void WriteFile(const std::string& path, const void* bytes, size_t size) {
    unlink(path.c_str());   // the last input may have grown it beyond what fopen can truncate
    FILE* f = fopen(path.c_str(), "wb");
    if (!f || (size && fwrite(bytes, 1, size, f) != size) || fclose(f) != 0) {
        perror(path.c_str());
        abort();
    }
}

// A file that cannot be opened gives an empty string, just as an empty file does; the caller
// cannot tell them apart.
std::string ReadFile(const std::string& path) {
    std::string bytes;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char b[4096];
        for (size_t n; (n = fread(b, 1, sizeof b, f)) > 0;) bytes.append(b, n);
        fclose(f);
    }
    return bytes;
}

// The name must be one that Init registered, "DBF" or "DBFNTX"; for another one, at() throws.
const RddMethods* Table(const char* driver) { return &g_tables.at(driver); }

// Makes an area for Open and Create, in area 1 both times. The driver is asked for the size first,
// since its area may be larger than a plain WorkArea, and the method table is in place before the
// driver's NewArea runs.
static WorkArea* NewArea(const RddMethods* t) {
    SelectArea(1);
    uint16_t size = 0;
    t->AreaSize(nullptr, &size);
    WorkArea* a = (WorkArea*)AllocZeroed(size);
    a->methods = t;
    t->NewArea(a);
    return a;
}

WorkArea* Open(const RddMethods* t, const std::string& path, bool shared, bool readOnly) {
    WorkArea* a = NewArea(t);
    OpenParams p = {1, path.c_str(), "FUZZ", shared, readOnly};
    Item* top = vm.top;
    uint16_t s = t->Open(a, &p);
    // Settled whether the open worked or not: a refused file may have left a break pending, and
    // Release should not start under it.
    Settle(top);
    if (s) {
        t->Release(a);
        return nullptr;
    }
    return a;
}

WorkArea* Create(const RddMethods* t, const std::string& path, const char* fields) {
    WorkArea* a = NewArea(t);
    std::vector<std::string> parts;
    // Splits at each semicolon: "A,C,10,0;B,N,8,2" gives two parts. A semicolon at the very end
    // adds no empty part, because the loop then stands on the terminator.
    for (const char* at = fields; *at;) {
        const char* end = strchr(at, ';');
        if (!end) end = at + strlen(at);
        parts.emplace_back(at, end);
        at = *end ? end + 1 : end;
    }
    t->SetFieldCount(a, (uint16_t)parts.size());
    for (const std::string& f : parts) {
        char name[16], type = 0;
        int len = 0, dec = 0;
        // The width of 15 leaves room for the terminator in name. Numbers left out stay 0, so
        // "WHEN,D" is a date field with length and decimals 0.
        sscanf(f.c_str(), "%15[^,],%c,%d,%d", name, &type, &len, &dec);
        static const uint16_t kTypes[][2] = {{'C', T_STRING}, {'N', T_DOUBLE}, {'D', T_DATE},
                                             {'L', T_LOGICAL}, {'M', T_STRING | T_MEMO}};
        // Stays 0 for a type letter that is not in the table, and the driver is given that 0.
        uint16_t ty = 0;
        for (auto& k : kTypes)
            if (k[0] == (uint16_t)type) ty = k[1];
        FieldParams fp = {name, ty, 0, (uint16_t)len, (uint16_t)dec};
        t->AddField(a, &fp);
    }
    OpenParams p = {1, path.c_str(), "FUZZ", 0, 0};
    if (t->Create(a, &p)) {
        t->Release(a);
        return nullptr;
    }
    return a;
}

// The break state is cleared between the two calls, so Release runs with no unwind pending from
// Close.
void Close(WorkArea* a) {
    Item* top = vm.top;
    a->methods->Close(a);
    Settle(top);
    a->methods->Release(a);
}

// Stores a value in a field of the current record; what the driver leaves on the stack goes.
static void PutItem(WorkArea* a, uint16_t field, Item* v) {
    Item* top = vm.top;
    a->methods->PutValue(a, field, v);
    Settle(top);
}

void PutText(WorkArea* a, uint16_t field, const std::string& text) {
    Item* top = vm.top;
    Item* v = Push();   // the string stays rooted while it is stored
    NewStringFrom(text.data(), (uint32_t)text.size(), v);
    // PutItem settles to the top it finds, which is above v, so the string is still rooted there.
    // The Settle below then drops v as well.
    PutItem(a, field, v);
    Settle(top);
}

void PutNumber(WorkArea* a, uint16_t field, double value) {
    // A local is enough here: a number lies in the item itself, with no heap string to keep rooted
    // as in PutText.
    Item v;
    SetDouble(&v, value, 0, 2);
    PutItem(a, field, &v);
}

void PutDate(WorkArea* a, uint16_t field, int32_t jdn) {
    Item v;
    SetDate(&v, jdn);
    PutItem(a, field, &v);
}

void PutLogical(WorkArea* a, uint16_t field, bool value) {
    Item v;
    SetLogical(&v, value);
    PutItem(a, field, &v);
}

// Stops at the first field that fails, but still asks for the deleted flag. The top is put back
// after each field, so a table of many fields does not pile its values on the stack.
void ReadRecord(WorkArea* a) {
    Item* top = vm.top;
    for (uint16_t i = 0; i < a->fieldCount; ++i) {
        if (FieldRead(a, i) != 0) break;
        vm.top = top;
    }
    int16_t flag = 0;
    a->methods->Deleted(a, &flag);
    Settle(top);
}

void Walk(WorkArea* a, int limit) {
    Item* top = vm.top;
    int16_t end = 0;
    a->methods->GoTop(a);
    // The limit ends the walk on a damaged table where skipping never reaches the end. An error
    // from Eof or Skip ends this direction only; the backward walk still runs.
    for (int i = 0; i < limit && a->methods->Eof(a, &end) == 0 && !end; ++i) {
        ReadRecord(a);
        if (a->methods->Skip(a, 1)) break;
    }
    a->methods->GoBottom(a);
    for (int i = 0; i < limit && a->methods->Bof(a, &end) == 0 && !end; ++i) {
        ReadRecord(a);
        if (a->methods->Skip(a, -1)) break;
    }
    Settle(top);
}

void Settle(Item* top) {
    vm.unwind = 0;
    vm.top = top;
}

// The bytes 3 a b c d e give the script a b c and the file d e. With 200 x y the length is cut to
// 48, then to the 2 bytes present, and the file is empty. An empty input gives two empty parts.
// Both pointers look into data, so the result lives no longer than it does.
Input Split(const uint8_t* data, size_t size) {
    size_t n = size ? data[0] : 0;
    if (n > kScriptMax) n = kScriptMax;
    if (n + 1 > size) n = size ? size - 1 : 0;
    size_t skip = size ? n + 1 : 0;
    return {data + (size ? 1 : 0), n, data + skip, size - skip};
}

namespace {

// RunScript takes a script byte modulo kOps, here 12, so the order and number of these names
// decide what a stored input does. Adding or moving one gives old inputs another meaning.
enum Op : uint8_t { SKIP, SKIPBACK, GOTO, TOP, BOTTOM, SEEK, APPEND, REPLACE, DELETE, RECALL, PACK,
                    COMMIT, kOps };

}  // namespace

void RunScript(WorkArea* a, const Input& in, const Changes& changes, bool update) {
    const RddMethods* t = a->methods;
    Item* top = vm.top;
    for (size_t i = 0; i < in.scriptSize; ++i) {
        // For the bytes 14 9, the first step is 14 % 12 = 2, GOTO with argument 9; the second is
        // 9, RECALL, with argument 0 because no byte follows.
        uint8_t op = in.script[i] % kOps, arg = i + 1 < in.scriptSize ? in.script[i + 1] : 0;
        uint32_t count = 0;
        switch (op) {
            // Moves 1 to 8 records, never 0: an argument of 9 gives 2.
            case SKIP: t->Skip(a, 1 + arg % 8); break;
            case SKIPBACK: t->Skip(a, -(1 + arg % 8)); break;
            case GOTO:
                t->RecCount(a, &count);
                // Reaches 0 to count + 1, so the numbers just outside the table are tried too.
                // With 3 records, argument 9 gives 9 % 5 = 4, one past the last. Adding 2 also
                // keeps the divisor above zero for an empty table.
                t->GoTo(a, arg % (count + 2));
                break;
            case TOP: t->GoTop(a); break;
            case BOTTOM: t->GoBottom(a); break;
            case SEEK: {
                Item* key = Push();
                SetNil(key);
                changes.seekKey(key, arg);
                // One byte serves three uses: it makes the key, its lowest bit is the second
                // argument and its next bit the last.
                t->Seek(a, arg & 1, key, arg & 2);
                break;
            }
            case APPEND:
                // Values are stored only after a successful append; otherwise they would go into
                // whichever record was current before.
                if (t->Append(a, 1) == 0) changes.replace(a, arg);
                break;
            case REPLACE: changes.replace(a, arg); break;
            case DELETE: t->DeleteRec(a); break;
            case RECALL: t->Recall(a); break;
            case PACK: if (update) t->Pack(a); break;
            case COMMIT: t->Flush(a); break;
        }
        // Clears a break and the seek key before the record is read, so each step starts from the
        // same stack.
        Settle(top);
        ReadRecord(a);
    }
    // The script owns the area's end: the caller must not use or close it afterwards.
    Close(a);
}

}  // namespace fuzz

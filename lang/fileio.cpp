// The low-level file functions of the library over the file services (lang/files.h): FCREATE,
// FOPEN, FREAD, FREADSTR, FWRITE, FSEEK, FCLOSE, FERASE, FRENAME, MEMOREAD, MEMOWRIT, the
// directory listings DIRECTORY and ADIR, and GETENV, OS and VERSION. Every file function
// sets the FERROR state; a failure answers -1 (.F. for FCLOSE and MEMOWRIT, "" for MEMOREAD).
//
// Handles: the numbers FOPEN and FCREATE answer are the only ones FREAD, FWRITE, FSEEK and
// FCLOSE accept; any other number (the runtime's own tables and orders included) is refused
// with error 6, so a stray number never reaches a file the program did not open.
//
// FOPEN modes: access 0 read, 1 write, 2 read and write, plus one sharing value: 0 or 64
// shared, 16 exclusive, 32 others may only read (taken as exclusive, the nearest the
// services offer), 48 others may only write.
//
// A mistyped argument raises an argument error of subsystem BASE with the function's subcode
// (canSubstitute): FCREATE 2151  FOPEN 2152  FREAD 2153  FREADSTR 2154  FWRITE 2155
// FCLOSE 2156  FSEEK 2157  FERASE 2158  FRENAME 2159  MEMOREAD 2160  MEMOWRIT 2161
// GETENV 2162  DIRECTORY 2141  ADIR 2142.
#include "lang/files.h"
#include "lang/errors.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace xb {

enum : uint16_t {
    SUB_DIRECTORY = 2141, SUB_ADIR, SUB_FCREATE = 2151, SUB_FOPEN, SUB_FREAD, SUB_FREADSTR,
    SUB_FWRITE, SUB_FCLOSE, SUB_FSEEK, SUB_FERASE, SUB_FRENAME, SUB_MEMOREAD, SUB_MEMOWRIT,
    SUB_GETENV,
};

static Item* Arg(uint16_t n) { return n <= vm.argCount ? Dereference(vm.frame + n + 1) : nullptr; }
static bool Given(const Item* it) { return it && it->type != T_NIL; }
static bool Text(const Item* it) { return it && IsString(it); }
static bool Number(const Item* it) { return it && IsNumeric(it); }
static bool NumberOrNone(const Item* it) { return !Given(it) || IsNumeric(it); }
static void ArgumentError(uint16_t subcode) { RaiseArgumentError("BASE", subcode, EF_SUBSTITUTE); }

// A file name argument as a C string: false when it is too long for the services (error 206
// recorded).
static bool NameOf(const Item* it, char* out) {
    if (StrLen(it) > (uint32_t)kMaxPath) { FileClearError(); FileSetError(FE_NAME_TOO_LONG); return false; }
    memcpy(out, StrData(it), StrLen(it));
    out[StrLen(it)] = 0;
    return true;
}

// ---- the program's handles ------------------------------------------------------------------

const int kProgramFiles = 256;
static FileHandle s_open[kProgramFiles];
static int s_openCount;

static void Remember(FileHandle h) {
    if (h == kBadHandle) return;
    if (s_openCount == kProgramFiles) {   // no room to answer it: the open fails
        FileClose(h);
        FileClearError();
        FileSetError(FE_TOO_MANY_OPEN);
        return;
    }
    s_open[s_openCount++] = h;
}

// The handle a number names when the program opened it; otherwise error 6 and kBadHandle.
static FileHandle Known(const Item* it) {
    const FileHandle h = (FileHandle)IntOf(it);
    for (int i = 0; i < s_openCount; i++)
        if (s_open[i] == h && h != kBadHandle) return h;
    FileClearError();
    FileSetError(FE_BAD_HANDLE);
    return kBadHandle;
}

static void Forget(FileHandle h) {
    for (int i = 0; i < s_openCount; i++)
        if (s_open[i] == h) { s_open[i] = s_open[--s_openCount]; return; }
}

static void ReturnHandle(FileHandle h) {
    Remember(h);
    bool kept = h != kBadHandle && s_openCount && s_open[s_openCount - 1] == h;
    SetInt(ReturnItem(), kept ? (int32_t)h : -1);
}

// FCREATE(cName, [nAttribute]): a new (or emptied) file open for reading and writing.
static void Native_FCREATE() {
    Item* n = Arg(1);
    char name[kMaxPath + 1];
    if (!Text(n) || !NumberOrNone(Arg(2))) { ArgumentError(SUB_FCREATE); return; }
    ReturnHandle(NameOf(n, name) ? FileCreate(name, Given(Arg(2)) ? (uint32_t)IntOf(Arg(2)) & 7 : 0) : kBadHandle);
}

// The services' flags of an FOPEN mode.
static uint16_t OpenFlags(int32_t mode) {
    static const uint16_t kShare[] = {0, FO_EXCLUSIVE, FO_EXCLUSIVE, FO_SHARE_WRITE, 0};
    int32_t share = (mode >> 4) & 7;
    return (uint16_t)((mode & 3) | (share <= 4 ? kShare[share] : 0));
}

// FOPEN(cName, [nMode]): opens an existing file.
static void Native_FOPEN() {
    Item* n = Arg(1);
    char name[kMaxPath + 1];
    if (!Text(n) || !NumberOrNone(Arg(2))) { ArgumentError(SUB_FOPEN); return; }
    int32_t mode = Given(Arg(2)) ? IntOf(Arg(2)) : 0;
    if ((mode & 3) == 3) { FileClearError(); FileSetError(FE_PARAMETER); SetInt(ReturnItem(), -1); return; }
    ReturnHandle(NameOf(n, name) ? FileOpen(name, OpenFlags(mode)) : kBadHandle);
}

// FCLOSE(nHandle): .T. when closed.
static void Native_FCLOSE() {
    if (!Number(Arg(1))) { ArgumentError(SUB_FCLOSE); return; }
    FileHandle h = Known(Arg(1));
    bool ok = false;
    if (h != kBadHandle) {
        Forget(h);
        ok = FileClose(h);
    }
    SetLogical(ReturnItem(), ok);
}

// A count argument: negative counts read and write nothing.
static uint32_t CountOf(const Item* it) {
    int32_t n = IntOf(it);
    return n < 0 ? 0 : (uint32_t)n;
}

// FREAD(nHandle, @cBuffer, nBytes): reads at most nBytes, and at most the buffer's length,
// into the start of the buffer (the rest keeps its bytes); answers the bytes read.
static void Native_FREAD() {
    Item* buf = Arg(2);
    if (!Number(Arg(1)) || !Text(buf) || !Number(Arg(3))) { ArgumentError(SUB_FREAD); return; }
    uint32_t want = CountOf(Arg(3));
    if (want > StrLen(buf)) want = StrLen(buf);
    FileHandle h = Known(Arg(1));
    if (h == kBadHandle) { SetInt(ReturnItem(), 0); return; }
    Item* copy = Push();
    SetNil(copy);
    char* bytes = NewString(StrLen(buf), copy);
    memcpy(bytes, StrData(buf), StrLen(buf));
    int32_t got = FileReadLong(h, bytes, want);
    if (got < 0) got = 0;
    StoreToParam(2);
    SetInt(ReturnItem(), got);
}

// FREADSTR(nHandle, nBytes): at most nBytes read, up to the first zero byte (which is read
// but not returned).
static void Native_FREADSTR() {
    if (!Number(Arg(1)) || !Number(Arg(2))) { ArgumentError(SUB_FREADSTR); return; }
    FileHandle h = Known(Arg(1));
    uint32_t want = CountOf(Arg(2));
    if (h == kBadHandle || want == 0) { NewStringFrom("", 0, ReturnItem()); return; }
    char* bytes = (char*)Alloc(want);
    int32_t got = FileReadLong(h, bytes, want);
    if (got < 0) got = 0;
    const char* zero = (const char*)memchr(bytes, 0, (uint32_t)got);
    NewStringFrom(bytes, zero ? (uint32_t)(zero - bytes) : (uint32_t)got, ReturnItem());
    FreeMemory(bytes);
}

// FWRITE(nHandle, cText, [nBytes]): writes the text (its first nBytes); answers the bytes
// written. Writing 0 bytes writes nothing (the services' truncation is not reached from here).
static void Native_FWRITE() {
    Item* c = Arg(2);
    if (!Number(Arg(1)) || !Text(c) || !NumberOrNone(Arg(3))) { ArgumentError(SUB_FWRITE); return; }
    uint32_t n = StrLen(c);
    if (Given(Arg(3)) && CountOf(Arg(3)) < n) n = CountOf(Arg(3));
    FileHandle h = Known(Arg(1));
    int32_t put = 0;
    if (h != kBadHandle && n > 0) put = FileWriteLong(h, StrData(c), n);
    else if (h != kBadHandle) FileClearError();
    SetInt(ReturnItem(), put < 0 ? 0 : put);
}

// FSEEK(nHandle, nOffset, [nOrigin]): origin 0 start, 1 current, 2 end; answers the new
// position, or -1.
static void Native_FSEEK() {
    if (!Number(Arg(1)) || !Number(Arg(2)) || !NumberOrNone(Arg(3))) { ArgumentError(SUB_FSEEK); return; }
    int32_t origin = Given(Arg(3)) ? IntOf(Arg(3)) : 0;
    FileHandle h = Known(Arg(1));
    int64_t at = -1;
    if (h != kBadHandle && origin >= 0 && origin <= 2) {
        at = FileSeek(h, (int64_t)NumOf(Arg(2)), origin);
    } else if (h != kBadHandle) {
        FileClearError();
        FileSetError(FE_PARAMETER);
    }
    if (at <= 2147483647) SetInt(ReturnItem(), (int32_t)at);
    else SetDouble(ReturnItem(), (double)at, 0, 0);
}

// FERASE(cName) and FRENAME(cOld, cNew): 0 when done, -1 otherwise.
static void Native_FERASE() {
    Item* n = Arg(1);
    char name[kMaxPath + 1];
    if (!Text(n)) { ArgumentError(SUB_FERASE); return; }
    SetInt(ReturnItem(), NameOf(n, name) && FileDelete(name) ? 0 : -1);
}

static void Native_FRENAME() {
    Item* a = Arg(1);
    Item* b = Arg(2);
    char from[kMaxPath + 1], to[kMaxPath + 1];
    if (!Text(a) || !Text(b)) { ArgumentError(SUB_FRENAME); return; }
    SetInt(ReturnItem(), NameOf(a, from) && NameOf(b, to) && FileRename(from, to) ? 0 : -1);
}

// MEMOREAD(cName): the whole file, "" when it cannot be read.
static void Native_MEMOREAD() {
    Item* n = Arg(1);
    char name[kMaxPath + 1];
    if (!Text(n)) { ArgumentError(SUB_MEMOREAD); return; }
    FileHandle h = NameOf(n, name) ? FileOpen(name, FO_READ) : kBadHandle;
    if (h == kBadHandle) { NewStringFrom("", 0, ReturnItem()); return; }
    int64_t size = FileSeek(h, 0, 2);
    if (size < 0 || size > 0x7FFFFFFF || FileSeek(h, 0, 0) != 0) {
        if (size > 0x7FFFFFFF) { FileClearError(); FileSetError(FE_NO_MEMORY); }
        int32_t err = FileError();
        FileClose(h);
        FileSetError(err);
        NewStringFrom("", 0, ReturnItem());
        return;
    }
    char* bytes = NewString((uint32_t)size, ReturnItem());
    int32_t got = FileReadLong(h, bytes, (uint32_t)size);
    int32_t err = FileError();
    FileClose(h);
    if (got != (int32_t)size) {
        FileSetError(err ? err : FE_READ_FAULT);
        NewStringFrom("", 0, ReturnItem());
    }
}

// MEMOWRIT(cName, cText): the file made afresh with the text; .T. when all of it was written.
static void Native_MEMOWRIT() {
    Item* n = Arg(1);
    Item* c = Arg(2);
    char name[kMaxPath + 1];
    if (!Text(n) || !Text(c)) { ArgumentError(SUB_MEMOWRIT); return; }
    FileHandle h = NameOf(n, name) ? FileCreate(name, 0) : kBadHandle;
    bool ok = h != kBadHandle;
    if (ok && StrLen(c)) ok = FileWriteLong(h, StrData(c), StrLen(c)) == (int32_t)StrLen(c);
    int32_t err = FileError();
    if (h != kBadHandle && !FileClose(h) && ok) { ok = false; err = FileError(); }
    FileClearError();
    FileSetError(ok ? 0 : err ? err : FE_WRITE_FAULT);
    SetLogical(ReturnItem(), ok);
}

// ---- directory listings ---------------------------------------------------------------------

// The entries of a listing, gathered before any value is made.
struct Listing {
    FileEntry* entries;
    uint32_t count, cap;
};

static bool Gather(void* ctx, const FileEntry& e) {
    Listing* l = (Listing*)ctx;
    if (l->count == l->cap) {
        l->cap = l->cap ? SizeMul(l->cap, 2) : 16;
        l->entries = (FileEntry*)Realloc(l->entries, SizeMul(l->cap, sizeof(FileEntry)));
    }
    l->entries[l->count++] = e;
    return true;
}

// The listing of a pattern: "" or none means every file ("*.*"), a directory ending in a
// separator every file in it.
static Listing List(const Item* spec, const Item* attr) {
    char pattern[kMaxPath + 4];
    uint32_t n = Text(spec) ? StrLen(spec) : 0;
    if (n > (uint32_t)kMaxPath) n = (uint32_t)kMaxPath + 1;   // too long: the services refuse
    memcpy(pattern, n ? StrData(spec) : "", n);
    pattern[n] = 0;
    if (n == 0 || pattern[n - 1] == '/' || pattern[n - 1] == '\\' || pattern[n - 1] == ':') strcat(pattern, "*.*");
    char letters[16] = "";
    if (Text(attr)) snprintf(letters, sizeof letters, "%.*s", (int)StrLen(attr), StrData(attr));
    Listing l = {nullptr, 0, 0};
    FileList(pattern, letters, Gather, &l);
    return l;
}

static void PutTime(Item* out, int32_t seconds) {
    char t[16];
    snprintf(t, sizeof t, "%02d:%02d:%02d", (int)(seconds / 3600 % 100), (int)(seconds / 60 % 60), (int)(seconds % 60));
    NewStringFrom(t, 8, out);
}

// One column of an entry: 0 name, 1 size, 2 date, 3 time, 4 attributes.
static void PutColumn(Item* out, const FileEntry& e, int column) {
    switch (column) {
    case 0: NewStringFrom(e.name, (uint32_t)strlen(e.name), out); break;
    case 1:
        if (e.size <= 2147483647.0) SetInt(out, (int32_t)e.size);
        else SetDouble(out, e.size, 0, 0);
        break;
    case 2: SetDate(out, e.date); break;
    case 3: PutTime(out, e.seconds); break;
    default: NewStringFrom(e.attributes, (uint32_t)strlen(e.attributes), out); break;
    }
}

// DIRECTORY([cSpec], [cAttributes]): one array {name, size, date, time, attributes} per file.
static void Native_DIRECTORY() {
    Item* spec = Arg(1);
    Item* attr = Arg(2);
    if ((Given(spec) && !Text(spec)) || (Given(attr) && !Text(attr))) { ArgumentError(SUB_DIRECTORY); return; }
    Listing l = List(spec, attr);
    Item* result = Push();
    SetNil(result);
    NewArray(l.count, result);
    for (uint32_t i = 0; i < l.count; i++) {
        Item* row = Push();
        SetNil(row);
        NewArray(5, row);
        for (int c = 0; c < 5; c++) {
            Item* v = Push();
            SetNil(v);
            PutColumn(v, l.entries[i], c);
            ArrData(row)[c] = *v;
            Pop();
        }
        ArrData(result)[i] = *row;
        Pop();
    }
    FreeMemory(l.entries);
    *ReturnItem() = *result;
    Pop();
}

// ADIR([cSpec], [aNames], [aSizes], [aDates], [aTimes], [aAttributes]): the number of files;
// each array given receives one column, as far as its length reaches. Directories, hidden
// and system files are listed when an attributes array is given.
static void Native_ADIR() {
    Item* spec = Arg(1);
    if (Given(spec) && !Text(spec)) { ArgumentError(SUB_ADIR); return; }
    for (uint16_t k = 2; k <= 6; k++)
        if (Given(Arg(k)) && !IsArray(Arg(k))) { ArgumentError(SUB_ADIR); return; }
    Item letters = {};
    Item* attr = nullptr;
    if (Given(Arg(6))) {
        NewConstantString("HSD", 3, &letters);
        attr = &letters;
    }
    Listing l = List(spec, attr);
    for (uint16_t k = 2; k <= 6; k++) {
        Item* column = Arg(k);
        if (!Given(column)) continue;
        for (uint32_t i = 0; i < l.count && i < ArrLen(column); i++) {
            Item* v = Push();
            SetNil(v);
            PutColumn(v, l.entries[i], k - 2);
            if (i < ArrLen(column)) StoreItem(ArrData(column) + i, v);
            Pop();
        }
    }
    FreeMemory(l.entries);
    SetInt(ReturnItem(), (int32_t)l.count);
}

// ---- environment ----------------------------------------------------------------------------

// GETENV(cName): the variable's value, "" when it is not set.
static void Native_GETENV() {
    Item* n = Arg(1);
    if (!Text(n)) { ArgumentError(SUB_GETENV); return; }
    char name[256];
    snprintf(name, sizeof name, "%.*s", (int)(StrLen(n) < 255 ? StrLen(n) : 255), StrData(n));
    const char* v = getenv(name);
    NewStringFrom(v ? v : "", v ? (uint32_t)strlen(v) : 0, ReturnItem());
}

static void Native_OS() {
    char buf[128];
    SystemName(buf, sizeof buf);
    NewStringFrom(buf, (uint32_t)strlen(buf), ReturnItem());
}

static void Native_VERSION() {
    static const char kVersion[] = "xBase runtime 1.0";
    NewConstantString(kVersion, sizeof kVersion - 1, ReturnItem());
}

XB_SYMBOLS SymbolRecord kFileIoNatives[] = {
    {}, {"FCREATE", 0, {Native_FCREATE}}, {"FOPEN", 0, {Native_FOPEN}},
    {"FCLOSE", 0, {Native_FCLOSE}}, {"FREAD", 0, {Native_FREAD}},
    {"FREADSTR", 0, {Native_FREADSTR}}, {"FWRITE", 0, {Native_FWRITE}},
    {"FSEEK", 0, {Native_FSEEK}}, {"FERASE", 0, {Native_FERASE}},
    {"FRENAME", 0, {Native_FRENAME}}, {"MEMOREAD", 0, {Native_MEMOREAD}},
    {"MEMOWRIT", 0, {Native_MEMOWRIT}}, {"DIRECTORY", 0, {Native_DIRECTORY}},
    {"ADIR", 0, {Native_ADIR}}, {"GETENV", 0, {Native_GETENV}}, {"OS", 0, {Native_OS}},
    {"VERSION", 0, {Native_VERSION}},
};

}  // namespace xb

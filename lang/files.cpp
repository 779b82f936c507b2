// The shared parts of the file services: the error state, the fault seam, path splitting, the
// open-with-search of SET DEFAULT and SET PATH, and the xBase functions over the services.
#include "lang/files.h"
#include "lang/errors.h"
#include "lang/settings.h"
#include "runtime/vm.h"
#include "runtime/memory.h"
#include <string.h>
#include <stdio.h>

namespace xb {

// ---- error state --------------------------------------------------------------------------

static int32_t s_lastError;
// A failed close is held apart from the last error, so a later FileSetError cannot hide it.
// FileError reports it first, and only FileClearError removes it.
static int32_t s_closeError;

int32_t FileError() { return s_closeError ? s_closeError : s_lastError; }
void FileClearError() { s_lastError = 0; s_closeError = 0; }
void FileSetError(int32_t code) { s_lastError = code; }
void FileSetCloseError() { s_closeError = FE_FAILED; }

// ---- fault seam ---------------------------------------------------------------------------

static FileFaultHook s_faultHook;

void SetFileFaultHook(FileFaultHook hook) { s_faultHook = hook; }

// With no hook, or when the hook declines, this answers false and leaves the error state alone.
// Otherwise the fault is already recorded when it answers true.
bool FileFaultInjected(bool write) {
    if (!s_faultHook || !s_faultHook(write)) return false;
    FileSetError(write ? FE_WRITE_FAULT : FE_READ_FAULT);
    return true;
}

// ---- SplitPath ----------------------------------------------------------------------------

static void CopyPart(char* dst, size_t cap, const char* src, size_t n) {
    // The cap counts characters without the terminator, so dst needs cap + 1 bytes: the drive's
    // cap of 2 writes up to three.
    if (n > cap) n = cap;
    memcpy(dst, src, n);
    dst[n] = 0;
}

static inline bool IsSep(char c) { return c == '\\' || c == '/'; }

// Splits at the last separator and then the last dot: "C:\data\a.b.dbf" gives drive "C:",
// directory "\data\", name "a.b" and extension ".dbf". The directory keeps its separator and the
// extension its dot, so the four parts can be joined again as they stand.
void SplitPath(const char* path, PathParts* out) {
    memset(out, 0, sizeof *out);
    while (*path == ' ') path++;
    size_t len = strnlen(path, kMaxPath);
    size_t start = 0;
    if (len >= 2 && path[1] == ':') {
        CopyPart(out->drive, 2, path, 2);
        start = 2;
    }
    // The name starts after the last separator.
    size_t nameAt = len;
    while (nameAt > start && !IsSep(path[nameAt - 1])) nameAt--;
    size_t nameLen = len - nameAt;
    const char* name = path + nameAt;
    bool dots = (nameLen == 1 && name[0] == '.') || (nameLen == 2 && name[0] == '.' && name[1] == '.');
    if (dots) {          // "." and ".." belong to the directory
        nameAt = len;
        nameLen = 0;
    }
    CopyPart(out->dir, kMaxPart, path + start, nameAt - start);
    size_t extAt = nameLen;
    // Scans backwards for the last dot. Without one, extAt stays at nameLen and the extension
    // comes out empty.
    for (size_t i = nameLen; i-- > 0;)
        if (name[i] == '.') { extAt = i; break; }
    CopyPart(out->name, kMaxPart, name, extAt);
    size_t extLen = nameLen - extAt;
    while (extLen > 0 && name[extAt + extLen - 1] == ' ') extLen--;
    CopyPart(out->ext, kMaxPart, name + extAt, extLen);
    out->wildcard = strpbrk(out->name, "*?") != nullptr;
}

// ---- FileOpenSearch -----------------------------------------------------------------------

// dir + separator (unless dir ends with one) + name into out; false (error 206) when too long.
static bool JoinPath(const char* dir, size_t dirLen, const char* name, char* out) {
    size_t nameLen = strlen(name);
    // An empty directory gets no separator, so the name passes through unchanged; "data" and
    // "a.dbf" get one between them.
    bool sep = dirLen > 0 && !IsSep(dir[dirLen - 1]);
    if (dirLen + (sep ? 1 : 0) + nameLen > (size_t)kMaxPath) {
        FileSetError(FE_NAME_TOO_LONG);
        return false;
    }
    memcpy(out, dir, dirLen);
    if (sep) out[dirLen++] = kPathSep;
    // The extra byte is the name's terminator; out must hold kMaxPath + 1 bytes.
    memcpy(out + dirLen, name, nameLen + 1);
    return true;
}

// FS_CREATE wins over the other modes. FS_OPENAPPEND creates the file when the open fails, and
// otherwise leaves the position at the end of the file. FileOpen sees only the low byte of the
// flags.
static FileHandle TryCandidate(const char* path, uint16_t flags) {
    if (flags & FS_CREATE) return FileCreate(path, 0);
    FileHandle h = FileOpen(path, (uint16_t)(flags & 0xFF));
    if (flags & FS_OPENAPPEND) {
        if (h == kBadHandle) return FileCreate(path, 0);
        FileSeek(h, 0, 2);
    }
    return h;
}

// The first candidate: the default directory (with FS_USEPATH and a bare name) and the name.
static bool FirstCandidate(const char* file, bool bare, uint16_t flags, char* out) {
    const char* def = g_set.text[SET_DEFAULT];
    if (bare && (flags & FS_USEPATH) && def && *def) return JoinPath(def, strlen(def), file, out);
    return JoinPath("", 0, file, out);
}

// Builds the file name once, then tries the first candidate and, for a bare name only, each path
// entry until one opens. When d is given, nameOut must hold kMaxPath + 1 bytes and outlive the use
// of d->filename, which points into it.
FileHandle FileOpenSearch(const char* name, const char* defaultExt, uint16_t flags,
                          const char* pathList, ErrorDescriptor* d, char* nameOut) {
    FileClearError();
    const char* list = (flags & FS_USEPATH) ? g_set.text[SET_PATH] : pathList;
    if (!list) list = "";
    PathParts p;
    SplitPath(name, &p);
    bool bare = !p.drive[0] && !p.dir[0];
    // A name's own extension wins unless FS_FORCEEXT is set. With default ".dbf", "CUST" becomes
    // "CUST.dbf" and "CUST.TXT" stays; "CUST." also stays, since its lone dot counts as an
    // extension.
    const char* ext = ((flags & FS_FORCEEXT) || !p.ext[0]) ? (defaultExt ? defaultExt : ".") : p.ext;
    char file[kMaxPath + 1];
    int n = snprintf(file, sizeof file, "%s%s%s%s", p.drive, p.dir, p.name, ext);
    FileHandle h = kBadHandle;
    char path[kMaxPath + 1];
    path[0] = 0;
    // snprintf answers the length it needed, so a cut name shows up here as n above kMaxPath.
    if (n < 0 || n > kMaxPath) {
        FileSetError(FE_NAME_TOO_LONG);
    } else {
#if !defined(_WIN32)
        // "NAME." means NAME on Windows; here the dot the search added is dropped.
        if (ext[0] == '.' && ext[1] == 0 && ext != p.ext) file[--n] = 0;
#endif
        // If the join is too long, path stays empty and h bad, and the path list is still tried.
        if (FirstCandidate(file, bare, flags, path)) h = TryCandidate(path, flags);
        if (d) {
            snprintf(nameOut, kMaxPath + 1, "%s", path);
            d->filename = nameOut;
        }
        // Then each entry of the path list; empty entries are skipped.
        const char* at = list;
        // For "A;;B" the tries are A and B. The separator is stepped over only when present, so
        // the scan stops on the terminator.
        while (h == kBadHandle && bare && *at) {
            size_t len = strcspn(at, ",;");
            char candidate[kMaxPath + 1];
            if (len > 0 && JoinPath(at, len, file, candidate)) h = TryCandidate(candidate, flags);
            at += len;
            if (*at) at++;
        }
    }
    if (h == kBadHandle && d) {
        int32_t err = FileError();
        // A failure names the first candidate, not the last one tried, or the caller's name when
        // no candidate could be built.
        snprintf(nameOut, kMaxPath + 1, "%s", path[0] ? path : name);
        d->filename = nameOut;
        // Only a descriptor already marked EF_RETRY counts the failure, so the tries add up when
        // it is passed in again.
        if (d->flags & EF_RETRY) d->tries++;
        d->oscode = (uint16_t)err;
        d->gencode = (flags & (FS_CREATE | FS_OPENAPPEND)) ? 20 : 21;
        FileSetError(err);
    }
    return h;
}

// ---- xBase functions ----------------------------------------------------------------------

static Item* Param(uint16_t k) { return k <= vm.argCount ? Dereference(vm.frame + k + 1) : nullptr; }
static void ReturnText(const char* t) { NewStringFrom(t, (uint32_t)strlen(t), ReturnItem()); }

// A missing, non-string or overlong argument answers .F. without raising an error. The name buffer
// is filled only when fits is true, so that test must come before FileExists.
static void Native_FILE() {
    Item* a = Param(1);
    char name[kMaxPath + 1];
    bool fits = a && IsString(a) && StrLen(a) <= (uint32_t)kMaxPath;
    if (fits) { memcpy(name, StrData(a), StrLen(a)); name[StrLen(a)] = 0; }
    SetLogical(ReturnItem(), fits && FileExists(name));
}

// Without an argument DiskFree is asked about 0. The answer is a double because it may exceed a
// 32-bit integer.
static void Native_DISKSPACE() {
    Item* a = Param(1);
    SetDouble(ReturnItem(), DiskFree(a ? IntOf(a) : 0), 0, 0);
}

static void Native_NETNAME() {
    char buf[256];
    ComputerName(buf, sizeof buf);
    ReturnText(buf);
}

static void Native_NETUSER() {
    char buf[128];
    UserName(buf, sizeof buf);
    ReturnText(buf);
}

static void Native_CURDIR() {
    char buf[kMaxPath + 1];
    CurrentDirectory(buf, sizeof buf);
    ReturnText(buf);
}

// Reading does not clear the state, so repeated calls give the same code until another file
// operation changes it.
static void Native_FERROR() { SetInt(ReturnItem(), FileError(), 0); }

XB_SYMBOLS SymbolRecord kFileNatives[] = {
    {}, {"FILE", 0, {Native_FILE}}, {"DISKSPACE", 0, {Native_DISKSPACE}},
    {"NETNAME", 0, {Native_NETNAME}}, {"NETUSER", 0, {Native_NETUSER}},
    {"CURDIR", 0, {Native_CURDIR}}, {"FERROR", 0, {Native_FERROR}},
};

}  // namespace xb

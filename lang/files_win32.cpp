// Win32 backend of the file services: the Windows file API with its share modes and
// byte-range locks, transfers at the current position or at an offset (an OVERLAPPED offset
// on the synchronous handle), file identities, directories, the computer name, user name and
// free-space queries, and the monotonic clock.
#include "lang/files.h"
#include "lang/dates.h"
#include <windows.h>
#include <stdio.h>
#include <string.h>

namespace xb {

// FileHandle is an integer as wide as a pointer, and INVALID_HANDLE_VALUE has the same value as
// kBadHandle (-1), so handles pass in both directions by a plain cast.
static HANDLE H(FileHandle h) { return (HANDLE)h; }

// Call this straight after the failing call, because any later API call may overwrite the thread's
// last error. The FE_ numbers are Windows numbers, so no translation is needed.
static void RecordLast() { FileSetError((int32_t)GetLastError()); }

static bool NameFits(const char* name) {
    if (strlen(name) <= (size_t)kMaxPath) return true;
    FileSetError(FE_NAME_TOO_LONG);
    return false;
}

FileHandle FileCreate(const char* name, uint32_t attributes) {
    FileClearError();
    if (!NameFits(name)) return kBadHandle;
    // The low three bits have the values of the Windows read-only, hidden and system attributes,
    // so they pass through unchanged. They take effect only when the file is created; an existing
    // file keeps its own.
    DWORD attr = attributes & 7;
    if (attr == 0) attr = FILE_ATTRIBUTE_NORMAL;
    // Opened first and truncated after: CREATE_ALWAYS would empty a file that another open
    // holds with sharing that forbids writing before the share check could refuse.
    HANDLE h = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_ALWAYS, attr, nullptr);
    if (h == INVALID_HANDLE_VALUE) { RecordLast(); return kBadHandle; }
    // A freshly opened handle stands at position 0, so setting the end there empties the file. The
    // error is recorded before CloseHandle can replace it.
    if (!SetEndOfFile(h)) { RecordLast(); CloseHandle(h); return kBadHandle; }
    return (FileHandle)h;
}

FileHandle FileOpen(const char* name, uint16_t flags) {
    FileClearError();
    if (!NameFits(name)) return kBadHandle;
    // The write bit is tested first, so flags carrying both access bits open for writing only.
    DWORD access = (flags & FO_WRITE) ? GENERIC_WRITE
                 : (flags & FO_READWRITE) ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    // A share mode of 0 makes every other open of the file fail with error 32. The exclusive bit
    // is tested first and so wins when FO_SHARE_WRITE is set too.
    DWORD share = (flags & FO_EXCLUSIVE) ? 0
                : (flags & FO_SHARE_WRITE) ? FILE_SHARE_WRITE : FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE h = CreateFileA(name, access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) { RecordLast(); return kBadHandle; }
    return (FileHandle)h;
}

bool FileClose(FileHandle h) {
    FileClearError();
    if (CloseHandle(H(h))) return true;
    // A failed close is kept apart from the last error, and FileError answers it first.
    FileSetCloseError();
    return false;
}

// The OVERLAPPED block of a transfer at an offset, or null for the current position.
static OVERLAPPED* At(OVERLAPPED* o, const uint64_t* offset) {
    // The block belongs to the caller and must live until the transfer returns. Zeroing it clears
    // the event handle, and the offset is split into halves: 0x100000010 gives Offset 0x10 and
    // OffsetHigh 1.
    if (!offset) return nullptr;
    ZeroMemory(o, sizeof *o);
    o->Offset = (DWORD)*offset;
    o->OffsetHigh = (DWORD)(*offset >> 32);
    return o;
}

// The transfers at the current position (offset null) or at an offset.
static int32_t ReadAll(FileHandle h, void* buffer, uint32_t count, const uint64_t* offset) {
    if (FileFaultInjected(false)) return -1;
    OVERLAPPED o;
    DWORD n = 0;
    // Fewer bytes than asked for is still a success. At the end of the file, a read at the current
    // position succeeds with n = 0.
    if (ReadFile(H(h), buffer, count, &n, At(&o, offset))) return (int32_t)n;
    if (GetLastError() == ERROR_HANDLE_EOF) return 0;   // a positioned read at or past the end
    RecordLast();
    return -1;
}

static int32_t WriteAll(FileHandle h, const void* buffer, uint32_t count, const uint64_t* offset) {
    if (FileFaultInjected(true)) return -1;
    // WriteFile with no bytes would leave the length alone, so truncation has its own path.
    // SetEndOfFile cuts at the file pointer, which is why an offset needs a seek first; that seek
    // moves the current position.
    if (count == 0) {
        if (offset) {
            LARGE_INTEGER to;
            to.QuadPart = (LONGLONG)*offset;
            if (!SetFilePointerEx(H(h), to, nullptr, FILE_BEGIN)) { RecordLast(); return -1; }
        }
        if (!SetEndOfFile(H(h))) { RecordLast(); return -1; }
        return 0;
    }
    OVERLAPPED o;
    DWORD n = 0;
    if (WriteFile(H(h), buffer, count, &n, At(&o, offset))) return (int32_t)n;
    RecordLast();
    // On a full disk the caller gets a count instead of -1, and finds error 112 still in the error
    // state. A short count therefore has to be checked against FileError.
    return FileError() == FE_DISK_FULL ? (int32_t)n : -1;
}

// Counts and offsets a transfer accepts: counts up to 2^31 - 1, offsets below 2^63.
static bool TransferFits(uint32_t count, uint64_t offset) {
    // The answer is a signed 32-bit count with -1 for failure, so a count of 0x80000000 would come
    // back negative. Offsets are limited because the seek takes a signed 64-bit value.
    if (count <= 0x7FFFFFFFu && offset <= (uint64_t)INT64_MAX) return true;
    FileSetError(FE_PARAMETER);
    return false;
}

int32_t FileRead(FileHandle h, void* buffer, uint16_t count) {
    FileClearError();
    return ReadAll(h, buffer, count, nullptr);
}

int32_t FileWrite(FileHandle h, const void* buffer, uint16_t count) {
    FileClearError();
    return WriteAll(h, buffer, count, nullptr);
}

int32_t FileReadLong(FileHandle h, void* buffer, uint32_t count) {
    FileClearError();
    // The 0 stands in for an offset, since this transfer uses the current position; only the count
    // is really tested.
    return TransferFits(count, 0) ? ReadAll(h, buffer, count, nullptr) : -1;
}

int32_t FileWriteLong(FileHandle h, const void* buffer, uint32_t count) {
    FileClearError();
    return TransferFits(count, 0) ? WriteAll(h, buffer, count, nullptr) : -1;
}

int32_t FileReadAt(FileHandle h, uint64_t offset, void* buffer, uint32_t count) {
    FileClearError();
    // The address is passed, so offset 0 means the start of the file and is not mistaken for the
    // current position, which is a null pointer.
    return TransferFits(count, offset) ? ReadAll(h, buffer, count, &offset) : -1;
}

int32_t FileWriteAt(FileHandle h, uint64_t offset, const void* buffer, uint32_t count) {
    FileClearError();
    return TransferFits(count, offset) ? WriteAll(h, buffer, count, &offset) : -1;
}

int64_t FileSeek(FileHandle h, int64_t offset, int origin) {
    FileClearError();
    static const DWORD kMethod[3] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
    // This check must come before the table is indexed with origin.
    if (origin < 0 || origin > 2) { FileSetError(FE_PARAMETER); return -1; }
    LARGE_INTEGER to, at;
    to.QuadPart = offset;
    if (!SetFilePointerEx(H(h), to, &at, kMethod[origin])) { RecordLast(); return -1; }
    return at.QuadPart;
}

// Rounding up keeps a short pause from becoming none: 1 microsecond sleeps 1 ms and 1500 sleep 2
// ms. Only 0 gives Sleep(0), which merely yields the processor.
void LockRetryPause(uint32_t microseconds) { Sleep((microseconds + 999) / 1000); }

bool FileLock(FileHandle h, uint64_t offset, uint64_t length, bool unlock) {
    FileClearError();
    DWORD lo = (DWORD)offset, hi = (DWORD)(offset >> 32);
    DWORD nlo = (DWORD)length, nhi = (DWORD)(length >> 32);
    // LockFile does not wait: a range held through another handle fails at once with error 33, and
    // retrying is left to the caller. An unlock must name exactly the offset and length that were
    // locked.
    BOOL ok = unlock ? UnlockFile(H(h), lo, hi, nlo, nhi) : LockFile(H(h), lo, hi, nlo, nhi);
    if (ok) return true;
    RecordLast();
    return false;
}

bool FileFlush(FileHandle h) {
    FileClearError();
    // Windows requires a handle opened with write access here; a read-only one fails with error 5.
    if (FlushFileBuffers(H(h))) return true;
    RecordLast();
    return false;
}

bool FileIdentity(FileHandle h, FileId* id) {
    FileClearError();
    BY_HANDLE_FILE_INFORMATION info;
    // The index arrives in two halves that are joined into one number, so high 1 and low 2 give
    // 0x100000002. It identifies a file only together with the volume's serial number.
    if (!GetFileInformationByHandle(H(h), &info)) { RecordLast(); return false; }
    *id = {info.dwVolumeSerialNumber, (uint64_t)info.nFileIndexHigh << 32 | info.nFileIndexLow};
    return true;
}

bool FileRename(const char* oldName, const char* newName) {
    FileClearError();
    if (!NameFits(oldName) || !NameFits(newName)) return false;
    // MoveFileA refuses an existing target, with error 183.
    if (MoveFileA(oldName, newName)) return true;
    RecordLast();
    return false;
}

bool FileReplace(const char* from, const char* to) {
    FileClearError();
    if (!NameFits(from) || !NameFits(to)) return false;
    // Without the flag that allows copying, a move of a file to another volume fails with error
    // 17.
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING)) return true;
    RecordLast();
    return false;
}

bool FileDelete(const char* name) {
    FileClearError();
    if (strlen(name) <= (size_t)kMaxPath && DeleteFileA(name)) return true;
    FileSetError(FE_FAILED);
    return false;
}

bool FileExists(const char* name) {
    char path[kMaxPath + 1];
    size_t n = strlen(name);
    while (n > 0 && name[n - 1] == ' ') n--;
    if (n == 0 || n > (size_t)kMaxPath) return false;
    memcpy(path, name, n);
    path[n] = 0;
    // The search expands wildcards by itself, and a directory of that name counts as a match too.
    WIN32_FIND_DATAA fd;
    HANDLE f = FindFirstFileA(path, &fd);
    if (f == INVALID_HANDLE_VALUE) return false;
    FindClose(f);
    return true;
}

bool DirMake(const char* path) {
    FileClearError();
    if (strlen(path) <= (size_t)kMaxPath && CreateDirectoryA(path, nullptr)) return true;
    FileSetError(FE_FAILED);
    return false;
}

bool DirChange(const char* path) {
    FileClearError();
    // The current directory belongs to the whole process, so this changes how every relative name
    // resolves afterwards.
    if (strlen(path) <= (size_t)kMaxPath && SetCurrentDirectoryA(path)) return true;
    FileSetError(FE_FAILED);
    return false;
}

bool DirRemove(const char* path) {
    FileClearError();
    if (strlen(path) <= (size_t)kMaxPath && RemoveDirectoryA(path)) return true;
    FileSetError(FE_FAILED);
    return false;
}

int32_t DriveChange(char letter) {
    FileClearError();
    // The change goes to the root of the drive: 'C' gives "C:\".
    char root[4] = {letter, ':', '\\', 0};
    if (SetCurrentDirectoryA(root)) return 0;
    RecordLast();
    return FileError();
}

int32_t DriveCheck(char letter) {
    char previous[MAX_PATH + 1];
    DWORD n = GetCurrentDirectoryA(sizeof previous, previous);
    int32_t err = DriveChange(letter);
    // GetCurrentDirectoryA answers 0 on failure and the size it needs when the buffer is short, so
    // only a complete path is restored. The error state stays that of the attempted change.
    if (n > 0 && n < sizeof previous) SetCurrentDirectoryA(previous);
    return err;
}

bool CurrentDirectory(char* buf, size_t size) {
    FileClearError();
    char path[MAX_PATH + 1];
    DWORD n = GetCurrentDirectoryA(sizeof path, path);
    if (n > 0 && n < sizeof path) { snprintf(buf, size, "%s", path); return true; }
    if (size) buf[0] = 0;
    FileSetError(FE_FAILED);
    return false;
}

char CurrentDrive() {
    char path[MAX_PATH + 1];
    DWORD n = GetCurrentDirectoryA(sizeof path, path);
    if (n == 0 || n >= sizeof path) return 0;
    char c = path[0];
    // Lower case letters are raised, 'c' (99) to 'C' (67); any other first character is returned
    // as it is.
    return (c >= 'a' && c <= 'z') ? (char)(c - 32) : c;
}

void ComputerName(char* buf, size_t size) {
    char name[MAX_COMPUTERNAME_LENGTH + 16] = "";
    DWORD n = sizeof name;
    // On failure the name becomes empty and the result is 15 blanks. A caller needs 16 bytes to
    // receive the full padding and its terminator.
    if (!GetComputerNameA(name, &n)) name[0] = 0;
    snprintf(buf, size, "%-15s", name);
}

void UserName(char* buf, size_t size) {
    char name[64];
    DWORD n = sizeof name;
    // A name that does not fit the 64 bytes with its terminator makes the call fail, and the
    // answer is then "".
    if (GetUserNameA(name, &n)) snprintf(buf, size, "%s", name);
    else if (size) buf[0] = 0;
}

double DiskFree(int drive) {
    FileClearError();
    // Drive 1 gives 'A' and 3 gives 'C'. For drive 0 a null root is passed, which means the disk
    // of the current directory.
    char root[4] = {(char)('A' + drive - 1), ':', '\\', 0};
    const char* at = drive == 0 ? nullptr : root;
    // Keeps Windows from showing a dialog when a drive holds no disk. The mode is process-wide, so
    // the old one is put back before returning.
    UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    typedef BOOL(WINAPI * ExFn)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    // Looked up at run time, so the program does not depend on the export to start; without it the
    // older cluster-based query is used.
    ExFn ex = (ExFn)(void*)GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetDiskFreeSpaceExA");
    double result = -1;
    if (ex) {
        ULARGE_INTEGER avail, total, free;
        if (ex(at, &avail, &total, &free)) result = (double)avail.QuadPart;
    } else {
        DWORD spc, bps, freeClusters, clusters;
        // The product starts from a double so that it cannot wrap at 32 bits: 2,000,000 clusters
        // of 8 sectors of 512 bytes are 8,192,000,000 bytes.
        if (GetDiskFreeSpaceA(at, &spc, &bps, &freeClusters, &clusters))
            result = (double)freeClusters * spc * bps;
    }
    SetErrorMode(oldMode);
    if (result < 0) FileSetError(FE_FAILED);
    return result;
}

uint64_t MonotonicMicros() {
    static LARGE_INTEGER frequency;
    // The frequency does not change while the system runs, so it is asked for once and kept.
    if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    uint64_t f = (uint64_t)frequency.QuadPart, t = (uint64_t)now.QuadPart;
    // Whole seconds and the remainder are scaled separately, because t * 1000000 could overflow.
    // With f = 10,000,000 and t = 25,000,003 this gives 2,000,000 + 500,000 microseconds.
    return t / f * 1000000u + t % f * 1000000u / f;
}

// The file list through FindFirstFileA; the times are those of the local clock.
bool FileList(const char* pattern, const char* attributes, FileEntryVisit visit, void* ctx) {
    FileClearError();
    char path[kMaxPath + 1];
    size_t n = strlen(pattern);
    while (n > 0 && pattern[n - 1] == ' ') n--;
    if (n > (size_t)kMaxPath) { FileSetError(FE_NAME_TOO_LONG); return false; }
    memcpy(path, pattern, n);
    path[n] = 0;
    DWORD wanted = 0;
    if (strpbrk(attributes, "Dd")) wanted |= FILE_ATTRIBUTE_DIRECTORY;
    if (strpbrk(attributes, "Hh")) wanted |= FILE_ATTRIBUTE_HIDDEN;
    if (strpbrk(attributes, "Ss")) wanted |= FILE_ATTRIBUTE_SYSTEM;
    WIN32_FIND_DATAA fd;
    HANDLE f = FindFirstFileA(path, &fd);
    if (f == INVALID_HANDLE_VALUE) {
        DWORD err = GetLastError();
        // Finding no match is a success with no visits, not an error.
        if (err == ERROR_FILE_NOT_FOUND || err == ERROR_NO_MORE_FILES) return true;
        FileSetError((int32_t)err);
        return false;
    }
    bool going = true;
    do {
        const DWORD at = fd.dwFileAttributes;
        const DWORD special = at & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        // Each special attribute of an entry must have been asked for: a hidden directory needs
        // both D and H. The continue goes to the loop condition, so the search still advances.
        if ((special & ~wanted) || strcmp(fd.cFileName, ".") == 0 || strcmp(fd.cFileName, "..") == 0) continue;
        // Zeroing also terminates the attribute letters: at most five are written into six bytes.
        FileEntry e = {};
        snprintf(e.name, sizeof e.name, "%s", fd.cFileName);
        // The high half counts units of 2^32 bytes, so high 1 and low 5 make 4,294,967,301.
        e.size = (double)fd.nFileSizeHigh * 4294967296.0 + fd.nFileSizeLow;
        FILETIME local;
        SYSTEMTIME t;
        FileTimeToLocalFileTime(&fd.ftLastWriteTime, &local);
        FileTimeToSystemTime(&local, &t);
        e.date = DateFromParts(t.wDay, t.wMonth, t.wYear);
        e.seconds = t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
        char* a = e.attributes;
        if (at & FILE_ATTRIBUTE_READONLY) *a++ = 'R';
        if (at & FILE_ATTRIBUTE_HIDDEN) *a++ = 'H';
        if (at & FILE_ATTRIBUTE_SYSTEM) *a++ = 'S';
        if (at & FILE_ATTRIBUTE_DIRECTORY) *a++ = 'D';
        if (at & FILE_ATTRIBUTE_ARCHIVE) *a++ = 'A';
        // A visit answering false ends the loop before the next entry is fetched; the search
        // handle is still closed and the list still answers true.
        going = visit(ctx, e);
    } while (going && FindNextFileA(f, &fd));
    FindClose(f);
    return true;
}

// The version the system reports to this program (the manifest decides what a newer system
// admits to).
void SystemName(char* buf, size_t size) {
    DWORD v = GetVersion();
    // The lowest byte is the major version and the next one the minor, so a low word of 0x0206
    // prints as 6.2.
    snprintf(buf, size, "Windows %lu.%lu", (unsigned long)(v & 0xFF), (unsigned long)((v >> 8) & 0xFF));
}

}  // namespace xb

// File and operating-system services: handle-based file operations with one error
// convention, path splitting, the open-with-search of SET DEFAULT and SET PATH, directories,
// the computer and user names and free disk space. Two backends: lang/files_win32.cpp (the
// Win32 API) and lang/files_posix.cpp; the shared parts are in lang/files.cpp.
//
// Error convention: every operation clears the error state first; a failure records a
// Windows error number (both backends report Windows numbers; -1 for operations that report
// only success or failure), read back with FileError(). Nothing here raises a script error:
// callers raise through lang/errors.h.
//
// Sharing and locks (the same on both backends): an open that shares nothing excludes every
// other open of the file, in this process and in others (error 32 for the loser); byte-range
// locks belong to the handle, so two handles of one file exclude each other (error 33).
//
// xBase functions of this file (lang/files.cpp):
//   FILE(cName)        .T. when at least one file matches (wildcards allowed)
//   DISKSPACE([nDrive]) free bytes for the caller on drive n (0 current, 1 A:, ...), -1 on failure
//   NETNAME()          the computer name, padded with blanks to 15 characters
//   NETUSER()          the name of the current user, "" when it cannot be read
//   CURDIR()           the current directory, "" on failure
//   FERROR()           the error state (FileError)
#pragma once
#include <stdint.h>
#include <stddef.h>

namespace xb {

struct ErrorDescriptor;

// The Windows HANDLE in the Windows build, the descriptor in the POSIX build.
typedef intptr_t FileHandle;
const FileHandle kBadHandle = -1;

const int kMaxPath = 260;     // longest path the services accept (error 206 beyond)
const int kMaxPart = 255;     // longest directory, name or extension of SplitPath

// Windows error numbers the services report.
enum : int32_t {
    FE_FILE_NOT_FOUND = 2, FE_PATH_NOT_FOUND = 3, FE_TOO_MANY_OPEN = 4, FE_ACCESS = 5,
    FE_BAD_HANDLE = 6, FE_NO_MEMORY = 8, FE_INVALID_DRIVE = 15, FE_NOT_SAME_DEVICE = 17,
    FE_WRITE_PROTECT = 19, FE_WRITE_FAULT = 29, FE_READ_FAULT = 30, FE_SHARING = 32, FE_LOCK = 33,
    FE_EXISTS = 80, FE_PARAMETER = 87,
    FE_DISK_FULL = 112, FE_DIR_NOT_EMPTY = 145, FE_ALREADY_EXISTS = 183, FE_NAME_TOO_LONG = 206, FE_FAILED = -1,
};

// FileOpen flags: access in the low bits, sharing in 0x10/0x20.
enum : uint16_t {
    FO_READ = 0x00, FO_WRITE = 0x01, FO_READWRITE = 0x02,
    FO_SHARE_WRITE = 0x10,   // others may write only
    FO_EXCLUSIVE = 0x20,     // others may do nothing (alone or with 0x10)
};
// FileOpenSearch flags, on top of the FileOpen flags.
enum : uint16_t {
    FS_CREATE = 0x100,       // create instead of open
    FS_OPENAPPEND = 0x200,   // open, or create when the open fails; positioned at the end
    FS_FORCEEXT = 0x800,     // append the default extension even when the name has one
    FS_USEPATH = 0x1000,     // search SET DEFAULT, then SET PATH
};

// ---- error state ------------------------------------------------------------------------
int32_t FileError();            // the close error when non-zero, else the last error
void FileClearError();
void FileSetError(int32_t code);
void FileSetCloseError();       // a failed close

// ---- handles ----------------------------------------------------------------------------
// Creates or truncates for reading and writing, sharing read and write. attributes: low 3
// bits read-only, hidden, system; 0 normal. A file that another open holds exclusively is
// left untouched (error 32).
FileHandle FileCreate(const char* name, uint32_t attributes);
FileHandle FileOpen(const char* name, uint16_t flags);
bool FileClose(FileHandle h);
// Bytes transferred, or -1 on failure (so a transfer of 65,535 bytes is not a failure).
// A write that stops because the disk is full answers the bytes written and leaves error
// 112 in the error state. A write of 0 bytes truncates the file at the current position.
int32_t FileRead(FileHandle h, void* buffer, uint16_t count);
int32_t FileWrite(FileHandle h, const void* buffer, uint16_t count);
int32_t FileReadLong(FileHandle h, void* buffer, uint32_t count);    // count up to 2^31 - 1
int32_t FileWriteLong(FileHandle h, const void* buffer, uint32_t count);
// Positioned transfers: the same answers, at a file offset given with the call (one system
// call where a seek and a transfer would take two). Where they leave the current position is
// not defined. A write of 0 bytes truncates the file at the offset.
int32_t FileReadAt(FileHandle h, uint64_t offset, void* buffer, uint32_t count);
int32_t FileWriteAt(FileHandle h, uint64_t offset, const void* buffer, uint32_t count);
// The fault seam of the transfers above: with a hook installed, every read and write (a
// truncation counts as a write) asks it first, and one it answers true for fails at once with
// error 29 (write) or 30 (read), transferring nothing. Only test programs install one; null
// removes it.
typedef bool (*FileFaultHook)(bool write);
void SetFileFaultHook(FileFaultHook hook);
bool FileFaultInjected(bool write);   // the backends' question: true when the transfer fails
// origin 0 start, 1 current, 2 end; the new position, or -1 on failure.
int64_t FileSeek(FileHandle h, int64_t offset, int origin);
bool FileLock(FileHandle h, uint64_t offset, uint64_t length, bool unlock);
// A short pause between two attempts at a lock another process holds (Windows rounds it up
// to whole milliseconds).
void LockRetryPause(uint32_t microseconds);
bool FileFlush(FileHandle h);
// What tells one file from another however it was named: two handles of the same file answer
// the same identity. False (error recorded) when the system cannot tell.
struct FileId { uint64_t volume; uint64_t index; };
bool FileIdentity(FileHandle h, FileId* id);

// ---- names ------------------------------------------------------------------------------
bool FileRename(const char* oldName, const char* newName);   // never replaces the target
// Renames over an existing file (Windows refuses while any handle of the target is open).
bool FileReplace(const char* from, const char* to);
bool FileDelete(const char* name);
bool FileExists(const char* name);    // trailing blanks ignored; wildcards allowed

struct PathParts {
    char drive[3];
    char dir[kMaxPart + 1];
    char name[kMaxPart + 1];
    char ext[kMaxPart + 1];       // with its dot
    bool wildcard;                // "*" or "?" in the name part
};
void SplitPath(const char* path, PathParts* out);

// Opens (or creates) with the rules of SET DEFAULT and SET PATH. pathList: entries separated
// by "," or ";" (null = none; FS_USEPATH takes SET PATH instead). With a descriptor, its
// filename points at `nameOut` (kMaxPath + 1 bytes, the candidate tried first) and a final
// failure fills gencode 20 or 21, oscode and tries for the caller to raise.
FileHandle FileOpenSearch(const char* name, const char* defaultExt, uint16_t flags,
                          const char* pathList, ErrorDescriptor* d, char* nameOut);

// The files a name matches (wildcards allowed in the name part), as DIRECTORY and ADIR list
// them: each entry's name without its directory, size, modification date (a day number) and
// time (seconds since midnight), and its attributes as the letters R, H, S, D, A. Hidden and
// system entries and directories come only when `attributes` (letters) names them. Answers
// false (error state set) when nothing could be listed; a visit answering false stops.
struct FileEntry {
    char name[kMaxPath + 1];
    double size;
    int32_t date;
    int32_t seconds;
    char attributes[6];
};
typedef bool (*FileEntryVisit)(void* ctx, const FileEntry& e);
bool FileList(const char* pattern, const char* attributes, FileEntryVisit visit, void* ctx);

// ---- directories and the system ---------------------------------------------------------
bool DirMake(const char* path);
bool DirChange(const char* path);
bool DirRemove(const char* path);
int32_t DriveChange(char letter);     // the resulting error (0 = done)
int32_t DriveCheck(char letter);      // the error of changing there, then changes back
bool CurrentDirectory(char* buf, size_t size);    // "" and error -1 on failure
char CurrentDrive();
void ComputerName(char* buf, size_t size);        // padded to 15
void UserName(char* buf, size_t size);            // "" when unknown
double DiskFree(int drive);                       // -1 on failure
void SystemName(char* buf, size_t size);          // the system's name and release
// Microseconds of a clock that only moves forward (not the time of day): ages of data read
// from files other processes change.
uint64_t MonotonicMicros();

// The path separator the search joins with.
#if defined(_WIN32)
const char kPathSep = '\\';
#else
const char kPathSep = '/';
#endif

}  // namespace xb

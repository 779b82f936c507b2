// POSIX backend of the file services: descriptors as handles, Windows error numbers from
// errno, transfers at the current position or at an offset (pread, pwrite), share modes and
// byte-range locks through open-file-description locks, file identities, directories, the
// system queries and the monotonic clock of the native build.
//
// Share modes: every open takes a non-blocking OFD lock on the sentinel byte kUseByte, far
// beyond every lock range the drivers use: a shared open a read lock, an open that shares
// nothing a write lock, so that it conflicts with every other open of the file in any
// process (and in this one: OFD locks belong to the open, not to the process). A descriptor
// cannot take a lock its access mode forbids, so an exclusive read-only open marks itself
// with a read lock on kDenyByte as well and checks that no other open holds kUseByte; every
// open checks that nobody holds kDenyByte.
#define _FILE_OFFSET_BITS 64
#include "lang/files.h"
#include "lang/dates.h"
#include <errno.h>
#include <fcntl.h>
#include <glob.h>
#include <pwd.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

static_assert(sizeof(off_t) == 8, "64-bit file offsets");

namespace xb {

static const off_t kUseByte = (off_t)0x7FFFFFFFFFFFFF00LL;
static const off_t kDenyByte = kUseByte + 1;

struct ErrnoMap { int err; int32_t win; };
static const ErrnoMap kErrnoMap[] = {
    {ENOENT, FE_FILE_NOT_FOUND}, {ENOTDIR, FE_PATH_NOT_FOUND}, {EMFILE, FE_TOO_MANY_OPEN},
    {ENFILE, FE_TOO_MANY_OPEN}, {EACCES, FE_ACCESS}, {EPERM, FE_ACCESS}, {EISDIR, FE_ACCESS},
    {EBADF, FE_BAD_HANDLE}, {ENOMEM, FE_NO_MEMORY}, {EXDEV, FE_NOT_SAME_DEVICE},
    {EROFS, FE_WRITE_PROTECT}, {EEXIST, FE_EXISTS}, {EINVAL, FE_PARAMETER},
    {ENOSPC, FE_DISK_FULL}, {EDQUOT, FE_DISK_FULL}, {ENOTEMPTY, FE_DIR_NOT_EMPTY},
    {ENAMETOOLONG, FE_NAME_TOO_LONG}, {EAGAIN, FE_LOCK},
};

static int32_t WinError(int err) {
    for (const ErrnoMap& m : kErrnoMap)
        if (m.err == err) return m.win;
    return FE_ACCESS;
}

static void RecordErrno() { FileSetError(WinError(errno)); }

// A missing directory on the way is "path not found" (3), as Windows tells it apart from a
// missing file (2).
static void RecordOpenErrno(const char* name) {
    int err = errno;
    if (err == ENOENT) {
        const char* slash = strrchr(name, '/');
        if (slash && slash != name) {
            char dir[kMaxPath + 1];
            size_t n = (size_t)(slash - name);
            memcpy(dir, name, n);
            dir[n] = 0;
            struct stat st;
            if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) { FileSetError(FE_PATH_NOT_FOUND); return; }
        }
    }
    FileSetError(WinError(err));
}

static bool NameFits(const char* name) {
    if (strlen(name) <= (size_t)kMaxPath) return true;
    FileSetError(FE_NAME_TOO_LONG);
    return false;
}

static int OfdLock(int fd, short type, off_t start, off_t len) {
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    return fcntl(fd, F_OFD_SETLK, &fl);
}

// Whether another open holds a lock on `at` that conflicts with `type`.
static bool HeldByOther(int fd, short type, off_t at) {
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = at;
    fl.l_len = 1;
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

// Takes the share-mode locks of an open; on a conflict closes fd and records error 32.
static bool TakeShare(int fd, int access, bool exclusive) {
    bool ok;
    bool readable = access != O_WRONLY, writable = access != O_RDONLY;
    if (exclusive && writable) {
        ok = OfdLock(fd, F_WRLCK, kUseByte, 2) == 0;
    } else if (exclusive) {
        ok = OfdLock(fd, F_RDLCK, kUseByte, 2) == 0 && !HeldByOther(fd, F_WRLCK, kUseByte);
    } else if (readable) {
        ok = OfdLock(fd, F_RDLCK, kUseByte, 1) == 0 && !HeldByOther(fd, F_WRLCK, kDenyByte);
    } else {
        // A write-only descriptor cannot hold a read lock: it only checks for exclusive opens.
        ok = !HeldByOther(fd, F_RDLCK, kUseByte) && !HeldByOther(fd, F_WRLCK, kDenyByte);
    }
    if (ok) return true;
    close(fd);
    FileSetError(FE_SHARING);
    return false;
}

FileHandle FileCreate(const char* name, uint32_t attributes) {
    FileClearError();
    if (!NameFits(name)) return kBadHandle;
    mode_t mode = (attributes & 1) ? 0444 : 0666;
    int fd = open(name, O_RDWR | O_CREAT | O_CLOEXEC, mode);
    if (fd < 0) { RecordOpenErrno(name); return kBadHandle; }
    if (!TakeShare(fd, O_RDWR, false)) return kBadHandle;
    // Truncated only once the share lock is held: a file another open holds exclusively is
    // never emptied.
    if (ftruncate(fd, 0) != 0) { RecordErrno(); close(fd); return kBadHandle; }
    return fd;
}

FileHandle FileOpen(const char* name, uint16_t flags) {
    FileClearError();
    if (!NameFits(name)) return kBadHandle;
    int access = (flags & FO_WRITE) ? O_WRONLY : (flags & FO_READWRITE) ? O_RDWR : O_RDONLY;
    int fd = open(name, access | O_CLOEXEC);
    if (fd < 0) { RecordOpenErrno(name); return kBadHandle; }
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        FileSetError(FE_ACCESS);
        return kBadHandle;
    }
    // Sharing "others may write only" cannot be told apart from full sharing with one lock
    // byte; it is treated as shared.
    if (!TakeShare(fd, access, (flags & FO_EXCLUSIVE) != 0)) return kBadHandle;
    return fd;
}

bool FileClose(FileHandle h) {
    FileClearError();
    if (close((int)h) == 0) return true;
    FileSetCloseError();
    return false;
}

// The transfers at the current position (at < 0) or at an offset.
static int32_t ReadAll(int fd, void* buffer, uint32_t count, off_t at) {
    if (FileFaultInjected(false)) return -1;
    uint32_t done = 0;
    while (done < count) {
        char* to = (char*)buffer + done;
        ssize_t n = at < 0 ? read(fd, to, count - done) : pread(fd, to, count - done, at + done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { RecordErrno(); return -1; }
        if (n == 0) break;
        done += (uint32_t)n;
    }
    return (int32_t)done;
}

static int32_t WriteAll(int fd, const void* buffer, uint32_t count, off_t at) {
    if (FileFaultInjected(true)) return -1;
    if (count == 0) {
        if (at < 0) at = lseek(fd, 0, SEEK_CUR);
        if (at < 0 || ftruncate(fd, at) != 0) { RecordErrno(); return -1; }
        return 0;
    }
    uint32_t done = 0;
    while (done < count) {
        const char* from = (const char*)buffer + done;
        ssize_t n = at < 0 ? write(fd, from, count - done) : pwrite(fd, from, count - done, at + done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            RecordErrno();
            return FileError() == FE_DISK_FULL ? (int32_t)done : -1;
        }
        done += (uint32_t)n;
    }
    return (int32_t)done;
}

// Counts and offsets a transfer accepts: counts up to 2^31 - 1, offsets below 2^63.
static bool TransferFits(uint32_t count, uint64_t offset) {
    if (count <= 0x7FFFFFFFu && offset <= (uint64_t)INT64_MAX) return true;
    FileSetError(FE_PARAMETER);
    return false;
}

int32_t FileRead(FileHandle h, void* buffer, uint16_t count) {
    FileClearError();
    return ReadAll((int)h, buffer, count, -1);
}

int32_t FileWrite(FileHandle h, const void* buffer, uint16_t count) {
    FileClearError();
    return WriteAll((int)h, buffer, count, -1);
}

int32_t FileReadLong(FileHandle h, void* buffer, uint32_t count) {
    FileClearError();
    return TransferFits(count, 0) ? ReadAll((int)h, buffer, count, -1) : -1;
}

int32_t FileWriteLong(FileHandle h, const void* buffer, uint32_t count) {
    FileClearError();
    return TransferFits(count, 0) ? WriteAll((int)h, buffer, count, -1) : -1;
}

int32_t FileReadAt(FileHandle h, uint64_t offset, void* buffer, uint32_t count) {
    FileClearError();
    return TransferFits(count, offset) ? ReadAll((int)h, buffer, count, (off_t)offset) : -1;
}

int32_t FileWriteAt(FileHandle h, uint64_t offset, const void* buffer, uint32_t count) {
    FileClearError();
    return TransferFits(count, offset) ? WriteAll((int)h, buffer, count, (off_t)offset) : -1;
}

int64_t FileSeek(FileHandle h, int64_t offset, int origin) {
    FileClearError();
    static const int kWhence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2) { FileSetError(FE_PARAMETER); return -1; }
    off_t at = lseek((int)h, (off_t)offset, kWhence[origin]);
    if (at < 0) { RecordErrno(); return -1; }
    return (int64_t)at;
}

void LockRetryPause(uint32_t microseconds) {
    struct timespec t = {(time_t)(microseconds / 1000000), (long)(microseconds % 1000000) * 1000};
    nanosleep(&t, nullptr);
}

bool FileLock(FileHandle h, uint64_t offset, uint64_t length, bool unlock) {
    FileClearError();
    if (length == 0 || offset + length >= (uint64_t)kUseByte) { FileSetError(FE_PARAMETER); return false; }
    int fd = (int)h;
    // A write lock, or a read lock on a descriptor that cannot take one (opened read-only):
    // the access mode is not asked for first, so a lock is one system call.
    int r = OfdLock(fd, unlock ? F_UNLCK : F_WRLCK, (off_t)offset, (off_t)length);
    if (r != 0 && !unlock && errno == EBADF) r = OfdLock(fd, F_RDLCK, (off_t)offset, (off_t)length);
    if (r == 0) return true;
    FileSetError(errno == EAGAIN || errno == EACCES ? FE_LOCK : WinError(errno));
    return false;
}

bool FileFlush(FileHandle h) {
    FileClearError();
    if (fsync((int)h) == 0) return true;
    RecordErrno();
    return false;
}

bool FileIdentity(FileHandle h, FileId* id) {
    FileClearError();
    struct stat st;
    if (fstat((int)h, &st) != 0) { RecordErrno(); return false; }
    *id = {(uint64_t)st.st_dev, (uint64_t)st.st_ino};
    return true;
}

static void RenameError() {
    if (errno == EEXIST) FileSetError(FE_ALREADY_EXISTS); else RecordErrno();
}

bool FileRename(const char* oldName, const char* newName) {
    FileClearError();
    if (!NameFits(oldName) || !NameFits(newName)) return false;
    // An existing target is refused with the number Windows reports for it.
    if (renameat2(AT_FDCWD, oldName, AT_FDCWD, newName, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) { RenameError(); return false; }
    // File systems without the no-replace rename: a hard link cannot replace either.
    if (link(oldName, newName) != 0) { RenameError(); return false; }
    if (unlink(oldName) != 0) { RecordErrno(); unlink(newName); return false; }
    return true;
}

bool FileReplace(const char* from, const char* to) {
    FileClearError();
    if (!NameFits(from) || !NameFits(to)) return false;
    if (rename(from, to) == 0) return true;
    RecordErrno();
    return false;
}

bool FileDelete(const char* name) {
    FileClearError();
    if (strlen(name) <= (size_t)kMaxPath && unlink(name) == 0) return true;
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
    if (!strpbrk(path, "*?")) {
        struct stat st;
        return stat(path, &st) == 0;
    }
    glob_t g;
    bool found = glob(path, GLOB_NOSORT | GLOB_NOESCAPE, nullptr, &g) == 0 && g.gl_pathc > 0;
    globfree(&g);
    return found;
}

bool DirMake(const char* path) {
    FileClearError();
    if (strlen(path) <= (size_t)kMaxPath && mkdir(path, 0777) == 0) return true;
    FileSetError(FE_FAILED);
    return false;
}

bool DirChange(const char* path) {
    FileClearError();
    if (strlen(path) <= (size_t)kMaxPath && chdir(path) == 0) return true;
    FileSetError(FE_FAILED);
    return false;
}

bool DirRemove(const char* path) {
    FileClearError();
    if (strlen(path) <= (size_t)kMaxPath && rmdir(path) == 0) return true;
    FileSetError(FE_FAILED);
    return false;
}

// The native build has no drive letters: every drive is unknown.
int32_t DriveChange(char) { FileClearError(); FileSetError(FE_INVALID_DRIVE); return FE_INVALID_DRIVE; }
int32_t DriveCheck(char) { FileClearError(); return FE_INVALID_DRIVE; }

bool CurrentDirectory(char* buf, size_t size) {
    FileClearError();
    char path[kMaxPath + 1];
    if (getcwd(path, sizeof path)) { snprintf(buf, size, "%s", path); return true; }
    if (size) buf[0] = 0;
    FileSetError(FE_FAILED);
    return false;
}

char CurrentDrive() {
    char path[kMaxPath + 1];
    return getcwd(path, sizeof path) ? path[0] : 0;
}

void ComputerName(char* buf, size_t size) {
    char name[256] = "";
    if (gethostname(name, sizeof name - 1) != 0) name[0] = 0;
    name[sizeof name - 1] = 0;
    snprintf(buf, size, "%-15s", name);
}

void UserName(char* buf, size_t size) {
    struct passwd pw, *found = nullptr;
    char scratch[1024];
    if (getpwuid_r(geteuid(), &pw, scratch, sizeof scratch, &found) == 0 && found)
        snprintf(buf, size, "%.63s", found->pw_name);
    else if (size)
        buf[0] = 0;
}

double DiskFree(int drive) {
    FileClearError();
    struct statvfs sv;
    if (drive == 0 && statvfs(".", &sv) == 0) return (double)sv.f_bavail * (double)sv.f_frsize;
    FileSetError(FE_FAILED);
    return -1;
}

uint64_t MonotonicMicros() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint64_t)t.tv_sec * 1000000u + (uint64_t)t.tv_nsec / 1000u;
}

// The file list through glob: "*.*" means every name, as on Windows; names starting with a
// dot are the hidden ones; a file the user may not write is read-only.
bool FileList(const char* pattern, const char* attributes, FileEntryVisit visit, void* ctx) {
    FileClearError();
    char path[kMaxPath + 3];
    size_t n = strlen(pattern);
    while (n > 0 && pattern[n - 1] == ' ') n--;
    if (n > (size_t)kMaxPath) { FileSetError(FE_NAME_TOO_LONG); return false; }
    memcpy(path, pattern, n);
    path[n] = 0;
    if (n >= 3 && strcmp(path + n - 3, "*.*") == 0 && (n == 3 || path[n - 4] == '/')) path[n - 2] = 0;
    const bool dirs = strpbrk(attributes, "Dd") != nullptr;
    const bool hidden = strpbrk(attributes, "Hh") != nullptr;
    glob_t g;
    int r = glob(path, GLOB_NOSORT | GLOB_NOESCAPE, nullptr, &g);
    if (r != 0) {
        globfree(&g);
        if (r != GLOB_NOMATCH) FileSetError(FE_FAILED);
        return r == GLOB_NOMATCH;
    }
    bool going = true;
    for (size_t i = 0; i < g.gl_pathc && going; i++) {
        struct stat st;
        if (stat(g.gl_pathv[i], &st) != 0) continue;
        const char* base = strrchr(g.gl_pathv[i], '/');
        base = base ? base + 1 : g.gl_pathv[i];
        bool isDir = S_ISDIR(st.st_mode), isHidden = base[0] == '.';
        if ((isDir && !dirs) || (isHidden && !hidden) || strcmp(base, ".") == 0 || strcmp(base, "..") == 0) continue;
        FileEntry e = {};
        snprintf(e.name, sizeof e.name, "%s", base);
        e.size = isDir ? 0 : (double)st.st_size;
        struct tm t;
        time_t mt = st.st_mtime;
        localtime_r(&mt, &t);
        e.date = DateFromParts(t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
        e.seconds = t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
        char* a = e.attributes;
        if (access(g.gl_pathv[i], W_OK) != 0) *a++ = 'R';
        if (isHidden) *a++ = 'H';
        if (isDir) *a++ = 'D';
        else *a++ = 'A';
        going = visit(ctx, e);
    }
    globfree(&g);
    return true;
}

void SystemName(char* buf, size_t size) {
    struct utsname u;
    if (uname(&u) == 0) snprintf(buf, size, "%s %s", u.sysname, u.release);
    else snprintf(buf, size, "%s", "POSIX");
}

}  // namespace xb

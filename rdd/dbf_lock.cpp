// Locking of DBF tables shared between processes (and between two opens in one process):
// the header (append) lock, record locks and the file lock as byte ranges beyond the end of
// any real file, the lock list of an area, and the record-count refresh from the file size.
//
//   1,000,000,000                 header lock, one byte; waited for
//   1,000,000,000 + n             record n, one byte; one attempt
//   1,000,000,001 .. +999,999,999 file lock; one attempt; covers every record lock
//   1,000,000,000 of the DBT      memo header lock; waited for
//
// Exclusive opens take no locks at all. Every operation that releases a lock or marks the
// buffer not valid writes a pending change first, so a change is never lost nor written
// without its lock.
#include "rdd/dbf.h"
#include "runtime/memory.h"

namespace xb {

void DbfRefreshCount(DbfArea* d) {
    int64_t size = FileSeek(d->table, 0, 2);
    if (size < 0 || d->recordLength == 0 || size < (int64_t)d->headerLength) {
        d->recordCount = size < 0 ? d->recordCount : 0;
        return;
    }
    uint64_t n = (uint64_t)(size - (int64_t)d->headerLength) / d->recordLength;
    d->recordCount = n > kDbfMaxRecords ? kDbfMaxRecords : (uint32_t)n;
}

bool DbfLockWait(FileHandle h, uint64_t offset) {
    while (!FileLock(h, offset, 1, false)) {
        if (FileError() != FE_LOCK) return false;
        RddIdle();
        LockRetryPause(200);
    }
    return true;
}

void DbfHeaderLock(DbfArea* d) {
    if (d->headerLocked) return;
    d->headerLocked = DbfLockWait(d->table, kLockBase);
}

void DbfHeaderUnlock(DbfArea* d) {
    if (!d->headerLocked) return;
    FileLock(d->table, kLockBase, 1, true);
    d->headerLocked = 0;
}

bool DbfIsLocked(const DbfArea* d, uint32_t record) {
    for (uint16_t i = 0; i < d->lockCount; ++i)
        if (d->locks[i] == record) return true;
    return false;
}

// Lists a record whose byte this area holds; false (the byte released) when the list is full.
static bool ListLock(DbfArea* d, uint32_t record) {
    if (d->lockCount == 0xFFFF) {
        FileLock(d->table, kLockBase + record, 1, true);
        return false;
    }
    if (d->lockCount == d->lockCapacity) {
        uint32_t cap = d->lockCapacity ? d->lockCapacity * 2u : 8u;
        if (cap > 0xFFFF) cap = 0xFFFF;
        d->locks = (uint32_t*)Realloc(d->locks, SizeMul(cap, sizeof(uint32_t)));
        d->lockCapacity = (uint16_t)cap;
    }
    d->locks[d->lockCount++] = record;
    return true;
}

bool DbfAddLock(DbfArea* d, uint32_t record) {
    return FileLock(d->table, kLockBase + record, 1, false) && ListLock(d, record);
}

static void RemoveLock(DbfArea* d, uint16_t i) {
    FileLock(d->table, kLockBase + d->locks[i], 1, true);
    for (uint16_t k = i; k + 1 < d->lockCount; ++k) d->locks[k] = d->locks[k + 1];
    --d->lockCount;
}

void DbfUnlockAll(DbfArea* d) {
    while (d->lockCount) RemoveLock(d, (uint16_t)(d->lockCount - 1));
}

// After a lock: the current record is read again under it (the phantom is re-positioned).
static uint16_t Reread(WorkArea* a) {
    DbfArea* d = Dbf(a);
    if (!d->positioned) return a->methods->GoTo(a, d->recordNo);
    d->bufferValid = 0;
    return 0;
}

static uint16_t LockRecord(WorkArea* a, LockParams* p) {
    DbfArea* d = Dbf(a);
    uint16_t s = DbfResolve(d);
    if (s) return s;
    uint32_t n = p->record > 0 ? (uint32_t)p->record : d->recordNo;
    if (d->shared && n > d->recordCount) DbfRefreshCount(d);
    p->result = 0;
    if (n == 0 || n > d->recordCount) return 0;
    if (!d->shared || DbfIsLocked(d, n)) {
        p->result = 1;
        return 0;
    }
    s = a->methods->EndChange(a);
    if (s) return s;
    if (p->method == LOCK_RECORD) {
        if (d->fileLocked) {
            FileLock(d->table, kFileLockOffset, kFileLockLength, true);
            d->fileLocked = 0;
        }
        if (!FileLock(d->table, kLockBase + n, 1, false)) return 0;
        DbfUnlockAll(d);
        p->result = ListLock(d, n);
    } else {
        p->result = DbfAddLock(d, n);
    }
    if (!p->result) return 0;
    return n == d->recordNo ? Reread(a) : 0;
}

static uint16_t LockWholeFile(WorkArea* a, LockParams* p) {
    DbfArea* d = Dbf(a);
    if (!d->shared || d->fileLocked) {
        p->result = 1;
        return 0;
    }
    uint16_t s = DbfResolve(d);
    if (!s) s = a->methods->EndChange(a);
    if (s) return s;
    DbfUnlockAll(d);
    d->fileLocked = FileLock(d->table, kFileLockOffset, kFileLockLength, false);
    p->result = d->fileLocked;
    return d->fileLocked ? Reread(a) : 0;
}

uint16_t DbfLock(WorkArea* a, LockParams* p) {
    DbfDropAhead(Dbf(a));
    switch (p->method) {
        case LOCK_RECORD: case LOCK_ADD: return LockRecord(a, p);
        case LOCK_FILE: return LockWholeFile(a, p);
        default: return 0;
    }
}

uint16_t DbfUnLock(WorkArea* a, uint32_t record) {
    DbfArea* d = Dbf(a);
    DbfDropAhead(d);
    if (!d->shared || (!d->lockCount && !d->fileLocked)) return 0;
    uint16_t s = a->methods->EndChange(a);
    if (s) return s;
    if (d->lockCount) {
        if (record == 0) {
            DbfUnlockAll(d);
        } else {
            for (uint16_t i = 0; i < d->lockCount; ++i)
                if (d->locks[i] == record) { RemoveLock(d, i); break; }
        }
    } else {
        FileLock(d->table, kFileLockOffset, kFileLockLength, true);
        d->fileLocked = 0;
    }
    return 0;
}

}  // namespace xb

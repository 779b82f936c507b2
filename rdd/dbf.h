// The DBF table driver ("DBF", kind 1): its work-area record, the lock offsets it shares
// with every other process that opens the same table, and the routines its source files
// share. The driver is split by concern:
//   rdd/dbf.cpp         method table, driver module record, positioning, Info, relations
//   rdd/dbf_header.cpp  the file layout: header and descriptors, open, create, close, flush
//   rdd/dbf_record.cpp  the record buffer: read, write, GetValue, PutValue, changes
//   rdd/dbf_field.cpp   field codecs C, N, D, L and M
//   rdd/dbf_lock.cpp    record, file and header locks, the record-count refresh
//   rdd/dbf_pack.cpp    append, pack, zap, transfer and sort
//   rdd/dbt.cpp         memo values in the DBT file
#pragma once
#include "rdd/workarea.h"
#include "lang/files.h"
#include "runtime/vm.h"

namespace xb {

// ---- file layout constants (see rdd/dbf_header.cpp) ------------------------------------------

enum : uint8_t { DBF_PLAIN = 0x03, DBF_WITHMEMO = 0x83, DBF_EOF = 0x1A, DBF_HEADEREND = 0x0D };
const uint32_t kDbfHeaderSize = 32;
const uint32_t kDbfDescriptorSize = 32;
const int kDbfNameLength = 10;
const int kDbfMemoWidth = 10;
const int kDbfMaxNumeric = 255;
const uint32_t kDbfMaxRecords = 1000000000u;
const uint32_t kDbtBlock = 512;
// Exclusive opens read records ahead, and write consecutive records behind, in runs of this
// many bytes (no other open can see the file meanwhile). Shared opens read ahead as far when
// they SKIP, under the rules of rdd/dbf_record.cpp.
const uint32_t kDbfWindow = 32768;
// How long records read ahead in shared mode may be served (microseconds).
const uint64_t kDbfAheadLife = 100000;

// Byte-range locks (on the DBF unless stated): far beyond the end of any real file.
const uint64_t kLockBase = 1000000000u;   // header (append) lock; record n at base + n
const uint64_t kFileLockOffset = kLockBase + 1;
const uint64_t kFileLockLength = 1000000000u;
// The memo header lock is kLockBase on the DBT.

// Plain file transfer at an offset through which every record and memo byte moves.
typedef int32_t (*DbfReadProc)(FileHandle h, uint64_t offset, void* buffer, uint32_t count);
typedef int32_t (*DbfWriteProc)(FileHandle h, uint64_t offset, const void* buffer, uint32_t count);

// ---- the work-area record ------------------------------------------------------------------

struct DbfArea {
    WorkArea wa;
    uint8_t header[kDbfHeaderSize];   // the header as last read or written
    uint16_t* fieldOffsets;           // record offset of each field
    uint32_t headerLength;
    uint16_t recordLength;            // 1 while fields are being added
    uint32_t recordCount;
    uint32_t recordNo;                // recordCount + 1 on the phantom record
    FileHandle table;                 // kBadHandle when closed
    int32_t hasMemo;
    FileHandle memo;                  // kBadHandle when none
    int32_t shared;
    int32_t readOnly;
    int32_t positioned;               // on a real record, not the phantom
    int32_t deleted;
    int32_t fileLocked;
    uint32_t* locks;                  // record numbers locked by this area
    uint16_t lockCount;
    int32_t headerChanged;
    int32_t recordChanged;            // the buffer holds changes not yet written
    int32_t appended;                 // ... of a record appended and not yet written back
    uint8_t* buffer;                  // recordLength bytes
    int32_t bufferValid;
    RelationNode* pending;            // relation whose positioning is still to be done
    uint16_t order;                   // controlling order of the order driver (0 = natural)
    void* orders[15];                 // open orders of the order driver
    int32_t tableNeedsFlush;
    int32_t memoNeedsFlush;
    DbfReadProc read;
    DbfWriteProc write;
    Item* events[kEventBlocks];       // event blocks taken over at open (loose items)
    // Members of this driver beyond the shared record.
    uint16_t lockCapacity;
    int32_t headerLocked;             // this area holds the header lock now
    uint8_t* window;                  // records read ahead (kDbfWindow bytes)
    uint32_t windowFirst;             // record number of its first record
    uint32_t windowCount;             // records it holds (0: none)
    uint64_t windowTime;              // shared mode: when it was read (MonotonicMicros)
    uint32_t windowChanges;           // ... and this process's count of changes to the file then
    int32_t changeSlot;               // shared mode: 1 + the file's change counter (0: not known yet)
    int32_t skipping;                 // a SKIP is moving the area
    int32_t ahead;                    // the last move was a SKIP to the next (1) or previous (-1) record
    uint8_t* run;                     // exclusive mode: consecutive records not yet written
    uint32_t runFirst;                // record number of its first record
    uint32_t runCount;                // records it holds (0: none)
    char tableName[kMaxPath + 1];     // full names, for error reports
    char memoName[kMaxPath + 1];
};

inline DbfArea* Dbf(WorkArea* a) { return (DbfArea*)a; }

// Event blocks: 1 end of open, 2 close, 3 append, 4 changed record written back, 5 record
// deleted, 6 record read, 7 record written, 8 positioned.
enum { EV_OPEN = 1, EV_CLOSE, EV_APPEND, EV_CHANGED, EV_DELETE, EV_READ, EV_WRITE, EV_GOTO };

// ---- the driver's tables ---------------------------------------------------------------------

// The default table the driver composed its own from (its inherited methods).
extern RddMethods g_dbfSuper;

// ---- shared routines -------------------------------------------------------------------------

// Evaluates event block n (1-8) when one was taken over; 0 or the block's failure.
uint16_t DbfEvent(DbfArea* d, int n);
// Resolves a pending relation (the "resolve" of the slots).
uint16_t DbfResolve(DbfArea* d);
// Reads the current record when the buffer is not valid.
uint16_t DbfReadIfNeeded(DbfArea* d);
uint16_t DbfReadRecord(DbfArea* d);
void DbfDropWindow(DbfArea* d);
// Shared mode: the record the area moves to (before it does), which keeps the read-ahead when
// a SKIP moves it and drops it otherwise; and the drop of a lock, an unlock and a COMMIT.
void DbfNoteMove(DbfArea* d, uint32_t to);
void DbfDropAhead(DbfArea* d);
// Writes the records held back in exclusive mode; every other access to the table file
// (reads, the header, the end byte, close, flush, handing out the handle) calls it first.
uint16_t DbfWriteRun(DbfArea* d);
uint16_t DbfWriteRecord(DbfArea* d);
// File offset of record n (1-based), in 64 bits.
inline uint64_t DbfRecordOffset(const DbfArea* d, uint32_t n) {
    return (uint64_t)d->headerLength + (uint64_t)(n - 1) * d->recordLength;
}
// A failure status for a raise that must end the operation: kBreak passes, anything else 1.
inline uint16_t DbfFailed(uint16_t raised) { return raised == kBreak ? kBreak : 1; }

// Header rewrite, the 0x1A end byte and truncation after the last record.
uint16_t DbfWriteHeader(DbfArea* d);
uint16_t DbfWriteEnd(DbfArea* d);

// Opens the file now at the table's name with the area's sharing, its handle closed before
// (PACK put a new file there); false, the handle kBadHandle, when the open fails.
bool DbfReopenTable(DbfArea* d);
// Locks (rdd/dbf_lock.cpp).
void DbfRefreshCount(DbfArea* d);           // shared: the record count from the file size
void DbfHeaderLock(DbfArea* d);             // waits until granted (idle processing between)
void DbfHeaderUnlock(DbfArea* d);           // when held
bool DbfLockWait(FileHandle h, uint64_t offset);   // waits for one byte (memo header lock)
bool DbfIsLocked(const DbfArea* d, uint32_t record);
bool DbfAddLock(DbfArea* d, uint32_t record);      // takes the byte and lists the record
void DbfUnlockAll(DbfArea* d);              // every record lock, last first
uint16_t DbfLock(WorkArea* a, LockParams* p);
uint16_t DbfUnLock(WorkArea* a, uint32_t record);

// Records (rdd/dbf_record.cpp).
uint16_t DbfGetValue(WorkArea* a, uint16_t index, Item* value);
uint16_t DbfGetVarLen(WorkArea* a, uint16_t index, uint32_t* length);
uint16_t DbfPutValue(WorkArea* a, uint16_t index, Item* value);
uint16_t DbfBeginChange(WorkArea* a);
uint16_t DbfEndChange(WorkArea* a);
uint16_t DbfGetRec(WorkArea* a, uint8_t** record);
uint16_t DbfPutRec(WorkArea* a, const uint8_t* record);
uint16_t DbfDeleteRec(WorkArea* a);
uint16_t DbfRecall(WorkArea* a);
uint16_t DbfDeleted(WorkArea* a, int16_t* flag);

// Append, pack, zap, transfer, sort (rdd/dbf_pack.cpp).
uint16_t DbfAppend(WorkArea* a, uint16_t releaseLocks);
uint16_t DbfPack(WorkArea* a);
uint16_t DbfZap(WorkArea* a);
uint16_t DbfTransfer(WorkArea* a, TransParams* p);
uint16_t DbfTransferRecord(WorkArea* a, TransParams* p);
uint16_t DbfSort(WorkArea* a, SortParams* p);

// Open, create, close, flush (rdd/dbf_header.cpp).
uint16_t DbfOpen(WorkArea* a, OpenParams* p);
uint16_t DbfCreate(WorkArea* a, OpenParams* p);
uint16_t DbfClose(WorkArea* a);
uint16_t DbfFlush(WorkArea* a);
// Checks a header and its descriptors as read from a file of fileSize bytes; false when
// they do not describe a table this driver can open.
bool DbfHeaderSound(const uint8_t* header, const uint8_t* descriptors, uint32_t fieldCount,
                    int64_t fileSize);

// Memo values (rdd/dbt.cpp).
uint16_t DbtLength(DbfArea* d, uint32_t block, uint32_t* length);
uint16_t DbtRead(DbfArea* d, uint32_t block, char* out, uint32_t length);
uint16_t DbtWrite(DbfArea* d, uint32_t oldBlock, const char* bytes, uint32_t length,
                  uint32_t* newBlock);
uint16_t DbtReset(DbfArea* d);
bool DbtWriteHeaderBlock(FileHandle h, uint32_t nextFree);   // block 0

// Field codecs (rdd/dbf_field.cpp).
void DbfPutText(uint8_t* field, uint32_t width, const char* text, uint32_t length);
bool DbfPutNumber(uint8_t* field, uint32_t width, uint32_t dec, double value);   // false: '*'
double DbfGetNumber(const uint8_t* field, uint32_t width);
void DbfPutDate(uint8_t* field, int32_t jdn);
int32_t DbfGetDate(const uint8_t* field);
bool DbfGetLogical(uint8_t b);
void DbfPutBlock(uint8_t* field, uint32_t block);
uint32_t DbfGetBlock(const uint8_t* field);

// Sort request of the Sort slot: the records chosen by the scope, ordered by the keys,
// appended to the target area.
enum : uint16_t { DSK_DESCENDING = 0x0001 };
struct DbfSortKey { uint16_t field; uint16_t flags; };   // 0-based field index, DSK_*
struct SortParams {
    TransParams trans;            // target and scope (the field pairs are not used)
    uint16_t keyCount;
    DbfSortKey* keys;
};

}  // namespace xb

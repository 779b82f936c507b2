// Memo values of DBF tables in the companion DBT file: measuring, reading and writing a
// value, and resetting the file.
//
// DBT layout: 512-byte blocks numbered from 0, offsets block * 512 (64-bit arithmetic).
//   block 0, bytes 0-3   next free block number, u32 little-endian
//   block 0, bytes 4-511 zero
//   block n >= 1         a value: its bytes, then 0x1A 0x1A; it may run over any number of
//                        following blocks. Its length is the count of bytes before the
//                        first 0x1A, or up to the end of the file when there is none.
//                        (One 0x1A ends a value for this driver; the second one is there
//                        for the readers that look for the pair, python3-dbf among them.)
// A new value of at most 510 bytes replacing an existing one is written in place; any other
// value is appended at the block boundary after the end of the file (a whole block of
// padding when the end is already on a boundary, so a new file's first value is at block 2),
// and block 0 then names the block after it. An append never reuses old space. In shared
// mode appends are serialised by the memo header lock, byte 1,000,000,000 of the DBT.
#include "rdd/dbf.h"
#include "runtime/memory.h"
#include <string.h>

namespace xb {

static const uint8_t kEnd[2] = {DBF_EOF, DBF_EOF};
static const uint32_t kInPlaceMax = kDbtBlock - sizeof kEnd;

static uint16_t ReadError(DbfArea* d) {
    return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_READ, 1010).File(d->memoName).Os(FileError())));
}
static uint16_t WriteError(DbfArea* d) {
    return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_WRITE, 1011).File(d->memoName).Os(FileError())));
}
static uint16_t Corrupt(DbfArea* d) {
    return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_CORRUPTION, 1012).File(d->memoName)));
}

bool DbtWriteHeaderBlock(FileHandle h, uint32_t nextFree) {
    uint8_t block[kDbtBlock] = {};
    for (int i = 0; i < 4; ++i) block[i] = (uint8_t)(nextFree >> (8 * i));
    return FileSeek(h, 0, 0) == 0 && FileWrite(h, block, kDbtBlock) == (int32_t)kDbtBlock;
}

// Positions the memo file at a value's first byte; false (corruption) when the block lies
// at or beyond the end of the file.
static bool SeekBlock(DbfArea* d, uint32_t block, int64_t* fileSize) {
    int64_t size = FileSeek(d->memo, 0, 2);
    int64_t at = (int64_t)block * kDbtBlock;
    if (fileSize) *fileSize = size;
    return size >= 0 && at < size && FileSeek(d->memo, at, 0) == at;
}

uint16_t DbtLength(DbfArea* d, uint32_t block, uint32_t* length) {
    *length = 0;
    if (block == 0 || d->memo == kBadHandle) return 0;
    if (!SeekBlock(d, block, nullptr)) return Corrupt(d);
    uint8_t* chunk = (uint8_t*)Alloc(kDbtBlock);
    uint64_t total = 0;
    for (;;) {
        int32_t got = FileRead(d->memo, chunk, (uint16_t)kDbtBlock);
        if (got < 0) {
            FreeMemory(chunk);
            return ReadError(d);
        }
        const void* end = memchr(chunk, DBF_EOF, (size_t)got);
        total += end ? (uint32_t)((const uint8_t*)end - chunk) : (uint32_t)got;
        if (end || got < (int32_t)kDbtBlock) break;
    }
    FreeMemory(chunk);
    // Values longer than a string can be are refused as corrupt rather than cut silently.
    if (total > 0x7FFFFFFFull) return Corrupt(d);
    *length = (uint32_t)total;
    return 0;
}

uint16_t DbtRead(DbfArea* d, uint32_t block, char* out, uint32_t length) {
    if (!SeekBlock(d, block, nullptr)) return Corrupt(d);
    int32_t got = d->read(d->memo, (uint64_t)block * kDbtBlock, out, length);
    if (got != (int32_t)length) return ReadError(d);
    return 0;
}

uint16_t DbtWrite(DbfArea* d, uint32_t oldBlock, const char* bytes, uint32_t length,
                  uint32_t* newBlock) {
    int64_t size = FileSeek(d->memo, 0, 2);
    if (size < 0) return WriteError(d);
    bool inPlace = oldBlock != 0 && length <= kInPlaceMax && (int64_t)oldBlock * kDbtBlock < size;
    bool locked = false;
    uint32_t block = oldBlock;
    if (!inPlace) {
        if (d->shared) {
            locked = DbfLockWait(d->memo, kLockBase);
            size = FileSeek(d->memo, 0, 2);
        }
        uint32_t pad = kDbtBlock - (uint32_t)(size % kDbtBlock);
        uint64_t start = (uint64_t)size + pad;
        uint64_t end = start + length + sizeof kEnd;
        bool fits = size >= 0 && end / kDbtBlock + 1 <= 0xFFFFFFFFull && end <= 0xFFFFFFFFull;
        uint8_t* zeros = fits ? (uint8_t*)AllocZeroed(pad) : nullptr;
        bool ok = fits && FileWrite(d->memo, zeros, (uint16_t)pad) == (int32_t)pad;
        FreeMemory(zeros);
        if (!ok) {
            if (locked) FileLock(d->memo, kLockBase, 1, true);
            return WriteError(d);
        }
        block = (uint32_t)(start / kDbtBlock);
    }
    uint64_t at = (uint64_t)block * kDbtBlock;
    bool ok = d->write(d->memo, at, bytes, length) == (int32_t)length &&
              d->write(d->memo, at + length, kEnd, sizeof kEnd) == (int32_t)sizeof kEnd;
    if (ok && !inPlace) {
        uint64_t e = (uint64_t)block * kDbtBlock + length + sizeof kEnd;
        uint32_t next = (uint32_t)(e / kDbtBlock + 1);
        uint8_t le[4] = {(uint8_t)next, (uint8_t)(next >> 8), (uint8_t)(next >> 16),
                         (uint8_t)(next >> 24)};
        ok = FileSeek(d->memo, 0, 0) == 0 && FileWrite(d->memo, le, 4) == 4;
    }
    if (locked) FileLock(d->memo, kLockBase, 1, true);
    if (!ok) return WriteError(d);
    d->memoNeedsFlush = 1;
    *newBlock = block;
    return 0;
}

uint16_t DbtReset(DbfArea* d) {
    if (!DbtWriteHeaderBlock(d->memo, 1) || FileWrite(d->memo, nullptr, 0) != 0)
        return WriteError(d);
    d->memoNeedsFlush = 1;
    return 0;
}

}  // namespace xb

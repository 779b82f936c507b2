// The record buffer of a DBF area: lazy reads of the current record through a window of
// whole records read ahead, write-back of a changed record (in exclusive mode also through a
// run of consecutive records written behind: no other open can see the file meanwhile), the
// begin/end of a change with its lock and read-only checks, field values in and out of the
// buffer (the codecs are in rdd/dbf_field.cpp), deletion flags and raw records.
//
// The window. Exclusive mode: every read outside it fills it from the record on, and every
// record written is copied into it; nothing else can change the file.
// Shared mode, the read-ahead of sequential SKIPs:
//   - a SKIP to the next or the previous record that finds the record outside the window
//     reads it with the records after it in that direction (kDbfWindow bytes within the record
//     count); any other read fills the window with the one record;
//   - a record is served from the window only when it was read less than kDbfAheadLife
//     (100 ms) ago, no area of this process has written a record of the file since (appends
//     included; counted per file), and this area holds neither its record lock nor the file
//     lock: a record this process has locked, appended or written is read from the file;
//   - every positioning but a SKIP (GOTO, GO TOP, GO BOTTOM, SEEK, relations), a lock, an
//     unlock and COMMIT drop the window.
// So a change another process made and unlocked is seen by the next SKIP that reaches the
// record at most 100 ms after the change.
// The orders of a shared table keep the same bound: a SKIP through an NTX order may walk the
// order as it was up to 100 ms before, and a lock, unlock, write, append, COMMIT or GOTO ends
// that (rdd/ntx_file.cpp).
#include "rdd/dbf.h"
#include "runtime/memory.h"
#include "lang/errors.h"
#include <stdio.h>
#include <string.h>

namespace xb {

// ---- this process's changes to shared tables ---------------------------------------------------
// One counter per file, found by the file's identity (however it was named), hashed into a
// small table: two files that share a counter only drop each other's read-ahead more often.

const uint32_t kChangeCounters = 64;
static uint32_t s_changes[kChangeCounters];

static uint32_t& Changes(DbfArea* d) {
    if (!d->changeSlot) {
        FileId id = {};
        FileIdentity(d->table, &id);   // unknown: the counter of identity 0
        uint64_t h = (id.volume * 0x9E3779B97F4A7C15ull) ^ id.index;
        d->changeSlot = 1 + (int32_t)((h ^ h >> 29) % kChangeCounters);
    }
    return s_changes[d->changeSlot - 1];
}

// ---- record transfer ---------------------------------------------------------------------------

// Records start at 32-bit offsets.
static bool Addressable(const DbfArea* d, uint32_t n) { return DbfRecordOffset(d, n) <= 0xFFFFFFFFull; }

// Frees the run without writing it, so records still held there are discarded. That suits zap,
// which empties the table; a caller that wants to keep them must call DbfWriteRun first.
void DbfDropWindow(DbfArea* d) {
    FreeMemory(d->window);
    FreeMemory(d->run);
    d->window = d->run = nullptr;
    d->windowCount = d->runCount = 0;
}

void DbfDropAhead(DbfArea* d) {
    if (d->shared) d->windowCount = 0;
}

void DbfNoteMove(DbfArea* d, uint32_t to) {
    if (!d->shared) return;
    uint32_t from = d->recordNo;
    d->ahead = !d->skipping ? 0 : to == from + 1 ? 1 : to + 1 == from ? -1 : 0;
    if (!d->skipping) d->windowCount = 0;
}

// A run that fails to be written stays held back, to be written again by the next flush (the
// close at the latest): the header counts its records, so forgetting them would leave holes.
uint16_t DbfWriteRun(DbfArea* d) {
    if (!d->runCount) return 0;
    uint32_t n = d->runFirst, bytes = d->runCount * d->recordLength;
    if (!Addressable(d, n) || d->write(d->table, DbfRecordOffset(d, n), d->run, bytes) != (int32_t)bytes)
        return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_WRITE, 1011).File(d->tableName).Os(FileError())));
    d->runCount = 0;
    return 0;
}

// Exclusive mode: the buffer into the run when it continues it or lies within it; false
// when the run cannot take it (written directly then, after the run).
static bool HoldBack(DbfArea* d) {
    uint32_t n = d->recordNo, rl = d->recordLength, fit = kDbfWindow / rl;
    // A record longer than the window can never be held, so it is written directly.
    if (fit == 0) return false;
    // The run covers runFirst to runFirst + runCount - 1. With runFirst 10 and runCount 3, records
    // 10 to 12 are overwritten in place and 13 extends the run if there is room, while 9 and 14
    // are refused because the run may have no gaps.
    if (d->runCount && (n < d->runFirst || n > d->runFirst + d->runCount ||
                        (n == d->runFirst + d->runCount && d->runCount == fit)))
        return false;
    if (!d->run) d->run = (uint8_t*)Alloc(kDbfWindow);
    if (!d->runCount) d->runFirst = n;
    memcpy(d->run + (size_t)(n - d->runFirst) * rl, d->buffer, rl);
    // Only a record at the end makes the run longer; rewriting one already held leaves the count
    // alone.
    if (n == d->runFirst + d->runCount) ++d->runCount;
    return true;
}

// Whether the window holds record n and may serve it.
static bool Serves(DbfArea* d, uint32_t n) {
    if (!d->windowCount || n < d->windowFirst || n - d->windowFirst >= d->windowCount) return false;
    return !d->shared || (MonotonicMicros() - d->windowTime < kDbfAheadLife && d->windowChanges == Changes(d));
}

// The current record from the window, refilled from the file when it cannot serve it: from
// the record on in exclusive mode, in the direction of a SKIP to a neighbour in shared mode.
// False on a short read.
static bool ReadThroughWindow(DbfArea* d) {
    uint32_t n = d->recordNo, rl = d->recordLength;
    if (!Serves(d, n)) {
        int32_t direction = d->shared ? d->ahead : 1;
        uint32_t fit = kDbfWindow / rl ? kDbfWindow / rl : 1;
        uint32_t left = d->recordCount >= n ? d->recordCount - n + 1 : 1;
        uint32_t count = direction > 0 ? (fit < left ? fit : left) : direction < 0 ? (fit < n ? fit : n) : 1;
        uint32_t first = direction < 0 ? n - count + 1 : n;
        if (!d->window) d->window = (uint8_t*)Alloc(kDbfWindow > rl ? kDbfWindow : rl);
        d->windowCount = 0;
        if (d->shared) {   // the age counts from before the read
            d->windowTime = MonotonicMicros();
            d->windowChanges = Changes(d);
        }
        if (!Addressable(d, first)) return false;
        int32_t got = d->read(d->table, DbfRecordOffset(d, first), d->window, count * rl);
        if (got < (int32_t)((n - first + 1) * rl)) return false;
        d->windowFirst = first;
        d->windowCount = (uint32_t)got / rl;
    }
    memcpy(d->buffer, d->window + (size_t)(n - d->windowFirst) * rl, rl);
    return true;
}

// Shared mode: a record this area has locked is read from the file, past the window.
static bool ReadLocked(DbfArea* d) {
    uint32_t n = d->recordNo, rl = d->recordLength;
    return Addressable(d, n) && d->read(d->table, DbfRecordOffset(d, n), d->buffer, rl) == (int32_t)rl;
}

uint16_t DbfReadRecord(DbfArea* d) {
    uint16_t s = DbfWriteRun(d);
    if (s) return s;
    bool locked = d->shared && (d->fileLocked || DbfIsLocked(d, d->recordNo));
    if (!(locked ? ReadLocked(d) : ReadThroughWindow(d)))
        return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_READ, 1010).File(d->tableName).Os(FileError())));
    d->positioned = 1;
    d->bufferValid = 1;
    d->deleted = d->buffer[0] == '*';
    return DbfEvent(d, EV_READ);
}

uint16_t DbfWriteRecord(DbfArea* d) {
    uint32_t n = d->recordNo, rl = d->recordLength;
    if (d->shared || !HoldBack(d)) {
        uint16_t s = DbfWriteRun(d);
        if (s) return s;
        if (d->shared) ++Changes(d);   // before the write: no read-ahead of the old bytes serves
        if (!Addressable(d, n) || d->write(d->table, DbfRecordOffset(d, n), d->buffer, rl) != (int32_t)rl)
            return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_WRITE, 1011).File(d->tableName).Os(FileError())));
    }
    if (d->windowCount && n >= d->windowFirst && n - d->windowFirst < d->windowCount)
        memcpy(d->window + (size_t)(n - d->windowFirst) * rl, d->buffer, rl);
    d->tableNeedsFlush = 1;
    return DbfEvent(d, EV_WRITE);
}

// Clearing bufferValid is how other code forces a fresh read; the locking code does so after
// gaining a lock, to see what other processes wrote.
uint16_t DbfReadIfNeeded(DbfArea* d) {
    if (d->bufferValid) return 0;
    return DbfReadRecord(d);
}

// Resolve, then read if needed: the prologue of every slot that looks at the record.
static uint16_t Current(DbfArea* d) {
    uint16_t s = DbfResolve(d);
    return s ? s : DbfReadIfNeeded(d);
}

// ---- changes -----------------------------------------------------------------------------------

uint16_t DbfBeginChange(WorkArea* a) {
    DbfArea* d = Dbf(a);
    if (d->shared && !d->fileLocked && !DbfIsLocked(d, d->recordNo))
        return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_LOCK_REQUIRED, 1022).File(d->tableName)));
    if (d->readOnly) return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_READ_ONLY, 1025).File(d->tableName)));
    d->recordChanged = 1;
    return 0;
}

// Until the write succeeds recordChanged stays set, so after a failure the change is still pending
// and a later call tries again. In exclusive mode success may mean only that the record is held in
// the run.
uint16_t DbfEndChange(WorkArea* a) {
    DbfArea* d = Dbf(a);
    if (!d->recordChanged) return 0;
    uint16_t s = DbfWriteRecord(d);
    if (s) return s;
    bool fresh = d->appended != 0;
    d->recordChanged = 0;
    d->appended = 0;
    d->headerChanged = 1;
    // EV_CHANGED is left out for a newly appended record and for one marked deleted.
    return fresh || d->deleted ? 0 : DbfEvent(d, EV_CHANGED);
}

// Lock and read-only checks run once per pending change; further edits to the same record skip
// them.
static uint16_t Change(WorkArea* a) {
    return Dbf(a)->recordChanged ? 0 : a->methods->BeginChange(a);
}

// ---- deletion flag and raw records -------------------------------------------------------------

static uint16_t Mark(WorkArea* a, bool del) {
    DbfArea* d = Dbf(a);
    uint16_t s = Current(d);
    // Without a real current record there is nothing to mark, and the call succeeds with no
    // effect.
    if (s || !d->positioned) return s;
    if ((s = Change(a)) != 0) return s;
    // Byte 0 of the record is its deletion flag. Only the buffer changes here; DbfEndChange writes
    // it.
    d->buffer[0] = del ? '*' : ' ';
    d->deleted = del;
    return del ? DbfEvent(d, EV_DELETE) : 0;
}

uint16_t DbfDeleteRec(WorkArea* a) { return Mark(a, true); }
uint16_t DbfRecall(WorkArea* a) { return Mark(a, false); }

uint16_t DbfDeleted(WorkArea* a, int16_t* flag) {
    DbfArea* d = Dbf(a);
    uint16_t s = Current(d);
    *flag = (int16_t)(d->deleted != 0);
    return s;
}

// Hands out the area's own buffer, not a copy, so its contents change as soon as another record is
// read.
uint16_t DbfGetRec(WorkArea* a, uint8_t** record) {
    DbfArea* d = Dbf(a);
    uint16_t s = Current(d);
    *record = d->buffer;
    return s;
}

uint16_t DbfPutRec(WorkArea* a, const uint8_t* record) {
    DbfArea* d = Dbf(a);
    uint16_t s = Change(a);
    if (s) return s;
    // The image must be recordLength bytes long, flag byte included, which is why the deleted
    // state is taken from it afterwards.
    memcpy(d->buffer, record, d->recordLength);
    d->deleted = d->buffer[0] == '*';
    return 0;
}

// ---- field values ------------------------------------------------------------------------------

// The data-type and data-width errors of a field name it in their description.
static uint16_t FieldError(DbfArea* d, GenCode gencode, uint16_t subcode, uint16_t flags,
                           const FieldDesc* f) {
    char text[96];
    if (f) snprintf(text, sizeof text, "%s en el campo %s", ErrorText(gencode), f->symbol->name);
    return AreaError(&d->wa, ErrorOf(gencode, subcode, flags).File(d->tableName).Text(f ? text : nullptr));
}

static uint16_t TypeError(DbfArea* d, const FieldDesc* f = nullptr) {
    return DbfFailed(FieldError(d, GEN_DATA_TYPE, 1020, 0, f));
}

// The caller's prepared string when it has room for n bytes, else a new one in the item.
static char* StringRoom(Item* value, uint32_t n, uint16_t type) {
    // Only a string of exactly n bytes is reused; a longer one is replaced too.
    if (!(IsString(value) && StrLen(value) == n && value->u.hdr->data)) NewString(n, value);
    value->type = type;
    return (char*)value->u.hdr->data;
}

uint16_t DbfGetVarLen(WorkArea* a, uint16_t index, uint32_t* length) {
    DbfArea* d = Dbf(a);
    *length = 0;
    uint16_t s = Current(d);
    // A bad index or a field that is not a memo gives length 0 and no error, as does a memo field
    // whose block is 0.
    if (s || index >= a->fieldCount || a->fields[index].type != (T_STRING | T_MEMO)) return s;
    if (!d->hasMemo || d->memo == kBadHandle) return 0;
    uint32_t block = DbfGetBlock(d->buffer + d->fieldOffsets[index]);
    return block ? DbtLength(d, block, length) : 0;
}

uint16_t DbfGetValue(WorkArea* a, uint16_t index, Item* value) {
    DbfArea* d = Dbf(a);
    uint16_t s = Current(d);
    if (s) return s;
    if (index >= a->fieldCount) return TypeError(d);
    const FieldDesc& f = a->fields[index];
    const uint8_t* field = d->buffer + d->fieldOffsets[index];
    switch (f.type) {
        case T_DOUBLE:
            SetDouble(value, DbfGetNumber(field, f.length), f.length, f.dec);
            return 0;
        case T_DATE: SetDate(value, DbfGetDate(field)); return 0;
        case T_LOGICAL: SetLogical(value, DbfGetLogical(field[0])); return 0;
        case T_STRING:
            memcpy(StringRoom(value, f.length, T_STRING), field, f.length);
            return 0;
        case T_STRING | T_MEMO: {
            uint32_t n = IsString(value) ? StrLen(value) : 0;
            char* out = StringRoom(value, n, T_STRING | T_MEMO);
            uint32_t block = DbfGetBlock(field);
            if (!n || !block || !d->hasMemo || d->memo == kBadHandle) return 0;
            return DbtRead(d, block, out, n);
        }
        default: return TypeError(d, &f);
    }
}

static bool IsMemoField(const FieldDesc& f) { return f.type == (T_STRING | T_MEMO); }

uint16_t DbfPutValue(WorkArea* a, uint16_t index, Item* value) {
    DbfArea* d = Dbf(a);
    uint16_t s = Current(d);
    if (s) return s;
    if (!d->positioned) return 0;
    if (index >= a->fieldCount) return TypeError(d);
    if ((s = Change(a)) != 0) return s;
    const FieldDesc& f = a->fields[index];
    uint8_t* field = d->buffer + d->fieldOffsets[index];
    if (IsString(value)) {
        const char* text = StrData(value);
        uint32_t n = StrLen(value);
        if (IsMemoField(f)) {
            if (n == 0) {
                DbfPutBlock(field, 0);
                return 0;
            }
            if (!d->hasMemo || d->memo == kBadHandle) return TypeError(d, &f);
            uint32_t block = 0;
            s = DbtWrite(d, DbfGetBlock(field), text, n, &block);
            if (s) return s;
            DbfPutBlock(field, block);
            return 0;
        }
        if (f.type != T_STRING) return TypeError(d, &f);
        DbfPutText(field, f.length, text, n);
        return 0;
    }
    switch (value->type) {
        case T_LOGICAL:
            if (f.type != T_LOGICAL) return TypeError(d, &f);
            field[0] = value->u.i ? 'T' : 'F';
            return 0;
        case T_INTEGER: case T_DOUBLE: {
            if (f.type != T_DOUBLE) return TypeError(d, &f);
            // Formatted aside first: a value too wide for the field leaves it as it was.
            uint8_t text[kDbfMaxNumeric + 1];
            if (DbfPutNumber(text, f.length, f.dec, NumOf(value))) {
                memcpy(field, text, f.length);
                return 0;
            }
            s = FieldError(d, GEN_DATA_WIDTH, 1021, EF_DEFAULT, &f);
            return s == kBreak ? s : 0;
        }
        case T_DATE:
            if (f.type != T_DATE) return TypeError(d, &f);
            DbfPutDate(field, value->u.i);
            return 0;
        default: return TypeError(d, &f);
    }
}

}  // namespace xb

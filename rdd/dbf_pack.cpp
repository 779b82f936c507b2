// Operations of a DBF table that change its record set: append (serialised between
// processes by the header lock and the new record's lock), pack (into a new file that takes
// the table's place when complete) and zap (both exclusive only),
// record transfer into another area, and the sorted copy.
#include "rdd/dbf.h"
#include "runtime/memory.h"
#include "runtime/sort.h"
#include "lang/files.h"
#include <stdio.h>
#include <string.h>

namespace xb {

// ---- append ------------------------------------------------------------------------------------

// Shared mode: takes the header lock, learns the count from the file and locks the new
// record (retrying while the handler asks for it). 0 with the header lock held, or the
// failure with it released.
static uint16_t ClaimNewRecord(DbfArea* d) {
    for (uint16_t tries = 1;; ++tries) {
        DbfHeaderLock(d);
        DbfRefreshCount(d);
        uint32_t n = d->recordCount + 1;
        if (d->fileLocked || DbfIsLocked(d, n) || DbfAddLock(d, n)) return 0;
        int32_t os = FileError();
        DbfHeaderUnlock(d);
        FileSetError(os);
        uint16_t r = AreaError(&d->wa, ErrorOf(GEN_APPEND_LOCK, 1024, EF_RETRY | EF_DEFAULT)
                                           .File(d->tableName).Tries(tries).Os(FileError()));
        if (r != 1) return DbfFailed(r);
    }
}

uint16_t DbfAppend(WorkArea* a, uint16_t releaseLocks) {
    DbfArea* d = Dbf(a);
    uint16_t s = a->methods->EndChange(a);
    if (s) return s;
    if (d->readOnly) return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_READ_ONLY, 1025).File(d->tableName)));
    d->pending = nullptr;
    if (d->shared) {
        if (releaseLocks && d->lockCount) DbfUnlockAll(d);
        if ((s = ClaimNewRecord(d)) != 0) return s;
    }
    // Nothing may wrap over the header or earlier records: the new record must end within
    // the 32-bit file size and the count stay within the record-lock range.
    if (d->recordCount >= kDbfMaxRecords ||
        DbfRecordOffset(d, d->recordCount + 2) + 1 > 0xFFFFFFFFull) {
        if (d->shared) {
            a->methods->UnLock(a, d->recordCount + 1);
            DbfHeaderUnlock(d);
        }
        FileSetError(FE_DISK_FULL);
        return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_APPEND_LOCK, 1024, EF_DEFAULT)
                                               .File(d->tableName).Os(FileError())));
    }
    memset(d->buffer, ' ', d->recordLength);
    d->bufferValid = 1;
    d->recordNo = ++d->recordCount;
    d->headerChanged = d->recordChanged = d->appended = d->positioned = 1;
    d->deleted = a->eof = a->bof = a->found = 0;
    if (d->shared) {
        s = DbfWriteRecord(d);
        DbfHeaderUnlock(d);
        if (s) return s;
    }
    return DbfEvent(d, EV_APPEND);
}

// ---- pack and zap ------------------------------------------------------------------------------

static uint16_t Refused(DbfArea* d) {
    if (d->shared) return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_EXCLUSIVE_REQUIRED, 1023).File(d->tableName)));
    return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_READ_ONLY, 1025).File(d->tableName)));
}

// The kept records go into a new file beside the table (its name with the extension ".pk$"):
// the header with the new count, the records in their order, the end byte. Only once that
// file is complete and flushed does it take the table's place, so a failing read or write
// leaves the table as it was: never a record twice or lost, whatever the step.
static bool PackName(const DbfArea* d, char* out) {
    PathParts p;
    SplitPath(d->tableName, &p);
    int n = snprintf(out, kMaxPath + 1, "%s%s%s.pk$", p.drive, p.dir, p.name);
    return n > 0 && n <= kMaxPath;
}

static uint16_t PackFailed(DbfArea* d, GenCode gen, uint16_t subcode) {
    return DbfFailed(AreaError(&d->wa, ErrorOf(gen, subcode).File(d->tableName).Os(FileError())));
}

// Writes the packed copy; its record count, or the failure status.
static uint16_t WritePacked(WorkArea* a, FileHandle out, uint32_t* kept) {
    DbfArea* d = Dbf(a);
    uint32_t rl = d->recordLength, fit = kDbfWindow / rl ? kDbfWindow / rl : 1;
    uint8_t* head = (uint8_t*)Alloc(d->headerLength);
    uint8_t* run = (uint8_t*)Alloc((size_t)fit * rl);
    uint32_t held = 0, count = d->recordCount;
    uint64_t at = d->headerLength;
    uint16_t s = 0;
    *kept = 0;
    auto flush = [&]() {
        uint32_t bytes = held * rl;
        if (FileWriteAt(out, at, run, bytes) != (int32_t)bytes) return false;
        at += bytes;
        held = 0;
        return true;
    };
    if (FileReadAt(d->table, 0, head, d->headerLength) != (int32_t)d->headerLength)
        s = PackFailed(d, GEN_READ, 1010);
    for (uint32_t n = 1; n <= count && !s; ++n) {
        if ((s = a->methods->GoTo(a, n)) != 0 || (s = DbfReadIfNeeded(d)) != 0) break;
        if (d->deleted) continue;
        memcpy(run + (size_t)held * rl, d->buffer, rl);
        ++*kept;
        if (++held == fit && !flush()) s = PackFailed(d, GEN_WRITE, 1011);
    }
    if (!s) {
        static const uint8_t kEnd = DBF_EOF;
        for (int i = 0; i < 4; ++i) head[4 + i] = (uint8_t)(*kept >> (8 * i));
        if (!flush() || FileWriteAt(out, at, &kEnd, 1) != 1 ||
            FileWriteAt(out, 0, head, d->headerLength) != (int32_t)d->headerLength || !FileFlush(out))
            s = PackFailed(d, GEN_WRITE, 1011);
    }
    FreeMemory(run);
    FreeMemory(head);
    return s;
}

uint16_t DbfPack(WorkArea* a) {
    DbfArea* d = Dbf(a);
    if (d->shared || d->readOnly) return Refused(d);
    uint16_t s = a->methods->EndChange(a);
    if (!s) s = DbfWriteRun(d);
    if (s) return s;
    char temp[kMaxPath + 1];
    if (!PackName(d, temp)) {
        FileSetError(FE_NAME_TOO_LONG);
        return PackFailed(d, GEN_CREATE, 1004);
    }
    FileHandle out = FileCreate(temp, 0);
    if (out == kBadHandle) return PackFailed(d, GEN_CREATE, 1004);
    uint32_t kept = 0;
    s = WritePacked(a, out, &kept);
    if (!FileClose(out) && !s) s = PackFailed(d, GEN_WRITE, 1011);
    if (s) {
        FileDelete(temp);
        return s;
    }
    // The table's own handle goes first: Windows replaces no file that is open.
    FileClose(d->table);
    d->table = kBadHandle;
    bool replaced = FileReplace(temp, d->tableName);
    int32_t os = FileError();
    if (!replaced) FileDelete(temp);
    if (!DbfReopenTable(d)) return PackFailed(d, GEN_OPEN, 1001);
    if (!replaced) {
        FileSetError(os);
        return PackFailed(d, GEN_WRITE, 1011);
    }
    DbfDropWindow(d);
    d->recordCount = kept;
    d->headerChanged = 1;   // the date of the change, at the next flush or close
    return a->methods->GoTo(a, 1);
}

uint16_t DbfZap(WorkArea* a) {
    DbfArea* d = Dbf(a);
    if (d->shared || d->readOnly) return Refused(d);
    uint16_t s = a->methods->EndChange(a);
    if (s) return s;
    d->headerChanged = 1;
    d->recordCount = 0;
    DbfDropWindow(d);
    if (d->hasMemo && d->memo != kBadHandle && (s = DbtReset(d)) != 0) return s;
    return a->methods->GoTo(a, 0);
}

// ---- transfer ----------------------------------------------------------------------------------

static bool HasMemoField(const WorkArea* a) {
    for (uint16_t i = 0; i < a->fieldCount; ++i)
        if (a->fields[i].type == (T_STRING | T_MEMO)) return true;
    return false;
}

uint16_t DbfTransfer(WorkArea* a, TransParams* p) {
    uint16_t s = DbfResolve(Dbf(a));
    if (s) return s;
    if ((p->flags & TF_SAMESTRUCT) && !HasMemoField(a)) {
        Item answer = {};
        if (!p->target->methods->Info(p->target, 2, &answer) && answer.type == T_LOGICAL &&
            answer.u.i)
            p->flags |= TF_RAWCOPY;
    }
    return g_dbfSuper.Transfer(a, p);
}

uint16_t DbfTransferRecord(WorkArea* a, TransParams* p) {
    if (!(p->flags & TF_RAWCOPY)) return g_dbfSuper.TransferRecord(a, p);
    DbfArea* d = Dbf(a);
    WorkArea* t = p->target;
    uint16_t s = t->methods->Append(t, 1);
    if (!s) s = DbfReadIfNeeded(d);
    if (!s) s = t->methods->PutRec(t, d->buffer);
    if (!s && d->deleted) s = t->methods->DeleteRec(t);
    return s;
}

// ---- sort --------------------------------------------------------------------------------------
// Each element is a record image followed by its record number, which is the last key: no
// two elements are equal, so records with equal keys all survive, in natural order.

struct SortRun {
    DbfArea* d;
    Sorter sorter;
    WorkArea* target;
};

static uint16_t LoadRecord(SortRun* run) {
    DbfArea* d = run->d;
    uint16_t s = DbfReadIfNeeded(d);
    if (s) FatalError(1280);
    uint16_t* count = SortLoadCount(&run->sorter);
    uint8_t* slot = SortLoadSlot(&run->sorter, *count);
    memcpy(slot, d->buffer, d->recordLength);
    memcpy(slot + d->recordLength, &d->recordNo, 4);
    if (++*count == run->sorter.perPage && SortFlush(&run->sorter)) FatalError(4412);
    return 0;
}

static uint16_t WriteSorted(void* ctx, const uint8_t* element) {
    WorkArea* t = ((SortRun*)ctx)->target;
    uint16_t s = t->methods->Append(t, 1);
    if (!s) s = t->methods->PutRec(t, element);
    if (!s && element[0] == '*') s = t->methods->DeleteRec(t);
    return s;
}

// The scope loop of the work-area layer, with the record loaded into the sorter as action.
static uint16_t SortScope(WorkArea* a, ScopeParams* sc, SortRun* run) {
    uint16_t s = 0;
    int32_t left = -1;
    if (sc->record && IsNumeric(sc->record)) {
        if ((s = a->methods->GoToItem(a, sc->record)) != 0) return s;
        left = 1;
    } else if (sc->next && IsNumeric(sc->next)) {
        left = IntOf(sc->next);
        if (left < 0) left = 0;
    } else if (!(sc->whileBlock && sc->whileBlock->type == T_BLOCK) &&
               !(sc->rest && sc->rest->type == T_LOGICAL && sc->rest->u.i)) {
        if ((s = a->methods->GoTop(a)) != 0) return s;
    }
    while (!s && !a->eof && left != 0) {
        if (sc->whileBlock && sc->whileBlock->type == T_BLOCK) {
            if ((s = a->methods->EvalBlock(a, sc->whileBlock)) != 0) return s;
            if (!(a->result->type == T_LOGICAL && a->result->u.i)) break;
        }
        bool take = true;
        if (sc->forBlock && sc->forBlock->type == T_BLOCK) {
            if ((s = a->methods->EvalBlock(a, sc->forBlock)) != 0) return s;
            take = a->result->type == T_LOGICAL && a->result->u.i;
        }
        if (take) LoadRecord(run);
        if (left > 0) --left;
        RddIdle();
        s = a->methods->Skip(a, 1);
    }
    return s;
}

uint16_t DbfSort(WorkArea* a, SortParams* p) {
    DbfArea* d = Dbf(a);
    uint16_t s = DbfResolve(d);
    if (s) return s;
    WorkArea* t = p->trans.target;
    Item width = {};
    if (!t || t->methods->Info(t, 7, &width) || IntOf(&width) != d->recordLength)
        return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_DATA_TYPE, 1020).File(d->tableName)));
    SortRun run = {d, {}, t};
    uint16_t elem = (uint16_t)(d->recordLength + 4u);
    if ((uint32_t)d->recordLength + 4u > 0xFFFF ||
        SortInit(&run.sorter, elem, (uint16_t)(p->keyCount + 1), 0x10000))
        FatalError(4110);
    for (uint16_t i = 0; i < p->keyCount; ++i) {
        const DbfSortKey& k = p->keys[i];
        if (k.field >= a->fieldCount) FatalError(4413);
        const FieldDesc& f = a->fields[k.field];
        uint16_t flags = (uint16_t)((k.flags & DSK_DESCENDING ? SK_REVERSE : 0) |
                                    (f.type == T_DOUBLE ? SK_BINARY : 0));
        SortSetKey(&run.sorter, i, d->fieldOffsets[k.field], f.length, flags);
    }
    SortSetKey(&run.sorter, p->keyCount, d->recordLength, 4, SK_INT32);
    s = SortScope(a, &p->trans.scope, &run);
    if (!s) s = SortWalk(&run.sorter, WriteSorted, &run);
    if (SortFree(&run.sorter)) FatalError(4415);
    return s;
}

}  // namespace xb

// Operations of a DBF table that change its record set: append (serialised between
// processes by the header lock and the new record's lock), pack and zap (exclusive only),
// record transfer into another area, and the sorted copy.
#include "rdd/dbf.h"
#include "runtime/memory.h"
#include "runtime/sort.h"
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

uint16_t DbfPack(WorkArea* a) {
    DbfArea* d = Dbf(a);
    if (d->shared || d->readOnly) return Refused(d);
    uint16_t s = a->methods->EndChange(a);
    if (s) return s;
    d->headerChanged = 1;
    uint32_t kept = 0, count = d->recordCount;
    for (uint32_t n = 1; n <= count; ++n) {
        if ((s = a->methods->GoTo(a, n)) != 0 || (s = DbfReadIfNeeded(d)) != 0) return s;
        if (d->deleted) continue;
        if (++kept == n) continue;
        d->recordNo = kept;
        if ((s = DbfWriteRecord(d)) != 0) return s;
    }
    // Every kept record is on disk before the count drops: a failing write of the last ones
    // leaves the records beyond them in the table, never a count that cuts them off.
    if ((s = DbfWriteRun(d)) != 0) return s;
    d->recordCount = kept;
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

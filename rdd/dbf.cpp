// The DBF driver's method table and module record, record positioning (GoTo, GoTop,
// GoBottom, Skip), the flags and counts it reports, Info, relations pending on this area,
// event blocks and the raise of driver errors. The file layout is in rdd/dbf_header.cpp.
#include "rdd/dbf.h"
#include "runtime/memory.h"
#include "runtime/vm.h"
#include "lang/dates.h"
#include "lang/settings.h"
#include <string.h>

namespace xb {

// Positions a work area on the records of its table, reports its state, and builds the driver's
// method table over the inherited one, which g_dbfSuper keeps. GoTop, GoBottom, SkipRaw and
// relation resolving each work out a record number and pass it to the GoTo slot. DbfGoTo only sets
// the number, the flags and bufferValid; the record itself is read later, when needed. A relation
// leaves its node in pending, and the flags, RecNo, Skip and SetFilter settle it before they go
// on. DbfGetFuncTable has to run before anything calls through g_dbfSuper.
RddMethods g_dbfSuper;

// ---- shared helpers ----------------------------------------------------------------------------

uint16_t DbfEvent(DbfArea* d, int n) {
    Item* block = d->events[n - 1];
    // A slot without a code block counts as success, so callers need not test for one.
    if (!block || block->type != T_BLOCK) return 0;
    return d->wa.methods->EvalBlock(&d->wa, block);
}

uint16_t DbfResolve(DbfArea* d) {
    return d->pending ? d->wa.methods->ResolveRelation(&d->wa) : 0;
}

// ---- flags and counts --------------------------------------------------------------------------

static uint16_t Flag(WorkArea* a, int32_t WorkArea::*member, int16_t* flag) {
    // Resolving may move the area and so change the flag; it has to come before the flag is read.
    uint16_t s = DbfResolve(Dbf(a));
    *flag = (int16_t)(a->*member != 0);
    return s;
}
static uint16_t DbfBof(WorkArea* a, int16_t* f) { return Flag(a, &WorkArea::bof, f); }
static uint16_t DbfEof(WorkArea* a, int16_t* f) { return Flag(a, &WorkArea::eof, f); }
static uint16_t DbfFound(WorkArea* a, int16_t* f) { return Flag(a, &WorkArea::found, f); }

static uint16_t DbfRecCount(WorkArea* a, uint32_t* count) {
    DbfArea* d = Dbf(a);
    if (d->shared) DbfRefreshCount(d);
    *count = d->recordCount;
    return 0;
}

static uint16_t DbfRecNo(WorkArea* a, Item* out) {
    DbfArea* d = Dbf(a);
    uint16_t s = DbfResolve(d);
    SetInt(out, (int32_t)d->recordNo);
    return s;
}

// ---- positioning -------------------------------------------------------------------------------

static uint16_t DbfGoTo(WorkArea* a, uint32_t n) {
    DbfArea* d = Dbf(a);
    // Unsaved changes are written while recordNo still names their record. If that fails, the area
    // stays where it is and keeps its pending relation.
    uint16_t s = a->methods->EndChange(a);
    if (s) return s;
    // An explicit move replaces the position that a pending relation would have set.
    d->pending = nullptr;
    // A number past the known count may be a record another process has appended, so the count is
    // refreshed before the number is judged out of range.
    if (d->shared && n > d->recordCount) DbfRefreshCount(d);
    DbfNoteMove(d, n);
    a->found = 0;
    // With 10 records, 1 to 10 are real; 0 and 11 both lead to phantom record 11 with bof and eof
    // set.
    if (n >= 1 && n <= d->recordCount) {
        d->recordNo = n;
        d->positioned = 1;
        a->bof = a->eof = 0;
        d->bufferValid = 0;
    } else {
        d->recordNo = d->recordCount + 1;
        d->positioned = 0;
        a->bof = a->eof = 1;
        d->deleted = 0;
        if (d->buffer) memset(d->buffer, ' ', d->recordLength);
        // The blank phantom buffer counts as valid, so nothing tries to read a record that is not
        // in the file.
        d->bufferValid = d->buffer != nullptr;
    }
    s = DbfEvent(d, EV_GOTO);
    if (s) return s;
    return a->relations ? a->methods->SyncChildren(a) : 0;
}

static uint16_t DbfGoToItem(WorkArea* a, Item* record) {
    if (!record || !IsNumeric(record)) return AreaError(a, ErrorOf(GEN_DATA_TYPE, 1020));
    // A negative number becomes 0 and so selects the phantom record, not a huge unsigned one.
    int32_t n = IntOf(record);
    return a->methods->GoTo(a, n < 0 ? 0 : (uint32_t)n);
}

// Starts at record 1 and lets SkipFilter move forward to a record that may be shown. In an empty
// table GoTo(1) lands on the phantom, which is then record 1.
static uint16_t DbfGoTop(WorkArea* a) {
    a->top = 1;
    a->bottom = 0;
    uint16_t s = a->methods->GoTo(a, 1);
    return s ? s : a->methods->SkipFilter(a, 1);
}

static uint16_t DbfGoBottom(WorkArea* a) {
    DbfArea* d = Dbf(a);
    uint16_t s = a->methods->EndChange(a);
    if (s) return s;
    // The count is the target here, so a stale one would miss records appended by other processes.
    if (d->shared) DbfRefreshCount(d);
    a->bottom = 1;
    a->top = 0;
    s = a->methods->GoTo(a, d->recordCount);
    return s ? s : a->methods->SkipFilter(a, -1);
}

static uint16_t DbfSkipRaw(WorkArea* a, int32_t n) {
    DbfArea* d = Dbf(a);
    if (n == 0) {
        // GoTo to the same number invalidates the buffer, which forces a new read, but it also
        // resets bof and eof; both are put back afterwards.
        int32_t bof = a->bof, eof = a->eof;
        uint16_t s = a->methods->GoTo(a, d->recordNo);
        a->bof = bof;
        a->eof = eof;
        return s;
    }
    // Computed in 64 bits so that it cannot wrap: from record 3, a skip of -5 gives -2, which is
    // clamped to 0 and reaches the phantom.
    int64_t target = (int64_t)d->recordNo + n;
    if (target < 0) target = 0;
    if (target > 0xFFFFFFFFll) target = 0xFFFFFFFFll;
    return a->methods->GoTo(a, (uint32_t)target);
}

static uint16_t SkipBy(WorkArea* a, int32_t n) {
    a->top = a->bottom = 0;
    // Deleted or filtered records have to be stepped over one by one, which the inherited Skip
    // does; the rest of this function may jump straight to the target.
    if (n == 0 || g_set.logical[SET_DELETED] || a->filterBlock) return g_dbfSuper.Skip(a, n);
    uint16_t s = a->methods->SkipRaw(a, n);
    // Running off the top left the area on the phantom. From record 2, a skip of -5 ends on record
    // 1 through GoTop, and bof is set again because that move cleared it.
    if (!s && a->bof && n < 0) {
        s = a->methods->GoTop(a);
        a->bof = 1;
    }
    // The phantom sets both flags, so the direction decides which stays: eof going forward, bof
    // going back.
    if (n < 0) a->eof = 0;
    else a->bof = 0;
    return s;
}

// Every move while a SKIP runs keeps the shared read-ahead (rdd/dbf_record.cpp); SKIP 0,
// which reads the record again, is not one of them.
static uint16_t DbfSkip(WorkArea* a, int32_t n) {
    DbfArea* d = Dbf(a);
    // The skip counts from the record the relation selects, so the relation is settled first.
    uint16_t s = DbfResolve(d);
    if (s) return s;
    // The old value is restored, not cleared, because an event block run by the move could itself
    // skip this area.
    int32_t outer = d->skipping;
    d->skipping = n != 0;
    s = SkipBy(a, n);
    d->skipping = outer;
    return s;
}

// ---- fields ------------------------------------------------------------------------------------

static uint16_t DbfSetFieldCount(WorkArea* a, uint16_t count) {
    DbfArea* d = Dbf(a);
    uint16_t s = g_dbfSuper.SetFieldCount(a, count);
    if (s) return s;
    FreeMemory(d->fieldOffsets);
    // A table without fields still gets one element.
    d->fieldOffsets = (uint16_t*)AllocZeroed(SizeMul(count ? count : 1, sizeof(uint16_t)));
    return 0;
}

static uint16_t DbfAddField(WorkArea* a, FieldParams* p) {
    DbfArea* d = Dbf(a);
    // With the array full, the inherited method handles the call before fieldOffsets could be
    // written past its end.
    if (a->fieldCount >= a->fieldCapacity) return g_dbfSuper.AddField(a, p);
    switch (p->type) {
        case T_DATE: p->length = 8; break;
        case T_LOGICAL: p->length = 1; break;
        case T_STRING | T_MEMO: p->length = kDbfMemoWidth; break;
        default: break;
    }
    // Added in 32 bits, since the sum could wrap in the 16-bit recordLength; 65,535 bytes is the
    // limit.
    if ((uint32_t)d->recordLength + p->length > 0xFFFF)
        return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_DATA_TYPE, 1020, EF_DEFAULT).File(d->tableName)));
    // The length so far is the new field's offset. Starting from 1, a 10-byte text and then a date
    // get offsets 1 and 11, and recordLength becomes 19.
    d->fieldOffsets[a->fieldCount] = d->recordLength;
    d->recordLength = (uint16_t)(d->recordLength + p->length);
    return g_dbfSuper.AddField(a, p);
}

// ---- relations ---------------------------------------------------------------------------------

static uint16_t DbfResolveRelation(WorkArea* a) {
    DbfArea* d = Dbf(a);
    RelationNode* node = d->pending;
    if (!node) return 0;
    // Cleared before evaluation, so an expression that reads this area does not resolve the same
    // relation again.
    d->pending = nullptr;
    uint16_t s = a->methods->EvalRelation(a, node);
    // Starts as true, so an evaluation that fails sends the child to the phantom record.
    int16_t parentEof = 1;
    if (!s) s = node->parent->methods->Eof(node->parent, &parentEof);
    // A break leaves at once without moving; other failures still position the area and are
    // returned at the end.
    if (s == kBreak) return s;
    uint32_t target = 0;
    if (!s && !parentEof && IsNumeric(a->result)) {
        int32_t n = IntOf(a->result);
        target = n < 0 ? 0 : (uint32_t)n;
    }
    uint16_t g = a->methods->GoTo(a, target);
    // GoTo cleared found and, on the phantom, set bof; a child without a match shows eof alone.
    a->found = d->positioned;
    a->bof = 0;
    return s ? s : g;
}

// Only notes the relation; the move waits until something needs this area's position, so several
// parent moves in a row can cost one child move.
static uint16_t DbfMarkChildPending(WorkArea* a, RelationNode* node) {
    uint16_t s = a->methods->EndChange(a);
    if (s) return s;
    Dbf(a)->pending = node;
    return a->methods->SyncChildren(a);
}

static uint16_t DbfDetachParent(WorkArea* a, RelationNode* node) {
    // Settled while the node is still attached, so pending does not go on pointing at a detached
    // relation.
    if (Dbf(a)->pending == node) {
        uint16_t s = a->methods->ResolveRelation(a);
        if (s == kBreak) return s;
    }
    return g_dbfSuper.DetachParent(a, node);
}

static uint16_t DbfAttachParent(WorkArea* a, RelationNode* node) {
    uint16_t s = a->methods->MarkChildPending(a, node);
    if (s) return s;
    return g_dbfSuper.AttachParent(a, node);
}

static uint16_t DbfSetFilter(WorkArea* a, FilterParams* p) {
    uint16_t s = DbfResolve(Dbf(a));
    return s ? s : g_dbfSuper.SetFilter(a, p);
}

// ---- Info --------------------------------------------------------------------------------------

static uint16_t DbfInfo(WorkArea* a, uint16_t code, Item* value) {
    DbfArea* d = Dbf(a);
    switch (code) {
        case 1: case 2: SetLogical(value, true); return 0;
        case 3: SetInt(value, (int32_t)d->headerLength); return 0;
        case 4:   // date of last update, from header bytes 1-3
            // Uses the header held in memory, without reading the file; a year byte of 95 means
            // 1995.
            SetDate(value, DateFromParts(d->header[3], d->header[2], d->header[1] + 1900));
            return 0;
        case 7: SetInt(value, d->recordLength); return 0;
        case 8: {
            NewArray(d->lockCount, value);
            for (uint16_t i = 0; i < d->lockCount; ++i) SetInt(ArrData(value) + i, (int32_t)d->locks[i]);
            return 0;
        }
        case 9: NewStringFrom(".dbf", 4, value); return 0;
        case 20: SetLogical(value, d->fileLocked != 0); return 0;
        case 23: {
            uint16_t s = DbfWriteRun(d);   // whoever takes the handle sees every record
            // The handle is handed out even when the write fails; the status reports the failure.
            SetInt(value, (int32_t)d->table);
            return s;
        }
        case 31: SetInt(value, d->lockCount); return 0;
        case 32: SetLogical(value, d->bufferValid != 0); return 0;
        case 36: SetLogical(value, d->shared != 0); return 0;
        case 101: NewStringFrom("3.19", 4, value); return 0;
        default: return g_dbfSuper.Info(a, code, value);
    }
}

// ---- life cycle --------------------------------------------------------------------------------

static int32_t PlainRead(FileHandle h, uint64_t offset, void* buffer, uint32_t count) {
    return FileReadAt(h, offset, buffer, count);
}
static int32_t PlainWrite(FileHandle h, uint64_t offset, const void* buffer, uint32_t count) {
    return FileWriteAt(h, offset, buffer, count);
}

static uint16_t DbfNewArea(WorkArea* a) {
    uint16_t s = g_dbfSuper.NewArea(a);
    if (s) return s;
    DbfArea* d = Dbf(a);
    // DbfClose closes every handle that is not kBadHandle, and a failed open calls it, so both
    // need this value from the start.
    d->table = kBadHandle;
    d->memo = kBadHandle;
    // Counts the deletion byte at offset 0, which puts the first field at offset 1.
    d->recordLength = 1;
    d->read = PlainRead;
    d->write = PlainWrite;
    return 0;
}

static uint16_t DbfRelease(WorkArea* a) {
    DbfArea* d = Dbf(a);
    FreeMemory(d->fieldOffsets);
    FreeMemory(d->buffer);
    FreeMemory(d->locks);
    DbfDropWindow(d);
    d->fieldOffsets = nullptr;
    d->buffer = nullptr;
    d->locks = nullptr;
    // The blocks are released here and not in DbfClose, which still evaluates EV_CLOSE after
    // freeing the buffers.
    for (Item*& e : d->events) {
        if (e) ReleaseLooseItem(e);
        e = nullptr;
    }
    return g_dbfSuper.Release(a);
}

// Dbf() casts a WorkArea pointer to DbfArea, so an area has to be allocated with this size.
static uint16_t DbfAreaSize(WorkArea*, uint16_t* bytes) {
    *bytes = (uint16_t)sizeof(DbfArea);
    return 0;
}

static uint16_t DbfDriverName(WorkArea*, char* buffer) {
    // Four bytes, the terminating NUL included.
    memcpy(buffer, "DBF", 4);
    return 0;
}

// ---- the table and the module record -----------------------------------------------------------

static RddMethods Overrides() {
    // Slots left null are those this driver inherits.
    RddMethods m = {};
    m.Bof = DbfBof;
    m.Eof = DbfEof;
    m.Found = DbfFound;
    m.GoBottom = DbfGoBottom;
    m.GoTo = DbfGoTo;
    m.GoToItem = DbfGoToItem;
    m.GoTop = DbfGoTop;
    m.Skip = DbfSkip;
    m.SkipRaw = DbfSkipRaw;
    m.AddField = DbfAddField;
    m.Append = DbfAppend;
    m.DeleteRec = DbfDeleteRec;
    m.Deleted = DbfDeleted;
    m.Flush = DbfFlush;
    m.GetRec = DbfGetRec;
    m.GetValue = DbfGetValue;
    m.GetVarLen = DbfGetVarLen;
    m.EndChange = DbfEndChange;
    m.BeginChange = DbfBeginChange;
    m.PutRec = DbfPutRec;
    m.PutValue = DbfPutValue;
    m.Recall = DbfRecall;
    m.RecCount = DbfRecCount;
    m.RecNo = DbfRecNo;
    m.SetFieldCount = DbfSetFieldCount;
    m.Close = DbfClose;
    m.Create = DbfCreate;
    m.Info = DbfInfo;
    m.NewArea = DbfNewArea;
    m.Open = DbfOpen;
    m.Release = DbfRelease;
    m.AreaSize = DbfAreaSize;
    m.DriverName = DbfDriverName;
    m.Pack = DbfPack;
    m.Sort = DbfSort;
    m.Transfer = DbfTransfer;
    m.TransferRecord = DbfTransferRecord;
    m.Zap = DbfZap;
    m.DetachParent = DbfDetachParent;
    m.AttachParent = DbfAttachParent;
    m.MarkChildPending = DbfMarkChildPending;
    m.ResolveRelation = DbfResolveRelation;
    m.SetFilter = DbfSetFilter;
    m.Lock = DbfLock;
    m.UnLock = DbfUnLock;
    return m;
}

static uint16_t DbfGetFuncTable(int16_t* count, RddMethods* table) {
    static const RddMethods overrides = Overrides();
    return RddInheritTable(nullptr, count, table, &g_dbfSuper, overrides);
}

static int32_t DbfEntry(int32_t, int32_t, int32_t, int32_t) { return 1; }

// Names start with their length in octal: \003 for DBF, \014 (12) for GETFUNCTABLE. A changed name
// needs a new length.
XB_DRIVER_MODULE(kDbfModule, "\003DBF", DbfEntry, 1,
                 {{"\014GETFUNCTABLE", (void (*)())DbfGetFuncTable}, {}});

}  // namespace xb

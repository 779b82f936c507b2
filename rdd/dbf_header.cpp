// The DBF file layout and the table's life cycle: validating and reading the header and field
// descriptors at open, writing them at create, rewriting the header, the end byte and the
// truncation after the last record at flush and close.
//
// DBF file (integers little-endian):
//   header, 32 bytes at offset 0
//      0  u8   version: 0x03 plain, 0x83 with a DBT memo file
//      1  u8   year of last update - 1900;  2 u8 month;  3 u8 day
//      4  u32  number of records
//      8  u16  header length = 32 + 32 * fields + 2
//     10  u16  record length, deletion byte included
//     12  16 bytes zero;  28 u16 kept as read (zero when new);  30 u16 zero
//   field descriptors, 32 bytes each from offset 32
//      0  11 bytes  name, upper case, NUL-terminated, at most 10 characters
//     11  u8   type letter C, D, L, M or N
//     12  4 bytes zero
//     16  u8   length (C: its low byte)
//     17  u8   decimals (C: the high byte of the length, up to 65,535)
//     18  14 bytes zero
//   0x0D, 0x00 (counted in the header length)
//   records from offset header length, record length bytes each: byte 0 ' ' live or '*'
//   deleted, then the fields in descriptor order
//   0x1A after the last record, written (and the file truncated after it) at close, and at
//   an exclusive flush, when the header changed
//
// An open refuses as corrupt (generic 32, subcode 1012) a header that does not describe a
// table: another version, a header length below 34 or without its 0x0D after the
// descriptors, a record length of 0 or below 1 + the field widths, D/L/M widths other than
// 8/1/10, an unknown type letter, a file shorter than its header. A count beyond the whole
// records the file holds (a stale count of another writer, a file cut short) is not refused:
// the table opens with those records, so an append lands right after the last of them and
// writes its count; a partial record or the end byte after them is no record. A count below
// the file's records stands at open.
#include "rdd/dbf.h"
#include "runtime/memory.h"
#include "runtime/symbols.h"
#include "lang/dates.h"
#include "lang/nation.h"
#include "lang/settings.h"
#include <string.h>
#include <initializer_list>

namespace xb {

static uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
static uint32_t U32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
static void PutU16(uint8_t* p, uint32_t v) { p[0] = (uint8_t)v; p[1] = (uint8_t)(v >> 8); }
static void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = (uint8_t)(v >> (8 * i));
}

// Type letters and the item types of their fields; 0 marks a letter no table may carry.
struct TypeLetter { char letter; uint16_t type; uint16_t width; };   // width 0: any
static const TypeLetter kLetters[] = {
    {'C', T_STRING, 0}, {'N', T_DOUBLE, 0}, {'D', T_DATE, 8}, {'L', T_LOGICAL, 1},
    {'M', T_STRING | T_MEMO, kDbfMemoWidth},
};

static const TypeLetter* LetterOf(uint8_t c) {
    for (const TypeLetter& t : kLetters)
        if (t.letter == (char)c) return &t;
    return nullptr;
}

// Width of a descriptor's field (C fields carry a 16-bit length in bytes 16-17).
static uint32_t DescriptorWidth(const uint8_t* desc) {
    return desc[11] == 'C' ? U16(desc + 16) : desc[16];
}

bool DbfHeaderSound(const uint8_t* header, const uint8_t* descriptors, uint32_t fieldCount,
                    int64_t fileSize) {
    if (header[0] != DBF_PLAIN && header[0] != DBF_WITHMEMO) return false;
    uint32_t headerLength = U16(header + 8), recordLength = U16(header + 10);
    if (headerLength < kDbfHeaderSize + 2 || recordLength == 0) return false;
    if (fieldCount != (headerLength - kDbfHeaderSize) / kDbfDescriptorSize) return false;
    if (headerLength - kDbfHeaderSize - fieldCount * kDbfDescriptorSize < 1) return false;
    if (descriptors[fieldCount * kDbfDescriptorSize] != DBF_HEADEREND) return false;
    if (fileSize < (int64_t)headerLength) return false;
    uint32_t widths = 1;
    for (uint32_t i = 0; i < fieldCount; ++i) {
        const uint8_t* desc = descriptors + i * kDbfDescriptorSize;
        const TypeLetter* t = LetterOf(desc[11]);
        uint32_t w = DescriptorWidth(desc);
        if (!t || desc[0] == 0 || w == 0 || (t->width && w != t->width)) return false;
        widths += w;
    }
    return recordLength >= widths;
}

// ---- writing -----------------------------------------------------------------------------------

uint16_t DbfWriteHeader(DbfArea* d) {
    uint16_t s = DbfWriteRun(d);
    if (s) return s;
    uint8_t* h = d->header;
    LocalClock now;
    ReadLocalClock(&now);
    h[0] = d->hasMemo ? DBF_WITHMEMO : DBF_PLAIN;
    h[1] = (uint8_t)(now.year - 1900);
    h[2] = (uint8_t)now.month;
    h[3] = (uint8_t)now.day;
    PutU32(h + 4, d->recordCount);
    PutU16(h + 8, d->headerLength);
    PutU16(h + 10, d->recordLength);
    memset(h + 12, 0, 16);
    memset(h + 30, 0, 2);
    if (FileSeek(d->table, 0, 0) != 0 || FileWrite(d->table, h, kDbfHeaderSize) != (int32_t)kDbfHeaderSize)
        return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_WRITE, 1011).File(d->tableName).Os(FileError())));
    d->headerChanged = 0;
    d->tableNeedsFlush = 1;
    return 0;
}

uint16_t DbfWriteEnd(DbfArea* d) {
    static const uint8_t kEnd = DBF_EOF;
    uint16_t s = DbfWriteRun(d);
    if (s) return s;
    uint64_t at = DbfRecordOffset(d, d->recordCount + 1);
    if (at > 0xFFFFFFFFull || FileSeek(d->table, (int64_t)at, 0) != (int64_t)at ||
        FileWrite(d->table, &kEnd, 1) != 1 || FileWrite(d->table, &kEnd, 0) != 0)
        return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_WRITE, 1011).File(d->tableName).Os(FileError())));
    d->tableNeedsFlush = 1;
    return 0;
}

static uint16_t FlushFiles(DbfArea* d) {
    uint16_t s = DbfWriteRun(d);
    if (d->tableNeedsFlush && d->table != kBadHandle) FileFlush(d->table);
    if (d->memoNeedsFlush && d->memo != kBadHandle) FileFlush(d->memo);
    d->tableNeedsFlush = d->memoNeedsFlush = 0;
    return s;
}

// The header after a change: in shared mode under the header lock with the count of the
// file; with the end byte when asked (close, exclusive flush).
static uint16_t RewriteHeader(DbfArea* d, bool withEnd) {
    if (d->shared) {
        DbfHeaderLock(d);
        DbfRefreshCount(d);
    }
    uint16_t s = DbfWriteHeader(d);
    if (!s && withEnd) s = DbfWriteEnd(d);
    DbfHeaderUnlock(d);
    return s;
}

uint16_t DbfFlush(WorkArea* a) {
    DbfArea* d = Dbf(a);
    DbfDropAhead(d);
    uint16_t s = a->methods->EndChange(a);
    if (s) return s;
    if (d->headerChanged && !d->readOnly && (s = RewriteHeader(d, !d->shared)) != 0) return s;
    return FlushFiles(d);
}

uint16_t DbfClose(WorkArea* a) {
    DbfArea* d = Dbf(a);
    uint16_t s = a->methods->ClearRelations(a);
    if (d->table != kBadHandle) {
        uint16_t e = a->methods->EndChange(a);
        if (!s) s = e;
        a->methods->UnLock(a, 0);
        if (d->headerChanged && !d->readOnly) {
            e = RewriteHeader(d, true);
            if (!s) s = e;
        }
        e = FlushFiles(d);
        if (!s) s = e;
        DbfHeaderUnlock(d);
        FileClose(d->table);
        d->table = kBadHandle;
    }
    if (d->memo != kBadHandle) {
        FileClose(d->memo);
        d->memo = kBadHandle;
    }
    FreeMemory(d->fieldOffsets);
    FreeMemory(d->buffer);
    FreeMemory(d->locks);
    DbfDropWindow(d);
    d->fieldOffsets = nullptr;
    d->buffer = nullptr;
    d->locks = nullptr;
    d->lockCount = d->lockCapacity = 0;
    d->recordChanged = d->appended = d->bufferValid = 0;
    uint16_t e = DbfEvent(d, EV_CLOSE);
    if (!s) s = e;
    e = g_dbfSuper.Close(a);
    return s ? s : e;
}

// ---- opening -----------------------------------------------------------------------------------

static uint16_t Corrupt(DbfArea* d) {
    return DbfFailed(AreaError(&d->wa, ErrorOf(GEN_CORRUPTION, 1012).File(d->tableName)));
}

static uint16_t AccessFlags(const DbfArea* d) {
    return (uint16_t)((d->readOnly ? FO_READ : FO_READWRITE) | (d->shared ? 0 : FO_EXCLUSIVE));
}

// Opens or creates through the search of SET DEFAULT and SET PATH, raising the failure
// (retry possible) until it succeeds or the handler declines.
static uint16_t OpenFile(DbfArea* d, const char* name, const char* ext, uint16_t flags,
                         uint16_t subcode, char* nameOut, FileHandle* h) {
    // A failed search states its generic code, the system's code, the name and the tries.
    ErrorDescriptor e = ErrorOf(GEN_OPEN, subcode, EF_RETRY | EF_DEFAULT);
    for (;;) {
        *h = FileOpenSearch(name, ext, flags, nullptr, &e, nameOut);
        if (*h != kBadHandle) return 0;
        uint16_t r = d->wa.methods->Error(&d->wa, &e);
        if (r != 1) return DbfFailed(r);
    }
}

// Concatenates the texts into out (size bytes); false when they do not fit.
static bool Concat(char* out, size_t size, std::initializer_list<const char*> parts) {
    size_t n = 0;
    for (const char* t : parts) {
        size_t len = strlen(t);
        if (n + len >= size) return false;
        memcpy(out + n, t, len);
        n += len;
    }
    out[n] = 0;
    return true;
}

// After a search: the path at which the file was found (the first candidate, or the entry
// of SET PATH that holds it), so that the memo file is looked for beside it.
static void FoundPath(char* path) {
    if (FileExists(path)) return;
    PathParts p;
    SplitPath(path, &p);
    const char* list = g_set.text[SET_PATH];
    while (list && *list) {
        size_t len = strcspn(list, ",;");
        char entry[kMaxPath + 1], candidate[kMaxPath + 1];
        bool sep = len > 0 && list[len - 1] != '\\' && list[len - 1] != '/';
        const char separator[2] = {kPathSep, 0};
        if (len > 0 && len <= (size_t)kMaxPath) {
            memcpy(entry, list, len);
            entry[len] = 0;
            if (Concat(candidate, sizeof candidate, {entry, sep ? separator : "", p.name, p.ext}) &&
                FileExists(candidate)) {
                memcpy(path, candidate, strlen(candidate) + 1);
                return;
            }
        }
        list += len;
        if (*list) ++list;
    }
}

// The table's name with the extension replaced by ".dbt".
static void MemoNameOf(const char* table, char* out) {
    PathParts p;
    SplitPath(table, &p);
    if (!Concat(out, kMaxPath + 1, {p.drive, p.dir, p.name, ".dbt"})) out[0] = 0;
}

static uint16_t ReadStructure(DbfArea* d) {
    WorkArea* a = &d->wa;
    int64_t size = FileSeek(d->table, 0, 2);
    if (FileSeek(d->table, 0, 0) != 0 ||
        FileRead(d->table, d->header, kDbfHeaderSize) != (int32_t)kDbfHeaderSize ||
        (d->header[0] != DBF_PLAIN && d->header[0] != DBF_WITHMEMO))
        return Corrupt(d);
    uint32_t headerLength = U16(d->header + 8);
    if (headerLength < kDbfHeaderSize + 2) return Corrupt(d);
    uint32_t count = (headerLength - kDbfHeaderSize) / kDbfDescriptorSize;
    uint32_t bytes = count * kDbfDescriptorSize + 1;
    uint8_t* desc = (uint8_t*)Alloc(bytes);
    bool ok = FileRead(d->table, desc, (uint16_t)bytes) == (int32_t)bytes &&
              DbfHeaderSound(d->header, desc, count, size);
    if (!ok) {
        FreeMemory(desc);
        return Corrupt(d);
    }
    d->hasMemo = d->header[0] == DBF_WITHMEMO;
    uint16_t s = a->methods->SetFieldCount(a, (uint16_t)count);
    for (uint32_t i = 0; !s && i < count; ++i) {
        const uint8_t* f = desc + i * kDbfDescriptorSize;
        char name[kDbfNameLength + 1];
        int n = 0;
        for (; n < kDbfNameLength && f[n]; ++n) name[n] = (char)UpperByte(f[n]);
        name[n] = 0;
        FieldParams p = {name, LetterOf(f[11])->type, 0, (uint16_t)DescriptorWidth(f),
                         (uint16_t)(f[11] == 'N' ? f[17] : 0)};
        s = a->methods->AddField(a, &p);
    }
    FreeMemory(desc);
    if (s) return s;
    d->headerLength = headerLength;
    d->recordLength = U16(d->header + 10);
    uint32_t stated = U32(d->header + 4);
    uint64_t whole = (uint64_t)(size - (int64_t)headerLength) / d->recordLength;
    d->recordCount = stated < whole ? stated : (uint32_t)whole;
    return 0;
}

// The last steps of open and create: the record buffer, the event blocks, the first record.
static uint16_t Ready(DbfArea* d) {
    d->buffer = (uint8_t*)Alloc(d->recordLength);
    d->bufferValid = 0;
    TakeEventBlocks(d->events);
    uint16_t s = DbfEvent(d, EV_OPEN);
    return s ? s : d->wa.methods->GoTop(&d->wa);
}

uint16_t DbfOpen(WorkArea* a, OpenParams* p) {
    DbfArea* d = Dbf(a);
    OpenParams params = *p;
    char alias[kMaxName + 1];
    if (!params.alias || !params.alias[0]) {
        PathParts parts;
        SplitPath(p->file ? p->file : "", &parts);
        size_t n = strnlen(parts.name, kMaxName);
        memcpy(alias, parts.name, n);
        alias[n] = 0;
        params.alias = alias;
    }
    d->shared = p->shared != 0;
    d->readOnly = p->readOnly != 0;
    uint16_t s = OpenFile(d, p->file ? p->file : "", ".dbf", (uint16_t)(FS_USEPATH | AccessFlags(d)),
                          1001, d->tableName, &d->table);
    if (!s) s = ReadStructure(d);
    if (!s && d->hasMemo) {
        FoundPath(d->tableName);
        char memo[kMaxPath + 1];
        MemoNameOf(d->tableName, memo);
        s = OpenFile(d, memo, ".dbt", (uint16_t)(FS_FORCEEXT | AccessFlags(d)), 1002,
                     d->memoName, &d->memo);
    }
    if (!s) s = g_dbfSuper.Open(a, &params);
    if (s) {
        a->methods->Close(a);
        return s;
    }
    return Ready(d);
}

// ---- creating ----------------------------------------------------------------------------------

static char LetterFor(const FieldDesc& f) {
    for (const TypeLetter& t : kLetters)
        if (t.type == f.type) return t.letter;
    return 'U';
}

// Header, descriptors, 0x0D 0x00 and the end byte of a new table, in one image.
static uint8_t* NewImage(DbfArea* d, uint32_t* size) {
    WorkArea* a = &d->wa;
    uint32_t bytes = d->headerLength + 1;
    uint8_t* img = (uint8_t*)AllocZeroed(bytes);
    for (uint16_t i = 0; i < a->fieldCount; ++i) {
        const FieldDesc& f = a->fields[i];
        uint8_t* desc = img + kDbfHeaderSize + i * kDbfDescriptorSize;
        char name[16] = {};
        a->methods->FieldName(a, (uint16_t)(i + 1), name);
        memcpy(desc, name, strnlen(name, kDbfNameLength));
        desc[11] = (uint8_t)LetterFor(f);
        if (desc[11] == 'C') {
            PutU16(desc + 16, f.length);
        } else {
            desc[16] = (uint8_t)f.length;
            desc[17] = (uint8_t)f.dec;
        }
    }
    img[d->headerLength - 2] = DBF_HEADEREND;
    img[d->headerLength] = DBF_EOF;
    *size = bytes;
    return img;
}

// Re-opens a file just created with the sharing the area asked for.
static bool Reopen(DbfArea* d, FileHandle* h, const char* name) {
    FileClose(*h);
    *h = FileOpen(name, AccessFlags(d));
    return *h != kBadHandle;
}

bool DbfReopenTable(DbfArea* d) {
    d->table = FileOpen(d->tableName, AccessFlags(d));
    return d->table != kBadHandle;
}

uint16_t DbfCreate(WorkArea* a, OpenParams* p) {
    DbfArea* d = Dbf(a);
    uint16_t s = g_dbfSuper.Create(a, p);
    if (s) return s;
    d->shared = p->shared != 0;
    d->readOnly = 0;
    d->hasMemo = 0;
    for (uint16_t i = 0; i < a->fieldCount; ++i)
        if (a->fields[i].type == (T_STRING | T_MEMO)) d->hasMemo = 1;
    d->headerLength = kDbfHeaderSize + (uint32_t)a->fieldCount * kDbfDescriptorSize + 2;
    d->recordCount = 0;
    memset(d->header, 0, sizeof d->header);
    if (d->headerLength > 0xFFFF) s = DbfFailed(AreaError(&d->wa, ErrorOf(GEN_CREATE, 1004).File(p->file)));
    bool created = false, memoCreated = false;
    if (!s) {
        s = OpenFile(d, p->file ? p->file : "", ".dbf", FS_USEPATH | FS_CREATE, 1004,
                     d->tableName, &d->table);
        created = s == 0;
    }
    if (!s) {
        uint32_t size;
        uint8_t* img = NewImage(d, &size);
        bool ok = FileWrite(d->table, img, (uint16_t)size) == (int32_t)size;
        FreeMemory(img);
        if (ok) s = DbfWriteHeader(d);
        else s = DbfFailed(AreaError(&d->wa, ErrorOf(GEN_WRITE, 1011).File(d->tableName).Os(FileError())));
    }
    if (!s && d->hasMemo) {
        char memo[kMaxPath + 1];
        MemoNameOf(d->tableName, memo);
        ErrorDescriptor e = ErrorOf(GEN_CREATE, 1005, EF_DEFAULT);
        d->memo = FileOpenSearch(memo, ".dbt", FS_CREATE | FS_FORCEEXT, nullptr, &e, d->memoName);
        memoCreated = d->memo != kBadHandle;
        if (!memoCreated || !DbtWriteHeaderBlock(d->memo, 1))
            s = DbfFailed(AreaError(&d->wa, e.Os(FileError())));
    }
    if (!s && (!Reopen(d, &d->table, d->tableName) ||
               (d->hasMemo && !Reopen(d, &d->memo, d->memoName))))
        s = DbfFailed(AreaError(&d->wa, ErrorOf(GEN_OPEN, d->table == kBadHandle ? 1001 : 1002)
                                            .File(d->table == kBadHandle ? d->tableName : d->memoName)
                                            .Os(FileError())));
    if (s) {
        char table[kMaxPath + 1], memo[kMaxPath + 1];
        memcpy(table, d->tableName, sizeof table);
        memcpy(memo, d->memoName, sizeof memo);
        d->headerChanged = 0;
        a->methods->Close(a);
        if (created) FileDelete(table);
        if (memoCreated) FileDelete(memo);
        return s;
    }
    return Ready(d);
}

}  // namespace xb

// Byte-level tests of the DBF driver and DBT memos through the method table: the exact file
// after create, append and close; the field codecs; the phantom record; pack and zap with
// their refusals; changes without a lock; the DBT block layout; locks between two opens of
// one file; corrupt headers; the read-ahead of shared opens.
//
// Errors the driver raises are caught by a copy of its table whose Error slot records them
// (and answers "default"), so each case can say which error it expects.
//
// Modes for the tests that need two processes (tests/rdd/dbf/two-processes.sh):
//   test_dbf create FILE              a shared table of one character field
//   test_dbf append FILE TAG          appends 500 records "TAG nnn" in shared mode
//   test_dbf verify FILE              1,000 intact records, 500 of each tag, header agrees
//   test_dbf hold FILE                locks record 1, writes FILE.held, waits for FILE.go
//   test_dbf probe FILE               the other process's view of that lock
//   test_dbf aheadread FILE           makes a shared table of 6 records and reads them ahead
//                                     while the other process changes record 3: the change is
//                                     seen 100 ms after it, and at once under a lock
//   test_dbf aheadwrite FILE          that other process
// and for the interchange with other DBF programs (tests/rdd/dbf/interop.sh):
//   test_dbf write FILE               the reference table of interop.py, written here
//   test_dbf dump FILE                every record in the dump form of interop.py
#include "../../unit.h"
#include "rdd/dbf.h"
#include "runtime/memory.h"
#include "runtime/vm.h"
#include "lang/errors.h"
#include "lang/settings.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <string>
#include <vector>

using namespace xb;

namespace {

// Keeps an error box from stopping an unattended run: main installs it first, and it answers 1
// without showing anything.
int QuietBox(const char*, const char*, unsigned) { return 1; }

// ---- the recording table -------------------------------------------------------------------

struct Raised { uint16_t gencode, subcode; };
// Holds the codes raised since the last clear, oldest first. A test clears it just before the step
// it judges, since errors of earlier steps would otherwise satisfy TookError. The append, write
// and dump modes count an empty list as success.
std::vector<Raised> g_raised;
// Areas made by Use point at this table, so it must outlive them. Setup has to fill it before the
// first Use.
RddMethods g_table;

// Copies the two codes instead of keeping the pointer, so the record does not depend on how long
// the descriptor lives.
uint16_t RecordError(WorkArea*, ErrorDescriptor* d) {
    g_raised.push_back({d->gencode, d->subcode});
    return 0;
}

// Searches the whole list, so it answers whether the error was among those raised, not whether it
// was the only or the last one.
bool TookError(uint16_t gencode, uint16_t subcode) {
    for (const Raised& r : g_raised)
        if (r.gencode == gencode && r.subcode == subcode) return true;
    return false;
}

// Copies the table by value, so that replacing the Error slot leaves the driver's own table as it
// is. A missing driver ends the program with code 2, because no test could run without it.
void Setup() {
    RddRegister("DBF", 1);
    const RddMethods* m = nullptr;
    if (RddAcquire("DBF", &m) != 0 || !m) {
        fprintf(stderr, "driver DBF not found\n");
        exit(2);
    }
    g_table = *m;
    g_table.Error = RecordError;
}

// Opens (or creates from fields "NAME,T,len,dec;...") a table into area n; null on failure.
WorkArea* Use(uint16_t n, const char* file, bool shared, const char* fields = nullptr,
              bool readOnly = false) {
    SelectArea(n);
    // The driver tells how many bytes its area takes, as the DbfArea reached through Dbf() carries
    // more than the plain WorkArea. The block is zeroed, so NewArea starts from known contents.
    uint16_t size = 0;
    g_table.AreaSize(nullptr, &size);
    WorkArea* a = (WorkArea*)AllocZeroed(size);
    // Set before NewArea, so that errors raised through the area's methods reach RecordError from
    // the start.
    a->methods = &g_table;
    g_table.NewArea(a);
    char alias[16];
    snprintf(alias, sizeof alias, "T%u", n);
    OpenParams p = {n, file, alias, shared, readOnly};
    uint16_t s;
    if (fields) {
        std::vector<std::string> parts;
        std::string all(fields);
        // Splits at semicolons. For "K,N,4,0" the end is 7, the next start is 8, and the loop
        // stops. A trailing semicolon would add an empty field, because a start equal to the size
        // still counts.
        for (size_t at = 0; at <= all.size();) {
            size_t end = all.find(';', at);
            if (end == std::string::npos) end = all.size();
            parts.push_back(all.substr(at, end - at));
            at = end + 1;
        }
        g_table.SetFieldCount(a, (uint16_t)parts.size());
        for (const std::string& f : parts) {
            char name[16], type;
            int len, dec;
            // Each field needs all four parts. The limit of 15 leaves room for the NUL in name.
            sscanf(f.c_str(), "%15[^,],%c,%d,%d", name, &type, &len, &dec);
            // A memo is a string type with the T_MEMO bit added, which is why ModeDump can treat
            // both alike. A letter outside this list leaves the type at 0.
            const uint16_t types[][2] = {{'C', T_STRING}, {'N', T_DOUBLE}, {'D', T_DATE},
                                         {'L', T_LOGICAL}, {'M', T_STRING | T_MEMO}};
            uint16_t t = 0;
            for (auto& k : types) if (k[0] == (uint16_t)type) t = k[1];
            FieldParams fp = {name, t, 0, (uint16_t)len, (uint16_t)dec};
            g_table.AddField(a, &fp);
        }
        s = g_table.Create(a, &p);
    } else {
        s = g_table.Open(a, &p);
    }
    // After a failed Create or Open the area is only released, not closed, and the caller gets
    // null. TestCorruptHeaders also checks that the area's slot is empty then.
    if (s) {
        g_table.Release(a);
        return nullptr;
    }
    return a;
}

// Releases the area as well, so the pointer must not be used afterwards. Tests that read a file by
// name close the table first, which also puts the final header and end byte on disk.
void Close(WorkArea* a) {
    g_table.Close(a);
    g_table.Release(a);
}

// A file that cannot be opened gives an empty vector, just like an empty file, so callers check
// the size before they index into the bytes.
std::vector<uint8_t> ReadFile(const char* name) {
    std::vector<uint8_t> bytes;
    FILE* f = fopen(name, "rb");
    if (!f) return bytes;
    // An int and not a char, so that the byte 0xFF stays different from EOF.
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back((uint8_t)c);
    fclose(f);
    return bytes;
}

// Replaces the whole file. An empty vector creates a file of no bytes, which ModeHold uses as its
// signal.
void WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
    FILE* f = fopen(name, "wb");
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// The string is built in a pushed stack slot, which keeps it reachable while the driver copies it
// into the field; Pop gives the slot back. The text ends at its first NUL.
void PutString(WorkArea* a, uint16_t i, const char* text) {
    Item* v = Push();
    NewStringFrom(text, (uint32_t)strlen(text), v);
    g_table.PutValue(a, i, v);
    Pop();
}

// The 0 and 2 describe only the Item. The field's own width and decimals decide what is stored, as
// TestCodecs shows: 9.96 in a field N,4,1 becomes 10.0.
void PutNumber(WorkArea* a, uint16_t i, double d) {
    Item v;
    SetDouble(&v, d, 0, 2);
    g_table.PutValue(a, i, &v);
}

// The field's value read through the field-read path of the runtime (GetVarLen/GetValue).
std::string GetText(WorkArea* a, uint16_t i) {
    // On success the value lies on top of the stack and is copied before Pop drops it. On failure
    // nothing is popped, and the marker text makes the caller's comparison fail or confirms an
    // expected error.
    if (FieldRead(a, i) != 0) return "<fail>";
    std::string s(StrData(vm.top), StrLen(vm.top));
    Pop();
    return s;
}

// Calls the driver directly and not through FieldRead, so the Item is first prepared as a double
// with the field's width and decimals, as in ModeDump.
double GetNumber(WorkArea* a, uint16_t i) {
    Item v;
    SetDouble(&v, 0, a->fields[i].length, a->fields[i].dec);
    g_table.GetValue(a, i, &v);
    return v.u.d;
}

// The whole of a file this process holds open (an exclusive open shares nothing on Windows).
std::vector<uint8_t> ReadHandle(FileHandle h) {
    // Seeking to the end yields the size, and a second seek goes back to the start. The handle
    // belongs to the driver, and its position is left behind the last byte read.
    int64_t size = FileSeek(h, 0, 2);
    std::vector<uint8_t> bytes(size > 0 ? (size_t)size : 0);
    FileSeek(h, 0, 0);
    if (!bytes.empty()) FileReadLong(h, bytes.data(), (uint32_t)bytes.size());
    return bytes;
}

// Reads four bytes, lowest first. The cast keeps the top byte from being shifted into the sign
// bit. A position too near the end gives 0xFFFFFFFF, a value no test expects, instead of reading
// outside the vector.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
    if (at + 4 > b.size()) return 0xFFFFFFFFu;
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

std::string Bytes(const std::vector<uint8_t>& b, size_t at, size_t n) {
    return at + n <= b.size() ? std::string((const char*)b.data() + at, n) : "<short>";
}

// ---- create, append, close -----------------------------------------------------------------

void TestFileLayout() {
    remove("layout.dbf");
    remove("layout.dbt");
    WorkArea* a = Use(1, "layout", false, "NAME,C,6,0;AMOUNT,N,7,2;BORN,D,8,0;OK,L,1,0;NOTES,M,10,0");
    CHECK(a != nullptr);
    if (!a) return;
    g_table.Append(a, 1);
    // The literal is split because a hex escape takes in all hex digits that follow: without the
    // break, the letter a would become part of the escape.
    PutString(a, 0, "Pe\xF1" "a");
    PutNumber(a, 1, -12.5);
    Item d;
    SetDate(&d, 2451545);   // 2000-01-01
    g_table.PutValue(a, 2, &d);
    Item l;
    SetLogical(&l, true);
    g_table.PutValue(a, 3, &l);
    PutString(a, 4, "memo one");
    g_table.Append(a, 1);
    // Twelve characters for a field of six: the record must keep only the first six, up to and
    // including the blank after the surname.
    PutString(a, 0, "Mu\xF1oz Ib\xE1\xF1" "ez");
    g_table.DeleteRec(a);
    Close(a);

    std::vector<uint8_t> f = ReadFile("layout.dbf");
    // The header is 32 fixed bytes, five descriptors of 32 and two closing bytes, 194 in all. A
    // record is the deletion mark plus the field widths, 33 bytes. With two records and the end
    // byte the file has 261 bytes.
    const uint32_t hl = 32 + 5 * 32 + 2, rl = 1 + 6 + 7 + 8 + 1 + 10;
    CHECK_EQ(f.size(), (size_t)(hl + 2 * rl + 1));
    // The checks below index straight into the bytes, so they are skipped when the size is wrong.
    if (f.size() != hl + 2 * rl + 1) return;
    time_t now = time(nullptr);
    struct tm* t = localtime(&now);
    CHECK_EQ(f[0], 0x83);
    // The header stores the year as the count from 1900, which is just what tm_year holds. The
    // month needs one added, as tm_mon starts at 0.
    CHECK_EQ(f[1], t->tm_year);
    CHECK_EQ(f[2], t->tm_mon + 1);
    CHECK_EQ(f[3], t->tm_mday);
    CHECK_EQ(U32At(f, 4), 2u);
    CHECK_EQ(f[8] | f[9] << 8, (int)hl);
    CHECK_EQ(f[10] | f[11] << 8, (int)rl);
    for (int i = 12; i < 32; ++i) CHECK_EQ(f[i], 0);
    struct Desc { const char* name; char type; uint8_t len, dec; };
    const Desc descs[] = {{"NAME", 'C', 6, 0}, {"AMOUNT", 'N', 7, 2}, {"BORN", 'D', 8, 0},
                          {"OK", 'L', 1, 0}, {"NOTES", 'M', 10, 0}};
    for (int i = 0; i < 5; ++i) {
        size_t at = 32 + 32 * i;
        // Only name, type, width and decimals are filled in. Comparing all 32 bytes therefore also
        // proves that the rest of the descriptor is zero.
        std::vector<uint8_t> want(32, 0);
        memcpy(want.data(), descs[i].name, strlen(descs[i].name));
        want[11] = (uint8_t)descs[i].type;
        want[16] = descs[i].len;
        want[17] = descs[i].dec;
        CHECK(std::vector<uint8_t>(f.begin() + at, f.begin() + at + 32) == want);
    }
    CHECK_EQ(f[hl - 2], 0x0D);
    CHECK_EQ(f[hl - 1], 0x00);
    // Read in order: the blank mark, the name padded to 6, -12.50 right-aligned in 7, the date as
    // eight digits, T, and memo block 2 right-aligned in 10.
    CHECK(Bytes(f, hl, rl) == std::string(" Pe\xF1") + "a   -12.5020000101T         2");
    // The asterisk marks the deleted record. The fields that were not filled, 26 bytes together,
    // must be blank and not zero bytes.
    CHECK(Bytes(f, hl + rl, rl) == std::string("*Mu\xF1oz ") + std::string(7 + 8 + 1 + 10, ' '));
    CHECK_EQ(f.back(), 0x1A);

    // Create without memo fields writes version 0x03; a 16-bit C length lands in bytes 16-17.
    remove("plain.dbf");
    a = Use(1, "plain", false, "LONG,C,300,0");
    CHECK(a != nullptr);
    if (a) Close(a);
    f = ReadFile("plain.dbf");
    CHECK_EQ(f.size(), (size_t)(32 + 32 + 2 + 1));
    if (f.size() == 67) {
        CHECK_EQ(f[0], 0x03);
        // 300 is 1 * 256 + 44, so byte 16 holds 44 and byte 17, which holds the decimals of a
        // number, holds 1. The record length 301 includes the deletion mark.
        CHECK_EQ(f[32 + 16], 300 & 0xFF);
        CHECK_EQ(f[32 + 17], 300 >> 8);
        CHECK_EQ(f[10] | f[11] << 8, 301);
        CHECK_EQ(f[66], 0x1A);
    }
}

// ---- codecs --------------------------------------------------------------------------------

void TestCodecs() {
    struct NumberCase { double value; uint32_t width, dec; const char* text; bool fits; };
    const NumberCase numbers[] = {
        {0, 5, 0, "    0", true},      {42, 5, 0, "   42", true},   {-3.14159, 7, 2, "  -3.14", true},
        {1234.5, 6, 1, "1234.5", true}, {123456, 5, 0, "*****", false}, {99.999, 5, 2, "*****", false},
        {-99, 3, 0, "-99", true},
    };
    for (const NumberCase& c : numbers) {
        uint8_t field[16] = {};
        bool fits = DbfPutNumber(field, c.width, c.dec, c.value);
        CHECK_EQ(fits, c.fits);
        CHECK(memcmp(field, c.text, c.width) == 0);
    }
    struct ParseCase { const char* text; double value; };
    const ParseCase parses[] = {{"   12.50", 12.5}, {"\t -7", -7}, {"        ", 0}, {"  3x4", 3},
                                {"-0.25   ", -0.25}, {"*****", 0}};
    for (const ParseCase& c : parses)
        CHECK(DbfGetNumber((const uint8_t*)c.text, (uint32_t)strlen(c.text)) == c.value);
    std::string wide(64, '1');
    CHECK(DbfGetNumber((const uint8_t*)wide.data(), 64) == 0);

    struct DateCase { int32_t jdn; const char* text; };
    const DateCase dates[] = {{2451545, "20000101"}, {0, "        "}, {2415079, "19000228"},
                              {2451604, "20000229"}, {2816787, "29991231"}};
    for (const DateCase& c : dates) {
        uint8_t field[8];
        DbfPutDate(field, c.jdn);
        CHECK(memcmp(field, c.text, 8) == 0);
        CHECK_EQ(DbfGetDate((const uint8_t*)c.text), c.jdn);
    }
    CHECK_EQ(DbfGetDate((const uint8_t*)"19000229"), 0);   // no such day
    CHECK_EQ(DbfGetDate((const uint8_t*)"20001301"), 0);

    const char* trues = "TtYy";
    for (const char* p = trues; *p; ++p) CHECK(DbfGetLogical((uint8_t)*p));
    CHECK(!DbfGetLogical('F') && !DbfGetLogical(' ') && !DbfGetLogical('?'));

    uint8_t block[10];
    DbfPutBlock(block, 1234);
    CHECK(memcmp(block, "      1234", 10) == 0);
    DbfPutBlock(block, 0);
    CHECK(memcmp(block, "          ", 10) == 0);
    CHECK_EQ(DbfGetBlock((const uint8_t*)" 1 2x3    "), 123u);

    // Through the driver: a number too wide raises DBF/1021 and a value of the wrong type
    // 1020; either leaves the field as it was.
    remove("codec.dbf");
    WorkArea* a = Use(1, "codec", false, "N,N,4,1;C,C,3,0;D,D,8,0");
    CHECK(a != nullptr);
    if (!a) return;
    g_table.Append(a, 1);
    g_raised.clear();
    PutNumber(a, 0, 2.5);
    PutNumber(a, 0, 12345);
    CHECK(TookError(34, 1021));
    uint8_t* rec = nullptr;
    g_table.GetRec(a, &rec);
    CHECK(memcmp(rec + 1, " 2.5", 4) == 0);
    g_raised.clear();
    PutString(a, 1, "abcdef");
    PutString(a, 0, "x");
    CHECK(TookError(33, 1020));
    CHECK(memcmp(rec + 1, " 2.5abc", 7) == 0);
    PutNumber(a, 0, 9.96);
    CHECK(memcmp(rec + 1, "10.0", 4) == 0);
    CHECK(GetNumber(a, 0) == 10.0);
    CHECK(GetText(a, 1) == "abc");
    Close(a);
}

// ---- phantom record, pack, zap, locks ------------------------------------------------------

WorkArea* NumberedTable(const char* name, int count, bool shared = false) {
    // Each record holds its own number in K, so GetNumber tells which record a move or a pack
    // really left in place. The table is built exclusively and opened again in area 1, so tests
    // start from what is on disk; shared applies only to this second open.
    remove((std::string(name) + ".dbf").c_str());
    WorkArea* a = Use(1, name, false, "K,N,4,0");
    if (!a) return nullptr;
    for (int i = 1; i <= count; ++i) {
        g_table.Append(a, 1);
        PutNumber(a, 0, i);
    }
    Close(a);
    return Use(1, name, shared);
}

void TestPhantom() {
    WorkArea* a = NumberedTable("phantom", 3);
    CHECK(a != nullptr);
    if (!a) return;
    DbfArea* d = Dbf(a);
    // Record 0 and the record after the last both lead to the phantom, numbered 4 for three
    // records, with both flags set. Its buffer is five blanks, the mark and K, so the number reads
    // as 0.
    const uint32_t targets[] = {0, 4};
    for (uint32_t n : targets) {
        g_table.GoTo(a, n);
        CHECK(a->bof && a->eof);
        CHECK_EQ(d->recordNo, 4u);
        CHECK(d->bufferValid && memcmp(d->buffer, "     ", 5) == 0);
        g_raised.clear();
        PutNumber(a, 0, 77);   // ignored, no error
        CHECK(g_raised.empty() && memcmp(d->buffer, "     ", 5) == 0);
        CHECK(GetNumber(a, 0) == 0);
    }
    g_table.GoTo(a, 1);
    // A step back from the first record sets bof but stays on record 1, which remains readable. It
    // does not go to the phantom.
    g_table.Skip(a, -1);
    CHECK_EQ(d->recordNo, 1u);
    CHECK(a->bof && !a->eof);
    g_table.GoBottom(a);
    CHECK_EQ(d->recordNo, 3u);
    // Skipping past the end reaches the same phantom number as GoTo but sets only eof, so the
    // flags show how it was reached.
    g_table.Skip(a, 1);
    CHECK(a->eof && !a->bof);
    CHECK_EQ(d->recordNo, 4u);
    Close(a);
}

void TestPackZap() {
    WorkArea* a = NumberedTable("pack", 5);
    CHECK(a != nullptr);
    if (!a) return;
    // Leaves records 1 and 3. Record 3 has to move into place 2, and the deleted tail has to be
    // cut off, which takes the file down to 34 + 32 + 10 + 1 = 77 bytes.
    const uint32_t del[] = {2, 4, 5};
    for (uint32_t n : del) {
        g_table.GoTo(a, n);
        g_table.DeleteRec(a);
    }
    CHECK_EQ(g_table.Pack(a), 0);
    uint32_t count = 0;
    g_table.RecCount(a, &count);
    CHECK_EQ(count, 2u);
    g_table.GoTo(a, 2);
    CHECK(GetNumber(a, 0) == 3);
    Close(a);
    std::vector<uint8_t> f = ReadFile("pack.dbf");
    CHECK_EQ(f.size(), (size_t)(34 + 32 + 2 * 5 + 1));
    CHECK(!f.empty() && f.back() == 0x1A);
    CHECK_EQ(U32At(f, 4), 2u);

    // Shared: PACK and ZAP refused (1023); read-only: refused (1025); nothing changes.
    a = Use(1, "pack", true);
    CHECK(a != nullptr);
    if (!a) return;
    g_raised.clear();
    CHECK(g_table.Pack(a) != 0 && g_table.Zap(a) != 0);
    CHECK(TookError(37, 1023));
    Close(a);
    // Opened exclusively this time, so the refusal can only come from the read-only mode and not
    // from sharing.
    a = Use(1, "pack", false, nullptr, true);
    g_raised.clear();
    CHECK(a && g_table.Zap(a) != 0 && TookError(39, 1025));
    CHECK(a && g_table.Append(a, 1) != 0);
    if (a) Close(a);
    CHECK_EQ(ReadFile("pack.dbf").size(), f.size());

    a = Use(1, "pack", false);
    CHECK(a && g_table.Zap(a) == 0 && a->eof && a->bof);
    if (a) Close(a);
    f = ReadFile("pack.dbf");
    CHECK_EQ(f.size(), (size_t)(34 + 32 + 1));
    CHECK_EQ(U32At(f, 4), 0u);
}

void TestSharedLocks() {
    // The two areas have the same file open within one process. Their locks must still exclude
    // each other, just as they would between two programs.
    WorkArea* a = NumberedTable("locks", 3, true);
    WorkArea* b = Use(2, "locks", true);
    CHECK(a && b);
    if (!a || !b) return;
    // A change without a lock is refused and the record stays as it was.
    g_table.GoTo(a, 1);
    g_raised.clear();
    PutNumber(a, 0, 50);
    CHECK(TookError(38, 1022));
    // A record lock in one alias excludes the other alias; another record is free.
    LockParams p = {1, LOCK_RECORD, 0};
    g_table.Lock(a, &p);
    CHECK_EQ(p.result, 1);
    LockParams q = {1, LOCK_RECORD, 0};
    g_table.Lock(b, &q);
    CHECK_EQ(q.result, 0);
    LockParams f = {0, LOCK_FILE, 0};
    // A file lock covers all records, so it is refused while the other alias holds even one of
    // them.
    g_table.Lock(b, &f);
    CHECK_EQ(f.result, 0);
    q = {2, LOCK_ADD, 0};
    g_table.Lock(b, &q);
    CHECK_EQ(q.result, 1);
    // Changed under the lock; unlocking writes the change, the other alias reads it.
    g_raised.clear();
    PutNumber(a, 0, 50);
    CHECK(g_raised.empty());
    // Given 0 and no record number, UnLock frees the locks the alias holds; the file lock that b
    // gets further down depends on this.
    g_table.UnLock(a, 0);
    g_table.GoTo(b, 1);
    CHECK(GetNumber(b, 0) == 50);
    // Appending in one alias: the other sees the count at once.
    g_table.UnLock(b, 0);
    // Append leaves the new record locked for a, so the PutNumber below needs no Lock call. That
    // same lock blocks b's file lock until a unlocks.
    CHECK_EQ(g_table.Append(a, 1), 0);
    PutNumber(a, 0, 4);
    uint32_t count = 0;
    g_table.RecCount(b, &count);
    CHECK_EQ(count, 4u);
    f = {0, LOCK_FILE, 0};
    g_table.Lock(b, &f);
    CHECK_EQ(f.result, 0);    // a holds the new record's lock
    g_table.UnLock(a, 0);
    g_table.Lock(b, &f);
    CHECK_EQ(f.result, 1);
    g_table.GoTo(b, 4);
    CHECK(GetNumber(b, 0) == 4);
    Close(a);
    Close(b);
    std::vector<uint8_t> bytes = ReadFile("locks.dbf");
    CHECK_EQ(U32At(bytes, 4), 4u);
    CHECK_EQ(bytes.size(), (size_t)(66 + 4 * 5 + 1));
}

// ---- memos ---------------------------------------------------------------------------------

void TestMemoBlocks() {
    remove("memo.dbf");
    remove("memo.dbt");
    WorkArea* a = Use(1, "memo", false, "ID,N,2,0;NOTE,M,10,0");
    CHECK(a != nullptr);
    if (!a) return;
    DbfArea* d = Dbf(a);
    // Reads the block number from the live record buffer, so it shows what PutString has just
    // stored without writing or moving.
    auto block = [&]() { return DbfGetBlock(d->buffer + d->fieldOffsets[1]); };
    auto dbt = [&]() { return ReadHandle(d->memo); };
    std::vector<uint8_t> f = dbt();
    CHECK_EQ(f.size(), (size_t)512);
    // The first four bytes of the DBT count blocks of 512 bytes. They start at 1, the first memo
    // goes to block 2, at byte 1024, and the count then stands at 3.
    CHECK_EQ(U32At(f, 0), 1u);

    g_table.Append(a, 1);
    PutString(a, 1, "first");
    CHECK_EQ(block(), 2u);
    f = dbt();
    CHECK_EQ(U32At(f, 0), 3u);
    CHECK(Bytes(f, 1024, 7) == "first\x1A\x1A");
    // At most 510 bytes: in place; 511: appended at the next boundary.
    std::string v510(510, 'x'), v511(511, 'y');
    // Two 0x1A bytes close each value, so 510 characters fill one block of 512 exactly and block 2
    // can be reused.
    PutString(a, 1, v510.c_str());
    CHECK_EQ(block(), 2u);
    // With the two closing bytes this makes 513, which needs two blocks. The value goes to block 4
    // and the count in the header moves from 3 to 6.
    PutString(a, 1, v511.c_str());
    CHECK_EQ(block(), 4u);
    f = dbt();
    CHECK_EQ(U32At(f, 0), 6u);
    CHECK(Bytes(f, 2048, 513) == v511 + "\x1A\x1A");
    CHECK(GetText(a, 1) == v511);
    // Empty: ten blanks, the DBT untouched.
    size_t before = f.size();
    // The old text stays in the DBT; only the field in the record lets go of it. The unchanged
    // file size shows that no block is spent on an empty memo.
    PutString(a, 1, "");
    CHECK_EQ(block(), 0u);
    CHECK_EQ(dbt().size(), before);
    // A value over 65,535 bytes moves whole.
    std::string big(70000, 'b');
    // Scatters changing letters through the text, so a piece that is lost, repeated or put in the
    // wrong place alters the result. A text of b alone would hide this.
    for (size_t i = 0; i < big.size(); i += 997) big[i] = (char)('a' + i % 26);
    PutString(a, 1, big.c_str());
    g_table.GoTo(a, 1);
    CHECK(GetText(a, 1) == big);
    // Without a terminator the value ends at the end of the file.
    Close(a);
    f = ReadFile("memo.dbt");
    // The file ends right after the two closing bytes of the last value, so cutting two bytes
    // removes just the terminator.
    f.resize(f.size() - 2);
    WriteFile("memo.dbt", f);
    a = Use(1, "memo", false);
    CHECK(a && GetText(a, 1) == big);
    // A block beyond the file is corruption, not a crash.
    if (a) {
        d = Dbf(a);
        // PutRec lays a raw record image over the current record, so the field gets a block number
        // the driver has not handed out. Reading it must fail through FieldRead.
        g_table.PutRec(a, (const uint8_t*)"   1    999999");
        g_raised.clear();
        CHECK(GetText(a, 1) == "<fail>");
        CHECK(TookError(32, 1012));
        Close(a);
    }
}

// ---- sorted copy ---------------------------------------------------------------------------

void TestSort() {
    remove("unsorted.dbf");
    remove("sorted.dbf");
    WorkArea* a = Use(1, "unsorted", false, "NAME,C,4,0;K,N,3,0");
    WorkArea* t = Use(2, "sorted", false, "NAME,C,4,0;K,N,3,0");
    CHECK(a && t);
    if (!a || !t) return;
    struct R { const char* name; int k; };
    const R rows[] = {{"b", 2}, {"a", 9}, {"b", 1}, {"a", 9}, {"c", 5}};
    for (const R& r : rows) {
        g_table.Append(a, 1);
        PutString(a, 0, r.name);
        PutNumber(a, 1, r.k);
    }
    // Record 3 is b with 1, which lands in fourth place after sorting. That is why the loop below
    // expects the deletion mark at n == 4 and nowhere else.
    g_table.GoTo(a, 3);
    g_table.DeleteRec(a);
    // NAME ascending, K descending; equal records (a 9 twice) both survive, the deleted
    // record keeps its mark.
    DbfSortKey keys[] = {{0, 0}, {1, DSK_DESCENDING}};
    SortParams p = {};
    p.trans.target = t;
    p.keyCount = 2;
    p.keys = keys;
    CHECK_EQ(g_table.Sort(a, &p), 0);
    const R want[] = {{"a", 9}, {"a", 9}, {"b", 2}, {"b", 1}, {"c", 5}};
    uint32_t count = 0;
    g_table.RecCount(t, &count);
    CHECK_EQ(count, 5u);
    for (uint32_t n = 1; n <= count && n <= 5; ++n) {
        g_table.GoTo(t, n);
        // Character fields come back at full width, so the one-letter names are padded to four.
        CHECK(GetText(t, 0) == std::string(want[n - 1].name) + "   ");
        CHECK(GetNumber(t, 1) == want[n - 1].k);
        int16_t deleted = 0;
        g_table.Deleted(t, &deleted);
        CHECK_EQ(deleted != 0, n == 4);
    }
    Close(t);
    Close(a);
}

// ---- corrupt headers -----------------------------------------------------------------------

void TestCorruptHeaders() {
    remove("good.dbf");
    WorkArea* a = Use(1, "good", false, "NAME,C,5,0;N,N,3,0;D,D,8,0");
    CHECK(a != nullptr);
    if (!a) return;
    g_table.Append(a, 1);
    Close(a);
    const std::vector<uint8_t> good = ReadFile("good.dbf");   // hl 130, rl 17
    // A case changes one byte or shortens the file. A value of -1 leaves the bytes alone, and
    // truncate 0 keeps the length.
    struct Mutation { const char* what; size_t at; int value; size_t truncate; };
    // The values sit close to the valid ones. The record length must be 1 + 5 + 3 + 8 = 17, so 16
    // is one short. The header length must be 130, and 162 would make room for a fourth
    // descriptor. Offset 128, after three descriptors, holds the 0x0D.
    const Mutation cases[] = {
        {"version 0x30", 0, 0x30, 0},
        {"header length below 34", 8, 33, 0},
        {"header length not on the descriptors", 8, 130 + 32, 0},
        {"record length 0", 10, 0, 0},
        {"record length below the widths", 10, 16, 0},
        {"date width 9", 32 + 64 + 16, 9, 0},
        {"type letter F", 32 + 32 + 11, 'F', 0},
        {"no 0x0D after the descriptors", 128, 0x20, 0},
        {"file shorter than its header", 0, -1, 100},
        {"file shorter than the fixed header", 0, -1, 20},
    };
    for (const Mutation& m : cases) {
        std::vector<uint8_t> bytes = good;
        if (m.value >= 0) bytes[m.at] = (uint8_t)m.value;
        // Both lengths take two bytes, so the high one is cleared to make the table's value the
        // whole length.
        if (m.at == 8 || m.at == 10) bytes[m.at + 1] = 0;
        if (m.truncate) bytes.resize(m.truncate);
        WriteFile("bad.dbf", bytes);
        g_raised.clear();
        WorkArea* b = Use(1, "bad", false);
        // The checks sit in a loop and report the same line for each case, so the name is printed
        // to tell which one failed.
        if (b || !TookError(32, 1012)) fprintf(stderr, "case: %s\n", m.what);
        CHECK(b == nullptr);
        CHECK(TookError(32, 1012));
        CHECK(g_areas[1] == nullptr);
        if (b) Close(b);
    }
    // The unchanged file still opens.
    WriteFile("bad.dbf", good);
    // Shows that the refusals came from the changed bytes and that the failed opens left area 1
    // usable.
    a = Use(1, "bad", false);
    CHECK(a != nullptr);
    if (a) Close(a);
}

// A header count beyond the records the file holds (left by another writer, or a file cut
// short): the table opens with its whole records, and an append lands right after the last
// of them. A count below the file's records is taken as it stands.
void TestStaleCount() {
    WorkArea* a = NumberedTable("stale", 3);
    CHECK(a != nullptr);
    if (!a) return;
    Close(a);
    const std::vector<uint8_t> good = ReadFile("stale.dbf");   // hl 66, rl 5, 3 records, 0x1A
    const uint32_t hl = 66, rl = 5;
    CHECK_EQ(good.size(), (size_t)(hl + 3 * rl + 1));
    if (good.size() != hl + 3 * rl + 1) return;
    struct Case { const char* what; uint32_t count; size_t size; bool shared; uint32_t records; };
    // The file size sets the upper limit. In the third case 66 + 10 + 2 bytes hold two whole
    // records and two bytes of a third, so 2 is expected although 5 are claimed. In the last case
    // the header's 2 is kept and the third record is ignored.
    const Case cases[] = {
        {"121 million claimed, end byte", 121000000u, good.size(), false, 3},
        {"121 million claimed, shared", 121000000u, good.size(), true, 3},
        {"5 claimed, cut in record 3", 5, hl + 2 * rl + 2, false, 2},
        {"4 claimed, no end byte", 4, hl + 3 * rl, false, 3},
        {"2 claimed, 3 in the file", 2, good.size(), false, 2},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        // Writes the count into bytes 4 to 7, lowest byte first.
        for (int i = 0; i < 4; ++i) bytes[4 + i] = (uint8_t)(c.count >> (8 * i));
        bytes.resize(c.size);
        WriteFile("stale.dbf", bytes);
        g_raised.clear();
        a = Use(1, "stale", c.shared);
        CHECK(a != nullptr);
        if (!a) continue;
        const uint32_t n = c.records;
        // Remembered so that the case is named only if one of its own checks failed.
        const int before = unit::Failures();
        g_table.GoTo(a, n + 1);
        CHECK(a->eof);
        uint32_t count = 0;
        g_table.RecCount(a, &count);
        CHECK_EQ(count, n);
        g_table.GoBottom(a);
        CHECK_EQ(Dbf(a)->recordNo, n);
        CHECK(!a->eof && GetNumber(a, 0) == n);
        CHECK_EQ(g_table.Append(a, 1), 0);
        CHECK_EQ(Dbf(a)->recordNo, n + 1);
        PutNumber(a, 0, 99);
        Close(a);
        CHECK(g_raised.empty());
        std::vector<uint8_t> f = ReadFile("stale.dbf");
        // The file must end right after the new record. With 2 claimed and 3 present, the append
        // overwrites the third record, and the size stays at 82.
        CHECK_EQ(f.size(), (size_t)(hl + (n + 1) * rl + 1));
        CHECK_EQ(U32At(f, 4), n + 1);
        // Bytes 0 to 7 are left out because the date and the count in them may change. The rest of
        // the header and all the records kept must be the same as before.
        CHECK(Bytes(f, 8, hl - 8 + n * rl) == Bytes(good, 8, hl - 8 + n * rl));
        CHECK(Bytes(f, hl + n * rl, rl + 1) == "   99\x1A");
        if (unit::Failures() > before) fprintf(stderr, "case: %s\n", c.what);
    }
}

// ---- the read-ahead of shared opens ---------------------------------------------------------

// Record n of a NumberedTable changed to v through a handle of our own, as another process
// changes it: straight into the file, past the driver.
void ChangeOutside(const char* file, uint32_t n, int v) {
    FileHandle h = FileOpen(file, FO_READWRITE);
    char text[5];
    snprintf(text, sizeof text, "%4d", v);
    CHECK_EQ(FileWriteAt(h, 66 + (n - 1) * 5 + 1, text, 4), 4);
    FileClose(h);
}

enum AheadEvent { AE_NONE, AE_GOTO, AE_GOTOP, AE_GOBOTTOM, AE_RLOCK, AE_UNLOCK, AE_COMMIT, AE_OLD,
                  AE_AREA };

// Each case reads ahead (GOTO start, read, SKIP fill: a SKIP to a neighbour fills the window
// in its direction), has record `changed` changed to 99 meanwhile, runs the event, and SKIPs
// `then` onto the changed record. Only the read-ahead alone may still serve the old value,
// and only while it is younger than 100 ms.
void TestReadAhead() {
    struct Case { const char* what; uint32_t start; int32_t fill; uint32_t changed; AheadEvent event; int32_t then; };
    const Case cases[] = {
        {"a SKIP alone", 1, 1, 3, AE_NONE, 1},
        {"GOTO", 1, 1, 3, AE_GOTO, 1},
        {"GO TOP", 3, -1, 2, AE_GOTOP, 1},
        {"GO BOTTOM", 1, 1, 5, AE_GOBOTTOM, -1},
        {"a lock of another record", 1, 1, 3, AE_RLOCK, 1},
        {"an unlock", 1, 1, 3, AE_UNLOCK, 1},
        {"COMMIT", 1, 1, 3, AE_COMMIT, 1},
        {"100 ms later", 1, 1, 3, AE_OLD, 1},
        {"a write through another area of this process", 1, 1, 3, AE_AREA, 1},
    };
    for (const Case& c : cases) {
        WorkArea* a = NumberedTable("ahead", 6, true);
        WorkArea* b = Use(2, "ahead", true);
        CHECK(a && b);
        if (!a || !b) return;
        const int before = unit::Failures();
        g_raised.clear();
        LockParams held = {6, LOCK_ADD, 0};
        if (c.event == AE_UNLOCK) g_table.Lock(a, &held);
        uint64_t filled = MonotonicMicros();
        g_table.GoTo(a, c.start);
        CHECK(GetNumber(a, 0) == c.start);
        g_table.Skip(a, c.fill);
        CHECK(GetNumber(a, 0) == c.start + c.fill);
        if (c.event == AE_AREA) {
            g_table.GoTo(b, c.changed);
            LockParams p = {int32_t(c.changed), LOCK_RECORD, 0};
            g_table.Lock(b, &p);
            PutNumber(b, 0, 99);
            g_table.UnLock(b, 0);
        } else {
            ChangeOutside("ahead.dbf", c.changed, 99);
        }
        LockParams other = {6, LOCK_ADD, 0};
        switch (c.event) {
            case AE_GOTO: g_table.GoTo(a, Dbf(a)->recordNo); break;
            case AE_GOTOP: g_table.GoTop(a); break;
            case AE_GOBOTTOM: g_table.GoBottom(a); break;
            case AE_RLOCK: g_table.Lock(a, &other); CHECK_EQ(other.result, 1); break;
            case AE_UNLOCK: g_table.UnLock(a, 0); break;
            case AE_COMMIT: g_table.Flush(a); break;
            case AE_OLD: LockRetryPause(110000); break;
            default: break;
        }
        g_table.Skip(a, c.then);
        CHECK_EQ(Dbf(a)->recordNo, c.changed);
        double seen = GetNumber(a, 0);
        if (c.event != AE_NONE) CHECK(seen == 99);
        else if (MonotonicMicros() - filled < kDbfAheadLife) CHECK(seen == c.changed);   // served ahead
        CHECK(g_raised.empty());
        Close(b);
        Close(a);
        if (unit::Failures() > before) fprintf(stderr, "read-ahead case: %s\n", c.what);
    }
}

// ---- two processes -------------------------------------------------------------------------

int ModeCreate(const char* file) {
    remove(file);
    WorkArea* a = Use(1, file, false, "TAG,C,12,0");
    if (!a) return 1;
    Close(a);
    return 0;
}

// Runs in two processes at once, each with its own tag. Append leaves its record locked, as
// TestSharedLocks shows, so PutString needs no lock of its own. Any refused append or recorded
// error makes the exit code 1.
int ModeAppend(const char* file, const char* tag) {
    WorkArea* a = Use(1, file, true);
    if (!a) return 1;
    for (int i = 0; i < 500; ++i) {
        char text[16];
        snprintf(text, sizeof text, "%s %03d", tag, i);
        if (g_table.Append(a, 1)) return 1;
        PutString(a, 0, text);
    }
    Close(a);
    return g_raised.empty() ? 0 : 1;
}

int ModeVerify(const char* file) {
    WorkArea* a = Use(1, file, true);
    CHECK(a != nullptr);
    if (!a) return 1;
    uint32_t count = 0;
    g_table.RecCount(a, &count);
    CHECK_EQ(count, 1000u);
    // One counter for each tag and number. The total of 1,000 alone would not reveal one record
    // lost and another written twice; requiring each counter to be 1 does.
    std::vector<int> seen[2] = {std::vector<int>(500), std::vector<int>(500)};
    for (uint32_t n = 1; n <= count; ++n) {
        g_table.GoTo(a, n);
        std::string t = GetText(a, 0);
        int i = -1;
        char tag = t.empty() ? 0 : t[0];
        // The order of the conditions matters: the text is parsed from its third character, after
        // the tag and a blank, only once its length is known to be 12. The range of i protects the
        // index below.
        bool ok = t.size() == 12 && (tag == 'A' || tag == 'B') && sscanf(t.c_str() + 2, "%d", &i) == 1 &&
                  i >= 0 && i < 500;
        CHECK(ok);
        if (ok) seen[tag - 'A'][i]++;
    }
    for (auto& s : seen)
        for (int c : s) CHECK_EQ(c, 1);
    Close(a);
    std::vector<uint8_t> f = ReadFile(file);
    CHECK_EQ(U32At(f, 4), 1000u);
    CHECK_EQ(f.size(), (size_t)(66 + 1000 * 13 + 1));
    return unit::Result();
}

bool Exists(const std::string& name) {
    FILE* f = fopen(name.c_str(), "rb");
    if (f) fclose(f);
    return f != nullptr;
}

// Spins for a twentieth of a second. Where clock() counts processor time, the loop itself makes it
// advance, which sleeping would not do.
void Pause() {
    clock_t until = clock() + CLOCKS_PER_SEC / 20;
    while (clock() < until) {}
}

int ModeHold(const char* file) {
    WorkArea* a = Use(1, file, true);
    if (!a) return 1;
    LockParams p = {1, LOCK_RECORD, 0};
    g_table.Lock(a, &p);
    if (!p.result) return 1;
    // Written only after the lock is granted, so a script that waits for this file finds record 1
    // locked.
    WriteFile((std::string(file) + ".held").c_str(), {});
    // Gives up after 600 pauses, about 30 seconds, so a partner that fails to create the .go file
    // cannot leave this process waiting forever.
    for (int i = 0; i < 600 && !Exists(std::string(file) + ".go"); ++i) Pause();
    Close(a);
    return 0;
}

// Waits (in steps of a millisecond, at most a minute) for a file the other process leaves.
bool Await(const std::string& name) {
    for (int i = 0; i < 60000; ++i) {
        if (Exists(name)) return true;
        LockRetryPause(1000);
    }
    return false;
}

// The reader of the two-process read-ahead test: reads ahead from record 2, lets the writer
// change record 3, then reaches it by a SKIP 110 ms after the change (it must be seen), and
// again with a lock on record 3 taken at once (it must be seen however young the read-ahead).
int ModeAheadRead(const char* file) {
    char name[64];
    snprintf(name, sizeof name, "%.*s", (int)(strlen(file) - 4), file);
    WorkArea* a = NumberedTable(name, 6, true);
    if (!a) return 1;
    const std::string f(file);
    const int expect[2] = {77, 88};
    int status = 0;
    for (int round = 0; round < 2; ++round) {
        g_table.GoTo(a, 1);
        GetNumber(a, 0);
        g_table.Skip(a, 1);
        GetNumber(a, 0);
        WriteFile((f + ".filled" + std::to_string(round)).c_str(), {});
        if (!Await(f + ".changed" + std::to_string(round))) return 1;
        LockParams p = {3, LOCK_ADD, 0};
        if (round == 0) LockRetryPause(110000);
        else g_table.Lock(a, &p);
        g_table.Skip(a, 1);
        double v = GetNumber(a, 0);
        printf("%s: record %u holds %g\n", round == 0 ? "100 ms after the change" : "locked at once",
               Dbf(a)->recordNo, v);
        if (v != expect[round] || Dbf(a)->recordNo != 3) status = 1;
        g_table.UnLock(a, 0);
    }
    Close(a);
    return status || !g_raised.empty();
}

int ModeAheadWrite(const char* file) {
    const std::string f(file);
    if (!Await(f + ".filled0")) return 1;
    WorkArea* a = Use(1, file, true);
    if (!a) return 1;
    const int value[2] = {77, 88};
    for (int round = 0; round < 2; ++round) {
        if (!Await(f + ".filled" + std::to_string(round))) return 1;
        g_table.GoTo(a, 3);
        LockParams p = {3, LOCK_RECORD, 0};
        g_table.Lock(a, &p);
        if (!p.result) return 1;
        PutNumber(a, 0, value[round]);
        g_table.UnLock(a, 0);
        WriteFile((f + ".changed" + std::to_string(round)).c_str(), {});
    }
    Close(a);
    return g_raised.empty() ? 0 : 1;
}

int ModeProbe(const char* file) {
    WorkArea* a = Use(1, file, true);
    if (!a) return 1;
    LockParams r1 = {1, LOCK_RECORD, 0}, r2 = {2, LOCK_RECORD, 0}, fl = {0, LOCK_FILE, 0};
    g_table.Lock(a, &r1);
    // The file lock is tried before record 2, while this process should hold no lock yet, so the
    // refusal comes from the other process.
    g_table.Lock(a, &fl);
    g_table.Lock(a, &r2);
    printf("record 1: %d, file: %d, record 2: %d\n", r1.result, fl.result, r2.result);
    Close(a);
    return r1.result == 0 && fl.result == 0 && r2.result == 1 ? 0 : 1;
}

// ---- interchange -----------------------------------------------------------------------------

struct Row { const char* first; const char* last; double amount; const char* born; bool active; std::string notes; };

// The rows cover the forms likely to differ between programs: letters above 127, a memo with a
// line break, an empty memo, one of 703 bytes that needs more than one block, a blank date, a leap
// day and a negative fraction.
std::vector<Row> ReferenceRows() {
    return {
        {"\xCD\xF1igo", "Pe\xF1" "a Mu\xF1oz", 1234.5, "19870314", true,
         "Vive en la calle Mayor.\r\nSegunda l\xEDnea."},
        {"Mar\xED" "a Jos\xE9", "Ib\xE1\xF1" "ez", -0.25, "        ", false, ""},
        {"\xD1" "and\xFA", "Casta\xF1o", 0, "20000229", true, std::string(700, '\xE1') + "fin"},
        {"Zo\xEB", "G\xFC" "ell", 99999.99, "19000101", false, "corto"},
    };
}

int ModeWrite(const char* file) {
    remove(file);
    WorkArea* a = Use(1, file, false,
                      "FIRST,C,15,0;LAST,C,20,0;AMOUNT,N,10,2;BORN,D,8,0;ACTIVE,L,1,0;NOTES,M,10,0");
    if (!a) return 1;
    int i = 0;
    for (const Row& r : ReferenceRows()) {
        g_table.Append(a, 1);
        PutString(a, 0, r.first);
        PutString(a, 1, r.last);
        PutNumber(a, 2, r.amount);
        Item v;
        // A blank date text parses to 0, and day 0 is stored as blanks again, so the second row
        // passes through without a special case.
        SetDate(&v, DbfGetDate((const uint8_t*)r.born));
        g_table.PutValue(a, 3, &v);
        SetLogical(&v, r.active);
        g_table.PutValue(a, 4, &v);
        PutString(a, 5, r.notes.c_str());
        // Deletes the second row, so the interchange also covers the deletion mark.
        if (i++ == 1) g_table.DeleteRec(a);
    }
    Close(a);
    return g_raised.empty() ? 0 : 1;
}

// Drops the padding blanks at the end and spells out carriage return and line feed, so each record
// stays on one line of the dump.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::string out;
    for (char c : s) out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return out;
}

int ModeDump(const char* file) {
    // Opened read-only, because a dump has no need to change the other program's file.
    WorkArea* a = Use(1, file, false, nullptr, true);
    if (!a) return 1;
    for (g_table.GoTop(a); !a->eof; g_table.Skip(a, 1)) {
        int16_t deleted = 0;
        g_table.Deleted(a, &deleted);
        std::string line = deleted ? "*" : " ";
        for (uint16_t i = 0; i < a->fieldCount; ++i) {
            const FieldDesc& f = a->fields[i];
            char cell[300] = "";
            if (i) line += "|";
            // Tests the bit and not equality, so memo fields, which carry T_MEMO as well, come
            // through here too. GetText sizes the string itself, and cell is used only for the
            // short types.
            if (f.type & T_STRING) {
                line += Trimmed(GetText(a, i));
                continue;
            }
            Item v;
            SetNil(&v);
            if (f.type == T_DOUBLE) SetDouble(&v, 0, f.length, f.dec);
            g_table.GetValue(a, i, &v);
            if (f.type == T_DOUBLE) snprintf(cell, sizeof cell, "%.*f", (int)f.dec, v.u.d);
            else if (f.type == T_LOGICAL) snprintf(cell, sizeof cell, "%s", v.u.i ? "T" : "F");
            else if (f.type == T_DATE && v.u.i > 0) {
                // Writes eight digits without a closing NUL, which the next line adds. A blank
                // date does not get here and leaves the cell empty.
                DbfPutDate((uint8_t*)cell, v.u.i);
                cell[8] = 0;
            }
            line += cell;
        }
        printf("%s\n", line.c_str());
    }
    Close(a);
    return g_raised.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    SetBoxRoutine(QuietBox);
    HeapCreate();
    ErrorChannelInit(argv[0]);
    StackInit();
    RegisterSymbols();
    SettingsInit();
    Setup();
    if (argc >= 3) {
        std::string mode = argv[1];
        if (mode == "create") return ModeCreate(argv[2]);
        if (mode == "append" && argc >= 4) return ModeAppend(argv[2], argv[3]);
        if (mode == "verify") return ModeVerify(argv[2]);
        if (mode == "hold") return ModeHold(argv[2]);
        if (mode == "probe") return ModeProbe(argv[2]);
        if (mode == "aheadread") return ModeAheadRead(argv[2]);
        if (mode == "aheadwrite") return ModeAheadWrite(argv[2]);
        if (mode == "write") return ModeWrite(argv[2]);
        if (mode == "dump") return ModeDump(argv[2]);
        fprintf(stderr, "unknown mode %s\n", argv[1]);
        return 2;
    }
    TestFileLayout();
    TestCodecs();
    TestPhantom();
    TestPackZap();
    TestSharedLocks();
    TestMemoBlocks();
    TestSort();
    TestCorruptHeaders();
    TestStaleCount();
    TestReadAhead();
    return unit::Result();
}

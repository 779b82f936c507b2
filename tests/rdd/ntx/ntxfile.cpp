// Helpers of the NTX tests that look at order files from outside the driver:
//   NTXU16(file, offset) / NTXU32(file, offset)  little-endian numbers of the file
//   NTXTEXT(file, offset, n)                      n bytes, cut at the first NUL
//   NTXPAGE(file, offset)                         "n first..last kids k right r": the key
//                                                 count, the first and last record, the
//                                                 non-zero child pointers, the rightmost one
//   NTXPOKE(file, offset, bytes)                  overwrites bytes (to make corrupt files)
//   NTXCOPY(from, to)                             copies a file
//   NTXSIZE(file)                                 the file size
//   NTXWALK(n, record)                            {key count, record of the n-th key,
//                                                 position of record} of the controlling
//                                                 order, found by walking it in key order
//                                                 (what ORDKEYCOUNT, ORDKEYGOTO and
//                                                 ORDKEYNO must answer)
#include "rdd/ntx.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/vm.h"
#include <stdio.h>
#include <string.h>

namespace xb {

static bool ReadAt(const char* name, long offset, void* out, size_t n) {
    FILE* f = fopen(name, "rb");
    if (!f) return false;
    bool ok = fseek(f, offset, SEEK_SET) == 0 && fread(out, 1, n, f) == n;
    fclose(f);
    return ok;
}

static uint32_t Le(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = n; i-- > 0;) v = v << 8 | p[i];
    return v;
}

static void Number(int width) {
    uint8_t b[4] = {};
    ReadAt(ParamString(1), ParamLong(2), b, (size_t)width);
    ReturnLong((int32_t)Le(b, width));
}
static void Native_NTXU16() { Number(2); }
static void Native_NTXU32() { Number(4); }

static void Native_NTXTEXT() {
    char b[1025] = {};
    uint32_t n = (uint32_t)ParamLong(3);
    if (n > 1024) n = 1024;
    ReadAt(ParamString(1), ParamLong(2), b, n);
    ReturnString(b);
}

static void Native_NTXPAGE() {
    uint8_t p[1024];
    if (!ReadAt(ParamString(1), ParamLong(2), p, sizeof p)) { ReturnString("unreadable"); return; }
    int n = (int)Le(p, 2), kids = 0;
    auto item = [&](int i) { return p + Le(p + 2 + 2 * i, 2); };
    for (int i = 0; i <= n; ++i) kids += Le(item(i), 4) != 0;
    char text[120];
    snprintf(text, sizeof text, "%d %lu..%lu kids %d right %lu", n,
             n ? (unsigned long)Le(item(0) + 4, 4) : 0ul, n ? (unsigned long)Le(item(n - 1) + 4, 4) : 0ul,
             kids, (unsigned long)Le(item(n), 4));
    ReturnString(text);
}

static void Native_NTXPOKE() {
    FILE* f = fopen(ParamString(1), "r+b");
    if (!f) return;
    fseek(f, ParamLong(2), SEEK_SET);
    fwrite(ParamString(3), 1, ParamStringLength(3), f);
    fclose(f);
}

static void Native_NTXCOPY() {
    FILE* in = fopen(ParamString(1), "rb");
    FILE* out = fopen(ParamString(2), "wb");
    char b[4096];
    size_t n;
    while (in && out && (n = fread(b, 1, sizeof b, in)) > 0) fwrite(b, 1, n, out);
    if (in) fclose(in);
    if (out) fclose(out);
}

static void Native_NTXSIZE() {
    FILE* f = fopen(ParamString(1), "rb");
    long n = -1;
    if (f) {
        fseek(f, 0, SEEK_END);
        n = ftell(f);
        fclose(f);
    }
    ReturnLong((int32_t)n);
}

static void Native_NTXWALK() {
    WorkArea* a = CurrentArea();
    NtxOrder* o = a ? NtxControlling(a) : nullptr;
    uint32_t answers[3] = {};
    if (o) {
        NtxLockGuard lock(a, o);
        if (lock.status) return;
        answers[0] = NtxWalkKeyCount(o);
        answers[1] = NtxWalkKeyAt(o, (uint32_t)ParamLong(1));
        answers[2] = NtxWalkKeyPosition(o, (uint32_t)ParamLong(2));
        o->depth = 0;   // the order's position is the area's again
    }
    NewArray(3);
    for (uint32_t i = 0; i < 3; ++i) SetInt(ArrayElement(ReturnItem(), i + 1), (int32_t)answers[i]);
}

XB_SYMBOLS SymbolRecord kNtxTestNatives[] = {
    {}, {"NTXU16", 0, {Native_NTXU16}}, {"NTXU32", 0, {Native_NTXU32}},
    {"NTXTEXT", 0, {Native_NTXTEXT}}, {"NTXPAGE", 0, {Native_NTXPAGE}},
    {"NTXPOKE", 0, {Native_NTXPOKE}}, {"NTXSIZE", 0, {Native_NTXSIZE}},
    {"NTXCOPY", 0, {Native_NTXCOPY}}, {"NTXWALK", 0, {Native_NTXWALK}},
};

}  // namespace xb

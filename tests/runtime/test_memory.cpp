// Tests of the tracking allocator, strings and arrays, and the garbage collector.
//
// Run without arguments for the checks; with one of the overflow case names the program makes
// that request, which must end in internal error 5304 and never print "survived".
#include "../unit.h"
#include "runtime/memory.h"
#include "runtime/vm.h"
#include "lang/errors.h"
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>
#if defined(__linux__)
#include <sys/resource.h>
#endif

using namespace xb;

#if defined(__SANITIZE_ADDRESS__)
// The string loop walks through every allocation size up to 100,000 bytes; a small quarantine
// keeps the sanitizer's per-size pools within a 32-bit address space.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
#endif

namespace {

int QuietBox(const char* text, const char* caption, unsigned) {
    printf("%s: %s\n", caption ? caption : "", text ? text : "");
    fflush(stdout);
    return 1;
}

// ---- allocator -----------------------------------------------------------------------------

void TestByteCountExact() {
    struct Block { uint8_t* p; uint32_t size; uint8_t fill; };
    const uint32_t base = AllocatedBytes();
    std::vector<Block> live;
    uint64_t expected = base;
    uint32_t seed = 12345;
    auto next = [&]() { seed = seed * 1103515245u + 12345u; return seed >> 8; };
    auto intact = [](const Block& b) {
        for (uint32_t i = 0; i < b.size; ++i) if (b.p[i] != b.fill) return false;
        return true;
    };
    bool countOk = true, contentOk = true;
    for (int step = 0; step < 4000; ++step) {
        uint32_t op = next() % 3;
        if (op == 0 || live.empty()) {
            // Mostly small blocks (pooled), some large ones, so reallocations cross over.
            Block b{nullptr, next() % 4 ? next() % 300 : next() % 3000, (uint8_t)next()};
            if (step % 7 == 0) b.size = 0;
            b.p = (uint8_t*)Alloc(b.size);
            memset(b.p, b.fill, b.size);
            live.push_back(b);
            expected += b.size;
        } else if (op == 1) {
            Block& b = live[next() % live.size()];
            contentOk = contentOk && intact(b);
            uint32_t size = next() % 6000;
            b.p = (uint8_t*)Realloc(b.p, size);
            expected = expected - b.size + size;
            uint32_t kept = size < b.size ? size : b.size;
            for (uint32_t i = 0; i < kept; ++i) contentOk = contentOk && b.p[i] == b.fill;
            memset(b.p, b.fill, size);
            b.size = size;
        } else {
            size_t i = next() % live.size();
            contentOk = contentOk && intact(live[i]);
            FreeMemory(live[i].p);
            expected -= live[i].size;
            live[i] = live.back();
            live.pop_back();
        }
        countOk = countOk && AllocatedBytes() == expected;
    }
    CHECK(countOk);
    CHECK(contentOk);
    for (Block& b : live) FreeMemory(b.p);
    CHECK_EQ(AllocatedBytes(), base);

    void* p = Realloc(nullptr, 40);       // acts as Alloc
    CHECK_EQ(AllocatedBytes(), base + 40);
    FreeMemory(p);
    FreeMemory(nullptr);
    uint8_t* z = (uint8_t*)AllocZeroed(100);
    bool zero = true;
    for (int i = 0; i < 100; ++i) zero = zero && z[i] == 0;
    CHECK(zero);
    FreeMemory(z);
    CHECK_EQ(AllocatedBytes(), base);
}

void TestSizeArithmetic() {
    CHECK_EQ(SizeAdd(UINT32_MAX - 1, 1), UINT32_MAX);
    CHECK_EQ(SizeAdd(0, 0), 0u);
    CHECK_EQ(SizeMul(65536, 65535), 0xFFFF0000u);
    CHECK_EQ(SizeMul(0, UINT32_MAX), 0u);
    CHECK_EQ(SizeMul(UINT32_MAX, 1), UINT32_MAX);
}

// ---- collector roots -------------------------------------------------------------------------

void TestLooseItemRoot() {
    CollectGarbage(true);
    const uint32_t bytes = AllocatedBytes(), values = LiveValueCount();
    NewArray(3);
    Item* loose = NewLooseItem(ReturnItem());
    SetNil(ReturnItem());
    NewStringFrom("held", 4, ArrayElement(loose, 2));
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values + 2);
    Item* e = ArrayElement(loose, 2, T_STRING);
    CHECK(e && StrLen(e) == 4 && memcmp(StrData(e), "held", 5) == 0);
    ReleaseLooseItem(loose);
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values);
    CHECK_EQ(AllocatedBytes(), bytes);
}

void TestReferenceRoot() {
    CollectGarbage(true);
    const uint32_t values = LiveValueCount();
    Item local;                       // a variable outside every root area
    NewArray(1, &local);
    Item* ref = Push();
    ref->type = T_ITEMREF;
    ref->u.ref = &local;
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values + 1);
    Pop();
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values);
}

// A root provider that makes a value while the collector marks (once, when asked to).
bool s_makeWhileMarking = false;
Item s_madeWhileMarking;
void MakingProvider(MarkFn mark) {
    if (s_makeWhileMarking) {
        s_makeWhileMarking = false;
        NewConstantString("made", 4, &s_madeWhileMarking);
    }
    mark(&s_madeWhileMarking);
}

// Roots from a provider are kept; a value made during a collection is reclaimed by a later
// one once nothing holds it.
void TestRootProvider() {
    AddRootProvider(MakingProvider);
    Item* held = Push();           // an empty value list is not collected at all
    NewArray(0, held);
    CollectGarbage(true);
    const uint32_t values = LiveValueCount();
    s_makeWhileMarking = true;
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values + 1);
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values + 1);
    SetNil(&s_madeWhileMarking);
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values);
    Pop();
}

// A code block held only by a loose item keeps its detached locals; reclaiming it frees the
// body and an owned p-code copy, and leaves p-code it does not own alone.
void TestBlockValues() {
    static const uint8_t moduleCode[4] = {1, 2, 3, 4};
    CollectGarbage(true);
    const uint32_t bytes = AllocatedBytes(), values = LiveValueCount();
    Item* owned = NewLooseItem();
    BlockBody* a = (BlockBody*)NewBlockValue(sizeof(BlockBody), owned)->data;
    uint8_t* copy = (uint8_t*)Alloc(16);
    memset(copy, 7, 16);
    a->code = copy;
    a->flags = BB_OWNCODE;
    NewArray(2, &a->detached);
    SetInt(ArrayElement(&a->detached, 1), 42);
    Item* module = NewLooseItem();
    BlockBody* b = (BlockBody*)NewBlockValue(sizeof(BlockBody), module)->data;
    b->code = moduleCode;
    b->flags = BB_MODULE;
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values + 3);
    Item* local = ArrayElement(&a->detached, 1, T_INTEGER);
    CHECK(local && local->u.i == 42);
    ReleaseLooseItem(module);
    ReleaseLooseItem(owned);
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values);
    CHECK_EQ(AllocatedBytes(), bytes);
}

void TestConstantString() {
    static const char literal[] = "from p-code";
    CollectGarbage(true);
    const uint32_t bytes = AllocatedBytes();
    NewConstantString(literal, 11);
    CHECK(StrData(ReturnItem()) == literal);
    CHECK_EQ(StrLen(ReturnItem()), 11u);
    CHECK_EQ(AllocatedBytes(), bytes + 48);   // the GC block's small block, counted whole
    SetNil(ReturnItem());
    CollectGarbage(true);   // frees the GC block only: freeing the literal would be a fault
    CHECK_EQ(AllocatedBytes(), bytes);
    CHECK(strcmp(literal, "from p-code") == 0);
}

// Value creation collects after 4,000,000 bytes of growth, and a count that fell below the
// one recorded after the last collection is no growth at all.
void TestThreshold() {
    Item* held = Push();           // a collection of an empty value list records nothing
    NewArray(0, held);
    void* spare = Alloc(100000);
    CollectGarbage(true);
    const uint32_t after = AllocatedBytes();
    const uint32_t values = LiveValueCount();
    NewConstantString("u", 1);     // unreachable once the return item is cleared
    SetNil(ReturnItem());
    FreeMemory(spare);             // now below the recorded count
    NewConstantString("v", 1);
    SetNil(ReturnItem());
    CHECK_EQ(LiveValueCount(), values + 2);

    void* grow = Alloc(after + 3999999 - AllocatedBytes());
    NewConstantString("w", 1);     // growth 3,999,999: no collection
    SetNil(ReturnItem());
    CHECK_EQ(LiveValueCount(), values + 3);
    FreeMemory(grow);
    grow = Alloc(after + 4000000 - AllocatedBytes());
    NewConstantString("x", 1);     // growth 4,000,000: collects, then makes the value
    SetNil(ReturnItem());
    CHECK_EQ(LiveValueCount(), values + 1);
    FreeMemory(grow);
    Pop();
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values - 1);
}

// Free small blocks that waited unused through a whole collection cycle count against the
// next step: with 800,000 strings kept and every fourth of the 1,000,000 made dropped between
// them, the 200,000 free 48-byte blocks (9,600,000 bytes) are idle at the second collection,
// so the heap may grow by half its live bytes less those before the next one, not by half.
// Growth in blocks of another size (240 bytes) does not take them.
void TestIdleBlocksShortenStep() {
    CollectGarbage(true);
    const uint32_t kept = 800000, idle = kept / 4 * 48;
    Item* keep = Push();
    Item* drop = Push();
    NewArray(kept, keep);
    NewArray(kept / 4, drop);
    for (uint32_t i = 1; i <= kept; ++i) {
        NewString(10, ArrayElement(keep, i));
        if (i % 4 == 0) NewString(10, ArrayElement(drop, i / 4));
    }
    SetNil(drop);
    CollectGarbage(true);          // the dropped blocks are free, between kept ones
    CollectGarbage(true);          // and idle: nothing took them
    const uint32_t live = AllocatedBytes(), start = CollectionCount();
    uint32_t grown = 0;
    while (CollectionCount() == start) {
        grown = AllocatedBytes() - live;
        NewString(200);
        SetNil(ReturnItem());
    }
    // Other free blocks left idle by the earlier tests shorten it a little more.
    CHECK(grown >= live / 2 - idle - 1000000);
    CHECK(grown < live / 2 - idle + 240);
    Pop();
    Pop();
    CollectGarbage(true);
}

// ---- strings ---------------------------------------------------------------------------------

void TestStringLoopReclaimed() {
    CollectGarbage(true);
    const uint32_t bytes = AllocatedBytes(), values = LiveValueCount();
    const uint32_t n = 100000;
    Item* s = Push();
    NewString(0, s);
    uint32_t peak = 0;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t len = StrLen(s);
        char* text = NewString(len + 1);
        memcpy(text, StrData(s), len);
        text[len] = 'x';
        *s = *ReturnItem();
        if (AllocatedBytes() > peak) peak = AllocatedBytes();
    }
    SetNil(ReturnItem());
    CHECK_EQ(StrLen(s), n);
    CHECK_EQ(strspn(StrData(s), "x"), (size_t)n);
    CHECK_EQ(StrData(s)[n], 0);
    // Collections ran along the way: growth stayed near the threshold.
    CHECK(peak < bytes + 4000000 + 3 * (n + 100));
    Pop();
    CollectGarbage(true);
    CHECK_EQ(AllocatedBytes(), bytes);
    CHECK_EQ(LiveValueCount(), values);
}

#if defined(__linux__)
// Freed small blocks are taken again: dropping three million short strings (144 MB made in
// all) leaves the footprint far below what they took.
void TestSmallBlocksReused() {
    CollectGarbage(true);
    struct rusage before, after;
    getrusage(RUSAGE_SELF, &before);
    for (uint32_t i = 0; i < 3000000; ++i) memset(NewString(10), 'a' + (int)(i % 26), 10);
    SetNil(ReturnItem());
    getrusage(RUSAGE_SELF, &after);
    CHECK(after.ru_maxrss - before.ru_maxrss < 64 * 1024);   // kilobytes
}

// Kilobytes of the process now (not the peak): resident, or mapped (VmSize).
long StatusKb(const char* field) {
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    size_t n = strlen(field);
    while (f && fgets(line, sizeof line, f))
        if (strncmp(line, field, n) == 0) kb = atol(line + n);
    if (f) fclose(f);
    return kb;
}
long ResidentKb() { return StatusKb("VmRSS:"); }

// Memory that collections free in bulk goes back to the system: the resident size falls back
// after 1,000,000 short strings (slabs left empty, once the next collection finds them still
// unused) and after 12,000 strings of 4,000 bytes (large blocks of the platform heap; under
// the sanitizer its own allocator keeps them). One value stays, so that there is something to
// collect.
void TestFreedMemoryReturned() {
    Item* other = Push();
    NewArray(0, other);
    struct Batch { uint32_t count, length; };
    const Batch batches[] = {
        {1000000, 10},
#if !defined(__SANITIZE_ADDRESS__)
        {12000, 4000},
#endif
    };
    for (const Batch& b : batches) {
        CollectGarbage(true);
        CollectGarbage(true);
        const long before = ResidentKb();
        Item* keep = Push();
        NewArray(b.count, keep);
        for (uint32_t i = 1; i <= b.count; ++i) memset(NewString(b.length, ArrayElement(keep, i)), 'x', b.length);
        const long full = ResidentKb();
        Pop();
        CollectGarbage(true);
        CollectGarbage(true);
        const long after = ResidentKb();
        CHECK(full - before > 40 * 1024);    // kilobytes: the strings took their room
        CHECK(after - before < 8 * 1024);
    }
    Pop();
}

// Slabs that a collection left without values take blocks of another size: 300,000 strings
// of 144-byte blocks fit where 200,000 of 240-byte blocks were (no new mapping; the pages
// that went back to the system come in again).
void TestEmptySlabsTakeOtherSizes() {
    struct Batch { uint32_t count, length; };
    const Batch batches[] = {{200000, 200}, {300000, 100}};
    Item* keep = Push();
    long grown = 0;
    for (const Batch& b : batches) {
        SetNil(keep);
        CollectGarbage(true);
        long before = StatusKb("VmSize:");
        NewArray(b.count, keep);
        for (uint32_t i = 1; i <= b.count; ++i) memset(NewString(b.length, ArrayElement(keep, i)), 'x', b.length);
        grown = StatusKb("VmSize:") - before;
    }
    CHECK(grown >= 0 && grown < 12 * 1024);   // kilobytes; fresh slabs would be 42 MB
    Pop();
    CollectGarbage(true);
}
#endif

// Strings of every size between arrays: collections free exactly the dropped ones, and the
// survivors' texts (inside their value blocks, small and large) stay intact.
void TestMixedSurvivors() {
    CollectGarbage(true);
    const uint32_t bytes = AllocatedBytes(), values = LiveValueCount();
    const uint32_t n = 2000;
    Item* keep = Push();
    NewArray(n, keep);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t len = (i * 37) % 700;
        Item* inner = Push();
        NewArray(1, inner);
        char* text = NewString(len, ArrayElement(inner, 1));
        memset(text, 'a' + (int)(i % 26), len);
        NewString(len / 2 + 1);                       // garbage beside it
        if (i % 3) ArraySet(keep, i + 1, inner);     // every third is dropped
        Pop();
    }
    SetNil(ReturnItem());
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values + 1 + 2 * (n - (n + 2) / 3));
    bool intact = true;
    for (uint32_t i = 0; i < n; ++i) {
        Item* inner = ArrayElement(keep, i + 1);
        if (i % 3 == 0) { intact = intact && inner->type == T_NIL; continue; }
        Item* s = ArrayElement(inner, 1);
        uint32_t len = (i * 37) % 700;
        intact = intact && StrLen(s) == len && StrData(s)[len] == 0 &&
                 strspn(StrData(s), std::string(1, (char)('a' + i % 26)).c_str()) == len;
    }
    CHECK(intact);
    Pop();
    CollectGarbage(true);
    CHECK_EQ(AllocatedBytes(), bytes);
    CHECK_EQ(LiveValueCount(), values);
}

// The source of a copied string may be a value no root holds any more.
void TestStringFromUnrootedSource() {
    NewString(5);
    memcpy((char*)TextOf(ReturnItem()), "abcde", 5);
    Item gone = *ReturnItem();
    SetNil(ReturnItem());
    void* grow = Alloc(4000000);    // the copy's value creation collects
    const uint32_t values = LiveValueCount();
    Item* copy = Push();           // stale contents: the value creation must not mark them
    NewStringFrom(StrData(&gone), 5, copy);
    CHECK(LiveValueCount() < values + 1);
    CHECK(memcmp(StrData(copy), "abcde", 6) == 0);
    Pop();
    FreeMemory(grow);
}

// ---- arrays ----------------------------------------------------------------------------------

// Caps the C stack at 1 MB (about what a Windows thread has), so that marking or releasing
// by native recursion over the nesting depth would overflow it.
void LimitStack() {
#if defined(__linux__)
    struct rlimit r;
    if (getrlimit(RLIMIT_STACK, &r) == 0 && (r.rlim_cur == RLIM_INFINITY || r.rlim_cur > (1u << 20))) {
        r.rlim_cur = 1u << 20;
        setrlimit(RLIMIT_STACK, &r);
    }
#endif
}

void TestDeepNesting() {
    LimitStack();
    CollectGarbage(true);
    const uint32_t bytes = AllocatedBytes(), values = LiveValueCount();
    const uint32_t depth = 200000;
    Item* chain = Push();
    SetNil(chain);
    for (uint32_t i = 0; i < depth; ++i) {
        NewArray(1);
        ArraySet(ReturnItem(), 1, chain);
        *chain = *ReturnItem();
    }
    SetNil(ReturnItem());
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values + depth);
    uint32_t levels = 0;
    for (Item* it = chain; IsArray(it); it = ArrayElement(it, 1)) ++levels;
    CHECK_EQ(levels, depth);
    Pop();
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values);
    CHECK_EQ(AllocatedBytes(), bytes);
}

// A new array holds exactly its elements: up to 13 inline after the 48-byte head of its
// value block, more in a block of their own beside the value block (48 bytes, counted whole).
void TestNewArraySizes() {
    struct Case { uint32_t n, bytes; bool inlineElements; };
    const Case cases[] = {
        {0, 48, true}, {1, 64, true}, {2, 80, true}, {4, 112, true}, {13, 256, true},
        {14, 48 + 14 * 16, false}, {1000, 48 + 1000 * 16, false},
    };
    Item* a = Push();
    for (const Case& c : cases) {
        SetNil(a);
        CollectGarbage(true);
        const uint32_t before = AllocatedBytes();
        NewArray(c.n, a);
        ValueHeader* h = a->u.hdr;
        CHECK_EQ(h->length, c.n);
        CHECK_EQ(h->capacity, c.n);
        CHECK_EQ(AllocatedBytes() - before, c.bytes);
        CHECK_EQ(h->data == (char*)GcOf(h) + 48, c.inlineElements);
        bool nil = true;
        for (uint32_t i = 1; i <= c.n; ++i) nil = nil && ArrayElement(a, i)->type == T_NIL;
        CHECK(nil);
    }
    Pop();
}

void TestResize() {
    Item* a = Push();
    NewArray(0, a);
    ValueHeader* h = a->u.hdr;
    Item alias = *a;               // a second Item on the same array

    // Growth past the capacity takes max(new length, capacity * 3/2 + 4); shrinking keeps it.
    struct Step { int32_t delta; uint32_t length, capacity; };
    const Step steps[] = {
        {1, 1, 4},             // the first growth reserves more
        {3, 4, 4},             // fills the reserve exactly
        {1, 5, 10},
        {-10, 0, 10},          // below zero gives 0; storage kept
        {10, 10, 10},          // regrowth reuses the storage
        {1, 11, 19},
        {200, 211, 211},       // a large request gets just what it asks
        {0, 211, 211},
        {INT32_MIN, 0, 211},
        {212, 212, 320},
    };
    for (const Step& st : steps) {
        if (h->length) SetInt(ArrayElement(a, h->length), 7);
        uint32_t oldLength = h->length, oldCapacity = h->capacity;
        void* storage = h->data;
        CHECK(ResizeArray(a, st.delta));
        if (h->capacity == oldCapacity) CHECK(h->data == storage);   // within capacity: kept
        CHECK_EQ(h->length, st.length);
        CHECK_EQ(h->capacity, st.capacity);
        bool nil = true;
        for (uint32_t i = oldLength + 1; i <= h->length; ++i) nil = nil && ArrayElement(a, i)->type == T_NIL;
        CHECK(nil);
    }
    CHECK(alias.u.hdr == h && ArrLen(&alias) == 212);

    // Elements survive every move of the storage: out of the inline slots, and between blocks.
    struct Move { uint32_t n; int32_t delta; };
    const Move moves[] = {{2, 1}, {13, 1}, {13, 300}, {14, 1}, {14, 300}, {0, 1}};
    for (const Move& m : moves) {
        NewArray(m.n, a);
        alias = *a;
        for (uint32_t i = 1; i <= m.n; ++i) SetInt(ArrayElement(a, i), (int32_t)i);
        ResizeArray(a, m.delta);
        bool kept = true;
        for (uint32_t i = 1; i <= m.n; ++i) kept = kept && ArrayElement(&alias, i, T_INTEGER)->u.i == (int32_t)i;
        CHECK(kept);
        CHECK_EQ(ArrLen(&alias), m.n + (uint32_t)m.delta);
        CHECK(ArrayElement(&alias, m.n + 1)->type == T_NIL);
    }

    Item notArray;
    SetInt(&notArray, 3);
    CHECK(!ResizeArray(&notArray, 1));
    Pop();
}

// Appending one element at a time grows the storage a logarithmic number of times.
void TestAppendGrowth() {
    Item* a = Push();
    NewArray(0, a);
    ValueHeader* h = a->u.hdr;
    uint32_t growths = 0;
    for (uint32_t i = 1; i <= 1000000; ++i) {
        uint32_t capacity = h->capacity;
        ResizeArray(a, 1);
        SetInt(ArrayElement(a, i), (int32_t)i);
        growths += h->capacity != capacity;
    }
    CHECK(growths <= 40);
    CHECK(h->capacity < 1500000u);
    CHECK_EQ(ArrayElement(a, 1000000, T_INTEGER)->u.i, 1000000);
    Pop();
}

// Arrays of every size, some grown out of their inline slots, are released to the last byte;
// marking reaches elements wherever they live.
void TestArraysReleased() {
    CollectGarbage(true);
    const uint32_t bytes = AllocatedBytes(), values = LiveValueCount();
    Item* keep = Push();
    NewArray(0, keep);
    for (uint32_t n = 0; n <= 40; ++n) {
        Item* a = Push();
        NewArray(n, a);
        if (n % 3 == 0) ResizeArray(a, (int32_t)(n % 7) + 1);
        if (n % 5 == 0) ResizeArray(a, -2);
        if (ArrLen(a)) NewString(3, ArrayElement(a, ArrLen(a)));
        if (n % 2) {
            ResizeArray(keep, 1);
            ArraySet(keep, ArrLen(keep), a);
        }
        Pop();
    }
    SetNil(ReturnItem());
    CollectGarbage(true);
    bool strings = true;
    for (uint32_t k = 1; k <= ArrLen(keep); ++k) {
        Item* a = ArrayElement(keep, k, T_ARRAY);
        strings = strings && a && IsString(ArrayElement(a, ArrLen(a)));
    }
    CHECK(strings);
    CHECK_EQ(LiveValueCount(), values + 1 + 2 * ArrLen(keep));
    Pop();
    CollectGarbage(true);
    CHECK_EQ(AllocatedBytes(), bytes);
    CHECK_EQ(LiveValueCount(), values);
}

void TestElementAccess() {
    Item* a = Push();
    NewArray(3, a);
    Item v;
    SetDouble(&v, 2.75, 10, 2);
    CHECK(ArraySet(a, 1, &v));
    NewStringFrom("memo", 4, &v);
    v.type = T_STRING | T_MEMO;
    CHECK(ArraySet(a, 2, &v));
    CHECK_EQ(ArrayElement(a, 2)->type, (uint16_t)T_STRING);

    struct Case { uint32_t index; bool inRange; };
    const Case cases[] = {{0, false}, {1, true}, {3, true}, {4, false},
                          {(uint32_t)-1, false}, {(uint32_t)-5, false}, {0x80000000u, false}};
    Item* r = Push();
    NewArray(3, r);
    for (const Case& c : cases) {
        CHECK_EQ(ArrayElement(r, c.index) != nullptr, c.inRange);
        CHECK_EQ(ArraySet(r, c.index, &v), c.inRange);
    }
    Pop();

    struct MaskCase { uint32_t index; uint16_t mask; bool found; };
    const MaskCase masks[] = {
        {1, T_INTEGER, true},      // a DOUBLE answers an INTEGER request
        {1, T_DOUBLE, true},
        {1, T_STRING, false},
        {3, 0xFFFF, true},         // NIL element, any type
        {3, T_INTEGER, false},
    };
    for (const MaskCase& m : masks) CHECK_EQ(ArrayElement(a, m.index, m.mask) != nullptr, m.found);
    CHECK_EQ(IntOf(ArrayElement(a, 1, T_INTEGER)), 2);

    Item notArray;
    SetInt(&notArray, 1);
    CHECK(ArrayElement(&notArray, 1) == nullptr);
    CHECK(!ArraySet(&notArray, 1, &v));
    CHECK(TextOf(a) == a->u.hdr->data);
    Pop();
}

// Inner arrays are large enough that a collection runs while the outer array is being filled;
// only the loose item holds the outer array then.
void TestArrayDims() {
    CollectGarbage(true);
    const uint32_t values = LiveValueCount();
    Item* poolBefore = vm.poolPtr;
    Item dims[2];
    SetInt(&dims[0], 4);
    SetInt(&dims[1], 100000);
    Item* out = Push();
    NewArrayDims(dims, 2, out);
    CHECK_EQ(ArrLen(out), 4u);
    bool shape = true;
    for (uint32_t i = 1; i <= 4; ++i) {
        Item* inner = ArrayElement(out, i, T_ARRAY);
        shape = shape && inner && ArrLen(inner) == 100000 && ArrayElement(inner, 100000)->type == T_NIL;
    }
    CHECK(shape);
    CHECK(ArrayElement(out, 1)->u.hdr != ArrayElement(out, 2)->u.hdr);
    CHECK(vm.poolPtr == poolBefore);
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values + 5);

    SetInt(&dims[0], -3);      // a negative count makes an empty array
    NewArrayDims(dims, 2, out);
    CHECK_EQ(ArrLen(out), 0u);
    Pop();
    CollectGarbage(true);
    CHECK_EQ(LiveValueCount(), values);
}

void TestTeardown() {
    Alloc(1000);
    NewArray(10);
    StackRelease();
    HeapDestroy();              // frees what is still linked
    CHECK_EQ(AllocatedBytes(), 0u);
}

// ---- requests whose size overflows ---------------------------------------------------------

struct OverflowCase { const char* name; void (*run)(); };
const OverflowCase kOverflows[] = {
    {"add", [] { SizeAdd(UINT32_MAX, 1); }},
    {"mul", [] { SizeMul(0x10000, 0x10000); }},
    {"alloc", [] { Alloc(UINT32_MAX - 8); }},              // only the header overflows
    {"realloc", [] { Realloc(Alloc(1), UINT32_MAX - 15); }},
    {"string", [] { NewString(UINT32_MAX); }},
    {"array", [] { NewArray(UINT32_MAX - 10); }},         // n * item size
    {"elements", [] { NewArray(0x10000000); }},           // capacity * item size
    {"resize", [] { Item a; NewArray(0, &a); ResizeArray(&a, INT32_MAX); }},
};

}  // namespace

int main(int argc, char** argv) {
    SetBoxRoutine(QuietBox);
    HeapCreate();
    StackInit();
    if (argc > 1) {
        ErrorChannelInit(argv[0]);
        for (const OverflowCase& c : kOverflows) {
            if (strcmp(argv[1], c.name) == 0) {
                c.run();
                printf("survived %s\n", c.name);
                return 1;
            }
        }
        fprintf(stderr, "unknown case %s\n", argv[1]);
        return 2;
    }
    TestByteCountExact();
    TestSizeArithmetic();
    TestLooseItemRoot();
    TestReferenceRoot();
    TestRootProvider();
    TestBlockValues();
    TestConstantString();
    TestThreshold();
    TestIdleBlocksShortenStep();
    TestStringLoopReclaimed();
    TestStringFromUnrootedSource();
    TestMixedSurvivors();
#if defined(__linux__)
    TestSmallBlocksReused();
    TestEmptySlabsTakeOtherSizes();
    TestFreedMemoryReturned();
#endif
    TestDeepNesting();
    TestNewArraySizes();
    TestResize();
    TestAppendGrowth();
    TestArraysReleased();
    TestElementAccess();
    TestArrayDims();
    TestTeardown();
    return unit::Result();
}

// Tests of the paged sort: the walk must give the elements of a stable sort with later
// duplicates (equal in every key) removed, whatever the input order and page size.
#include "../unit.h"
#include "runtime/sort.h"
#include "runtime/memory.h"
#include "runtime/vm.h"
#include "lang/errors.h"
#include "lang/nation.h"
#include <algorithm>
#include <stdint.h>
#include <string.h>
#include <vector>

using namespace xb;

namespace {

// main installs this first, so a box raised during start-up or a test returns 1 at once instead of
// waiting for a user.
int QuietBox(const char*, const char*, unsigned) { return 1; }

struct Elem {
    int32_t number;
    char name[4];
    uint32_t seq;    // not a key: tells which of equal elements was kept
};
// Twelve bytes leave no room for padding, so the memcmp of whole arrays in RunCase sees only
// number, name and seq.
static_assert(sizeof(Elem) == 12, "test element is 12 bytes");

struct KeySpec { uint16_t offset, length, flags; };

// A plain model of the order that the sort must follow: keys are tried in turn and the first
// difference decides. With no keys it answers 0, so all elements count as equal.
int Reference(const std::vector<KeySpec>& keys, const Elem& a, const Elem& b) {
    const uint8_t* x = (const uint8_t*)&a;
    const uint8_t* y = (const uint8_t*)&b;
    for (const KeySpec& k : keys) {
        int r;
        if (k.flags & SK_INT32) {
            int32_t p, q;
            memcpy(&p, x + k.offset, 4);
            memcpy(&q, y + k.offset, 4);
            // Two comparisons instead of p - q, which would overflow for operands far apart.
            r = (p > q) - (p < q);
        } else if (k.flags & SK_BINARY) {
            r = memcmp(x + k.offset, y + k.offset, k.length);
            // memcmp promises only a sign, not a size; reducing it to -1, 0 or 1 makes the
            // negation for a reverse key safe.
            r = (r > 0) - (r < 0);
        } else {
            r = Compare((const char*)x + k.offset, (const char*)y + k.offset, k.length, k.length);
        }
        if (k.flags & SK_REVERSE) r = -r;
        if (r) return r;
    }
    return 0;
}

enum Order { RANDOM, ASCENDING, DESCENDING };

struct Case {
    const char* what;
    std::vector<KeySpec> keys;
    uint32_t pageBytes;
    uint32_t count;
    // A range of 500 gives 1001 possible numbers, so 20000 elements are bound to hold many
    // duplicates; a range of 0 makes every number 0.
    int32_t numberRange;   // numbers drawn from [-range, range]
    const char* alphabet;  // name bytes drawn from it
    Order order;
};

// The seed depends only on the count, so a failing case fails again with the same data. The
// alphabet must not be empty, since its length is used as a divisor.
std::vector<Elem> MakeInput(const Case& c) {
    std::vector<Elem> v(c.count);
    uint32_t seed = 2024 + c.count;
    // The low bits of such a generator repeat after short periods, so they are shifted out before
    // the callers take a remainder.
    auto next = [&]() { seed = seed * 1664525u + 1013904223u; return seed >> 8; };
    size_t letters = strlen(c.alphabet);
    for (uint32_t i = 0; i < c.count; ++i) {
        v[i].number = (int32_t)(next() % (2u * c.numberRange + 1)) - c.numberRange;
        for (char& ch : v[i].name) ch = c.alphabet[next() % letters];
        v[i].seq = i;
    }
    if (c.order != RANDOM) {
        std::stable_sort(v.begin(), v.end(), [&](const Elem& a, const Elem& b) {
            return Reference(c.keys, a, b) < 0;
        });
        if (c.order == DESCENDING) std::reverse(v.begin(), v.end());
        // Sorting and reversing moved the elements; renumbering makes seq the load position again,
        // which is what decides the element kept among equals.
        for (uint32_t i = 0; i < c.count; ++i) v[i].seq = i;
    }
    return v;
}

uint16_t Collect(void* ctx, const uint8_t* e) {
    Elem x;
    memcpy(&x, e, sizeof x);
    ((std::vector<Elem>*)ctx)->push_back(x);
    return 0;
}

void RunCase(const Case& c) {
    // Baseline for the last check: SortFree must bring the allocator's count back to this value.
    const uint32_t bytes = AllocatedBytes();
    std::vector<Elem> input = MakeInput(c);

    std::vector<Elem> expected = input;
    std::stable_sort(expected.begin(), expected.end(), [&](const Elem& a, const Elem& b) {
        return Reference(c.keys, a, b) < 0;
    });
    // The stable sort leaves equal elements in load order and unique keeps the first of each run.
    // Numbers 5, 3, 5 with seq 0, 1, 2 become 3 (seq 1) and 5 (seq 0).
    expected.erase(std::unique(expected.begin(), expected.end(), [&](const Elem& a, const Elem& b) {
        return Reference(c.keys, a, b) == 0;
    }), expected.end());

    Sorter s;
    CHECK_EQ(SortInit(&s, sizeof(Elem), (uint16_t)c.keys.size(), c.pageBytes), 0);
    for (size_t i = 0; i < c.keys.size(); ++i)
        SortSetKey(&s, (uint16_t)i, c.keys[i].offset, c.keys[i].length, c.keys[i].flags);
    for (const Elem& e : input) {
        uint16_t* n = SortLoadCount(&s);
        // A page has slots 0 to perPage - 1, so a full one is flushed before the next store. The
        // pointer n is used again afterwards, which relies on SortFlush resetting the count in
        // place.
        if (*n == s.perPage) SortFlush(&s);
        memcpy(SortLoadSlot(&s, *n), &e, sizeof e);
        ++*n;
    }
    SortFlush(&s);
    std::vector<Elem> walked;
    CHECK_EQ(SortWalk(&s, Collect, &walked), 0);
    // The sizes are compared first so that memcmp stays inside both arrays. Because seq is
    // compared too, keeping the wrong one of two equal elements fails the case.
    bool same = walked.size() == expected.size() &&
                memcmp(walked.data(), expected.data(), walked.size() * sizeof(Elem)) == 0;
    if (!same) fprintf(stderr, "case: %s (%u walked, %u expected)\n", c.what,
                       (unsigned)walked.size(), (unsigned)expected.size());
    CHECK(same);
    // Guards against a case passing without using several pages. Cases that shrink to few elements
    // are exempt, such as the one without keys, where a single element remains.
    if (expected.size() > 10u * s.perPage) CHECK(s.pageCount > 2);
    SortFree(&s);
    CHECK_EQ(AllocatedBytes(), bytes);
}

const uint16_t kNum = 0, kName = 4;

void TestAgainstReference() {
    const char* ascii = "ABCDEFGHabc";
    // Bytes from 0x80 up would sort before 'A' if they were compared as signed characters.
    const char* high = "A\x7F\x80\xC1\xFE\xFF";                     // unsigned byte order
    // The literal is split because a hex escape takes in every hex digit after it: the "a"
    // following \xF1 would otherwise become part of the escape.
    const char* spanish = "NO\xD1nno\xF1" "a\xE1" "A\xC1" "Zz";     // N O Ñ n o ñ a á A Á Z z
    const Case cases[] = {
        {"signed numbers, small pages", {{kNum, 4, SK_INT32}}, 300, 20000, 500, "A", RANDOM},
        {"reverse numbers then bytes", {{kNum, 4, SK_INT32 | SK_REVERSE}, {kName, 4, SK_BINARY}},
         200, 30000, 40, high, RANDOM},
        {"national names then number", {{kName, 4, 0}, {kNum, 4, SK_INT32}}, 256, 20000, 3,
         spanish, RANDOM},
        {"reverse national names", {{kName, 3, SK_REVERSE}}, 128, 5000, 0, spanish, RANDOM},
        {"index build page size", {{kName, 4, SK_BINARY}, {kNum, 4, SK_INT32}}, 16384, 100000,
         100000, ascii, RANDOM},
        {"ascending input", {{kNum, 4, SK_INT32}, {kName, 4, SK_BINARY}}, 300, 20000, 20000,
         ascii, ASCENDING},
        {"descending input", {{kNum, 4, SK_INT32}, {kName, 4, SK_BINARY}}, 300, 20000, 20000,
         ascii, DESCENDING},
        {"one element per page", {{kNum, 4, SK_INT32}}, 1, 3000, 1000, "A", RANDOM},
        {"runs merged over two levels", {{kNum, 4, SK_INT32 | SK_REVERSE}}, 1, 9000, 2000, "A",
         RANDOM},
        {"no keys: all equal", {}, 300, 1000, 1000, ascii, RANDOM},
    };
    for (const Case& c : cases) RunCase(c);
}

struct StopCtx { uint32_t seen; };
// Answers 0 for nine calls and 7 on the tenth, so the caller can tell that SortWalk passes on this
// very value.
uint16_t StopAtTen(void* ctx, const uint8_t*) { return ++((StopCtx*)ctx)->seen == 10 ? 7 : 0; }

// The walk stops at the routine's first non-zero answer; elements left in the load buffer are
// sorted in before the walk.
void TestWalkStopsAndFlushes() {
    Sorter s;
    SortInit(&s, sizeof(Elem), 1, 400);
    SortSetKey(&s, 0, kNum, 4, SK_INT32);
    // Loads 100 down to 96, so the walk must turn the order round. Slots 0 to 4 are filled without
    // a check for a full page, which needs a perPage of at least 5.
    for (int32_t i = 0; i < 5; ++i) {
        Elem e{100 - i, {'a', 'b', 'c', 'd'}, 0};
        memcpy(SortLoadSlot(&s, (uint16_t)i), &e, sizeof e);
    }
    *SortLoadCount(&s) = 5;
    std::vector<Elem> walked;
    CHECK_EQ(SortWalk(&s, Collect, &walked), 0);
    CHECK_EQ(walked.size(), (size_t)5);
    CHECK(walked.size() == 5 && walked[0].number == 96 && walked[4].number == 100);
    // Loading goes on in the same sorter after a walk. Here the page is flushed as soon as it
    // fills, and whatever remains is left for SortWalk.
    for (int32_t i = 0; i < 40; ++i) {
        Elem e{i, {0, 0, 0, 0}, 0};
        memcpy(SortLoadSlot(&s, *SortLoadCount(&s)), &e, sizeof e);
        if (++*SortLoadCount(&s) == s.perPage) SortFlush(&s);
    }
    StopCtx ctx{0};
    CHECK_EQ(SortWalk(&s, StopAtTen, &ctx), 7);
    CHECK_EQ(ctx.seen, 10u);
    SortFree(&s);
}

// A key reaching past the element is cut to it, so comparing never reads outside.
void TestKeyClamped() {
    Sorter s;
    SortInit(&s, 6, 2, 256);
    // Offset 4 in a 6-byte element leaves 2 bytes of the 100 asked for; the next key, at offset 3,
    // is cut from 4 bytes to 3.
    SortSetKey(&s, 0, 4, 100, SK_BINARY);
    SortSetKey(&s, 1, 3, 4, SK_INT32);
    CHECK_EQ(s.keys[0].length, 2);
    CHECK_EQ(s.keys[1].length, 3);
    // The first key puts the row with 9 last and ties the other two; those differ in byte 3, which
    // only the second key covers, so neither is dropped as a duplicate.
    const uint8_t data[3][6] = {{0, 0, 0, 0, 9, 9}, {0, 0, 0, 0, 1, 1}, {1, 1, 1, 1, 1, 1}};
    for (uint16_t i = 0; i < 3; ++i) memcpy(SortLoadSlot(&s, i), data[i], 6);
    *SortLoadCount(&s) = 3;
    std::vector<uint8_t> firsts;
    SortWalk(&s, [](void* ctx, const uint8_t* e) -> uint16_t {
        ((std::vector<uint8_t>*)ctx)->push_back(e[4]);
        return 0;
    }, &firsts);
    CHECK(firsts == (std::vector<uint8_t>{1, 1, 9}));
    SortFree(&s);
    // An element size of 0 must be refused with 1, and SortFree is still called after the refusal.
    CHECK_EQ(SortInit(&s, 0, 1, 256), 1);
    SortFree(&s);
}

}  // namespace

int main() {
    SetBoxRoutine(QuietBox);
    HeapCreate();
    StackInit();
    TestAgainstReference();
    TestWalkStopsAndFlushes();
    TestKeyClamped();
    return unit::Result();
}

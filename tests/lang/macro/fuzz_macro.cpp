// Fuzz target of the macro compiler: any bytes are compiled in every mode; the compiler must
// answer with code or with nothing, never crash, and the code it answers must be well formed
// (known instructions whose operands end inside the buffer, jumps that land inside their
// body, blocks that end with ENDBLOCK, ENDPROC as the last byte).
//
// The compiler proper needs only the allocator, Intern and two queries of the runtime; this
// file stands in for them, so the target links just the compiler and the national tables.
// Built with libFuzzer (clang -fsanitize=fuzzer) when clang is available, otherwise with a
// main of its own (fuzz_main.cpp) that runs the files it is given once each.
#include "lang/macro_tree.h"
#include "runtime/memory.h"
#include "runtime/symbols.h"
#include "runtime/opcodes.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <deque>
#include <map>
#include <string>

namespace xb {

void* Alloc(uint32_t size) { void* p = malloc(size ? size : 1); if (!p) abort(); return p; }
void* AllocZeroed(uint32_t size) { void* p = calloc(1, size ? size : 1); if (!p) abort(); return p; }
void* Realloc(void* p, uint32_t size) { p = realloc(p, size ? size : 1); if (!p) abort(); return p; }
void FreeMemory(void* p) { free(p); }
void SizeOverflow() { abort(); }
bool ObjectSystemStarted() { return false; }
void ErrorWrite(const char* text) { fprintf(stderr, "%s\n", text); abort(); }

static std::map<std::string, DynamicSymbol*> s_symbols;
static std::deque<DynamicSymbol> s_store;
static std::deque<std::string> s_names;
DynamicSymbol* Intern(const char* text) {
    if (strlen(text) > (size_t)kMaxName) abort();
    auto it = s_symbols.find(text);
    if (it != s_symbols.end()) return it->second;
    s_names.emplace_back(text);
    s_store.push_back(DynamicSymbol{nullptr, 0, 0, s_names.back().c_str(), nullptr, 0});
    return s_symbols[text] = &s_store.back();
}

}  // namespace xb

using namespace xb;

enum Kind : uint8_t { K_BAD, K_NONE, K_STR, K_BYTE, K_DBL, K_SYM, K_SYMADDR, K_REL, K_FWD, K_U16, K_I16, K_BLOCK, K_FRAME };

static const uint8_t* Kinds() {
    static uint8_t kinds[256];
    if (!kinds[OP_NOP]) {
#define OP(code, name, kind) kinds[code] = K_##kind;
#include "runtime/opcodes.def"
#undef OP
    }
    return kinds;
}

static void Check(bool ok, const char* what) {
    if (!ok) { fprintf(stderr, "malformed code: %s\n", what); abort(); }
}

// Walks one body [p, end): the last instruction must be `last`.
static void Walk(const uint8_t* p, const uint8_t* end, uint8_t last) {
    const uint8_t* begin = p;
    uint8_t code = 0;
    while (p < end) {
        code = *p++;
        uint8_t kind = Kinds()[code];
        Check(kind != K_BAD, "unknown instruction");
        uint32_t size = kind == K_NONE ? 0 : kind == K_STR ? (p < end ? 2u + p[0] : 1u)
                      : kind == K_BYTE ? 1 : kind == K_DBL ? 10 : kind == K_SYMADDR ? 4
                      : kind == K_BLOCK ? (end - p >= 2 ? 2u + ReadU16(p) : 2u) : 2;
        Check(size <= (uint32_t)(end - p), "operand beyond the end");
        if (kind == K_STR) Check(p[1 + p[0]] == 0, "string without its zero byte");
        if (kind == K_REL) {
            const uint8_t* target = p + 2 + ReadI16(p);
            Check(target >= begin && target <= end, "jump outside its body");
        }
        if (kind == K_SYMADDR) Check(ReadU32(p) != 0, "null symbol");
        if (kind == K_BLOCK) Walk(p + 2, p + size, OP_ENDBLOCK);
        p += size;
    }
    Check(code == last, "body without its end");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 70000) return 0;
    if (s_store.size() > 50000) {   // symbols live for one input here: keep the memory bounded
        s_symbols.clear();
        s_store.clear();
        s_names.clear();
    }
    for (uint8_t mode = macro::G_VALUE; mode <= macro::G_BLOCK; mode++) {
        char* scan = (char*)malloc(size + 1);
        char* raw = (char*)malloc(size + 1);
        memcpy(scan, data, size);
        memcpy(raw, data, size);
        scan[size] = raw[size] = 0;
        macro::Token tokens[macro::kMaxTokens + 1];
        if (macro::Tokenize(scan, raw, (uint32_t)size, tokens)) {
            macro::Arena arena;
            if (macro::Node* root = macro::Parse(tokens, arena)) {
                uint32_t n = 0;
                if (uint8_t* code = macro::Generate(root, (macro::GenMode)mode, &n)) {
                    Walk(code, code + n, OP_ENDPROC);
                    free(code);
                }
            }
        }
        free(scan);
        free(raw);
    }
    return 0;
}
